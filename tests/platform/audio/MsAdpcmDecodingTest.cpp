// MS-ADPCM blocks worked out by hand: the order of the header fields, which
// header sample plays first, which nibble comes first and how channels
// interleave are what a converter elsewhere must agree on.
#include "platform/audio/MsAdpcm.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace
{
std::vector<i32> Decode(const std::vector<u8>& block, u32 channels)
{
    std::vector<float> out(64, 0.0f);
    const u32 frames = DecodeMsAdpcmBlock(block.data(), static_cast<u32>(block.size()), channels, out.data());
    std::vector<i32> samples;
    for (u32 i = 0; i < frames * channels; ++i)
        samples.push_back(static_cast<i32>(out[i] * 32768.0f));
    return samples;
}
} // namespace

TEST(MsAdpcmDecoding, HandWorkedBlocksDecodeInTheStoredOrder)
{
    struct Case
    {
        const char* name;
        u32 channels;
        std::vector<u8> block;
        std::vector<i32> samples;
    };
    const Case cases[] = {
        // Predictor 1 (512, -256), delta 16, newest 100, older 50; codes 1, -1.
        {"mono", 1, {0x01, 0x10, 0x00, 0x64, 0x00, 0x32, 0x00, 0x1F}, {50, 100, 166, 216}},
        // An index outside the table decodes with the first pair (256, 0).
        {"bad predictor", 1, {0x09, 0x10, 0x00, 0x64, 0x00, 0x32, 0x00, 0x1F}, {50, 100, 116, 100}},
        // Left: predictor 0, delta 16, newest 10, older 20, code 2.
        // Right: predictor 2 (0, 0), delta 32, newest -5, older 7, code 7.
        {"stereo",
         2,
         {0x00, 0x02, 0x10, 0x00, 0x20, 0x00, 0x0A, 0x00, 0xFB, 0xFF, 0x14, 0x00, 0x07, 0x00, 0x27},
         {20, 7, 10, -5, 42, 224}},
        // The sum saturates at the 16-bit limits.
        {"clamped", 1, {0x00, 0x00, 0x40, 0xF0, 0x7F, 0x00, 0x00, 0x70}, {0, 32752, 32767, 32767}},
        // Hostile data: the largest step, then twelve codes of 7, each
        // raising the step 614/256-fold. The step stops growing instead of
        // overflowing (and wrapping to the smallest step), so the falling
        // code after them still takes the sample from one limit to the other.
        {"step grown past the range",
         1,
         {0x00, 0xFF, 0x7F, 0x00, 0x00, 0x00, 0x00, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0xF0},
         {0, 0, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, -32768,
          -32768}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Decode(c.block, c.channels), c.samples);
    }
}

TEST(MsAdpcmDecoding, FrameCountsIncludeAShortLastBlock)
{
    struct Case
    {
        u32 channels;
        u32 blockAlign;
        u32 bytes;
        u32 frames;
    };
    const Case cases[] = {
        {1, 256, 512, 1000},                       // two whole blocks of 500
        {1, 256, 512 + 10, 1008},                  // and 3 bytes of codes after a header
        {1, 256, 512 + 6, 1000},                   // a tail shorter than a header plays nothing
        {2, 512, 1024 + 14, 1002}, {2, 13, 26, 0}, // blocks that cannot hold both headers
    };
    for (const Case& c : cases)
        EXPECT_EQ(MsAdpcmFramesInData(c.channels, c.blockAlign, c.bytes), c.frames)
            << c.channels << " channels, " << c.bytes << " bytes";
}
