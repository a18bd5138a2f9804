#include "filesystem/checksum/Crc32.h"

#include "filesystem/checksum/Crc32Kernels.h"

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
u32 UpdateBytewise(const CRC32Table& table, u32 crc, const u8* bytes, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        crc = (crc << 8) ^ table.entries[(crc >> 24) ^ bytes[i]];
    return crc;
}
} // namespace

void CRC32::Update(const CRC32Table& table, u32& crc, const void* data, size_t size)
{
    const u8* bytes = static_cast<const u8*>(data);
    // Any table prepared for the default polynomial holds the same entries,
    // so the fast kernels serve it whatever table the caller passes.
    if (table.polynomial != kCrc32Polynomial)
        crc = UpdateBytewise(table, crc, bytes, size);
    else if (crc32_kernels::HasFolding())
        crc = crc32_kernels::UpdateFolded(crc, bytes, size);
    else if (size >= 64)
        crc = crc32_kernels::UpdateWithTables(crc, bytes, size);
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
