// Wrapping of text boxes over characters the font lacks and over words wider
// than the box, and wrapping a very long text in time linear in its length.
#include "localization/fonts/FontBaker.h"
#include "text/UsedCharacterTable.h"
#include "ui/elements/UITextFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

using uitext::TestTextBox;
using uitext::UITextTest;

namespace
{
// The bound on wrapping 100,000 characters: two seconds, in every build. A
// linear wrap takes well under that even under a sanitizer on a machine busy
// with other tests, while one that measures the word so far at every
// character takes minutes: the bound tells the two apart with room to spare.
constexpr double kWrapBoundMs = 2000.0;

// The replacement glyph of the test font: advance 12, cell ending at 9.
constexpr float kReplacementAdvance = 12.0f;
constexpr float kReplacementEdge = 9.0f;

// Adds the replacement character to a fixed font, on its textured page.
void AddReplacementGlyph(ResourceFont& font)
{
    FontGlyph glyph;
    glyph.CharCode = ResourceFont::kReplacementCharacter;
    glyph.Advance = kReplacementAdvance;
    glyph.TexLeft = 0.0f;
    glyph.TexRight = kReplacementEdge;
    glyph.TexBottom = 10.0f;
    font.GetGlyphs().Add(glyph);
}
} // namespace

class UITextWrapTest : public UITextTest
{
protected:
    struct LineShape
    {
        std::u16string text;
        float width = 0.0f;
        u32 characters = 0;
    };
    std::vector<LineShape> Shapes(const UITextBox& box)
    {
        std::vector<LineShape> shapes;
        OnRenderSide(
            [&]
            {
                for (const UITextBox::Line& line : box._GetLines())
                    shapes.push_back({line.text, line.width, line.characters});
            });
        return shapes;
    }
};

// A character the font lacks takes the width of the font's replacement
// glyph, or of the missing box (half the base size: 5) when the font has
// none; a word of them wider than the box breaks between its characters
// (with the character that made it too wide, as any word does).
TEST_F(UITextWrapTest, MissingCharactersTakeTheReplacementsWidthAndOverWideWordsBreak)
{
    const std::u16string seven(7, u'\u00E9');
    struct Case
    {
        const char* name;
        bool replacement;
        float boxWidth;
        std::u16string text;
        std::vector<LineShape> lines;
    };
    const std::vector<Case> cases = {
        // 12 each: the third makes the word 36 > 30.
        {"replacement",
         true,
         30.0f,
         seven,
         {{u"\u00E9\u00E9\u00E9", 24 + 9, 3}, {u"\u00E9\u00E9\u00E9", 33, 3}, {u"\u00E9", 9, 1}}},
        {"replacement after a word",
         true,
         40.0f,
         u"ab " + seven,
         {{u"ab", 18, 2}, {u"\u00E9\u00E9\u00E9\u00E9", 36 + 9, 4}, {u"\u00E9\u00E9\u00E9", 24 + 9, 3}}},
        {"replacement fits", true, 100.0f, u"a\u00E9b", {{u"a\u00E9b", 10 + 12 + 8, 3}}},
        // The box: 5 each, drawn to 4.25.
        {"missing box",
         false,
         12.0f,
         seven,
         {{u"\u00E9\u00E9\u00E9", 10 + 4.25f, 3}, {u"\u00E9\u00E9\u00E9", 14.25f, 3}, {u"\u00E9", 4.25f, 1}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ResourceFont> font = uitext::MakeFixedFont();
        if (c.replacement)
            AddReplacementGlyph(*font);
        auto* box = new TestTextBox(nullptr, "fixed", uitext::kFontSize, true, true);
        m_texts.emplace_back(box);
        box->SetSize(c.boxWidth, 200.0f);
        box->PostFont(font.get());
        uitext::SetBoxText(*box, c.text);
        const std::vector<LineShape> lines = Shapes(*box);
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t i = 0; i < lines.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(lines[i].text, c.lines[i].text);
            EXPECT_FLOAT_EQ(lines[i].width, c.lines[i].width);
            EXPECT_EQ(lines[i].characters, c.lines[i].characters);
        }
        m_texts.clear();
        RenderTaskStream::FlushTasks(true);
    }
}

// The text a script sets as 100,000 bytes of 0x80 (each an ill-formed
// sequence, so each the replacement character) wraps into lines of 3 in a
// box 30 wide, each character measured once: well within kWrapBoundMs,
// where measuring the word so far at every character takes minutes.
TEST_F(UITextWrapTest, AHundredThousandCharacterTextWrapsInLinearTime)
{
    AddReplacementGlyph(*m_font);
    TestTextBox& box = MakeBox(30.0f);
    RenderTaskStream::FlushTasks(true);
    const std::string text(100000, '\x80');
    const auto start = std::chrono::steady_clock::now();
    box.SetText(text.c_str());
    RenderTaskStream::FlushTasks(true);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(ms, kWrapBoundMs);
    u32 lines = 0;
    u32 characters = 0;
    OnRenderSide(
        [&]
        {
            lines = static_cast<u32>(box._GetLines().size());
            characters = box._CountChars();
        });
    EXPECT_EQ(characters, 100000u);
    EXPECT_EQ(lines, (100000u + 2u) / 3u);
}

// Character wrapping counts the characters that fit from where each line
// starts, never the whole rest of the text.
TEST_F(UITextWrapTest, CharacterWrappingOfAHundredThousandCharactersIsLinear)
{
    TestTextBox& box = MakeBox(35.0f, true, true);
    RenderTaskStream::FlushTasks(true);
    const std::u16string text(100000, u'a');
    const auto start = std::chrono::steady_clock::now();
    box.SetTextUnicharPtr(reinterpret_cast<const unichar*>(text.c_str()));
    RenderTaskStream::FlushTasks(true);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(ms, kWrapBoundMs);
    u32 lines = 0;
    OnRenderSide([&] { lines = static_cast<u32>(box._GetLines().size()); });
    EXPECT_EQ(lines, (100000u + 2u) / 3u);
}

// Language packs bake their fonts with the replacement character, so a text
// in DejaVu Sans shows the font's own for what its texts do not use: "a",
// two bytes of 0x80, a euro sign and "b" measure as "a", three U+FFFD and
// "b".
TEST_F(UITextWrapTest, DejaVuSansShowsItsOwnReplacementGlyphForWhatItLacks)
{
    std::ifstream file(VX_DEJAVU_SANS, std::ios::binary);
    const std::vector<u8> trueType((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(trueType.empty());
    // Of what a pack's table holds, the texts' letters and the replacement
    // character (not all of Latin-1, which takes long to bake).
    auto used = std::make_unique<UsedCharacterTable>();
    std::memset(used->Words, 0, sizeof(used->Words));
    for (u32 c : {u32('a'), u32('b'), ResourceFont::kReplacementCharacter})
        used->Mark(c);
    ResourceFont dejaVu("DejaVuSans");
    ASSERT_TRUE(BakeFont(dejaVu, trueType.data(), static_cast<u32>(trueType.size()), used.get()));
    dejaVu.CreateTextures(true);
    const FontGlyph* replacement = dejaVu.FindGlyph(ResourceFont::kReplacementCharacter);
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(dejaVu.FindGlyph(0x20AC), nullptr) << "the euro sign is not baked";

    auto* box = new TestTextBox(nullptr, "dejavusans", 20, true, true);
    m_texts.emplace_back(box);
    box->SetSize(1000.0f, 100.0f);
    box->PostFont(&dejaVu);
    box->SetText("a\x80\x80\xE2\x82\xAC"
                 "b");
    const std::vector<LineShape> lines = Shapes(*box);
    ASSERT_EQ(lines.size(), 1u);
    Vector expected;
    dejaVu.GetTextSizeW(reinterpret_cast<const unichar*>(u"a\uFFFD\uFFFD\uFFFDb"), 20, expected, 0, -1,
                        false);
    EXPECT_FLOAT_EQ(lines[0].width, expected.x);
    Vector plain;
    dejaVu.GetTextSizeW(reinterpret_cast<const unichar*>(u"ab"), 20, plain, 0, -1, false);
    EXPECT_NEAR(lines[0].width - plain.x, 3.0f * replacement->Advance * 20.0f / 64.0f, 1e-3f);
    m_texts.clear();
    RenderTaskStream::FlushTasks(true);
}
