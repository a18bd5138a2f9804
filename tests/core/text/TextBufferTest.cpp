/*
 * Pins down what the text buffer helpers write and also the CurrentSize and MaxSize they leave, so
 * a changed growth policy fails here just as wrong text does. Some helpers append bare text while
 * others keep a closing zero that counts towards CurrentSize, and the expected sizes tell the two
 * apart. The local helpers build such buffers and turn results into strings for comparison.
 */
#include "core/text/TextBuffer.h"
#include "core/names/NameString.h"
#include "core/text/StringReplacement.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace
{
// Copies everything up to CurrentSize, so a stray terminator would make the comparison fail.
std::u16string Units(const Dynarray<unichar>& buffer)
{
    return std::u16string(buffer.begin(), buffer.end());
}

// AppendText adds no zero, so it is added here; the ReplaceAll cases count it in their sizes.
Dynarray<char> Terminated(const char* text)
{
    Dynarray<char> buffer;
    AppendText(buffer, text);
    buffer.Add(0);
    return buffer;
}

std::u16string Substitute(const char16_t* text, const StringReplacementContainerInternals& replacements)
{
    Dynarray<unichar> out;
    AppendTextWithReplacements(out, text, replacements.GetEntries());
    return Units(out);
}
} // namespace

TEST(TextBuffer, AppendsGrowExactlyAndAddNoTerminator)
{
    Dynarray<char> narrow;
    AppendText(narrow, "abc");
    AppendText(narrow, nullptr);
    AppendText(narrow, "");
    EXPECT_EQ(narrow.CurrentSize, 3);
    EXPECT_EQ(narrow.MaxSize, 3);
    // U+0165 has the low byte 0x65, which is 'e': narrowing keeps that byte and drops the rest.
    AppendWideText(narrow, u"d\u0165");
    EXPECT_EQ(std::string(narrow.begin(), narrow.end()), "abcde");

    Dynarray<unichar> wide;
    AppendText(wide, u"x\u00e9");
    // As a signed byte 0xE9 is -23, and widening keeps the sign: the result is 0xFFE9, not U+00E9.
    AppendNarrowText(wide, "A\xe9");
    EXPECT_EQ(Units(wide), std::u16string(u"x\u00e9A\uffe9"));
    EXPECT_EQ(wide.MaxSize, 4);
}

TEST(TextBuffer, SubstitutesNamesBetweenCarets)
{
    StringReplacementContainerInternals replacements;
    replacements.Set(StringReplacementEntry(NameString("name"), NameString("World")));
    replacements.Set(StringReplacementEntry(NameString("wide"), u"W\u00fc"));
    replacements.Set(StringReplacementEntry(NameString("blank"), u""));
    // The two long names sit on either side of a limit: 63 characters still match, while 64 find
    // nothing although an entry was set under that name.
    const std::string longName(64, 'n');
    replacements.Set(StringReplacementEntry(NameString(longName.c_str()), NameString("long")));
    const std::string maxName(63, 'm');
    replacements.Set(StringReplacementEntry(NameString(maxName.c_str()), NameString("max")));

    struct Case
    {
        std::u16string text;
        std::u16string expected;
    };
    // An unknown or empty name is replaced by nothing. An opening caret without a partner drops
    // the rest of the text, so "ends ^abc" leaves "ends ".
    const Case cases[] = {
        {u"Hello ^name^!", u"Hello World!"},
        {u"Hello ^nobody^!", u"Hello !"},
        {u"^wide^/^name^", u"W\u00fc/World"},
        {u"[^blank^]", u"[]"},
        {u"a^^b", u"ab"},
        {u"ends ^abc", u"ends "},
        {u"caret^", u"caret"},
        {u"^", u""},
        {u"x^" + std::u16string(longName.begin(), longName.end()) + u"^y", u"xy"},
        {u"x^" + std::u16string(maxName.begin(), maxName.end()) + u"^y", u"xmaxy"},
        {u"plain", u"plain"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Substitute(c.text.c_str(), replacements), c.expected);
}

TEST(TextBuffer, WideReplacementEntryKeepsATerminator)
{
    const StringReplacementEntry entry(NameString("k"), u"ab");
    EXPECT_EQ(entry.WideValue.CurrentSize, 3);
    EXPECT_EQ(entry.WideValue.MaxSize, 4); // exact for the text, doubled for the zero
    EXPECT_EQ(entry.WideValue[2], 0);
    const StringReplacementEntry empty(NameString("k"), u"");
    EXPECT_EQ(empty.WideValue.CurrentSize, 1);
}

TEST(TextBuffer, AppendFormatReplacesTheTerminator)
{
    Dynarray<char> buffer;
    // This zero is the old terminator, which the new text overwrites: six characters and a fresh
    // zero make 7, not 8.
    buffer.Add(0);
    ASSERT_TRUE(AppendFormat(buffer, "%s-%d", "day", 12));
    EXPECT_EQ(buffer.CurrentSize, 7);
    EXPECT_EQ(buffer.MaxSize, 7);
    EXPECT_STREQ(buffer.Data, "day-12");
    ASSERT_TRUE(AppendFormat(buffer, "!"));
    EXPECT_STREQ(buffer.Data, "day-12!");
    EXPECT_EQ(buffer.CurrentSize, 8);
    // A null format counts as success and leaves the buffer as it was.
    EXPECT_TRUE(AppendFormat(buffer, nullptr));
    EXPECT_EQ(buffer.CurrentSize, 8);

    Dynarray<char> unterminated;
    ASSERT_TRUE(AppendFormat(unterminated, "%d", 5));
    EXPECT_EQ(unterminated.CurrentSize, 2);
    EXPECT_STREQ(unterminated.Data, "5");
}

TEST(TextBuffer, ReplaceAllRebuildsToTheExactSize)
{
    struct Case
    {
        const char* text;
        const char* pattern;
        const char* replacement;
        const char* expected;
        int count;
    };
    // Matches do not overlap, so "aaaa" holds "aa" twice, not three times. A null replacement
    // deletes the match, and an empty pattern matches nothing.
    const Case cases[] = {
        {"scene!WIP", "!WIP", "!CURRENT", "scene!CURRENT", 1},
        {"aaaa", "aa", "b", "bb", 2},
        {"a.b.c", ".", nullptr, "abc", 2},
        {"none", "x", "y", "none", 0},
        {"", "x", "y", "", 0},
        {"abc", "", "y", "abc", 0},
    };
    for (const Case& c : cases)
    {
        Dynarray<char> buffer = Terminated(c.text);
        EXPECT_EQ(ReplaceAll(buffer, c.pattern, c.replacement), c.count) << c.text;
        EXPECT_STREQ(buffer.Data, c.expected);
        EXPECT_EQ(buffer.CurrentSize, static_cast<i32>(std::strlen(c.expected)) + 1);
    }
    Dynarray<char> scene = Terminated("scene!WIP");
    ReplaceAll(scene, "!WIP", "!CURRENT");
    // 5 for "scene", 8 for "!CURRENT" and 1 for the zero.
    EXPECT_EQ(scene.CurrentSize, 14);
    EXPECT_EQ(scene.MaxSize, 14);
}

TEST(TextBuffer, WideTextLengthGrowsExactlyAndZeroesWhatItReleases)
{
    Dynarray<unichar> text;
    AppendText(text, u"abcd");
    text.Add(0);
    // Shrinking from 5 to 3 releases index 3, which held 'd', and index 4, the old terminator.
    SetWideTextLength(text, 3);
    EXPECT_EQ(text.CurrentSize, 3);
    EXPECT_EQ(text.Data[3], 0);
    EXPECT_EQ(text.Data[4], 0);
    const i32 capacity = text.MaxSize;
    // Two past the capacity tells exact growth from doubling.
    SetWideTextLength(text, capacity + 2);
    EXPECT_EQ(text.MaxSize, capacity + 2);
    EXPECT_EQ(text.Data[0], u'a');
    // A negative length is ignored, so the size stays as the previous call left it.
    SetWideTextLength(text, -1);
    EXPECT_EQ(text.CurrentSize, capacity + 2);
}
