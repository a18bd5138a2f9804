/*
 * Checks, packs and unpacks the bytes of a profile file, and compares a date text with a given
 * day. For writing, CompressProfilePayload makes the payload and BuildProfileFileFrame the words
 * around it; for reading, ParseProfileFile checks the frame and InflateProfilePayload then unpacks
 * the payload it points to. The two directions must agree on every offset.
 */
#include "online/ProfileFile.h"

#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "filesystem/checksum/Crc32.h"
#include "filesystem/checksum/LittleEndian.h"

#include <cstdlib>
#include <zlib.h>

namespace
{
// zlib never inflates more than about 1032 bytes from one input byte; a
// stored size above that bound cannot be genuine and is refused before any
// allocation.
constexpr u64 kMaxInflateRatio = 1032;
constexpr u64 kInflateSlackBytes = 64;
} // namespace

bool ParseProfileFile(const u8* bytes, u32 size, ProfileFileView& out)
{
    // This test also keeps the unsigned subtraction below from wrapping. A size of 20 gives a
    // payload of 4 bytes at offset 12 and the CRC at offset 16.
    if (bytes == nullptr || size <= kProfileFileOverheadBytes)
    {
        return false;
    }
    const u32 payloadLength = size - kProfileFileOverheadBytes;
    const u8* payload = bytes + kProfileFileHeaderBytes;
    const u32 storedCrc = LoadLE32(payload + payloadLength);
    if (!CRC32::Check(CRC32::GetDefaultTable(), payload, payloadLength, storedCrc))
    {
        return false;
    }
    // The view is filled only after the CRC matches, so a false answer leaves the caller's `out`
    // as it was.
    out.tag = LoadLE32(bytes);
    out.layoutSignature = LoadLE32(bytes + 4);
    out.stamp = LoadLE32(bytes + 8);
    out.payload = payload;
    out.payloadLength = payloadLength;
    return true;
}

// On success the caller owns the block and releases it with MemFree. The outputs are cleared
// first, so each failure leaves null and 0.
bool CompressProfilePayload(const u8* data, u32 size, u8** outPayload, u32* outLength)
{
    *outPayload = nullptr;
    *outLength = 0;
    const uLong bound = compressBound(size);
    // The length is returned as a u32, so the bound plus the 4-byte prefix has to fit in 32 bits;
    // the cast at the end then loses nothing.
    if (bound > 0xFFFFFFFFull - 4)
    {
        return false;
    }
    u8* payload = static_cast<u8*>(MemAlloc(bound + 4));
    if (payload == nullptr)
    {
        return false;
    }
    // In and out for zlib: the room available on entry, the bytes written on return.
    uLongf compressedLength = bound;
    if (compress(payload + 4, &compressedLength, data, size) != Z_OK)
    {
        MemFree(payload);
        return false;
    }
    StoreLE32(payload, size);
    *outPayload = payload;
    *outLength = static_cast<u32>(compressedLength) + 4;
    return true;
}

bool InflateProfilePayload(const u8* payload, u32 length, u8** outData, u32* outLength)
{
    *outData = nullptr;
    *outLength = 0;
    if (payload == nullptr || length <= 4)
    {
        return false;
    }
    const u32 inflatedSize = LoadLE32(payload);
    const u64 compressedLength = length - 4;
    // The product is computed in 64 bits and cannot overflow. With a length of 104 there are 100
    // compressed bytes, so at most 100 * 1032 + 64 = 103264 is accepted. A stored size of 0 is
    // refused as well.
    if (inflatedSize == 0 || inflatedSize > compressedLength * kMaxInflateRatio + kInflateSlackBytes)
    {
        return false;
    }
    u8* data = static_cast<u8*>(MemAlloc(inflatedSize));
    if (data == nullptr)
    {
        return false;
    }
    uLongf produced = inflatedSize;
    // A stream longer than the buffer makes uncompress fail, but a shorter one still gives Z_OK,
    // so the produced count is compared too.
    if (uncompress(data, &produced, payload + 4, static_cast<uLong>(compressedLength)) != Z_OK ||
        produced != inflatedSize)
    {
        MemFree(data);
        return false;
    }
    *outData = data;
    *outLength = inflatedSize;
    return true;
}

void BuildProfileFileFrame(u32 tag, u32 layoutSignature, u32 stamp, const u8* payload, u32 payloadLength,
                           u8 header[kProfileFileHeaderBytes], u8 trailer[4])
{
    // The same offsets that ParseProfileFile reads. In the file the header comes first, then the
    // payload, then the trailer.
    StoreLE32(header, tag);
    StoreLE32(header + 4, layoutSignature);
    StoreLE32(header + 8, stamp);
    StoreLE32(trailer, CRC32::Compute(CRC32::GetDefaultTable(), payload, payloadLength));
}

bool ParseProfileDate(const char* text, i32 day, i32 month, i32 year, bool onOrBefore)
{
    // Wide enough for any strtoll result, so a saturated year still compares as later than any i32
    // year.
    i64 parts[3] = {};
    u32 count = 0;
    const char* start = text != nullptr ? text : "";
    for (const char* c = start; *c != '\0' && count < 3; ++c)
    {
        if (*c == '/')
        {
            // Each part is read as a number up to its "/"; text that is not a
            // number counts as 0, and very long digit runs saturate.
            char* end = nullptr;
            const long long value = std::strtoll(start, &end, 10);
            parts[count++] = end != nullptr && end <= c ? value : 0;
            start = c + 1;
        }
    }
    // "15/3/2020" ends here with a count of 2, because its year has no closing "/"; "15/3/2020/"
    // passes.
    if (count < 3)
    {
        GameConsole::PrintErrorMessage(kChannelGeneral, "Bad format of date: %s",
                                       text != nullptr ? text : "");
        return false;
    }
    const i64 fileDay = parts[0];
    const i64 fileMonth = parts[1];
    const i64 fileYear = parts[2];
    bool before;
    // The first part that differs decides, from year down to day: 31/12/2019/ lies before 1/1/2020
    // on the year alone.
    if (fileYear != year)
    {
        before = fileYear < year;
    }
    else if (fileMonth != month)
    {
        before = fileMonth < month;
    }
    else
    {
        // Equality counts as before, so the same day answers true for `onOrBefore` and false for
        // its inverse, which means strictly after.
        before = fileDay <= day;
    }
    return onOrBefore ? before : !before;
}
