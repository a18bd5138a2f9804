#pragma once
#include "OggVorbisEncoder.h"
#include "audio/streams/CompressedSoundStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// Ogg Vorbis files the tests encode themselves, and what decoding gives.
namespace oggfixtures
{
// `seconds` of a sine of `frequency` at `level` of full scale on every
// channel (channel c shifted by c quarter turns, so channels differ).
inline soundscore::PcmSound Sine(u32 rate, u16 channels, double seconds, double frequency, double level)
{
    soundscore::PcmSound sound;
    sound.rate = rate;
    sound.channels = channels;
    const u64 frames = static_cast<u64>(seconds * rate);
    sound.samples.resize(frames * channels);
    for (u64 i = 0; i < frames; ++i)
    {
        for (u16 c = 0; c < channels; ++c)
        {
            const double phase = 2 * M_PI * frequency * static_cast<double>(i) / rate + c * M_PI / 2;
            sound.samples[i * channels + c] = static_cast<i16>(std::lround(32767 * level * std::sin(phase)));
        }
    }
    return sound;
}

// `seconds` of white noise: costly to compress, so the file has many pages.
inline soundscore::PcmSound Noise(u32 rate, u16 channels, double seconds)
{
    soundscore::PcmSound sound;
    sound.rate = rate;
    sound.channels = channels;
    sound.samples.resize(static_cast<u64>(seconds * rate) * channels);
    u32 state = 12345;
    for (i16& sample : sound.samples)
    {
        state = state * 214013u + 2531011u;
        sample = static_cast<i16>(static_cast<i32>((state >> 16) & 0x7FFF) - 0x4000);
    }
    return sound;
}

inline std::vector<u8> Encode(const soundscore::PcmSound& sound, i32 serial = 1)
{
    std::vector<u8> file;
    std::string error;
    EXPECT_TRUE(soundscore::EncodeOggVorbis(sound, 0.4f, serial, file, error)) << error;
    return file;
}

inline std::vector<u8> SineFile(u32 rate, u16 channels, double seconds, double frequency = 440,
                                double level = 0.5, i32 serial = 1)
{
    return Encode(Sine(rate, channels, seconds, frequency, level), serial);
}

// Reads the stream in `chunk`-byte requests until one comes back short.
inline std::vector<u8> DecodeAll(CompressedSoundStream& stream, u32 chunk)
{
    std::vector<u8> all;
    std::vector<u8> buffer(chunk);
    for (;;)
    {
        const u32 got = stream.Read(buffer.data(), chunk);
        all.insert(all.end(), buffer.begin(), buffer.begin() + got);
        if (got < chunk)
            return all;
    }
}

// The signed 16-bit little-endian samples of one channel.
inline std::vector<i16> Channel(const std::vector<u8>& pcm, u16 channels, u16 channel)
{
    std::vector<i16> samples;
    for (size_t at = channel * 2u; at + 1 < pcm.size(); at += channels * 2u)
        samples.push_back(static_cast<i16>(pcm[at] | (pcm[at + 1] << 8)));
    return samples;
}

// Frequency from the rising zero crossings between the first and last
// tenth of the samples (clear of fades).
inline double MeasuredFrequency(const std::vector<i16>& samples, u32 rate)
{
    const size_t from = samples.size() / 10;
    const size_t to = samples.size() - samples.size() / 10;
    size_t first = 0;
    size_t last = 0;
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i)
    {
        if (samples[i - 1] < 0 && samples[i] >= 0)
        {
            if (crossings == 0)
                first = i;
            last = i;
            ++crossings;
        }
    }
    return crossings > 1 ? (crossings - 1) * static_cast<double>(rate) / static_cast<double>(last - first)
                         : 0;
}

inline double Peak(const std::vector<i16>& samples)
{
    int peak = 0;
    for (i16 s : samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak / 32767.0;
}
} // namespace oggfixtures
