#pragma once
#include "platform/Types.h"

#include <string>
#include <vector>

namespace soundscore
{
// Interleaved signed 16-bit samples: frames x channels values.
struct PcmSound
{
    u32 rate = 44'100;
    u16 channels = 1;
    std::vector<i16> samples;

    u64 FrameCount() const { return channels != 0 ? samples.size() / channels : 0; }
};

// Encodes `sound` as an Ogg Vorbis file (variable bit rate at `quality`,
// -0.1 to 1) into `file`. The same input, quality and serial number give the
// same bytes, so built data does not change between builds. False, with
// `error` set, when the encoder refuses the format (no channels, more than
// 255, a rate it cannot take) or the quality.
bool EncodeOggVorbis(const PcmSound& sound, float quality, i32 serialNumber, std::vector<u8>& file,
                     std::string& error);
} // namespace soundscore
