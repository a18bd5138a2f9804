/*
 * Overlays a patch file on a texture block in memory: after a leading value, which is returned,
 * each record skips some bytes and overwrites those that follow.
 */
#include "resources/texture/TexturePatch.h"

#include "filesystem/checksum/LittleEndian.h"
#include "filesystem/stream/FileReader.h"

namespace
{
constexpr u32 kHeaderValueBytes = 4;
constexpr u32 kRecordHeaderBytes = 4;

u32 Min(u32 a, u32 b)
{
    return a < b ? a : b;
}
} // namespace

u32 ApplyTexturePatch(u8* block, u32 blockSize, FileReader& reader)
{
    u8 value[kHeaderValueBytes];
    if (!reader.Read(value, kHeaderValueBytes))
        return 0;
    const u32 headerValue = LoadLE32(value);
    const u32 fileSize = reader.GetSize();
    u32 remaining = fileSize > kHeaderValueBytes ? fileSize - kHeaderValueBytes : 0;

    u32 cursor = 0;
    while (block && cursor < blockSize && remaining != 0)
    {
        u8 record[kRecordHeaderBytes];
        if (!reader.Read(record, kRecordHeaderBytes))
            break;
        remaining -= Min(remaining, kRecordHeaderBytes);
        // Both numbers are little-endian: bytes 10 00 04 00 (hex) skip 16 and replace the next 4.
        const u32 skip = static_cast<u32>(record[0] | (record[1] << 8));
        const u32 count = static_cast<u32>(record[2] | (record[3] << 8));
        // Clamping to the space left keeps cursor at or below blockSize, so neither subtraction
        // wraps and no write passes the block's end.
        cursor += Min(skip, blockSize - cursor);
        const u32 copied = Min(count, blockSize - cursor);
        // The reader refuses empty reads; an empty record changes nothing.
        if (copied != 0 && !reader.Read(block + cursor, copied))
            break; // the patch ended inside this record
        cursor += copied;
        remaining -= Min(remaining, copied);
    }
    return headerValue;
}
