#pragma once
#include "platform/Types.h"

class FileReader;

// Applies a texture patch file to an image of a texture file (header
// included, so a patch may change header fields as well as pixels).
//
// Patch file, little-endian: a u32 header value, then records of
// {u16 skip, u16 count, count bytes}. A cursor starts at byte 0 of the block;
// each record leaves `skip` bytes unchanged and overwrites the next `count`.
// Skips and counts are cut at the block's end and patching stops there, so
// nothing is ever written past `blockSize`. A patch that ends early (even
// inside a record) is not an error: what was read is applied, nothing is
// logged.
//
// Returns the header value (0 when the file is too short to hold one); the
// texture loader does not interpret it.
u32 ApplyTexturePatch(u8* block, u32 blockSize, FileReader& reader);
