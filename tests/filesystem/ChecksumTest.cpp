/*
 * Checks the CRC-32 and byte-swap routines against fixed values and against a plain byte-at-a-time
 * loop. The CRC runs from the top bit down, starts at 0 and has no final inversion, so no bytes
 * give 0 and a running value can be handed from one call to the next. That property lets the tests
 * cut a buffer anywhere and expect the same result, from the public functions and from each fast
 * kernel.
 */
#include "filesystem/checksum/ByteSwap.h"
#include "filesystem/checksum/Crc32.h"
#include "filesystem/checksum/Crc32Kernels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

TEST(Crc32Test, KnownVectorsOfTheEngineCrc)
{
    struct Case
    {
        const char* text;
        u32 crc;
    };
    const Case cases[] = {{"", 0u}, {"abc", 0x2C17398Cu}, {"123456789", 0x89A1897Fu}};
    for (const Case& c : cases)
        EXPECT_EQ(CRC32::Compute(CRC32::GetDefaultTable(), c.text, std::strlen(c.text)), c.crc) << c.text;
}

TEST(Crc32Test, UpdateInPiecesEqualsComputeAndPreparedTablesMatchTheShared)
{
    CRC32Table table;
    CRC32::Init(table, kCrc32Polynomial);
    // Compares the tables byte for byte, which also shows that the shared one is built from
    // kCrc32Polynomial.
    EXPECT_EQ(0, std::memcmp(table.entries, CRC32::GetDefaultTable().entries, sizeof(table.entries)));

    // Update continues from the value it is given, so a new checksum has to start at 0.
    u32 crc = 0;
    CRC32::Update(table, crc, "1234", 4);
    CRC32::Update(table, crc, "56789", 5);
    EXPECT_EQ(crc, 0x89A1897Fu);
    EXPECT_TRUE(CRC32::Check(table, "abc", 3, 0x2C17398Cu));
    EXPECT_FALSE(CRC32::Check(table, "abd", 3, 0x2C17398Cu));
}

TEST(ByteSwapTest, ReversesEachWordInPlace)
{
    u16 half = 0x1234;
    ByteSwap16(half);
    EXPECT_EQ(half, 0x3412);
    u32 word = 0x11223344;
    EXPECT_EQ(ByteSwap32(word), 0x44332211u);

    u32 words[16];
    for (u32 i = 0; i < 16; ++i)
        words[i] = 0x01020300u + i;
    ByteSwap32x16(words);
    // Byte i moves from the bottom to the top: for i = 5, 0x01020305 becomes 0x05030201.
    for (u32 i = 0; i < 16; ++i)
        EXPECT_EQ(words[i], ((0x01020300u + i) >> 24) | (i << 24) | 0x00030200u);

    u32 record[3] = {1, 0xAABBCCDD, 3};
    // Only the middle word may change; its neighbours show that nothing beside it is touched.
    ByteSwapSecondWord(record);
    EXPECT_EQ(record[0], 1u);
    EXPECT_EQ(record[1], 0xDDCCBBAAu);
    EXPECT_EQ(record[2], 3u);
}

TEST(Crc32Test, LongBuffersMatchTheBytewiseDefinitionInAnySplit)
{
    std::vector<u8> bytes(1000);
    // The i >> 3 term keeps the pattern from repeating every 256 bytes.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<u8>(i * 131 + (i >> 3));
    const CRC32Table& table = CRC32::GetDefaultTable();
    u32 expected = 0;
    // The top byte of the CRC, mixed with the next data byte, picks the table entry.
    for (u8 b : bytes)
        expected = (expected << 8) ^ table.entries[(expected >> 24) ^ b];

    EXPECT_EQ(CRC32::Compute(table, bytes.data(), bytes.size()), expected);
    // Cuts just below, at and above 64 bytes, besides a single byte and an odd place further in.
    for (size_t split : {1u, 63u, 64u, 65u, 517u})
    {
        u32 crc = 0;
        CRC32::Update(table, crc, bytes.data(), split);
        CRC32::Update(table, crc, bytes.data() + split, bytes.size() - split);
        EXPECT_EQ(crc, expected) << split;
    }
}

namespace
{
// Takes a starting CRC so that carried values can be checked as well as fresh ones.
u32 BytewiseReference(u32 crc, const u8* bytes, size_t size)
{
    const CRC32Table& table = CRC32::GetDefaultTable();
    for (size_t i = 0; i < size; ++i)
        crc = (crc << 8) ^ table.entries[(crc >> 24) ^ bytes[i]];
    return crc;
}

std::vector<u8> PatternBytes(size_t size)
{
    std::vector<u8> bytes(size);
    u32 state = 7;
    for (u8& b : bytes)
    {
        state = state * 1103515245u + 12345u;
        // Takes high bits because the low bits of such a sequence repeat quickly. The fixed seed
        // gives the same bytes on each run.
        b = static_cast<u8>(state >> 23);
    }
    return bytes;
}
} // namespace

// Both fast kernels against the byte-wise definition: every length a folding
// loop can end on, every alignment of the start within a vector register, and
// a CRC carried across two calls.
TEST(Crc32Test, KernelsMatchTheBytewiseDefinitionAtEveryLengthAndAlignment)
{
    struct Kernel
    {
        const char* name;
        u32 (*update)(u32, const u8*, size_t);
    };
    std::vector<Kernel> kernels = {{"tables", crc32_kernels::UpdateWithTables}};
    // The folded kernel is run only where HasFolding reports it usable.
    if (crc32_kernels::HasFolding())
        kernels.push_back({"folded", crc32_kernels::UpdateFolded});

    // The furthest read starts at 60 and takes 2100 bytes, ending at 2160 of the 2164.
    const std::vector<u8> bytes = PatternBytes(2100 + 64);
    for (const Kernel& kernel : kernels)
    {
        for (size_t length = 0; length <= 2100; ++length)
        {
            // 61 shares no factor with the register sizes, so lengths with the same remainder meet
            // different alignments; length 100 starts at 39.
            const size_t start = length % 61;
            const u8* data = bytes.data() + start;
            const u32 expected = BytewiseReference(0, data, length);
            ASSERT_EQ(kernel.update(0, data, length), expected) << kernel.name << " length " << length;
            // Length 100 splits into 33 and 67. Lengths below 3 give an empty head, which must
            // return the CRC unchanged.
            const size_t split = length / 3;
            const u32 head = kernel.update(0, data, split);
            ASSERT_EQ(kernel.update(head, data + split, length - split), expected)
                << kernel.name << " length " << length << " split " << split;
        }
        // Starts from a nonzero CRC, so a kernel that ignored the value passed in would fail.
        for (size_t start = 0; start < 64; ++start)
            ASSERT_EQ(kernel.update(0x1234567u, bytes.data() + start, 1000),
                      BytewiseReference(0x1234567u, bytes.data() + start, 1000))
                << kernel.name << " start " << start;
    }
}
