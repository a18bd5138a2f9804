#pragma once
#include "platform/Types.h"

namespace platform
{
// Sample data formats the voice layer plays.
inline constexpr u16 kAudioFormatPcm = 1;
inline constexpr u16 kAudioFormatMsAdpcm = 2;
inline constexpr u16 kAudioFormatXwma = 0x0161;

// The 16 bytes at the start of a wave file's "fmt " chunk, as sound data
// stores them: how the samples of a voice are laid out.
struct AudioFormat
{
    u16 FormatTag = 0;
    u16 Channels = 0;
    u32 SamplesPerSecond = 0;
    u32 AverageBytesPerSecond = 0;
    u16 BlockAlign = 0;
    u16 BitsPerSample = 0;

    bool operator==(const AudioFormat&) const = default;
};
static_assert(sizeof(AudioFormat) == 16);
} // namespace platform
