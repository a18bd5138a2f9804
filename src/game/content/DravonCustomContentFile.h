#pragma once
#include "core/containers/Dynarray.h"
#include "platform/Types.h"

class DravonCustomContentBase;

// The file form of the player's custom content: a record file holds the
// kind's tag, a format word, the record's solid form (mode 0) and the CRC-32
// of that payload (the custom-content table), all little-endian:
//
//     u32 tag | u32 format word | payload (file size - 12 bytes) | u32 CRC
//
// There is no length field: a file of exactly 12 bytes has an empty payload.

// The format word every file is written with; readers do not compare it.
inline constexpr u32 kCustomContentFormatWord = 0xDEEDEE01u;
// The bytes around the payload.
inline constexpr u32 kCustomContentFileOverhead = 12;
// The longest file name made from a record's name (before "." and the
// extension), and the length names are compared on.
inline constexpr u32 kCustomContentFileNameLimit = 251;
inline constexpr u32 kCustomContentNameCompareLimit = 256;

// Whether the UTF-16 unit may stand in a content file name as itself: among
// 0x20-0x3F only the space, "-" and the digits; from 0x40 to 0x7E all but
// "\" and "|". Anything else becomes "_".
bool IsValidFileNameChar(u16 unit);

// Turns the zero-terminated wide name `name` into an 8-bit file name of at
// most `limit` characters, unit by unit (valid units as themselves, others
// as "_"), zero-terminated in `out` (`outSize` must exceed `limit`). An
// empty name gives an empty file name.
void MakeContentFileName(const u16* name, u32 limit, char* out, u32 outSize);

// The CRC-32 of a record file's payload.
u32 ComputeCustomContentCrc(const u8* payload, u32 size);

// The bytes around a payload: the tag and format word before it, its CRC
// after it.
struct CustomContentFileFrame
{
    u8 header[8];
    u8 crc[4];
};
CustomContentFileFrame MakeCustomContentFileFrame(u32 tag, u32 formatWord, const u8* payload, u32 size);

// A whole record file for `record` (tag, format word, payload, CRC) in
// `file`; false, `file` empty, when the record's solid form is empty or
// cannot be built.
bool EncodeCustomContentFile(const DravonCustomContentBase& record, Dynarray<u8>& file);

// Splits the `size` bytes of a record file: its tag and its payload. False
// when the file is 12 bytes or shorter or its CRC does not match.
bool DecodeCustomContentFile(const u8* file, u32 size, u32& tag, const u8*& payload, u32& payloadSize);

// Reads a payload into `record` (its stored keys, the ContentGUID included;
// members that are not stored keep their values). False, logged, for a
// payload that is short, inconsistent or leaves bytes over; the record is
// then left as it was.
bool ReadCustomContentPayload(DravonCustomContentBase& record, const u8* payload, u32 size);
