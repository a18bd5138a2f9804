#include "filesystem/checksum/Crc32.h"

void CRC32::Init(CRC32Table& table, u32 polynomial)
{
    if (table.polynomial == polynomial && table.entries[1] == polynomial)
        return;
    for (u32 i = 0; i < 256; ++i)
    {
        u32 value = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 0x80000000u) ? (value << 1) ^ polynomial : value << 1;
        table.entries[i] = value;
    }
    table.polynomial = polynomial;
}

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

u32 UpdateBytewise(const CRC32Table& table, u32 crc, const u8* bytes, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        crc = (crc << 8) ^ table.entries[(crc >> 24) ^ bytes[i]];
    return crc;
}

u32 UpdateSliced(u32 crc, const u8* bytes, size_t size)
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
    return UpdateBytewise(CRC32::GetDefaultTable(), crc, bytes, size);
}
} // namespace

void CRC32::Update(const CRC32Table& table, u32& crc, const void* data, size_t size)
{
    const u8* bytes = static_cast<const u8*>(data);
    // Any table prepared for the default polynomial holds the same entries.
    if (table.polynomial == kCrc32Polynomial && size >= 64)
        crc = UpdateSliced(crc, bytes, size);
    else
        crc = UpdateBytewise(table, crc, bytes, size);
}

u32 CRC32::Compute(const CRC32Table& table, const void* data, size_t size)
{
    u32 crc = 0;
    Update(table, crc, data, size);
    return crc;
}

bool CRC32::Check(const CRC32Table& table, const void* data, size_t size, u32 expected)
{
    return Compute(table, data, size) == expected;
}

namespace
{
CRC32Table BuildDefaultTable()
{
    CRC32Table table;
    CRC32::Init(table, kCrc32Polynomial);
    return table;
}
} // namespace

const CRC32Table& CRC32::GetDefaultTable()
{
    // A function-local static is built on first use and safely by one thread.
    static const CRC32Table table = BuildDefaultTable();
    return table;
}

namespace
{
// Builds the shared table before the entry point runs, as the rest of the
// start-up objects are, so that no worker ever pays for it.
[[maybe_unused]] const CRC32Table& g_defaultTableAtStartup = CRC32::GetDefaultTable();
} // namespace
