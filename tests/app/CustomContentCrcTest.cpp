#include "app/startup/CustomContentCrc.h"
#include "app/startup/OverlayScreen.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Most significant bit first, no reflection: the reference form of the table.
u32 ReferenceEntry(u32 index, u32 polynomial)
{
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
        EXPECT_EQ(CRC32::Compute(*table, nullptr, 0), 0u);
        EXPECT_EQ(CRC32::Compute(*table, zeros, sizeof(zeros)), 0u);
    }
}

TEST(CustomContentCrc, WrittenCrcChecksWithItsTableOnly)
{
    const char text[] = "custom scenario";
    const u32 crc = CRC32::Compute(GetCustomContentCrcTable(), text, std::strlen(text));
    EXPECT_TRUE(CRC32::Check(GetCustomContentCrcTable(), text, std::strlen(text), crc));
    EXPECT_FALSE(CRC32::Check(CRC32::GetDefaultTable(), text, std::strlen(text), crc));
    EXPECT_FALSE(CRC32::Check(GetCustomContentCrcTable(), text, std::strlen(text) - 1, crc));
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
    host.Member = reinterpret_cast<UIScreen*>(&host);
    EXPECT_EQ(GetOverlayScreen(&host), host.Member);
    SetOverlayScreenHost(&host);
    EXPECT_EQ(GetOverlayScreen(GetOverlayScreenHost()), host.Member);
    SetOverlayScreenHost(nullptr);
}
} // namespace
