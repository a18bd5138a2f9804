#include "game/items/DravonItemFileCrc.h"

#include <array>

namespace
{
constexpr u32 kItemFileCrcPolynomial = 0x04C11DB7u;

// Entry i is the register after shifting the byte i through eight steps of
// the polynomial, most significant bit first.
constexpr std::array<u32, 256> BuildItemFileCrcTable()
{
    std::array<u32, 256> table{};
    for (u32 i = 0; i < 256; ++i)
    {
        u32 crc = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ kItemFileCrcPolynomial : crc << 1;
        table[i] = crc;
    }
    return table;
}

constexpr std::array<u32, 256> kItemFileCrcTable = BuildItemFileCrcTable();
} // namespace

u32 ComputeItemFileCrc(const u8* data, u32 size)
{
    u32 crc = 0;
    for (u32 i = 0; i < size; ++i)
        crc = (crc << 8) ^ kItemFileCrcTable[((crc >> 24) ^ data[i]) & 0xFFu];
    return crc;
}
