/*
 * Checks upper-casing, conversion between UTF-8 and UTF-16, and path helpers, mostly through
 * tables of inputs and expected results. The conversion tests go through Wide and Narrow, which
 * turn a refused conversion into the text "<fail>" so that success and failure can be compared the
 * same way. Edge rows matter most here: characters without a pair, destinations one unit short,
 * broken sequences and null pointers.
 */
#include "core/text/CaseTable.h"
#include "core/text/CodePage.h"
#include "core/text/PathText.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

TEST(CaseTable, HoldsTheTellingRowsSortedByLowerCase)
{
    struct Case
    {
        unichar lower;
        unichar upper; // 0: no pair
    };
    const Case cases[] = {
        {u'a', u'A'},     {0x00FF, 0x0178}, {0x0131, 0x0049}, {0x01C6, 0x01C4}, {0x0258, 0x018E},
        {0x00F7, 0},      {0x03C2, 0},      {0x01C5, 0},      {0x0450, 0},      {0x03B1, 0x0391},
        {0x03E3, 0x03E2}, {0x0430, 0x0410}, {0x04F9, 0x04F8}, {0x0561, 0x0531}, {0x10D0, 0x10A0},
        {0x10F5, 0x10C5}, {0x24D0, 0x24B6}, {0x24E9, 0x24CF}, {0xFF41, 0xFF21}, {0xFF5A, 0xFF3A},
        {0x1EF9, 0x1EF8}, {0x1FE1, 0x1FE9}, {u'A', 0},        {u'1', 0},        {0xFFFF, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CaseTable::FindUpper(c.lower), c.upper) << std::hex << int(c.lower);
        unichar ch = c.lower;
        // Without a pair ToUpperChar leaves 0 rather than the character, so '1' becomes 0.
        // ToUpperInPlace differs: it keeps unpaired characters such as U+03C2.
        ToUpperChar(ch);
        EXPECT_EQ(ch, c.upper);
    }
    // Strictly ascending, so a duplicate lower-case row fails as well as a misplaced one.
    for (i32 i = 1; i < CaseTable::kCount; ++i)
        ASSERT_LT(CaseTable::kPairs[i - 1].Lower, CaseTable::kPairs[i].Lower);
    EXPECT_EQ(CaseTable::kPairs[0].Lower, 0x61);
    EXPECT_EQ(CaseTable::kPairs[CaseTable::kCount - 1].Lower, 0xFF5A);
}

TEST(CaseTable, ToUpperInPlaceSkipsMarkupOnlyWithTheFlag)
{
    struct Case
    {
        std::u16string text;
        bool skip;
        std::u16string expected;
    };
    // With the flag set, text between two bars keeps its case, and a bar that is never closed
    // protects everything after it.
    const Case cases[] = {
        {u"take |icon_axe| now", true, u"TAKE |icon_axe| NOW"},
        {u"take |icon_axe| now", false, u"TAKE |ICON_AXE| NOW"},
        {u"open |tag", true, u"OPEN |tag"},
        {u"\u00e9t\u00e9 \u03c2", false, u"\u00c9T\u00c9 \u03c2"},
    };
    // Taken by value because the conversion writes into the string and the table is const.
    for (Case c : cases)
    {
        ToUpperInPlace(c.text.data(), c.skip);
        EXPECT_EQ(c.text, c.expected);
    }
    ToUpperInPlace(nullptr, true);
}

namespace
{
// A capacity below 64 makes the converter believe the destination is short; it must not exceed the
// real array. The zero fill ends the returned string even if the converter writes no terminator.
std::u16string Wide(const char* text, i32 capacity = 64)
{
    unichar buffer[64] = {};
    if (!ToWide(buffer, capacity, text, GetSystemCodePage()))
        return u"<fail>";
    return buffer;
}

// Passes the length explicitly, so the input needs no terminator.
std::string Narrow(const std::u16string& text, i32 capacity = 64)
{
    char buffer[64] = {};
    if (!ToNarrowN(buffer, capacity, text.data(), static_cast<i32>(text.size()), GetSystemCodePage()))
        return "<fail>";
    return buffer;
}
} // namespace

TEST(CodePage, RoundTripsUtf8AndUtf16IncludingSurrogatePairs)
{
    const char* samples[] = {"plain", "caf\xC3\xA9", "\xE2\x82\xAC 5", "\xF0\x9F\x98\x80!",
                             "\xD0\x96\xD0\xB8"};
    for (const char* sample : samples)
    {
        const std::u16string wide = Wide(sample);
        EXPECT_EQ(Narrow(wide), sample);
        i32 bytes = -1;
        ASSERT_TRUE(NarrowLength(&bytes, wide.data(), static_cast<i32>(wide.size()), kCodePageUtf8));
        EXPECT_EQ(bytes, static_cast<i32>(std::strlen(sample)));
    }
    // U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give 0xD83D and its lower ten,
    // 0x200, give 0xDE00.
    EXPECT_EQ(Wide("\xF0\x9F\x98\x80"), std::u16string(u"\xD83D\xDE00"));
}

TEST(CodePage, EmptyInputsAndShortDestinations)
{
    // Filled with 'x' so that the zero written for empty input can be seen.
    unichar wide[4] = {u'x', u'x', u'x', u'x'};
    EXPECT_TRUE(ToWide(wide, 4, "", kCodePageUtf8));
    EXPECT_EQ(wide[0], 0);
    char narrow[4] = {'x', 'x', 'x', 'x'};
    EXPECT_TRUE(ToNarrow(narrow, 4, nullptr, kCodePageUtf8));
    EXPECT_EQ(narrow[0], 0);
    EXPECT_TRUE(ToNarrow(narrow, 4, u"", kCodePageUtf8));
    i32 bytes = -1;
    EXPECT_TRUE(NarrowLength(&bytes, u"", 0, kCodePageUtf8));
    EXPECT_EQ(bytes, 0);

    // Each destination is too small: four units into 3, a surrogate pair into 1, and two two-byte
    // characters into 3 bytes.
    EXPECT_EQ(Wide("abcd", 3), u"<fail>");
    EXPECT_EQ(Wide("\xF0\x9F\x98\x80", 1), u"<fail>");
    EXPECT_EQ(Narrow(u"\u00e9\u00e9", 3), "<fail>");
    EXPECT_TRUE(ToNarrow(narrow, 4, u"abc", kCodePageUtf8)); // no terminator needed
    EXPECT_EQ(std::string(narrow, 3), "abc");
}

TEST(CodePage, MalformedInputBecomesReplacementCharacters)
{
    struct Case
    {
        const char* utf8;
        std::u16string expected;
    };
    // The number of U+FFFD matters too. A valid but cut-off start such as E2 82 gives one for both
    // bytes, whereas ED A0 80 gives three, since A0 may not follow ED and each byte is then
    // replaced alone.
    const Case cases[] = {
        {"a\x80z", u"a\uFFFDz"},                           // stray continuation byte
        {"\xC3", u"\uFFFD"},                               // truncated sequence at the end
        {"\xE2\x82z", u"\uFFFDz"},                         // truncated in the middle
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                     // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},           // encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // above U+10FFFF
        {"\xFF", u"\uFFFD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Wide(c.utf8), c.expected) << c.utf8;

    EXPECT_EQ(Narrow(std::u16string(u"a") + char16_t(0xD800)), "a\xEF\xBF\xBD"); // lone high surrogate
    // The expected literal is split because a hex escape would take the 'b' as another digit.
    EXPECT_EQ(Narrow(std::u16string(1, char16_t(0xDC00)) + u"b"), "\xEF\xBF\xBD"
                                                                  "b"); // lone low
}

TEST(CodePage, Utf8CutsEndWhereACharacterEnds)
{
    // "a", then two-, three- and four-byte characters: 1 + 2 + 3 + 4 bytes.
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    struct Case
    {
        u32 maxBytes;
        u32 cut;
    };
    // Characters end at 1, 3, 6 and 10 bytes, and the cut is the last such end within maxBytes: 5
    // falls inside the three-byte character and goes back to 3.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 3}, {5, 3}, {6, 6}, {9, 6}, {10, 10}, {64, 10}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.maxBytes);
        EXPECT_EQ(Utf8CutLength(text.data(), static_cast<u32>(text.size()), c.maxBytes), c.cut);
    }
    // A null text gives 0 whatever length is claimed for it.
    EXPECT_EQ(Utf8CutLength(nullptr, 4, 2), 0u);
}

TEST(PathText, DirectoryPartCharReplacementAndFormatting)
{
    struct Case
    {
        const char* path;
        const char* directory;
    };
    // Whichever separator comes last ends the directory, and it is not kept itself. "/root"
    // therefore gives an empty string, as does a bare file name.
    const Case cases[] = {
        {"C:\\games\\bin\\x.exe", "C:\\games\\bin"},
        {"x.exe", ""},
        {"data/common\\scripts/main.lua", "data/common\\scripts"},
        {"a\\b/c\\d", "a\\b/c"},
        {"/root", ""},
    };
    for (const Case& c : cases)
    {
        char directory[kMaxPathChars];
        GetDirectoryPart(directory, sizeof(directory), c.path);
        EXPECT_STREQ(directory, c.directory) << c.path;
    }
    // A directory too long for the buffer is cut, not refused: three characters and the zero fill
    // the 4 bytes.
    char small[4];
    GetDirectoryPart(small, sizeof(small), "abcdef/x");
    EXPECT_STREQ(small, "abc");

    char text[] = "a\\b\\c";
    ReplaceChar(text, '\\', '/');
    EXPECT_STREQ(text, "a/b/c");
    ReplaceChar(nullptr, 'a', 'b');

    char path[kMaxPathChars];
    // The result is the length without the zero: 14 + 1 + 4 + 4 = 23.
    EXPECT_EQ(FormatPath(path, "%s/%s.lua", "common/scripts", "main"), 23);
    EXPECT_STREQ(path, "common/scripts/main.lua");
    // As long as the whole buffer, this leaves no room for the zero, so FormatPath reports -1.
    const std::string tooLong(kMaxPathChars, 'p');
    EXPECT_EQ(FormatPath(path, "%s", tooLong.c_str()), -1);
}
