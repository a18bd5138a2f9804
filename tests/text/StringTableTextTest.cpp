#include "TextTestSupport.h"

#include "core/memory/Memory.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"
#include "text/LocalizedStringTable.h"
#include "text/StringTableText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

using texttest::RawText;
using texttest::TextFormFile;
using texttest::Wide;

namespace
{
std::unique_ptr<LocalizedStringTable> Read(const std::string& bytes)
{
    return std::unique_ptr<LocalizedStringTable>(ReadStringTableTextFromMemory(
        reinterpret_cast<const u8*>(bytes.data()), static_cast<u32>(bytes.size())));
}

std::map<std::string, std::u16string> Contents(LocalizedStringTable& table)
{
    std::map<std::string, std::u16string> contents;
    for (i32 i = 0; i < table.GetCount(); ++i)
    {
        const LocalizedStringEntry& entry = table.GetEntry(i);
        contents[entry.Key != nullptr ? entry.Key : "<null>"] = Wide(entry.Text);
    }
    return contents;
}

std::vector<std::string> SyntaxErrors(const LogCapture& log)
{
    std::vector<std::string> lines;
    for (const LogCapture::Line& line : log.Lines())
    {
        if (line.text.find("Syntax error") != std::string::npos)
            lines.push_back(line.text);
    }
    return lines;
}

std::u16string Unescape(const std::u16string& value)
{
    unichar* text = UnescapeValue(value.data(), static_cast<u32>(value.size()));
    const std::u16string result = Wide(text);
    MemFree(text);
    return result;
}
} // namespace

TEST(StringTableText, ReadsEntryLinesAfterAnOptionalCountHeader)
{
    struct Case
    {
        const char* what;
        std::u16string text;
        std::map<std::string, std::u16string> entries;
        std::vector<u32> badLines;
    };
    const Case cases[] = {
        {"count of 3", u"#Count=3\na|1\nb|2\nc|3", {{"a", u"1"}, {"b", u"2"}, {"c", u"3"}}, {}},
        {"count without digits", u"#Count=\na|1\nb|2", {{"a", u"1"}, {"b", u"2"}}, {}},
        {"count of 0", u"#Count=0\na|1", {{"a", u"1"}}, {}},
        {"digits end at the first non-digit", u"#Count=2x\na|1", {{"a", u"1"}}, {}},
        {"header only", u"#Count=5", {}, {}},
        {"no header: the first line is an entry", u"a|1\nb|2", {{"a", u"1"}, {"b", u"2"}}, {}},
        {"only the byte-order mark", u"", {}, {}},
        {"CR LF line ends", u"a|1\r\nb|2\r\n", {{"a", u"1"}, {"b", u"2"}}, {}},
        {"a CR inside a line stays", u"a|x\ry\n", {{"a", u"x\ry"}}, {}},
        {"final line without a line feed", u"a|1\nb|2", {{"a", u"1"}, {"b", u"2"}}, {}},
        {"more bars belong to the value", u"a|b|c", {{"a", u"b|c"}}, {}},
        {"empty key", u"|x", {{"", u"x"}}, {}},
        {"syntax errors keep their line numbers",
         u"#Count=4\na|\n|\nnobar\n\nb|2",
         {{"b", u"2"}},
         {2, 3, 4, 5}},
        {"a repeated key keeps its first text", u"k|first\nk|second", {{"k", u"first"}}, {2}},
        {"keys narrow to UTF-8",
         u"Gr\u00FC\u00DFe|\u00E9t\u00E9",
         {{"Gr\xC3\xBC\xC3\x9F"
           "e",
           u"\u00E9t\u00E9"}},
         {}},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        auto table = Read(TextFormFile(c.text));
        ASSERT_NE(table, nullptr) << c.what;
        EXPECT_EQ(Contents(*table), c.entries) << c.what;
        std::vector<std::string> expectedErrors;
        for (u32 line : c.badLines)
            expectedErrors.push_back("Error loading language file: Syntax error in line " +
                                     std::to_string(line));
        EXPECT_EQ(SyntaxErrors(log), expectedErrors) << c.what;
        EXPECT_TRUE(log.Contains("Loading localization DONE")) << c.what;
    }
}

TEST(StringTableText, CountHeaderSizesTheTableButCannotOverstateIt)
{
    {
        auto table = Read(TextFormFile(u"#Count=300\na|1"));
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->GetMap().GetBucketCount(), 100u) << "one line present: no room for 300";
    }
    std::u16string text = u"#Count=99999999\n";
    for (int i = 0; i < 200; ++i)
    {
        const std::string line = "k" + std::to_string(i) + "|v\n";
        text += std::u16string(line.begin(), line.end());
    }
    auto table = Read(TextFormFile(text));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetCount(), 200);
    EXPECT_EQ(table->GetMap().GetBucketCount(), 400u) << "sized for the 200 lines the file has";
}

TEST(StringTableText, RefusesAFileWithoutTheByteOrderMark)
{
    for (const std::string& bytes : {std::string(), std::string("\xFF"),
                                     std::string("\xFE\xFF"
                                                 "a\0|\0b\0",
                                                 8),
                                     std::string("a|b")})
    {
        LogCapture log;
        EXPECT_EQ(Read(bytes), nullptr);
        EXPECT_TRUE(log.Contains("Error loading language file: could not read BOM"));
    }
}

TEST(StringTableText, UnescapesBackslashPairs)
{
    struct Case
    {
        std::u16string value;
        std::u16string expected;
    };
    const Case cases[] = {
        {u"x\\ny", u"x\ny"},  {u"a\\\\n", u"a\\n"}, {u"a\\ty", u"a\\ty"},  {u"a\\rb", u"a\rb"},
        {u"end\\", u"end\\"}, {u"x\\nz", u"x\nz"},  {u"\\\\\\n", u"\\\n"}, {u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Unescape(c.value), c.expected) << std::string(c.value.begin(), c.value.end());

    auto table = Read(TextFormFile(u"k|one\\ntwo"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(RawText(*table, "k"), u"one\ntwo");
}

TEST(StringTableText, LoadsAFileAndReportsOneThatCannotBeRead)
{
    testsupport::TempHome home;
    const std::string folder = "/" + home.Path();
    std::ofstream(home.Path() + "/English.lang", std::ios::binary)
        << TextFormFile(u"#Count=1\r\nMenu/Title|Hello\r\n");
    std::ofstream(home.Path() + "/Broken.lang", std::ios::binary) << "no mark";

    std::unique_ptr<LocalizedStringTable> table(LoadStringTableTextFile("English", "lang", folder.c_str()));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(RawText(*table, "Menu/Title"), u"Hello");

    for (const char* name : {"Missing", "Broken"})
    {
        LogCapture log;
        EXPECT_EQ(LoadStringTableTextFile(name, "lang", folder.c_str()), nullptr);
        EXPECT_TRUE(log.Contains("Could not load language file \"" + folder + name + ".lang\"")) << log.All();
    }
}
