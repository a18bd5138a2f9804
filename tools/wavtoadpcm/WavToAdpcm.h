#pragma once
#include "platform/Types.h"

#include <string>
#include <vector>

// Wave files for the sound data: plain 16-bit PCM waves, and their "adpcm"
// twins in MS-ADPCM, which the game loads in place of the plain file
// ("Steps.wav" is read from "Steps.wav.adpcm" when that exists) at a quarter
// of its memory. Both are written in the one layout the game reads: "RIFF",
// "WAVE", "fmt " at 12, then "data" directly after it (no other chunk).
namespace wavtoadpcm
{
// MS-ADPCM's seven predictor coefficient pairs, stored in every twin's
// "fmt " chunk.
inline constexpr i16 kCoefficients[7][2] = {{256, 0}, {512, -256}, {0, 0},     {192, 64},
                                            {240, 0}, {460, -208}, {392, -232}};

// Bytes per MS-ADPCM block: 256 per channel for each 11,025 Hz of the rate
// (at least one, at most eight).
u16 AdpcmBlockAlign(u16 channels, u32 samplesPerSecond);
// Sample frames in one full block: 2 in its header, 2 per byte and channel
// after it. A file's last block may be shorter: it holds just the frames
// left (2 + (bytes - 7 x channels) x 2 / channels).
u32 AdpcmSamplesPerBlock(u16 blockAlign, u16 channels);

// A PCM wave of interleaved 16-bit samples.
std::vector<u8> MakePcmWave(const std::vector<i16>& samples, u16 channels, u32 samplesPerSecond);

// The MS-ADPCM twin of a 16-bit PCM wave (one or two channels). False, with
// `error` set, when `wave` is not such a file in the game's layout.
bool ConvertToAdpcm(const u8* wave, size_t size, std::vector<u8>& twin, std::string& error);
} // namespace wavtoadpcm
