/*
 * Turns raw PCM or MS-ADPCM voice data into interleaved floats, keeping no state between calls.
 * IsPlayableFormat is the gate: the other functions rely on the block size and bit depth it has
 * checked. A caller sizes its buffer from MaxFramesPerDecode, then calls DecodeFrames repeatedly,
 * adding each result to firstFrame until it gets 0.
 */
#include "platform/audio/SampleDecoding.h"

#include "platform/audio/MsAdpcm.h"

#include <algorithm>

namespace platform
{
namespace
{
// PCM decodes in runs of this many frames: long enough that the call costs
// little per frame, short enough that a voice's staging stays small.
constexpr u32 kPcmFramesPerDecode = 256;
constexpr u32 kMinSampleRate = 1000;
constexpr u32 kMaxSampleRate = 200000;

u32 MsAdpcmBlockIndex(const AudioFormat& format, u32 frame)
{
    return frame / MsAdpcmFramesPerBlock(format.Channels, format.BlockAlign);
}
} // namespace

bool IsPlayableFormat(const AudioFormat& format)
{
    if (format.SamplesPerSecond < kMinSampleRate || format.SamplesPerSecond > kMaxSampleRate ||
        format.Channels == 0)
        return false;
    switch (format.FormatTag)
    {
    case kAudioFormatPcm:
        // The block must be exactly one frame: 16-bit stereo needs 2 * 16 / 8 = 4 bytes.
        return (format.BitsPerSample == 8 || format.BitsPerSample == 16) &&
               format.Channels <= kMaxVoiceChannels &&
               format.BlockAlign == format.Channels * format.BitsPerSample / 8;
    case kAudioFormatMsAdpcm:
        // An MS-ADPCM block header already carries two frames, so a usable block must hold more.
        return format.BitsPerSample == 4 && format.Channels <= 2 &&
               MsAdpcmFramesPerBlock(format.Channels, format.BlockAlign) > 2;
    default:
        return false;
    }
}

u32 FramesInData(const AudioFormat& format, u32 bytes)
{
    if (format.FormatTag == kAudioFormatMsAdpcm)
        return MsAdpcmFramesInData(format.Channels, format.BlockAlign, bytes);
    return format.BlockAlign == 0 ? 0 : bytes / format.BlockAlign;
}

u32 MaxFramesPerDecode(const AudioFormat& format)
{
    if (format.FormatTag == kAudioFormatMsAdpcm)
        return MsAdpcmFramesPerBlock(format.Channels, format.BlockAlign);
    return kPcmFramesPerDecode;
}

u32 DecodeFrames(const AudioFormat& format, const u8* data, u32 bytes, u32 firstFrame, float* out)
{
    if (format.FormatTag == kAudioFormatMsAdpcm)
    {
        // Computed in 64 bits so the product cannot wrap before it is compared with the data size.
        const u64 blockStart = u64{MsAdpcmBlockIndex(format, firstFrame)} * format.BlockAlign;
        if (blockStart >= bytes)
            return 0;
        // The last block may be short: 1200 bytes in 512-byte blocks leave 176 for block 2.
        const u32 blockBytes = std::min<u32>(format.BlockAlign, bytes - static_cast<u32>(blockStart));
        return DecodeMsAdpcmBlock(data + blockStart, blockBytes, format.Channels, out);
    }

    const u32 total = FramesInData(format, bytes);
    if (firstFrame >= total)
        return 0;
    // 600 frames come out as 256, 256 and 88, then 0.
    const u32 frames = std::min(kPcmFramesPerDecode, total - firstFrame);
    const u32 samples = frames * format.Channels;
    const u8* source = data + size_t{firstFrame} * format.BlockAlign;
    if (format.BitsPerSample == 8)
    {
        for (u32 i = 0; i < samples; ++i)
            out[i] = (static_cast<float>(source[i]) - 128.0f) * (1.0f / 128.0f);
    }
    else
    {
        for (u32 i = 0; i < samples; ++i)
        {
            // Built byte by byte, low byte first, so neither host byte order nor alignment
            // matters; bytes 00 80 give -32768, hence -1.0.
            const i16 sample = static_cast<i16>(static_cast<u16>(source[2 * i] | (source[2 * i + 1] << 8)));
            out[i] = static_cast<float>(sample) * (1.0f / 32768.0f);
        }
    }
    return frames;
}
} // namespace platform
