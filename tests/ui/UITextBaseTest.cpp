// The game side of the text elements: fonts resolved per language and
// resolution, texts by key with replacement containers, the length limits,
// measuring and the commands the setters post. What a text shows is read
// back from the render side after the render thread ran the commands.
#include "support/LogCapture.h"

#include "core/memory/Memory.h"
#include "localization/StringManager.h"
#include "reflection/config/ProjectConfig.h"
#include "rendercore/RenderTaskStream.h"
#include "resources/ResourceManager.h"
#include "resources/fonts/ResourceFont.h"
#include "text/DefaultReplacementContainer.h"
#include "text/LanguageTable.h"
#include "text/StringReplacementContainer.h"
#include "ui/UIReferenceSize.h"
#include "ui/UIScreen.h"
#include "ui/actions/UIAction.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace
{
// The render side has run what was posted, and the resource manager has
// finished its load commands (a blocking load wakes its caller before the
// command lets go of its reference).
void Flush()
{
    RenderTaskStream::FlushTasks(true);
    // SetUp asserts that the manager starts. When such an assertion fails, the test body is
    // skipped but TearDown still runs and calls this function, so the manager may not be
    // initialised here.
    if (ResourceManager::Get().IsInitialised())
        ResourceManager::Get().Flush();
}

// Every glyph of the test font advances 20 pixels at its base size of 64;
// lines are 80 pixels high.
constexpr u32 kFontBaseSize = 64;
// With the base size this gives 80 / 64 = 1.25 pixels of line height per requested pixel: size 32
// gives a height of 40, the number the height checks below come from.
constexpr u32 kFontLineHeight = 80;

// All glyphs share one 20 by 20 rectangle on page 0. Only the character code differs, so a text's
// measured width depends on how many characters it has and not on which.
FontGlyph Glyph(u32 code)
{
    FontGlyph glyph;
    glyph.CharCode = code;
    glyph.Page = 0;
    glyph.Advance = 20.0f;
    glyph.TexLeft = 0.0f;
    glyph.TexRight = 20.0f;
    glyph.TexTop = 0.0f;
    glyph.TexBottom = 20.0f;
    return glyph;
}

// Walks the list from its head, so a null head counts as 0. Callers flush first: until then the
// actions are only posted commands and are missing from the render side's lists.
int Count(UIAction* head)
{
    int count = 0;
    for (UIAction* action = head; action; action = action->GetNext())
        ++count;
    return count;
}

// A string manager of the test's own with English texts set directly, the
// resource manager with one font in its pool ("testfont"), and the display
// and UI screen sizes the test sets, all restored afterwards.
class UITextGameSideTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedStrings = g_stringManager;
        m_strings = std::make_unique<StringManager>(false);
        // The global only borrows the manager that m_strings owns. TearDown must put the old
        // pointer back before the fixture is destroyed, or the global would dangle.
        g_stringManager = m_strings.get();
        // The default container is shared by the whole process. A "name" value left in it by
        // another test would fill placeholders that these tests expect to vanish.
        GetDefaultReplacementContainer().Clear(false);
        ASSERT_TRUE(ResourceManager::Get().Init(false));
        m_font = new ResourceLanguagePackFont("testfont");
        m_font->SetMetrics(kFontBaseSize, kFontLineHeight, 4);
        // One byte per pixel, 64 rows of the page width. The row count given to AppendPage must
        // match the allocation. The pixels can stay blank because the tests measure text and never
        // look at drawn glyphs.
        auto* pixels = static_cast<u8*>(MemAlloc(64 * ResourceFont::kPageWidth));
        std::memset(pixels, 0, 64 * ResourceFont::kPageWidth);
        ASSERT_TRUE(m_font->AppendPage(pixels, 64));
        // Only the 26 lower-case letters get glyphs, so texts whose width is compared should stay
        // within a to z, as "abc" does.
        for (u32 code = 'a'; code <= 'z'; ++code)
            m_font->GetGlyphs().Add(Glyph(code));
        ASSERT_TRUE(m_font->Register());
        Flush();
        m_savedResolution = UIScreen::GetPhysicalScreenResolution();
        m_savedWidth = UIReferenceSize::Width;
        m_savedHeight = UIReferenceSize::Height;
        // The size serves as a mark: rows a test adds land behind it, and TearDown cuts the list
        // back to this length.
        m_savedReplacements = g_projectConfig.m_fontReplacements.Size();
    }

    void TearDown() override
    {
        // Elements local to the test body are already destroyed here. What they posted has to run
        // while the resource manager and its font still exist, so this comes before Close.
        Flush();
        // Removes from the end, so the rows that were there before keep their places. With 3 rows
        // saved and 1 added, index 3 goes and 0 to 2 stay.
        while (g_projectConfig.m_fontReplacements.Size() > m_savedReplacements)
            g_projectConfig.m_fontReplacements.RemoveAt(g_projectConfig.m_fontReplacements.Size() - 1);
        UIScreen::SetPhysicalScreenResolution(static_cast<i32>(m_savedResolution.x),
                                              static_cast<i32>(m_savedResolution.y), false, false);
        UIReferenceSize::Width = m_savedWidth;
        UIReferenceSize::Height = m_savedHeight;
        ResourceManager::Get().Close();
        GetDefaultReplacementContainer().Clear(false);
        g_stringManager = m_savedStrings;
    }

    void SetEnglish(const char* key, const unichar* text)
    {
        // Setting a key a second time replaces its text, which is how a test changes a string
        // before a language refresh.
        m_strings->SetString(key, LanguageTable::Get(LanguageTable::kEnglish).GUID, text);
    }

    // English text in "body" is drawn with the test font at scale `scale`.
    void ReplaceBodyFont(float scale)
    {
        // The row has to be in the list before an element looks its font up, so call this before
        // the constructor or SetFont that names "Body". The scale given here is what the element
        // then reports as its text scale in x and y.
        FontReplacement row;
        row.m_language.Set("English");
        row.SetOriginal("Body");
        row.m_replacement.Set("testfont");
        row.m_scale = scale;
        g_projectConfig.m_fontReplacements.Add(row);
    }

    // The width the font measures `text` at `size` pixels.
    float RawWidth(const char16_t* text, u32 size) const
    {
        // Asks the font directly, bypassing any element. The result therefore carries no text
        // scale and can serve as the baseline for the scaled measures.
        Vector measured;
        m_font->GetTextSizeW(reinterpret_cast<const unichar*>(text), size, measured, 0, -1, false);
        return measured.x;
    }

    std::unique_ptr<StringManager> m_strings;
    StringManager* m_savedStrings = nullptr;
    ResourceLanguagePackFont* m_font = nullptr;
    Vector m_savedResolution;
    float m_savedWidth = 0.0f;
    float m_savedHeight = 0.0f;
    i32 m_savedReplacements = 0;
};
} // namespace

// Reads the render side's text.
TEST_F(UITextGameSideTest, AppendedUtf8IsDecodedAndNullAppendsNothing)
{
    struct Case
    {
        const char* text;
        std::u16string expected;
    };
    // The bytes C2 B0 decode to the single unit U+00B0, while the four-byte sequence becomes a
    // surrogate pair, D83C DFAE. FF can't start a UTF-8 character, so it alone turns into U+FFFD
    // and the "b" after it survives. That literal is split in two because "b" is a hex digit and
    // would otherwise be read as part of the escape.
    const Case cases[] = {
        {"Pad 1", u"Pad 1"},
        {"Manette n\xC2\xB0 2", u"Manette n\u00B0 2"},
        {"\xF0\x9F\x8E\xAE", u"\U0001F3AE"},
        {"a\xFF"
         "b",
         u"a\uFFFDb"},
        {"", u""},
    };
    for (const Case& c : cases)
    {
        UIText text;
        // The element is new in each round, so the appended text is the whole text. The null
        // append after it must neither clear nor extend it.
        text.AppendText(c.text);
        text.AppendText(nullptr);
        Flush();
        EXPECT_EQ(text._GetRenderText(), c.expected) << c.text;
    }
}

// Reads the render side's text.
TEST_F(UITextGameSideTest, LengthLimitsCountUtf16UnitsAndNeverSplitACharacter)
{
    const std::u16string longWide(5000, u'x');
    // A pair whose second half would be unit 3,073.
    const std::u16string pairAtLimit = std::u16string(3071, u'x') + u"\U0001F600" + u"tail";
    const std::string longNarrow(5000, 'x');
    // The emoji is four bytes in UTF-8 but two units in UTF-16, units 3,072 and 3,073. Only its
    // first half would fit under the limit of 3,072, so the whole character is dropped and 3,071
    // units remain.
    const std::string emojiAtLimit = std::string(3071, 'x') + "\xF0\x9F\x98\x80" + "tail";

    struct Case
    {
        const char* name;
        std::function<void(UIText&)> setText;
        size_t expectedUnits;
    };
    // 3,100 characters of three bytes each make 9,300 bytes but only 3,100 units. The expected
    // 3,072 shows that the limit applies to decoded units; a limit of 3,072 bytes would leave
    // 1,024 characters.
    std::string euroText;
    for (int i = 0; i < 3100; ++i)
        euroText += "\xE2\x82\xAC";
    // SetWideTextLimited obeys the smaller of its argument and the general limit: 10 gives 10
    // units, 4,000 still gives 3,072.
    const Case cases[] = {
        {"wide 5,000",
         [&](UIText& t) { t.SetTextUnicharPtr(reinterpret_cast<const unichar*>(longWide.c_str())); }, 3072},
        {"pair at the limit",
         [&](UIText& t) { t.SetTextUnicharPtr(reinterpret_cast<const unichar*>(pairAtLimit.c_str())); },
         3071},
        {"narrow 5,000", [&](UIText& t) { t.SetText(longNarrow.c_str()); }, 3072},
        {"narrow pair at the limit", [&](UIText& t) { t.SetText(emojiAtLimit.c_str()); }, 3071},
        {"narrow three-byte characters", [&](UIText& t) { t.SetText(euroText.c_str()); }, 3072},
        {"limited below",
         [&](UIText& t) { t.SetWideTextLimited(reinterpret_cast<const unichar*>(longWide.c_str()), 10); },
         10},
        {"limited above",
         [&](UIText& t) { t.SetWideTextLimited(reinterpret_cast<const unichar*>(longWide.c_str()), 4000); },
         3072},
        {"null", [&](UIText& t) { t.SetTextUnicharPtr(nullptr); }, 0},
    };
    for (const Case& c : cases)
    {
        // Starting from a non-empty text makes the null case meaningful: 0 units means that null
        // cleared "previous" and was not ignored.
        UIText text("previous");
        c.setText(text);
        Flush();
        EXPECT_EQ(text._GetRenderText().size(), c.expectedUnits) << c.name;
    }

    // The limit of 3,072 belongs to UIText. A text box takes the same 5,000 characters whole,
    // through both the wide and the narrow setter.
    UITextBox box(nullptr, "TestFont");
    box.SetTextUnicharPtr(reinterpret_cast<const unichar*>(longWide.c_str()));
    Flush();
    EXPECT_EQ(box._GetRenderText().size(), 5000u) << "a text box posts the whole text";
    box.SetText(longNarrow.c_str());
    Flush();
    EXPECT_EQ(box._GetRenderText().size(), 5000u);
    // Stray continuation bytes, more than one part holds: each part still
    // moves on, and each byte shows as one replacement character.
    box.SetText(std::string(4000, '\x80').c_str());
    Flush();
    EXPECT_EQ(box._GetRenderText().size(), 4000u);
}

TEST_F(UITextGameSideTest, TheFontIsLookedUpAtTheResolutionsSizeOnlyWhenAsked)
{
    UIReferenceSize::Width = 1280.0f;
    UIReferenceSize::Height = 720.0f;
    UIScreen::SetPhysicalScreenResolution(1920, 1080, false, false);
    // Both axes give the same factor, 1920 / 1280 = 1080 / 720 = 1.5, so 20 becomes 30. Without
    // the flag the size passes through unchanged.
    EXPECT_FLOAT_EQ(UITextBase::GetFontLookupSize(20, true), 30.0f);
    EXPECT_FLOAT_EQ(UITextBase::GetFontLookupSize(20, false), 20.0f);
    // The narrower axis decides.
    UIScreen::SetPhysicalScreenResolution(1920, 720, false, false);
    // Width still gives 1.5 but height now gives 720 / 720 = 1, and the smaller factor wins: 20
    // stays 20.
    EXPECT_FLOAT_EQ(UITextBase::GetFontLookupSize(20, true), 20.0f);

    // The font's height follows the requested size, not the looked-up one.
    UIScreen::SetPhysicalScreenResolution(1920, 1080, false, false);
    UIText text;
    text.SetFont("TestFont", 32, true);
    EXPECT_STREQ(text.GetFontName().c_str(), "testfont");
    ASSERT_EQ(text.GetFont(), m_font);
    // 32 * 80 / 64 = 40. Had the looked-up size of 32 * 1.5 = 48 been used, the height would be
    // 60.
    EXPECT_FLOAT_EQ(text.GetFontHeight(), 32.0f * kFontLineHeight / kFontBaseSize);
    text.ReleaseFont();
    EXPECT_EQ(text.GetFont(), nullptr);
    EXPECT_EQ(text.GetFontHeight(), 0.0f);
}

TEST_F(UITextGameSideTest, FontReferencesStayBalancedAcrossFontChangesAndRelease)
{
    // The font has references from its registration already, so the test compares against this
    // count and not against fixed numbers.
    const i32 before = m_font->GetReferenceCount();
    auto* text = new UIText(nullptr, "TestFont", 20, false);
    Flush();
    // One for the game side, one handed to the render side.
    EXPECT_EQ(m_font->GetReferenceCount(), before + 2);
    // Asking for the same font again, at another size or by a reload, takes new references and
    // gives the old ones back, so the sum after the flush is unchanged.
    text->SetFont("TestFont", 24, false);
    text->ReloadFont();
    Flush();
    EXPECT_EQ(m_font->GetReferenceCount(), before + 2);
    text->SetFont("NoSuchFont", 24, false);
    Flush();
    EXPECT_EQ(m_font->GetReferenceCount(), before) << "the old font is let go on both sides";
    // There is deliberately no flush between SetFont and Release: the reference meant for the
    // render side is still on its way when the element goes, and it must be given back too.
    text->SetFont("TestFont", 24, false);
    text->Release();
    Flush();
    EXPECT_EQ(m_font->GetReferenceCount(), before);
}

TEST_F(UITextGameSideTest, TheTextScaleDividesPlainMeasuresAndMultipliesLocalisedOnes)
{
    ReplaceBodyFont(2.0f);
    SetEnglish("Menu/Word", reinterpret_cast<const unichar*>(u"abc"));
    UIText text(nullptr, "Body", 32, false);
    ASSERT_EQ(text.GetFont(), m_font) << "English replaces Body by the test font";
    EXPECT_EQ(text.GetTextScale(), Vector(2.0f, 2.0f, 1.0f, 1.0f));

    // The two measures move in opposite directions from this baseline. With a scale of 2, a raw
    // width w is reported as w / 2 for a plain text and as 2w for a localised one, so the results
    // can't be swapped for one another.
    const float raw = RawWidth(u"abc", 32);
    ASSERT_GT(raw, 0.0f);
    EXPECT_FLOAT_EQ(text.GetTextWidth("abc"), raw / 2.0f);
    EXPECT_FLOAT_EQ(text.GetLocalizedTextWidth("Menu/Word"), raw * 2.0f);
    // 32 * 80 / 64 = 40 pixels, divided by the scale of 2, gives 20.
    EXPECT_FLOAT_EQ(text.GetTextHeight("abc"), 32.0f * kFontLineHeight / kFontBaseSize / 2.0f);
    Vector wide;
    text.GetWideTextSize(reinterpret_cast<const unichar*>(u"abc"), wide);
    EXPECT_FLOAT_EQ(wide.x, raw / 2.0f);

    // Without a font nothing measures.
    UIText bare;
    EXPECT_EQ(bare.GetTextWidth("abc"), 0.0f);
    EXPECT_EQ(bare.GetLocalizedTextWidth("Menu/Word"), 0.0f);

    // "Do not replace" takes the font as named (made in the pool when
    // missing) at its own scale.
    UIText kept;
    // Must come before SetFont, because the replacement is decided while the font is looked up.
    kept.SetDoNotReplaceFont(true);
    kept.SetFont("Body", 32, false);
    ASSERT_NE(kept.GetFont(), nullptr);
    EXPECT_NE(kept.GetFont(), m_font);
    EXPECT_EQ(kept.GetTextScale(), Vector(1.0f, 1.0f, 1.0f, 1.0f));
}

// Reads the render side's text.
TEST_F(UITextGameSideTest, LocalisedTextsTakeTheirContainersPlaceholdersAndFollowALanguageRefresh)
{
    SetEnglish("Menu/Greeting", reinterpret_cast<const unichar*>(u"Hello ^name^"));
    UIText text;
    // Setters only post commands, so each reading flushes first; without that it could return the
    // text from before the last call.
    auto shown = [&]
    {
        Flush();
        return text._GetRenderText();
    };

    // The shared default container has no value: the placeholder goes.
    EXPECT_EQ(text.SetLocalizedText("Menu/Greeting"), 6u);
    EXPECT_EQ(shown(), u"Hello ");
    EXPECT_STREQ(text.GetTextKey().c_str(), "Menu/Greeting");

    StringReplacementContainer container;
    container.Add("name", "Ann");
    text.SetReplacementContainer(&container);
    EXPECT_EQ(text.SetLocalizedText("Menu/Greeting"), 9u);
    EXPECT_EQ(shown(), u"Hello Ann");

    // A language refresh looks the key up again without replacements, until
    // they are applied again.
    SetEnglish("Menu/Greeting", reinterpret_cast<const unichar*>(u"Hi ^name^"));
    UIScreen::RefreshAllTexts();
    EXPECT_EQ(shown(), u"Hi ^name^");
    // Works from the key's current text and the container still attached to the element, so the
    // new wording "Hi" and the old value "Ann" meet: 6 units.
    EXPECT_EQ(text.ReapplyReplacements(), 6u);
    EXPECT_EQ(shown(), u"Hi Ann");

    // No container is different from an empty one. The default container removed the unknown
    // placeholder, whereas here it stays in the text, which makes "Hi ^name^" 9 units long.
    // Reapplying then has nothing to work with and returns 0.
    text.SetReplacementContainer(nullptr);
    EXPECT_EQ(text.SetLocalizedText("Menu/Greeting"), 9u);
    EXPECT_EQ(shown(), u"Hi ^name^");
    EXPECT_EQ(text.ReapplyReplacements(), 0u);

    // A text set directly forgets the key: refreshes leave it alone.
    text.SetText("plain");
    EXPECT_TRUE(text.GetTextKey().IsEmpty());
    UIScreen::ReloadAllTextFonts();
    EXPECT_EQ(shown(), u"plain");

    LogCapture log;
    // A key without a text doesn't keep what was shown: "plain" is replaced by an empty text.
    EXPECT_EQ(text.SetLocalizedText("Menu/Missing"), 0u);
    EXPECT_EQ(shown(), u"");
}

TEST_F(UITextGameSideTest, ContainerSharesAreGivenBack)
{
    StringReplacementContainer container;
    container.Add("name", "Ann");
    // The container's values live in a counted body that elements share. The body is fetched after
    // Add, once there is a value to hold.
    StringReplacementContainerInternals* body = container.GetInternalsIfAny();
    ASSERT_NE(body, nullptr);
    const i32 before = body->GetReferenceCount();
    {
        UIText first;
        UIText second;
        first.SetReplacementContainer(&container);
        second.SetReplacementContainer(&container);
        // Setting the container an element already has must not add a share: two elements hold two
        // shares, however often it is set.
        first.SetReplacementContainer(&container);
        EXPECT_EQ(body->GetReferenceCount(), before + 2);
        auto* released = new UIText;
        released->SetReplacementContainer(&container);
        released->Release();
        // Checked without a flush, so the third element's share has to be returned by Release
        // itself and not by a later render command.
        EXPECT_EQ(body->GetReferenceCount(), before + 2);
    }
    // The two remaining shares go when the elements are destroyed at the end of the block above.
    EXPECT_EQ(body->GetReferenceCount(), before);
}

TEST_F(UITextGameSideTest, SmoothTextsQueueAFadeOutAndAFadeInForAText)
{
    UITextBox box(nullptr, "TestFont");
    // The last argument picks the action list, which is why the check reads actionHeads[1]. The
    // later calls use lists 2 and 3, so each count sees only its own actions.
    box.SetTextSmooth(0.5f, nullptr, 0, 1);
    Flush();
    EXPECT_EQ(Count(box.RenderState().actionHeads[1]), 1) << "a null text only fades the old one out";
    box.RemoveAllActions(-1);
    // Gives the box a key first, so the empty key checked below proves that a smooth text forgets
    // it just as SetText does.
    box.SetLocalizedText("Menu/Anything");
    box.SetTextSmooth(0.5f, "new", 0, 2);
    Flush();
    EXPECT_EQ(Count(box.RenderState().actionHeads[2]), 2);
    EXPECT_TRUE(box.GetTextKey().IsEmpty());
    box.RemoveAllActions(-1);

    UITextBox fading("text");
    fading.BlendInTextPerChar(1.0f, 0, 3, -0.25f);
    Flush();
    EXPECT_EQ(Count(fading.RenderState().actionHeads[3]), 1);
    fading.RemoveAllActions(-1);
    Flush();
}

// The producers write exactly what the render side reads.
TEST_F(UITextGameSideTest, EverySetterPostsAPayloadOfItsOwnSize)
{
    // The counter runs on across tests, so only its growth matters. It can be compared only after
    // the flush, since a payload is read when the render side runs the command.
    const u64 misreads = RenderTaskStream::GetMisreadTaskCount();
    // The source and the target are handed over by pointer in the calls below. They are locals of
    // the test so that they outlive the flush that runs those commands.
    UIText source("source", "TestFont", 20, false);
    UIText text("text", "TestFont", 20, false, 5);
    UITextBox box("box", "TestFont", 20, true, true);
    UIElement target;
    // Going through the base class runs the same setters on both kinds of text, whose own commands
    // follow after the loop.
    for (UITextBase* t : {static_cast<UITextBase*>(&text), static_cast<UITextBase*>(&box)})
    {
        t->SetAlignment(TEXTALIGNMENT_RIGHT, 2);
        t->SetTextConversion(UITEXTCONVERSION_UPPERCASE);
        t->SetShadowPosition(1.0f, 2.0f);
        t->SetShadowColor(0.5f, 0.5f, 0.5f, 1.0f);
        t->SetLinearShadowColor(Vector(0.1f, 0.2f, 0.3f, 0.4f));
        t->SetOutlineColor(Vector(0.0f, 1.0f, 0.0f, 1.0f));
        t->SetBottomColor(Vector(1.0f, 0.0f, 0.0f, 0.5f));
        t->SetCharacterSpacing(5000);
        t->AppendText("more");
        t->AppendWideText(reinterpret_cast<const unichar*>(u"wide"));
        t->SetTextUnicharPtr(reinterpret_cast<const unichar*>(u"wide text"));
        t->ReloadFont();
    }
    // Calls with a null source or target are mixed in on purpose: they must not leave a misread
    // payload behind either.
    text.CopyText(&source, true, false);
    text.CopyText(nullptr);
    text.ResizeParentToMySize();
    box.SetLineSpacingScale(1.5f);
    box.SetLinesToRender(1, 2);
    box.AlignToBottom(&target, 1.0f, 4.0f);
    box.AlignToBottom(nullptr);
    box.Clear();
    Flush();
    EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), misreads);
    EXPECT_EQ(text.GetCharacterSpacing(), 1000) << "clamped";
    EXPECT_EQ(text.TextRenderState().horizontalAlignment, TEXTALIGNMENT_RIGHT);
    // The 5,000 set in the loop is clamped before it is posted, so the game side and the render
    // side agree on 1,000.
    EXPECT_EQ(text.TextRenderState().characterSpacing, 1000);
    // SetLinearShadowColor came after SetShadowColor, so its value is the one that remains, and it
    // arrives exactly as given.
    EXPECT_EQ(text.TextRenderState().shadowColor, Vector(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_FLOAT_EQ(box.TextRenderState().lineSpacingScale, 1.5f);
    EXPECT_EQ(box.GetLineSpacingScale(), 1.5f);
}

// Reads the render side's text.
TEST_F(UITextGameSideTest, NamedElementsShowATextOrHideForAnEmptyOne)
{
    UIElement root;
    auto* first = new UIText;
    auto* second = new UITextBox(nullptr, "TestFont");
    auto* plain = new UIElement;
    first->SetName("label");
    second->SetName("label");
    plain->SetName("label");
    // The resulting tree has "first" and "second" under the root and "plain" under "first". All
    // three carry the same name, but "plain" is no text element and is never the one returned.
    root.AddChild(first);
    first->AddChild(plain);
    root.AddChild(second);

    // With false the search ends at the first match and returns it; with true it goes on through
    // the tree and returns the last text it set.
    EXPECT_EQ(root.SetTextOfNamedElements("label", "one", false), first);
    EXPECT_EQ(root.SetTextOfNamedElements("label", "all", true), second);
    Flush();
    EXPECT_EQ(first->_GetRenderText(), u"all");
    EXPECT_EQ(second->_GetRenderText(), u"all");
    EXPECT_EQ(root.SetTextOfNamedElements("label", "", true), second);
    Flush();
    EXPECT_FALSE(first->IsVisibleFlag());
    EXPECT_FALSE(second->IsVisibleFlag());
    EXPECT_EQ(first->_GetRenderText(), u"all") << "an empty text hides and keeps the text";
    EXPECT_EQ(root.SetTextOfNamedElements("nothing", "x", true), nullptr);
    // The children were made with new, while the root is a local, so they are deleted here before
    // the root goes out of scope.
    root.DeleteChildren();
    Flush();
}

// Reads the render side's text.
TEST_F(UITextGameSideTest, ABoundPropertysTextReplacesAKeyedText)
{
    SetEnglish("Menu/Title", reinterpret_cast<const unichar*>(u"Title"));
    UIText text;
    text.SetLocalizedText("Menu/Title");
    EXPECT_TRUE(text.AcceptsTextProperty());
    text.OnTextPropertyChanged(reinterpret_cast<const unichar*>(u"From the bag"));
    // The key is kept on the game side and is gone at once, so this needs no flush, unlike the
    // text read below. With the key gone, a language refresh can't bring "Title" back.
    EXPECT_TRUE(text.GetTextKey().IsEmpty());
    Flush();
    EXPECT_EQ(text._GetRenderText(), u"From the bag");
}
