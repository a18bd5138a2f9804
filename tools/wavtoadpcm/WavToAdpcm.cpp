/*
 * Builds RIFF wave files in memory and encodes 16-bit PCM as MS-ADPCM. ConvertToAdpcm checks the
 * source, unpacks its samples and cuts them into blocks; for each block ChooseStart trial-encodes
 * every channel, and the winning start is encoded again to produce the stored nibbles. Trials and
 * final pass share ChannelState::Encode, so the error that picks a start is the error the written
 * block has. The Put helpers append to the end of a vector, so the order of calls is the file
 * layout.
 */
#include "WavToAdpcm.h"

#include "audio/resources/WaveLayout.h"
#include "platform/audio/AudioFormat.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace wavtoadpcm
{
namespace
{
// Step multipliers in 1/256, indexed by the nibble's four raw bits, so entries 8 to 15 stand for
// -8 to -1. Small nibbles shrink the step (230/256), large ones grow it: +7 gives 614/256, -8
// gives 768/256.
constexpr int kAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614,
                                 768, 614, 512, 409, 307, 230, 230, 230};
// Also keeps the step from reaching zero, which Encode divides by.
constexpr int kMinimumDelta = 16;
// One byte of predictor index, two of step and two for each of the two starting samples.
constexpr u16 kBlockHeaderBytesPerChannel = 7;
constexpr u16 kAdpcmExtraBytes = 32; // samples per block, count, 7 pairs
constexpr u32 kAdpcmFormatBytes = 16 + 2 + kAdpcmExtraBytes;

void PutU16(std::vector<u8>& out, u32 value)
{
    out.push_back(static_cast<u8>(value));
    out.push_back(static_cast<u8>(value >> 8));
}

// Low half first, which with PutU16's low byte first gives little-endian order on any host.
void PutU32(std::vector<u8>& out, u32 value)
{
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

void PutId(std::vector<u8>& out, const char* id)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<u8>(id[i]));
}

void PutFormat(std::vector<u8>& out, const platform::AudioFormat& format)
{
    PutU16(out, format.FormatTag);
    PutU16(out, format.Channels);
    PutU32(out, format.SamplesPerSecond);
    PutU32(out, format.AverageBytesPerSecond);
    PutU16(out, format.BlockAlign);
    PutU16(out, format.BitsPerSample);
}

// "RIFF" size "WAVE" "fmt " size, to be followed by the format bytes.
std::vector<u8> BeginWave(u32 formatBytes, u32 dataBytes)
{
    std::vector<u8> out;
    out.reserve(28 + formatBytes + dataBytes);
    PutId(out, "RIFF");
    // The RIFF size leaves out its own eight bytes: "WAVE", the two chunk headers and both bodies.
    // A 16-byte format with 4 data bytes gives 40 in a 48-byte file.
    PutU32(out, 4 + 8 + formatBytes + 8 + dataBytes);
    PutId(out, "WAVE");
    PutId(out, "fmt ");
    PutU32(out, formatBytes);
    return out;
}

// One channel's state while a block is encoded, as the decoder will see it.
struct ChannelState
{
    int coefficient1 = 0;
    int coefficient2 = 0;
    int delta = kMinimumDelta;
    int sample1 = 0; // the newer of the last two samples
    int sample2 = 0;

    // Picks the nibble for `target`, updates the state as the decoder does,
    // and answers the nibble (4 bits) and the squared error in `error`.
    u8 Encode(int target, i64& error)
    {
        // The coefficients are in 1/256. With the pair 512, -256 and samples 100 (newer) and 90,
        // the prediction is 28160 >> 8 = 110, carrying the slope on.
        const int predicted = (sample1 * coefficient1 + sample2 * coefficient2) >> 8;
        const int difference = target - predicted;
        // Rounded to the nearest step.
        int nibble =
            difference >= 0 ? (difference + delta / 2) / delta : -((-difference + delta / 2) / delta);
        // The nibble is a signed 4-bit number; a larger difference is only partly followed, and
        // the next steps catch up as the step grows.
        nibble = std::clamp(nibble, -8, 7);
        const int decoded = std::clamp(predicted + nibble * delta, int(std::numeric_limits<i16>::min()),
                                       int(std::numeric_limits<i16>::max()));
        // The older sample must be taken over before sample1 is replaced. The state keeps the
        // decoded value, not the target, so rounding errors don't pile up unseen between encoder
        // and decoder.
        sample2 = sample1;
        sample1 = decoded;
        delta = std::max(kMinimumDelta, (delta * kAdaptation[nibble & 0xF]) >> 8);
        // Summed in 64 bits: a single miss of 65535 squared already exceeds 32-bit signed range.
        error += i64(target - decoded) * (target - decoded);
        return static_cast<u8>(nibble & 0xF);
    }
};

struct ChannelChoice
{
    u8 predictor = 0;
    int delta = kMinimumDelta;
    i64 error = std::numeric_limits<i64>::max();
};

// Frame `frame` of channel `channel`; past the end, the last frame.
int SampleAt(const i16* samples, u32 frames, u16 channels, u32 frame, u16 channel)
{
    // Needs at least one frame, as frames - 1 would wrap at zero. The repeat matters when the last
    // block holds a single frame, since its header still stores two samples.
    return samples[std::min(frame, frames - 1) * channels + channel];
}

// The predictor and first step that encode this channel's part of the block
// (frames [first, first + count)) with the least squared error.
ChannelChoice ChooseStart(const i16* samples, u32 frames, u16 channels, u16 channel, u32 first, u32 count)
{
    // Tries seven predictors with three steps each. The error starts at the maximum, so the first
    // trial always replaces this default.
    ChannelChoice best;
    const int header1 = SampleAt(samples, frames, channels, first + 1, channel);
    const int header2 = SampleAt(samples, frames, channels, first, channel);
    for (u8 predictor = 0; predictor < 7; ++predictor)
    {
        // The first step from the first predicted difference, and its
        // neighbours: a step too small clips a sharp start, one too large
        // adds noise until it adapts.
        const int predicted =
            (header1 * kCoefficients[predictor][0] + header2 * kCoefficients[predictor][1]) >> 8;
        const int firstDifference =
            count > 2 ? std::abs(SampleAt(samples, frames, channels, first + 2, channel) - predicted) : 0;
        // A quarter of the difference puts the first nibble near 4, mid-range: a difference of
        // 1000 tries steps 250, 62 and 1000. The upper limit keeps the step within the block
        // header's signed 16-bit field.
        const int base = std::clamp(firstDifference / 4, kMinimumDelta, 0x7FFF);
        for (const int delta : {base, std::max(kMinimumDelta, base / 4), std::min(0x7FFF, base * 4)})
        {
            ChannelState state{kCoefficients[predictor][0], kCoefficients[predictor][1], delta, header1,
                               header2};
            i64 error = 0;
            for (u32 i = 2; i < count; ++i)
                state.Encode(SampleAt(samples, frames, channels, first + i, channel), error);
            // Strictly less, so ties keep the earlier trial. A block of one or two frames has no
            // nibbles and no error, and so takes predictor 0 and step 16.
            if (error < best.error)
                best = {predictor, delta, error};
        }
    }
    return best;
}
} // namespace

u16 AdpcmBlockAlign(u16 channels, u32 samplesPerSecond)
{
    // 44100 Hz gives 4 steps, so 1024 bytes for mono and 2048 for stereo; 8000 Hz divides to 0 and
    // is raised to 1.
    const u32 steps = std::clamp<u32>(samplesPerSecond / 11025u, 1u, 8u);
    return static_cast<u16>(256u * channels * steps);
}

u32 AdpcmSamplesPerBlock(u16 blockAlign, u16 channels)
{
    // Mono at 1024 bytes: 1017 x 2 + 2 = 2036 frames. Stereo at 2048 bytes gives the same 2036.
    return (blockAlign - kBlockHeaderBytesPerChannel * channels) * 2u / channels + 2u;
}

std::vector<u8> MakePcmWave(const std::vector<i16>& samples, u16 channels, u32 samplesPerSecond)
{
    const u32 dataBytes = static_cast<u32>(samples.size() * 2);
    std::vector<u8> out = BeginWave(16, dataBytes);
    platform::AudioFormat format;
    format.FormatTag = platform::kAudioFormatPcm;
    format.Channels = channels;
    format.SamplesPerSecond = samplesPerSecond;
    format.BlockAlign = static_cast<u16>(2 * channels);
    format.AverageBytesPerSecond = samplesPerSecond * format.BlockAlign;
    format.BitsPerSample = 16;
    PutFormat(out, format);
    PutId(out, "data");
    PutU32(out, dataBytes);
    for (i16 sample : samples)
        PutU16(out, static_cast<u16>(sample));
    return out;
}

bool ConvertToAdpcm(const u8* wave, size_t size, std::vector<u8>& twin, std::string& error)
{
    WaveLayout layout;
    // The size is checked first because the parser takes 32 bits, and the kind is read only once
    // parsing has succeeded.
    if (size > std::numeric_limits<u32>::max() ||
        ParseWaveLayout(wave, static_cast<u32>(size), layout) != WaveParseResult::kParsed ||
        layout.kind != WaveLayout::kKindPcm)
    {
        error = "not a PCM wave file (RIFF WAVE, \"fmt \" then \"data\")";
        return false;
    }
    const platform::AudioFormat& source = layout.format;
    if (source.BitsPerSample != 16 || source.Channels < 1 || source.Channels > 2 ||
        source.SamplesPerSecond == 0 || source.BlockAlign != 2 * source.Channels)
    {
        error = "only 16-bit PCM with one or two channels is converted";
        return false;
    }
    const u16 channels = source.Channels;
    // Division drops an incomplete frame at the end of the data.
    const u32 frames = layout.dataSize / source.BlockAlign;
    if (frames == 0)
    {
        error = "the wave holds no samples";
        return false;
    }
    std::vector<i16> samples(size_t(frames) * channels);
    const u8* data = wave + layout.dataOffset;
    // Assembled from single bytes, so neither the host's byte order nor the data's alignment
    // matters.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<i16>(data[2 * i] | data[2 * i + 1] << 8);

    const u16 blockAlign = AdpcmBlockAlign(channels, source.SamplesPerSecond);
    const u32 perBlock = AdpcmSamplesPerBlock(blockAlign, channels);
    std::vector<u8> blocks;
    for (u32 first = 0; first < frames; first += perBlock)
    {
        const u32 count = std::min(perBlock, frames - first);
        ChannelState states[2];
        ChannelChoice choices[2];
        for (u16 c = 0; c < channels; ++c)
        {
            choices[c] = ChooseStart(samples.data(), frames, channels, c, first, count);
            // Starts from the block's own first two frames, so no block depends on the one before
            // it.
            states[c] = {kCoefficients[choices[c].predictor][0], kCoefficients[choices[c].predictor][1],
                         choices[c].delta, SampleAt(samples.data(), frames, channels, first + 1, c),
                         SampleAt(samples.data(), frames, channels, first, c)};
        }
        // Header fields are grouped by field, not by channel: all predictors, then all steps,
        // newer samples and older samples. They must be written before the loop below, where
        // Encode advances the states.
        for (u16 c = 0; c < channels; ++c)
            blocks.push_back(choices[c].predictor);
        for (u16 c = 0; c < channels; ++c)
            PutU16(blocks, static_cast<u16>(choices[c].delta));
        for (u16 c = 0; c < channels; ++c)
            PutU16(blocks, static_cast<u16>(states[c].sample1));
        for (u16 c = 0; c < channels; ++c)
            PutU16(blocks, static_cast<u16>(states[c].sample2));
        // Nibbles in frame order, channels interleaved, high nibble first;
        // an odd count ends with a zero nibble.
        bool high = true;
        // Starts at 2 because the first two frames are already in the header.
        for (u32 i = 2; i < count; ++i)
        {
            for (u16 c = 0; c < channels; ++c)
            {
                i64 ignored = 0;
                const u8 nibble = states[c].Encode(samples[size_t(first + i) * channels + c], ignored);
                // The high nibble opens a new byte with its low half zero, so the next one can be
                // OR-ed in. In stereo, channel 0 lands high and channel 1 low.
                if (high)
                    blocks.push_back(static_cast<u8>(nibble << 4));
                else
                    blocks.back() |= nibble;
                high = !high;
            }
        }
    }

    const u32 dataBytes = static_cast<u32>(blocks.size());
    twin = BeginWave(kAdpcmFormatBytes, dataBytes);
    platform::AudioFormat format;
    format.FormatTag = platform::kAudioFormatMsAdpcm;
    format.Channels = channels;
    format.SamplesPerSecond = source.SamplesPerSecond;
    // Bytes per second including block headers, rounded down: 44100 Hz mono gives 44100 x 1024 /
    // 2036 = 22179. The product is taken in 64 bits so that high rates can't overflow it.
    format.AverageBytesPerSecond = static_cast<u32>(u64(source.SamplesPerSecond) * blockAlign / perBlock);
    format.BlockAlign = blockAlign;
    format.BitsPerSample = 4;
    PutFormat(twin, format);
    PutU16(twin, kAdpcmExtraBytes);
    PutU16(twin, perBlock);
    PutU16(twin, 7);
    for (const auto& pair : kCoefficients)
    {
        PutU16(twin, static_cast<u16>(pair[0]));
        PutU16(twin, static_cast<u16>(pair[1]));
    }
    PutId(twin, "data");
    PutU32(twin, dataBytes);
    const size_t header = twin.size();
    twin.resize(header + blocks.size());
    std::copy(blocks.begin(), blocks.end(), twin.begin() + static_cast<std::ptrdiff_t>(header));
    return true;
}
} // namespace wavtoadpcm
