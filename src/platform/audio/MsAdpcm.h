#pragma once
#include "platform/Types.h"

namespace platform
{
// Microsoft ADPCM: blocks of `blockAlign` bytes, each starting with a header
// per channel (predictor index, delta, the two newest samples, in that order
// of fields, channels interleaved in each field), then 4-bit codes, the high
// nibble first and channels interleaved. The stored wave format keeps no
// coefficient table, so the seven standard predictor pairs are used.

inline constexpr u32 kMsAdpcmHeaderBytesPerChannel = 7;

// Sample frames in one whole block; 0 when a block cannot hold its headers.
u32 MsAdpcmFramesPerBlock(u32 channels, u32 blockAlign);

// Sample frames in `bytes` of data: whole blocks, then what a shorter last
// block holds (nothing when it is shorter than its headers).
u32 MsAdpcmFramesInData(u32 channels, u32 blockAlign, u32 bytes);

// Decodes one block of `bytes` bytes (a whole block, or a shorter last one)
// of 1 or 2 channels into interleaved floats in -1..1; returns the frames
// written (MsAdpcmFramesInData of `bytes`). A predictor index outside the
// table decodes with the first pair, so corrupt data plays as noise, never
// reads outside the table.
u32 DecodeMsAdpcmBlock(const u8* block, u32 bytes, u32 channels, float* out);
} // namespace platform
