#pragma once
#include "platform/Types.h"

// The profile file layout, used for a block's main file and its ".alt" twin
// (all fields little-endian):
//
//     offset 0   u32  tag: the kind of data block
//     offset 4   u32  layout signature of the payload's class (not checked)
//     offset 8   u32  stamp: the block's save counter when written
//     offset 12  n    payload: u32 inflated size, then the zlib stream
//     12 + n     u32  CRC-32 (the engine's) of the n payload bytes
//
// n is the file size minus 16 and must not be 0. These functions are pure:
// they touch no file and no global state, and accept any bytes.

inline constexpr u32 kProfileFileHeaderBytes = 12;
inline constexpr u32 kProfileFileOverheadBytes = 16;

struct ProfileFileView
{
    u32 tag = 0;
    u32 layoutSignature = 0;
    u32 stamp = 0;
    const u8* payload = nullptr; // points into the parsed bytes
    u32 payloadLength = 0;
};

// Checks the size and the CRC; false for a file of 16 bytes or fewer or a
// CRC mismatch.
bool ParseProfileFile(const u8* bytes, u32 size, ProfileFileView& out);

// Deflates `data` behind the 4-byte inflated size into a new MemAlloc block.
// False (nothing allocated) when memory runs out or zlib fails.
bool CompressProfilePayload(const u8* data, u32 size, u8** outPayload, u32* outLength);

// Inflates a payload into a new MemAlloc block of exactly the stored size.
// False for a payload of 4 bytes or fewer, a stored size the compressed bytes
// could not produce, a damaged stream or a size mismatch.
bool InflateProfilePayload(const u8* payload, u32 length, u8** outData, u32* outLength);

// The header words and CRC around a payload, for writers: `header` receives
// 12 bytes, `trailer` 4.
void BuildProfileFileFrame(u32 tag, u32 layoutSignature, u32 stamp, const u8* payload, u32 payloadLength,
                           u8 header[kProfileFileHeaderBytes], u8 trailer[4]);

// Takes up to three "/"-terminated parts of `text` as day, month and year (a
// last part without its "/" is not taken). Fewer than three parts log "Bad
// format of date: %s" and answer false. Otherwise true when the date lies on
// or before (day, month, year), inverted when `onOrBefore` is false.
bool ParseProfileDate(const char* text, i32 day, i32 month, i32 year, bool onOrBefore);
