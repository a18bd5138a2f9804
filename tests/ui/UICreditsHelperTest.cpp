// The credits reader: the tokens of well-formed and malformed credits texts
// with the lines their syntax errors report, long tags, missing keys, and
// a string token handed to a text element with its measured size.
#include "support/FixedAdvanceFont.h"
#include "support/LogCapture.h"
#include "support/RunningRenderer.h"

#include "core/math/Vector.h"
#include "localization/StringManager.h"
#include "rendercore/RenderTaskStream.h"
#include "text/LanguageTable.h"
#include "ui/UICreditsHelper.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr const char* kCreditsKey = "Credits/Text";

// ASCII texts as they stand, anything else as "?".
std::string Ascii(const unichar* text)
{
    std::string ascii;
    for (const unichar* at = text; at && *at; ++at)
        ascii += *at < 0x80 ? static_cast<char>(*at) : '?';
    return ascii;
}

// Tags read as "<text>", strings as their text.
std::string Describe(const UICreditsHelper& reader)
{
    if (reader.IsTag())
        return std::string("<") + reader.GetTag() + ">";
    return Ascii(reader.GetTokenText());
}

class UICreditsHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedStrings = g_stringManager;
        m_strings = std::make_unique<StringManager>(false);
        g_stringManager = m_strings.get();
    }
    void TearDown() override { g_stringManager = m_savedStrings; }

    void SetCredits(const std::u16string& text)
    {
        m_strings->SetString(kCreditsKey, LanguageTable::Get(LanguageTable::kEnglish).GUID, text.c_str());
    }

    std::unique_ptr<StringManager> m_strings;
    StringManager* m_savedStrings = nullptr;
};

TEST_F(UICreditsHelperTest, TokensAndSyntaxErrorsWithTheirLines)
{
    constexpr i32 kNoError = -1;
    struct Case
    {
        const char16_t* text;
        std::vector<std::string> tokens;
        i32 errorLine;
    };
    const Case cases[] = {
        {u"<TITLE>Name  One\n<BR>", {"<TITLE>", "Name  One", "<BR>"}, kNoError},
        {u"\t<A><B>\tx\ty \n\n", {"<A>", "<B>", "x\ty "}, kNoError},
        {u"<>", {"<>"}, kNoError},
        {u"one\r\ntwo\r\n", {"one\r", "two\r"}, kNoError},
        // A closing bracket where a token starts.
        {u"  x>", {"x"}, 0},
        {u"\n\n  >", {}, 2},
        // A tag that does not close before the end, a line feed or another
        // opening bracket.
        {u"<open", {}, 0},
        {u"a\n\n<b\n>", {"a"}, 2},
        {u"<a<b>", {}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Ascii(c.text));
        SetCredits(c.text);
        LogCapture log;
        UICreditsHelper reader;
        std::vector<std::string> tokens;
        for (reader.Open(kCreditsKey); !reader.IsEof() && tokens.size() < 20; reader.SkipToken())
            tokens.push_back(Describe(reader));
        EXPECT_EQ(tokens, c.tokens);
        EXPECT_FALSE(reader.IsTag() || reader.IsString()) << "no token at the end";
        if (c.errorLine == kNoError)
        {
            EXPECT_FALSE(log.Contains("Credits syntax error")) << log.All();
            continue;
        }
        ASSERT_EQ(log.Count("Credits syntax error. Line: " + std::to_string(c.errorLine)), 1) << log.All();
        for (const LogCapture::Line& line : log.Lines())
        {
            if (line.text.find("Credits syntax error") != std::string::npos)
            {
                EXPECT_EQ(line.channel, 4);
                EXPECT_EQ(line.severity, 4) << "logged as an error";
            }
        }
    }
}

TEST_F(UICreditsHelperTest, LongTagsAreCutAndKeysWithoutTextReadAsTheEnd)
{
    SetCredits(u"<" + std::u16string(200, u'T') + u">after");
    UICreditsHelper reader;
    reader.Open(kCreditsKey);
    ASSERT_TRUE(reader.IsTag());
    EXPECT_EQ(std::string(reader.GetTag()), std::string(UICreditsHelper::kMaxTagCharacters, 'T'));
    reader.SkipToken();
    EXPECT_EQ(Describe(reader), "after") << "the cut tag still ends at its bracket";

    // A new Open starts over; a key without text, an empty key and no key
    // leave the reader at the end.
    LogCapture log;
    for (const char* key : {"Credits/Missing", "", static_cast<const char*>(nullptr)})
    {
        reader.Open(key);
        EXPECT_TRUE(reader.IsEof()) << (key ? key : "null");
        EXPECT_FALSE(reader.IsString());
        EXPECT_EQ(reader.GetLine(), 0u);
        reader.SkipToken();
        EXPECT_TRUE(reader.IsEof());
    }
}

// Measuring needs the font's pages as textures on the running renderer.
TEST_F(UICreditsHelperTest, TransferTextSetsTheStringAndItsScaledSize)
{
    testsupport::RunningRenderer renderer;
    std::string why;
    if (!renderer.Start("vx-credits", 64, 64, why))
        GTEST_SKIP() << why;
    // Every character 10 pixels at base size 10, lines 12 high.
    FixedAdvanceFontShape shape;
    shape.name = "CreditsTestFont";
    shape.outlineWidth = 0;
    std::unique_ptr<ResourceFont> font = MakeFixedAdvanceFont(shape);
    {
        UIText text(nullptr, nullptr, 20, false);
        text._SetFontForTests(font.get(), Vector(2.0f, 0.5f, 1.0f, 1.0f));
        UIText bare(nullptr, nullptr, 20, false);
        SetCredits(u"<H>Hi there");

        UICreditsHelper reader;
        reader.Open(kCreditsKey);
        Vector size(9.0f, 9.0f, 9.0f, 9.0f);
        text.SetText("old");
        reader.TransferText(&text, &size);
        EXPECT_EQ(size, Vector(0.0f, 0.0f, 0.0f, 0.0f)) << "a tag is no string";
        RenderTaskStream::FlushTasks(true);
        EXPECT_EQ(text._GetRenderText(), u"") << "a tag clears the text";

        reader.SkipToken();
        ASSERT_TRUE(reader.IsString());
        reader.TransferText(&text, &size);
        // Eight characters at twice the base size, times the text scale.
        EXPECT_EQ(size, Vector(8 * 20.0f * 2.0f, 24.0f * 0.5f, 0.0f, 0.0f));
        reader.TransferText(&bare, &size);
        EXPECT_EQ(size, Vector(0.0f, 0.0f, 0.0f, 0.0f)) << "no font measures nothing";
        reader.TransferText(nullptr, &size);
        reader.TransferText(&text);
        RenderTaskStream::FlushTasks(true);
        EXPECT_EQ(text._GetRenderText(), u"Hi there");
        EXPECT_EQ(bare._GetRenderText(), u"Hi there");
        text.ReleaseFont();
    }
    RenderTaskStream::FlushTasks(true);
    font.reset();
}
} // namespace
