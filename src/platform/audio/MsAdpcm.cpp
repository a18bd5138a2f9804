#include "platform/audio/MsAdpcm.h"

#include <algorithm>
#include <cstdint>

namespace platform
{
namespace
{
constexpr i32 kCoefficient1[7] = {256, 512, 0, 192, 240, 460, 392};
constexpr i32 kCoefficient2[7] = {0, -256, 0, 64, 0, -208, -232};
constexpr i32 kAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614,
                                 768, 614, 512, 409, 307, 230, 230, 230};
constexpr float kSampleScale = 1.0f / 32768.0f;
// The largest step size kept. Each code may raise the step by 768/256, so an
// unchecked step overflows within a dozen codes of hostile data; held here,
// the next adaptation (768 x step) and a code's change (8 x step) stay in
// range. Encoders keep the step near the sample range, and a step of even a
// tenth of this drives every code but 0 to a 16-bit limit, so the bound
// changes no sample of well-formed data.
constexpr i32 kMaxDelta = INT32_MAX / 768;

i32 ReadI16(const u8* p)
{
    return static_cast<i16>(static_cast<u16>(p[0] | (p[1] << 8)));
}

struct ChannelState
{
    i32 Coefficient1 = 0;
    i32 Coefficient2 = 0;
    i32 Delta = 0;
    i32 Sample1 = 0;
    i32 Sample2 = 0;

    i32 Next(u32 code)
    {
        const i32 signedCode = code >= 8 ? static_cast<i32>(code) - 16 : static_cast<i32>(code);
        const i32 predicted = (Sample1 * Coefficient1 + Sample2 * Coefficient2) / 256;
        const i32 sample = std::clamp(predicted + signedCode * Delta, -32768, 32767);
        Sample2 = Sample1;
        Sample1 = sample;
        Delta = std::clamp((kAdaptation[code] * Delta) / 256, 16, kMaxDelta);
        return sample;
    }
};
} // namespace

u32 MsAdpcmFramesPerBlock(u32 channels, u32 blockAlign)
{
    if (channels == 0 || blockAlign < kMsAdpcmHeaderBytesPerChannel * channels)
        return 0;
    return (blockAlign - kMsAdpcmHeaderBytesPerChannel * channels) * 2 / channels + 2;
}

u32 MsAdpcmFramesInData(u32 channels, u32 blockAlign, u32 bytes)
{
    const u32 perBlock = MsAdpcmFramesPerBlock(channels, blockAlign);
    if (perBlock == 0)
        return 0;
    const u32 wholeBlocks = bytes / blockAlign;
    return wholeBlocks * perBlock + MsAdpcmFramesPerBlock(channels, bytes % blockAlign);
}

u32 DecodeMsAdpcmBlock(const u8* block, u32 bytes, u32 channels, float* out)
{
    const u32 frames = MsAdpcmFramesPerBlock(channels, bytes);
    if (frames == 0 || channels > 2)
        return 0;
    ChannelState state[2];
    const u8* p = block;
    for (u32 c = 0; c < channels; ++c)
    {
        const u32 index = *p++;
        state[c].Coefficient1 = kCoefficient1[index < 7 ? index : 0];
        state[c].Coefficient2 = kCoefficient2[index < 7 ? index : 0];
    }
    for (u32 c = 0; c < channels; ++c, p += 2)
        state[c].Delta = ReadI16(p);
    for (u32 c = 0; c < channels; ++c, p += 2)
        state[c].Sample1 = ReadI16(p);
    for (u32 c = 0; c < channels; ++c, p += 2)
        state[c].Sample2 = ReadI16(p);

    // The header's older sample plays first, then the newer one.
    for (u32 c = 0; c < channels; ++c)
    {
        out[c] = static_cast<float>(state[c].Sample2) * kSampleScale;
        out[channels + c] = static_cast<float>(state[c].Sample1) * kSampleScale;
    }
    float* written = out + 2 * channels;
    const u32 codes = (frames - 2) * channels;
    for (u32 i = 0; i < codes; ++i)
    {
        const u8 byte = p[i / 2];
        const u32 code = (i % 2 == 0) ? (byte >> 4) : (byte & 0x0F);
        *written++ = static_cast<float>(state[i % channels].Next(code)) * kSampleScale;
    }
    return frames;
}
} // namespace platform
