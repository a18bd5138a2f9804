/*
 * Pins down the text form, parsing, ordering and generation of SimpleGUID, and the hex helpers
 * that convert 32-bit words. A GUID's text starts with byte 15 and ends with byte 0, while the
 * word helpers write the lowest digit of each word first, so the two forms must not be mixed up.
 */
#include "core/names/NameString.h"
#include "core/random/Rand.h"
#include "reflection/SimpleGUID.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
SimpleGUID WithByte(int index, u8 value)
{
    SimpleGUID guid;
    guid.m_bytes[index] = value;
    return guid;
}
} // namespace

TEST(SimpleGUID, TextReadsTheBytesAsOneLittleEndianNumber)
{
    EXPECT_STREQ(WithByte(15, 0xAB).ToStringUnsafe(), "AB000000-0000-0000-0000-000000000000");
    EXPECT_STREQ(WithByte(0, 0xAB).ToStringUnsafe(), "00000000-0000-0000-0000-0000000000AB");
    EXPECT_STREQ(kNullGUID.ToStringUnsafe(), "00000000-0000-0000-0000-000000000000");
}

TEST(SimpleGUID, ParsesWhatItPrintsInEitherCase)
{
    SimpleGUID original;
    for (int i = 0; i < 16; ++i)
    {
        // The high digit counts up while the low one counts down (0x0F, 0x1E, up to 0xF0), so both
        // halves of a byte take all 16 digit values and swapped digits would show.
        original.m_bytes[i] = static_cast<u8>(i * 16 + 15 - i);
    }
    char text[SimpleGUID::kTextLength + 1];
    ASSERT_EQ(original.ToString(text, sizeof(text)), SimpleGUID::kTextLength);

    SimpleGUID parsed;
    ASSERT_TRUE(parsed.FromString(text));
    EXPECT_EQ(std::memcmp(parsed.m_bytes, original.m_bytes, 16), 0);

    for (char& c : text)
    {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    SimpleGUID lower;
    ASSERT_TRUE(lower.FromString(text));
    EXPECT_EQ(lower, original);
}

TEST(SimpleGUID, NameFormIsTheText)
{
    EXPECT_STREQ(WithByte(15, 0xAB).ToNameString().GetText(), "AB000000-0000-0000-0000-000000000000");
}

TEST(SimpleGUID, RefusedTextLeavesTheGUIDUnchanged)
{
    const char* refused[] = {
        "01234567-89AB-CDEF-0011-2233445566",   // 15 fields
        "01234567_89AB-CDEF-0011-223344556677", // wrong separator
        "0123456789AB-CDEF-0011-223344556677",  // missing hyphen
        "01234567-89AB-CDEF-0011-2233445566G7", // not a digit where a field starts
        "",
        nullptr,
    };
    for (const char* text : refused)
    {
        // Starts from a non-zero GUID so that a parser clearing or partly writing it before
        // refusing would be detected.
        SimpleGUID guid = WithByte(3, 0x33);
        EXPECT_FALSE(guid.FromString(text)) << (text ? text : "(null)");
        EXPECT_EQ(guid, WithByte(3, 0x33));
    }
}

TEST(SimpleGUID, ComparesFromTheLastByteDown)
{
    // Byte 15 is the most significant: a 1 there outweighs 0xFF in byte 0.
    EXPECT_GT(SimpleGUID::Compare(WithByte(15, 1), WithByte(0, 0xFF)), 0);
    EXPECT_LT(SimpleGUID::Compare(WithByte(0, 1), WithByte(0, 2)), 0);
    EXPECT_EQ(SimpleGUID::Compare(WithByte(4, 9), WithByte(4, 9)), 0);
}

TEST(SimpleGUID, GeneratesVersionFourLayout)
{
    SeedRand(1234);
    for (int i = 0; i < 50; ++i)
    {
        SimpleGUID guid;
        guid.Generate();
        const char* text = guid.ToStringUnsafe();
        // Index 14 opens the third group and index 19 the fourth, which hold the version digit and
        // the variant digit.
        EXPECT_EQ(text[14], '4');
        EXPECT_NE(std::strchr("89AB", text[19]), nullptr) << text;
    }
}

TEST(HexWords, WritesLeastSignificantDigitFirstAndReadsBack)
{
    const u32 words[2] = {0x1A, 0x89ABCDEF};
    char text[17];
    EXPECT_EQ(WordsToHexText(words, 2, text), 16u);
    EXPECT_STREQ(text, "A1000000FEDCBA98");

    u32 read[2] = {5, 5};
    EXPECT_TRUE(HexTextToWords(read, 2, "a1000000fedcba98"));
    EXPECT_EQ(read[0], 0x1Au);
    EXPECT_EQ(read[1], 0x89ABCDEFu);
}

TEST(HexWords, StopsAtTheFirstBadDigitKeepingWhatWasRead)
{
    u32 read[2] = {5, 5};
    EXPECT_FALSE(HexTextToWords(read, 2, "A1000000FE"));
    EXPECT_EQ(read[0], 0x1Au);
    // The second word had received F, then E one digit higher, when the text ran out, giving 0xEF;
    // its earlier 5 is gone.
    EXPECT_EQ(read[1], 0xEFu);
}
