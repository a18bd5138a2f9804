/*
 * Checks the table-driven checksum against two slow references that need only the polynomial.
 * ReferenceEntry rebuilds single table entries and ReferenceCrc whole checksums, so a wrong table
 * and a wrong loop over it show up in different tests. The last test covers the overlay screen,
 * which is read through whichever host is passed in.
 */
#include "app/startup/CustomContentCrc.h"
#include "app/startup/OverlayScreen.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Most significant bit first, no reflection: the reference form of the table.
u32 ReferenceEntry(u32 index, u32 polynomial)
{
    // The index sits in the top byte and is shifted out over eight rounds. Index 1 starts as
    // 0x01000000, reaches 0x80000000 after seven shifts, and the eighth leaves exactly the
    // polynomial.
    u32 value = index << 24;
    for (int bit = 0; bit < 8; ++bit)
        value = (value & 0x80000000u) ? (value << 1) ^ polynomial : value << 1;
    return value;
}

TEST(CustomContentCrc, TableIsItsOwnPolynomialsAndApartFromTheSharedOne)
{
    const CRC32Table& table = GetCustomContentCrcTable();
    EXPECT_EQ(table.polynomial, kCustomContentCrcPolynomial);
    EXPECT_NE(&table, &CRC32::GetDefaultTable());
    EXPECT_EQ(CRC32::GetDefaultTable().polynomial, kCrc32Polynomial);
    for (u32 i : {0u, 1u, 2u, 0x80u, 0xA5u, 0xFFu})
        EXPECT_EQ(table.entries[i], ReferenceEntry(i, kCustomContentCrcPolynomial)) << i;
}

TEST(CustomContentCrc, EmptyAndZeroInputGiveZeroWithBothTables)
{
    const u8 zeros[64] = {};
    for (const CRC32Table* table : {&GetCustomContentCrcTable(), &CRC32::GetDefaultTable()})
    {
        // With a start value of 0 and no final exclusive-or, no input returns the start value.
        // Zero bytes never set the top bit, so the polynomial is never mixed in either.
        EXPECT_EQ(CRC32::Compute(*table, nullptr, 0), 0u);
        EXPECT_EQ(CRC32::Compute(*table, zeros, sizeof(zeros)), 0u);
    }
}

// Bit at a time, most significant bit first, initial value 0, no final
// exclusive-or: what the table must reproduce byte for byte.
u32 ReferenceCrc(const u8* data, size_t size, u32 polynomial)
{
    u32 crc = 0;
    for (size_t i = 0; i < size; ++i)
    {
        crc ^= static_cast<u32>(data[i]) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ polynomial : crc << 1;
    }
    return crc;
}

TEST(CustomContentCrc, MatchesTheBitwiseReferenceAndTheFilesKnownValue)
{
    EXPECT_EQ(kCustomContentCrcPolynomial, 0x04C11DB7u);
    const char abc[] = "abc";
    EXPECT_EQ(CRC32::Compute(GetCustomContentCrcTable(), abc, 3), 0x2C17398Cu);
    u8 bytes[300];
    // The cast wraps modulo 256, so i = 7 gives 270 and is stored as 14. Since 37 is odd, the
    // first 256 bytes are all different.
    for (size_t i = 0; i < sizeof(bytes); ++i)
        bytes[i] = static_cast<u8>(i * 37 + 11);
    for (size_t size : {size_t{1}, size_t{2}, size_t{17}, sizeof(bytes)})
        EXPECT_EQ(CRC32::Compute(GetCustomContentCrcTable(), bytes, size),
                  ReferenceCrc(bytes, size, kCustomContentCrcPolynomial))
            << size;
    const u32 crc = CRC32::Compute(GetCustomContentCrcTable(), bytes, sizeof(bytes));
    EXPECT_TRUE(CRC32::Check(GetCustomContentCrcTable(), bytes, sizeof(bytes), crc));
    EXPECT_FALSE(CRC32::Check(GetCustomContentCrcTable(), bytes, sizeof(bytes) - 1, crc));
}

class FakeHost : public OverlayScreenHost
{
public:
    UIScreen* GetMemberScreen() const override { return Member; }
    UIScreen* Member = nullptr;
};

TEST(OverlayScreen, IsTheHostsMemberAndNullWithoutAHost)
{
    EXPECT_EQ(GetOverlayScreen(nullptr), nullptr);
    FakeHost host;
    EXPECT_EQ(GetOverlayScreen(&host), nullptr);
    // The address only serves as a non-null value to compare. There is no UIScreen behind it, so
    // nothing may be called through it.
    host.Member = reinterpret_cast<UIScreen*>(&host);
    EXPECT_EQ(GetOverlayScreen(&host), host.Member);
    SetOverlayScreenHost(&host);
    EXPECT_EQ(GetOverlayScreen(GetOverlayScreenHost()), host.Member);
    // The host lives on this stack frame, so the registration must be gone before the test
    // returns.
    SetOverlayScreenHost(nullptr);
}
} // namespace
