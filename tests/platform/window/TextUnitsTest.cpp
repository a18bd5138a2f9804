#include "platform/window/TextUnits.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace
{
std::u16string Convert(const std::string& utf8, u32 capacity = 64)
{
    std::vector<unichar> units(capacity);
    const u32 count = Utf8ToUtf16(utf8.data(), utf8.size(), units.data(), capacity);
    return std::u16string(units.data(), count);
}
} // namespace

TEST(Utf8ToUtf16, ConvertsEveryPlaneAndPairsAstralCharacters)
{
    EXPECT_EQ(Convert("Az"), u"Az");
    EXPECT_EQ(Convert("\xC3\xA9"), u"\u00E9");               // e acute, two bytes
    EXPECT_EQ(Convert("\xE2\x82\xAC"), u"\u20AC");           // euro sign, three bytes
    EXPECT_EQ(Convert("\xEF\xBF\xBF"), u"\uFFFF");           // last of the basic plane
    EXPECT_EQ(Convert("\xF0\x9F\x98\x80"), u"\xD83D\xDE00"); // U+1F600 as a pair
    EXPECT_EQ(Convert("\xF4\x8F\xBF\xBF"), u"\xDBFF\xDFFF"); // U+10FFFF
    EXPECT_EQ(Convert("a\xF0\x90\x80\x80z"), u"a\xD800\xDC00z");
}

TEST(Utf8ToUtf16, ReplacesMalformedInputAndStopsAtZero)
{
    EXPECT_EQ(Convert("\x80x"), u"\uFFFDx");           // stray continuation byte
    EXPECT_EQ(Convert("\xC3x"), u"\uFFFDx");           // cut sequence resumes at the breaker
    EXPECT_EQ(Convert("\xE2\x82"), u"\uFFFD");         // cut at the end
    // Bytes that can never start or continue a valid sequence are replaced
    // one by one (the maximal-subpart practice every text decoder here uses).
    EXPECT_EQ(Convert("\xC0\xAF"), u"\uFFFD\uFFFD");                 // overlong '/'
    EXPECT_EQ(Convert("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");         // an encoded surrogate
    EXPECT_EQ(Convert("\xF4\x90\x80\x80"), u"\uFFFD\uFFFD\uFFFD\uFFFD"); // past U+10FFFF
    EXPECT_EQ(Convert("\xFF"), u"\uFFFD");
    EXPECT_EQ(Convert(std::string("ab\0cd", 5)), u"ab");
    EXPECT_EQ(Utf8ToUtf16(nullptr, 4, nullptr, 4), 0u);
}

TEST(Utf8ToUtf16, NeverSplitsAPairAtTheCapacity)
{
    EXPECT_EQ(Convert("a\xF0\x9F\x98\x80", 2), u"a");
    EXPECT_EQ(Convert("abc", 2), u"ab");
}
