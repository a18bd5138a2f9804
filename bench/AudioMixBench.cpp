// The voice layer's mixer: 64 voices for 10 s of 48 kHz stereo output, fed
// the way the sound thread feeds them (a buffer queued again whenever fewer
// than two wait), with the resampling, matrices and formats a game mixes.
// "realtime_fraction" is the mixing time over the 10 s it produces (the goal
// is below 1/20 on one core); "speedup" compares it with a plain baseline in
// the same run: the same 64 streams already decoded to float and added at
// their own rate, which is what mixing costs without decoding or resampling.
#include "BenchPlacement.h"
#include "BenchRatio.h"
#include "platform/audio/AudioMixer.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

using namespace platform;

namespace
{
constexpr u32 kOutputRate = 48000;
constexpr u32 kVoices = 64;
constexpr u32 kSeconds = 10;
constexpr u32 kBlockFrames = 480; // one 10 ms audio frame
constexpr u32 kClipSeconds = 1;

struct VoiceData
{
    AudioFormat Format;
    std::vector<u8> Bytes;
};

AudioFormat Pcm(u16 channels, u32 rate)
{
    return {kAudioFormatPcm, channels, rate, rate * channels * 2u, static_cast<u16>(channels * 2), 16};
}

std::vector<u8> Noise(Placement& random, size_t bytes)
{
    std::vector<u8> data(bytes);
    for (u8& b : data)
        b = static_cast<u8>(random.Next(256.0f));
    return data;
}

// Half 16-bit stereo at 44.1 kHz, a quarter 16-bit mono at 22.05 kHz, a
// quarter MS-ADPCM mono at 44.1 kHz (blocks of 512 bytes).
std::vector<VoiceData> MakeVoices()
{
    Placement random;
    std::vector<VoiceData> voices;
    for (u32 i = 0; i < kVoices; ++i)
    {
        VoiceData voice;
        if (i % 2 == 0)
        {
            voice.Format = Pcm(2, 44100);
            voice.Bytes = Noise(random, 44100u * 4 * kClipSeconds);
        }
        else if (i % 4 == 1)
        {
            voice.Format = Pcm(1, 22050);
            voice.Bytes = Noise(random, 22050u * 2 * kClipSeconds);
        }
        else
        {
            voice.Format = {kAudioFormatMsAdpcm, 1, 44100, 22311, 512, 4};
            voice.Bytes = Noise(random, 512u * 87 * kClipSeconds); // ~1 s of blocks of 1,012 frames
        }
        voices.push_back(std::move(voice));
    }
    return voices;
}

void MixWithTheLayer(const std::vector<VoiceData>& data, std::vector<float>& out)
{
    AudioMixer mixer(kOutputRate);
    Placement random(7);
    std::vector<AudioVoice*> voices;
    for (const VoiceData& d : data)
    {
        AudioVoice* voice = mixer.CreateVoice(d.Format, false, 2.0f);
        mixer.SetFrequencyRatio(voice, 0.8f + random.Next(0.4f));
        mixer.SetVolume(voice, random.Next(1.0f));
        if (d.Format.Channels == 1)
        {
            const float pan = random.Next(1.0f);
            const float matrix[2] = {1.0f - pan, pan};
            mixer.SetOutputMatrix(voice, 1, matrix);
        }
        mixer.Start(voice);
        voices.push_back(voice);
    }
    mixer.Commit();
    for (u32 block = 0; block < kSeconds * 100; ++block)
    {
        for (size_t v = 0; v < voices.size(); ++v)
            while (mixer.GetState(voices[v]).BuffersQueued < 2)
                mixer.SubmitBuffer(voices[v],
                                   {data[v].Bytes.data(), static_cast<u32>(data[v].Bytes.size()), false});
        mixer.Mix(out.data(), kBlockFrames);
        benchmark::DoNotOptimize(out.data());
    }
    for (AudioVoice* voice : voices)
        mixer.DestroyVoice(voice);
}

// Every voice's clip as stereo floats at the output rate, looped.
std::vector<std::vector<float>> Predecoded(const std::vector<VoiceData>& data)
{
    std::vector<std::vector<float>> streams;
    Placement random(9);
    for (size_t v = 0; v < data.size(); ++v)
    {
        std::vector<float> stream(size_t{kOutputRate} * kClipSeconds * 2);
        for (float& sample : stream)
            sample = random.Next(2.0f) - 1.0f;
        streams.push_back(std::move(stream));
    }
    return streams;
}

void AddPlainly(const std::vector<std::vector<float>>& streams, std::vector<float>& out)
{
    const size_t streamFrames = streams[0].size() / 2;
    for (u32 block = 0; block < kSeconds * 100; ++block)
    {
        std::fill(out.begin(), out.end(), 0.0f);
        // A clip holds a whole number of blocks, so no block wraps.
        const size_t start = (size_t{block} * kBlockFrames) % streamFrames;
        for (const std::vector<float>& stream : streams)
        {
            const float gain = 0.5f;
            const float* from = stream.data() + start * 2;
            for (u32 i = 0; i < kBlockFrames * 2; ++i)
                out[i] += gain * from[i];
        }
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_Mix64VoicesFor10Seconds(benchmark::State& state)
{
    const std::vector<VoiceData> data = MakeVoices();
    const std::vector<std::vector<float>> streams = Predecoded(data);
    std::vector<float> out(size_t{kBlockFrames} * 2);
    double mixingSeconds = 0.0;
    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            const auto start = std::chrono::steady_clock::now();
            MixWithTheLayer(data, out);
            mixingSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        },
        [&] { AddPlainly(streams, out); });
    state.counters["realtime_fraction"] =
        benchmark::Counter(mixingSeconds / kSeconds, benchmark::Counter::kAvgIterations);
}
} // namespace

BENCHMARK(BM_Mix64VoicesFor10Seconds)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
