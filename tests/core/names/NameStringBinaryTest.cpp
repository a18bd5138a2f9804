#include "core/names/NameString.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace
{
// A byte stream with the reader's and writer's shape.
struct MemoryStream
{
    std::string bytes;
    size_t readAt = 0;

    bool Write(const void* data, u32 size)
    {
        bytes.append(static_cast<const char*>(data), size);
        return true;
    }
    bool Read(void* destination, u32 size)
    {
        if (bytes.size() - readAt < size)
            return false;
        std::copy_n(bytes.data() + readAt, size, static_cast<char*>(destination));
        readAt += size;
        return true;
    }
};

std::string LengthBytes(u32 length)
{
    return std::string{char(length), char(length >> 8), char(length >> 16), char(length >> 24)};
}
} // namespace

TEST(NameStringBinary, WritesLengthThenBytesWithoutTerminator)
{
    MemoryStream stream;
    ASSERT_TRUE(NameString("Shelter").WriteBinary(stream, 0));
    EXPECT_EQ(stream.bytes, LengthBytes(7) + "Shelter");

    MemoryStream swapped;
    ASSERT_TRUE(NameString("ab").WriteBinary(swapped, 0x2));
    EXPECT_EQ(swapped.bytes, std::string("\0\0\0\x02", 4) + "ab");

    MemoryStream empty;
    ASSERT_TRUE(NameString().WriteBinary(empty, 0));
    EXPECT_EQ(empty.bytes, LengthBytes(0));
}

TEST(NameStringBinary, ReadsBackShortLongAndEmbeddedZeroNames)
{
    const std::string longText(600, 'x');
    struct Case
    {
        std::string stored;
        const char* expected;
    } cases[] = {
        {LengthBytes(7) + "Shelter", "Shelter"},
        {LengthBytes(600) + longText, longText.c_str()}, // through the heap buffer
        {LengthBytes(5) + std::string("ab\0cd", 5), "ab"},
    };
    for (const Case& c : cases)
    {
        MemoryStream stream{c.stored};
        NameString name;
        ASSERT_TRUE(name.ReadBinary(stream));
        EXPECT_TRUE(name.Equals(c.expected));
        EXPECT_EQ(stream.readAt, c.stored.size());
    }
}

TEST(NameStringBinary, ZeroLengthKeepsTheNameAndShortStreamsFail)
{
    NameString name("Before");
    MemoryStream zero{LengthBytes(0)};
    ASSERT_TRUE(name.ReadBinary(zero));
    EXPECT_TRUE(name.Equals("Before"));

    MemoryStream truncated{LengthBytes(10) + "abc"};
    EXPECT_FALSE(name.ReadBinary(truncated));
    EXPECT_TRUE(name.Equals("Before"));

    MemoryStream noLength{"ab"};
    EXPECT_FALSE(name.ReadBinary(noLength));
}
