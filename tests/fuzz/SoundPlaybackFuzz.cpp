// Plays arbitrary bytes as a sound file the way a sound held in memory
// plays: a wave file (PCM or MS-ADPCM) is parsed and its data handed whole
// to a voice of the software mixer, which decodes it block by block as it
// mixes; anything else is taken for Ogg Vorbis and decoded by the Ogg
// stream into 16,384-byte halves that are queued two at a time. The first
// byte picks the voice's frequency ratio (so that resampling runs too); the
// rest is the file.
//
// The mix must stay finite and within the range a voice at gain 1 can
// reach, and a voice must play every frame it was given and then stop. The
// Ogg side stops after 4 MiB of PCM, as forged files can expand without end.
//
// With VX_FUZZ_WRITE_SEED set, writes 8-bit and 16-bit PCM waves, the
// MS-ADPCM twin of one, an MS-ADPCM block whose step grows past the sample
// range, and a mono and a stereo Ogg Vorbis file to that path with
// ".pcm8", ".pcm16", ".adpcm", ".steep", ".mono" and ".stereo" appended,
// then exits.
#include "FuzzScratch.h"
#include "OggVorbisEncoder.h"
#include "WavToAdpcm.h"
#include "audio/resources/WaveLayout.h"
#include "audio/streams/OGGStream.h"
#include "audio/streams/SoundStreamStaticDataSource.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SampleDecoding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr u32 kHalf = 16'384;
constexpr size_t kMaxDecoded = 4u << 20;
constexpr u32 kMixFrames = 512;
constexpr float kRatios[4] = {1.0f, 0.5f, 2.0f, 1.37f};
// A voice at gain 1 adds at most one source sample (interpolated between
// two in -1..1) to each side.
constexpr float kLimit = 1.0001f;

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

std::vector<i16> Tone(u32 frames, u16 channels)
{
    std::vector<i16> samples(size_t(frames) * channels);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<i16>(12000 * std::sin(static_cast<double>(i) * 0.07));
    return samples;
}

std::string Text(const std::vector<u8>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

std::string Ogg(u32 rate, u16 channels, i32 serial)
{
    soundscore::PcmSound sound;
    sound.rate = rate;
    sound.channels = channels;
    sound.samples = Tone(rate / 5, channels);
    std::vector<u8> file;
    std::string error;
    if (!soundscore::EncodeOggVorbis(sound, 0.1f, serial, file, error))
        std::exit(1);
    return Text(file);
}

void WriteSeeds(const std::string& path)
{
    const std::vector<u8> pcm16 = wavtoadpcm::MakePcmWave(Tone(3000, 2), 2, 22'050);
    std::vector<u8> twin;
    std::string error;
    if (!wavtoadpcm::ConvertToAdpcm(pcm16.data(), pcm16.size(), twin, error))
        std::exit(1);
    // 8-bit mono PCM: RIFF, "fmt " of 16 bytes, "data" of 8 bytes.
    const std::string pcm8("RIFF\x2c\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x40\x1f\x00\x00"
                           "\x40\x1f\x00\x00\x01\x00\x08\x00"
                           "data\x08\x00\x00\x00\x00\x40\x80\xc0\xff\x80\x40\x00",
                           52);
    // One mono MS-ADPCM block of 64 bytes: the largest step, then codes of
    // 7 and of -8 in turn.
    std::string steep("RIFF\x00\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x02\x00\x01\x00\x40\x1f\x00\x00"
                      "\x00\x10\x00\x00\x40\x00\x04\x00"
                      "data\x40\x00\x00\x00",
                      44);
    steep += std::string("\x00\xff\x7f\x00\x00\x00\x00", 7);
    for (int i = 0; i < 57; ++i)
        steep += i % 8 < 6 ? '\x77' : '\x88';
    const u32 riffSize = static_cast<u32>(steep.size() - 8);
    for (int i = 0; i < 4; ++i)
        steep[4 + i] = static_cast<char>(riffSize >> (8 * i));
    const std::string ratio1(1, '\0');
    const std::string ratio137(1, '\3');
    const bool written = WriteSeedFile(path + ".pcm8", ratio137 + pcm8) &&
                         WriteSeedFile(path + ".pcm16", ratio1 + Text(pcm16)) &&
                         WriteSeedFile(path + ".adpcm", ratio137 + Text(twin)) &&
                         WriteSeedFile(path + ".steep", ratio1 + steep) &&
                         WriteSeedFile(path + ".mono", ratio1 + Ogg(22'050, 1, 1)) &&
                         WriteSeedFile(path + ".stereo", ratio137 + Ogg(44'100, 2, 2));
    std::exit(written ? 0 : 1);
}

// Plays `buffers` of `format` through one voice of a mixer at the format's
// own rate, keeping at most two queued as sounds do, the last one that
// holds a whole frame marked as the end of the stream.
void Play(const platform::AudioFormat& format, float ratio, std::vector<std::vector<u8>> buffers)
{
    platform::AudioMixer mixer(format.SamplesPerSecond);
    platform::AudioVoice* voice = mixer.CreateVoice(format, false, 2.0f);
    if (voice == nullptr)
    {
        Check(!platform::IsPlayableFormat(format));
        return;
    }
    // A voice takes no buffer without a whole frame.
    std::erase_if(buffers, [&](const std::vector<u8>& bytes)
                  { return platform::FramesInData(format, static_cast<u32>(bytes.size())) == 0; });
    mixer.SetFrequencyRatio(voice, ratio);
    mixer.Start(voice);
    mixer.Commit();

    u64 given = 0;
    size_t next = 0;
    std::vector<float> out(size_t{kMixFrames} * 2);
    // While data is queued each mix passes at least half its frames of
    // source, or retires a buffer: more rounds mean the voice stalled.
    u64 rounds = 0;
    for (;;)
    {
        while (next < buffers.size() && mixer.GetState(voice).BuffersQueued < 2)
        {
            const std::vector<u8>& bytes = buffers[next];
            const platform::AudioBuffer buffer{bytes.data(), static_cast<u32>(bytes.size()),
                                               next + 1 == buffers.size()};
            Check(mixer.SubmitBuffer(voice, buffer));
            given += platform::FramesInData(format, buffer.Bytes);
            ++next;
        }
        if (mixer.GetState(voice).BuffersQueued == 0)
            break;
        std::fill(out.begin(), out.end(), 0.0f);
        mixer.Mix(out.data(), kMixFrames);
        for (float value : out)
            Check(std::isfinite(value) && std::fabs(value) <= kLimit);
        Check(++rounds <= given / (kMixFrames / 2) + buffers.size() + 4);
    }
    // Every frame given was played, then the stream ended.
    Check(next == buffers.size());
    Check(mixer.GetState(voice).SamplesPlayed == given);
    mixer.DestroyVoice(voice);
}

void PlayWave(const WaveLayout& layout, const std::vector<u8>& file, float ratio)
{
    if (layout.kind != WaveLayout::kKindPcm && layout.kind != WaveLayout::kKindAdpcm)
        return;
    const u8* data = file.data() + layout.dataOffset;
    Play(layout.format, ratio, {std::vector<u8>(data, data + layout.dataSize)});
}

void PlayOgg(const std::vector<u8>& file, float ratio)
{
    SoundStreamStaticDataSource source;
    source.AddPiece(file.data(), static_cast<u32>(file.size()));
    OGGStream stream(&source);
    if (!stream.Open())
        return;
    std::vector<std::vector<u8>> halves;
    size_t decoded = 0;
    while (decoded < kMaxDecoded)
    {
        std::vector<u8> half(kHalf);
        const u32 got = stream.Read(half.data(), kHalf);
        Check(got <= kHalf);
        if (got == 0)
            break;
        half.resize(got);
        decoded += got;
        halves.push_back(std::move(half));
        if (got < kHalf)
            break;
    }
    if (!halves.empty())
        Play(stream.GetFormat(), ratio, halves);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
        WriteSeeds(seedPath);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size < 1 || size > (1u << 18))
        return 0;
    const float ratio = kRatios[data[0] % 4];
    // A copy of exactly the file's bytes, so that any read past it is seen.
    const std::vector<u8> file(data + 1, data + size);
    WaveLayout layout;
    if (ParseWaveLayout(file.data(), static_cast<u32>(file.size()), layout) == WaveParseResult::kParsed)
        PlayWave(layout, file, ratio);
    else
        PlayOgg(file, ratio);
    return 0;
}
