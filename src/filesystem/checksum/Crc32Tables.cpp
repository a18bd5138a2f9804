#include "filesystem/checksum/Crc32.h"
#include "filesystem/checksum/Crc32Kernels.h"

namespace
{
// Eight tables for the default polynomial let the loop fold eight bytes per
// step (slicing by eight); entry k of table t is the CRC of byte k followed
// by t zero bytes. Built once, read-only afterwards.
struct SlicingTables
{
    u32 tables[8][256];
};

SlicingTables BuildSlicingTables(const CRC32Table& base)
{
    SlicingTables slicing;
    for (u32 i = 0; i < 256; ++i)
        slicing.tables[0][i] = base.entries[i];
    for (u32 t = 1; t < 8; ++t)
    {
        for (u32 i = 0; i < 256; ++i)
        {
            const u32 previous = slicing.tables[t - 1][i];
            slicing.tables[t][i] = (previous << 8) ^ base.entries[previous >> 24];
        }
    }
    return slicing;
}

const SlicingTables& DefaultSlicingTables()
{
    static const SlicingTables slicing = BuildSlicingTables(CRC32::GetDefaultTable());
    return slicing;
}
} // namespace

u32 crc32_kernels::UpdateWithTables(u32 crc, const u8* bytes, size_t size)
{
    const auto& t = DefaultSlicingTables().tables;
    while (size >= 8)
    {
        const u32 high = crc ^ ((static_cast<u32>(bytes[0]) << 24) | (static_cast<u32>(bytes[1]) << 16) |
                                (static_cast<u32>(bytes[2]) << 8) | bytes[3]);
        crc = t[7][high >> 24] ^ t[6][(high >> 16) & 0xFF] ^ t[5][(high >> 8) & 0xFF] ^ t[4][high & 0xFF] ^
              t[3][bytes[4]] ^ t[2][bytes[5]] ^ t[1][bytes[6]] ^ t[0][bytes[7]];
        bytes += 8;
        size -= 8;
    }
    const CRC32Table& table = CRC32::GetDefaultTable();
    for (size_t i = 0; i < size; ++i)
        crc = (crc << 8) ^ table.entries[(crc >> 24) ^ bytes[i]];
    return crc;
}
