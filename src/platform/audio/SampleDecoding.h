#pragma once
#include "platform/Types.h"
#include "platform/audio/AudioFormat.h"

namespace platform
{
// The formats a voice can play from: 8-bit (unsigned) and 16-bit (signed,
// little-endian) PCM and MS-ADPCM (1 or 2 channels), at 1,000 to 200,000
// frames a second, with a block size that matches the layout. PCM may have up
// to kMaxVoiceChannels channels.
inline constexpr u32 kMaxVoiceChannels = 8;
bool IsPlayableFormat(const AudioFormat& format);

// The frames that `bytes` of data hold in a playable format (trailing bytes
// that make no whole frame do not count).
u32 FramesInData(const AudioFormat& format, u32 bytes);

// The most frames one call of DecodeFrames produces: a whole block of
// MS-ADPCM, a fixed run of PCM.
u32 MaxFramesPerDecode(const AudioFormat& format);

// Decodes the frames of `data` (of `bytes` bytes) from `firstFrame` on, at
// most MaxFramesPerDecode of them, into interleaved floats in -1..1; returns
// the frames written, 0 at the end of the data. For MS-ADPCM `firstFrame` is
// where an earlier call stopped (a block start).
u32 DecodeFrames(const AudioFormat& format, const u8* data, u32 bytes, u32 firstFrame, float* out);
} // namespace platform
