/*
 * Builds test sound in two forms from one sine function: PCM bytes written straight out, and
 * interleaved 16-bit samples that can be packed as bytes or encoded into MS-ADPCM blocks. The
 * format helpers describe such data with matching block sizes and byte rates. The encoder splits
 * each block by channel, tries the predictors on each channel, then writes a header and
 * interleaved 4-bit codes. Nothing is kept between calls, so the same arguments give the same
 * data.
 */
#pragma once
// Sample data the voice-layer tests play: tones in the stored formats and an
// MS-ADPCM encoder of the tests' own, so that a twin can be compared with
// the PCM it was made from.
#include "platform/audio/AudioFormat.h"
#include "platform/audio/MsAdpcm.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace audiotest
{
inline platform::AudioFormat PcmFormat(u16 channels, u32 rate, u16 bits)
{
    // Bytes of one frame: 2 channels of 16 bits give 4, and at 48000 Hz a byte rate of 192000.
    const u16 blockAlign = static_cast<u16>(channels * bits / 8);
    return {platform::kAudioFormatPcm, channels, rate, rate * blockAlign, blockAlign, bits};
}

inline platform::AudioFormat MsAdpcmFormat(u16 channels, u32 rate, u16 blockAlign)
{
    // The byte rate multiplies before it divides, so only the final result is truncated: mono
    // blocks of 256 bytes hold 500 frames, which at 48000 Hz gives 24576.
    return {platform::kAudioFormatMsAdpcm,
            channels,
            rate,
            rate * blockAlign / platform::MsAdpcmFramesPerBlock(channels, blockAlign),
            blockAlign,
            4};
}

// The value of channel `c` of frame `i`: a sine of `hertz` at `amplitude`,
// the second channel at a fifth above so that the two can be told apart.
inline float ToneValue(u32 i, u32 c, u32 rate, double hertz, float amplitude)
{
    const double pitch = c == 0 ? hertz : hertz * 1.5;
    return amplitude * static_cast<float>(std::sin(2.0 * M_PI * pitch * i / rate));
}

// `frames` frames of the tone in 8- or 16-bit PCM.
inline std::vector<u8> PcmTone(const platform::AudioFormat& format, u32 frames, double hertz, float amplitude)
{
    std::vector<u8> bytes;
    for (u32 i = 0; i < frames; ++i)
        for (u32 c = 0; c < format.Channels; ++c)
        {
            const float value = ToneValue(i, c, format.SamplesPerSecond, hertz, amplitude);
            // 8-bit PCM is unsigned around 128: a value of 0.5 becomes 64 + 128 = 192, and silence
            // is 128, not 0. Amplitudes up to 1 stay within 1 to 255.
            if (format.BitsPerSample == 8)
                bytes.push_back(static_cast<u8>(std::lround(value * 127.0f) + 128));
            else
            {
                const i16 sample = static_cast<i16>(std::lround(value * 32767.0f));
                bytes.push_back(static_cast<u8>(sample & 0xFF));
                bytes.push_back(static_cast<u8>((sample >> 8) & 0xFF));
            }
        }
    return bytes;
}

// Encodes interleaved 16-bit samples (a whole number of blocks) into
// MS-ADPCM blocks: each block and channel takes whichever of the seven
// predictors follows the signal best.
class MsAdpcmTestEncoder
{
public:
    static std::vector<u8> Encode(const std::vector<i16>& samples, u32 channels, u32 blockAlign)
    {
        const u32 perBlock = platform::MsAdpcmFramesPerBlock(channels, blockAlign);
        const u32 frames = static_cast<u32>(samples.size() / channels);
        std::vector<u8> out;
        // Frames left over after the last whole block are dropped.
        for (u32 first = 0; first + perBlock <= frames; first += perBlock)
        {
            std::vector<u8> block(blockAlign, 0);
            std::vector<std::vector<u8>> codes(channels);
            for (u32 c = 0; c < channels; ++c)
            {
                std::vector<i32> channel;
                for (u32 i = 0; i < perBlock; ++i)
                    channel.push_back(samples[(first + i) * channels + c]);
                Choice best;
                for (u32 predictor = 0; predictor < 7; ++predictor)
                {
                    Choice choice = Try(channel, predictor);
                    if (choice.Error < best.Error)
                        best = choice;
                }
                // Fields are grouped by kind, then by channel. For stereo the predictors lie at
                // bytes 0 and 1, the deltas at 2, the newer samples at 6, the older ones at 10,
                // and the codes start at 14.
                block[c] = static_cast<u8>(best.Predictor);
                Put16(block, channels + 2 * c, best.InitialDelta);
                Put16(block, 3 * channels + 2 * c, channel[1]);
                Put16(block, 5 * channels + 2 * c, channel[0]);
                codes[c] = best.Codes;
            }
            const u32 header = 7 * channels;
            for (u32 n = 0; n < (perBlock - 2) * channels; ++n)
            {
                const u8 code = codes[n % channels][n / channels];
                // The high nibble comes first. In stereo each byte holds left then right of one
                // frame; in mono it holds two successive frames. The OR relies on the block
                // starting out zeroed.
                block[header + n / 2] |= (n % 2 == 0) ? static_cast<u8>(code << 4) : code;
            }
            out.insert(out.end(), block.begin(), block.end());
        }
        return out;
    }

private:
    struct Choice
    {
        u32 Predictor = 0;
        i32 InitialDelta = 16;
        std::vector<u8> Codes;
        // Larger than any real error, so the first predictor tried always replaces it; on a tie
        // the lower index stays.
        double Error = 1e300;
    };
    // Weights in 1/256ths for the newer sample, with those for the older one below: 512 and -256
    // continue a straight line, so 50, 100 predicts 150.
    static constexpr i32 kCoefficient1[7] = {256, 512, 0, 192, 240, 460, 392};
    static constexpr i32 kCoefficient2[7] = {0, -256, 0, 64, 0, -208, -232};
    static constexpr i32 kAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614,
                                            768, 614, 512, 409, 307, 230, 230, 230};

    static void Put16(std::vector<u8>& block, u32 at, i32 value)
    {
        block[at] = static_cast<u8>(value & 0xFF);
        block[at + 1] = static_cast<u8>((value >> 8) & 0xFF);
    }

    // Runs the decoder's arithmetic while encoding and sums the squared error. The channel must
    // hold at least two samples, which go into the header uncoded.
    static Choice Try(const std::vector<i32>& channel, u32 predictor)
    {
        Choice choice;
        choice.Predictor = predictor;
        i32 sample2 = channel[0];
        i32 sample1 = channel[1];
        const i32 firstPrediction =
            (sample1 * kCoefficient1[predictor] + sample2 * kCoefficient2[predictor]) / 256;
        // A quarter of the first prediction error lets early codes reach the signal; the cap keeps
        // the step within its signed 16-bit header field.
        i32 delta = std::max(16, std::abs(channel.size() > 2 ? channel[2] - firstPrediction : 0) / 4);
        choice.InitialDelta = std::min(delta, 32767);
        delta = choice.InitialDelta;
        choice.Error = 0;
        for (size_t i = 2; i < channel.size(); ++i)
        {
            const i32 predicted =
                (sample1 * kCoefficient1[predictor] + sample2 * kCoefficient2[predictor]) / 256;
            const i32 wanted =
                std::clamp(static_cast<i32>(std::lround(double(channel[i] - predicted) / delta)), -8, 7);
            // Two's complement nibble, also the index into the adaptation table: -1 becomes 15,
            // and -8 becomes 8, which triples the step (768/256).
            const u32 code = static_cast<u32>(wanted & 0x0F);
            const i32 decoded = std::clamp(predicted + wanted * delta, -32768, 32767);
            choice.Error += double(decoded - channel[i]) * double(decoded - channel[i]);
            choice.Codes.push_back(static_cast<u8>(code));
            sample2 = sample1;
            // Predicting from the decoded value, not the source, keeps the encoder in step with a
            // decoder, so rounding errors don't pile up unseen.
            sample1 = decoded;
            delta = std::max((kAdaptation[code] * delta) / 256, 16);
        }
        return choice;
    }
};

// Interleaved 16-bit samples of the tone.
inline std::vector<i16> Tone16(u32 channels, u32 rate, u32 frames, double hertz, float amplitude)
{
    // Same scaling and rounding as the 16-bit branch of PcmTone, so AsBytes of this result matches
    // its bytes.
    std::vector<i16> samples;
    for (u32 i = 0; i < frames; ++i)
        for (u32 c = 0; c < channels; ++c)
            samples.push_back(
                static_cast<i16>(std::lround(ToneValue(i, c, rate, hertz, amplitude) * 32767.0f)));
    return samples;
}

inline std::vector<u8> AsBytes(const std::vector<i16>& samples)
{
    std::vector<u8> bytes;
    for (i16 sample : samples)
    {
        // Low byte first, whatever the host's byte order: -5 becomes FB FF.
        bytes.push_back(static_cast<u8>(sample & 0xFF));
        bytes.push_back(static_cast<u8>((sample >> 8) & 0xFF));
    }
    return bytes;
}
} // namespace audiotest
