#include "SoundWaveConversion.h"

#include "WavToAdpcm.h"
#include "audio/resources/WaveLayout.h"

#include <cctype>
#include <cmath>
#include <sstream>

namespace databuild
{
namespace
{
constexpr const char* kWaveExtension = ".wav";
constexpr const char* kToneExtension = ".wav.tone";
constexpr const char* kTwinSuffix = ".adpcm";

bool EndsWithNoCase(const std::string& text, const std::string& suffix)
{
    if (text.size() < suffix.size())
        return false;
    for (size_t i = 0; i < suffix.size(); ++i)
    {
        const char a = text[text.size() - suffix.size() + i];
        if (std::tolower(static_cast<unsigned char>(a)) !=
            std::tolower(static_cast<unsigned char>(suffix[i])))
            return false;
    }
    return true;
}

std::string AsText(const std::vector<u8>& bytes)
{
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}
} // namespace

bool IsSoundWaveSource(const std::string& pathInMount)
{
    return EndsWithNoCase(pathInMount, kWaveExtension) || EndsWithNoCase(pathInMount, kToneExtension);
}

bool MakeToneWave(const std::string& text, const std::string& sourceName, std::vector<u8>& wave,
                  std::string& error)
{
    double frequency = 440.0;
    double seconds = 1.5;
    double rate = 22050.0;
    double channels = 1.0;
    double amplitude = 0.5;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number)
    {
        const size_t comment = line.find('#');
        if (comment != std::string::npos)
            line.resize(comment);
        std::istringstream words(line);
        std::string key;
        if (!(words >> key))
            continue;
        double value = 0.0;
        std::string rest;
        double* target = key == "frequency"   ? &frequency
                         : key == "seconds"   ? &seconds
                         : key == "rate"      ? &rate
                         : key == "channels"  ? &channels
                         : key == "amplitude" ? &amplitude
                                              : nullptr;
        if (target == nullptr || !(words >> value) || (words >> rest))
        {
            error = sourceName + ":" + std::to_string(number) +
                    ": expected \"<key> <number>\" with key "
                    "frequency, seconds, rate, channels or amplitude";
            return false;
        }
        *target = value;
    }
    if (!(rate >= 8000.0 && rate <= 96000.0) || !(channels == 1.0 || channels == 2.0) ||
        !(seconds > 0.0 && seconds <= 600.0) || !(frequency > 0.0 && frequency < rate / 2) ||
        !(amplitude >= 0.0 && amplitude <= 1.0))
    {
        error = sourceName + ": a tone needs rate 8000-96000, 1 or 2 channels, 0-600 seconds, a frequency "
                             "below half the rate and an amplitude of 0 to 1";
        return false;
    }
    const u32 samplesPerSecond = static_cast<u32>(rate);
    const u16 channelCount = static_cast<u16>(channels);
    const size_t frames = static_cast<size_t>(std::llround(seconds * samplesPerSecond));
    std::vector<i16> samples(frames * channelCount);
    const double step = 2.0 * M_PI * frequency / samplesPerSecond;
    for (size_t frame = 0; frame < frames; ++frame)
    {
        const i16 sample =
            static_cast<i16>(std::lround(std::sin(step * double(frame)) * amplitude * 32767.0));
        for (u16 c = 0; c < channelCount; ++c)
            samples[frame * channelCount + c] = sample;
    }
    wave = wavtoadpcm::MakePcmWave(samples, channelCount, samplesPerSecond);
    return true;
}

bool ConvertSoundWaveSource(const std::string& bytes, const std::string& pathInMount,
                            const std::string& sourceName,
                            std::vector<std::pair<std::string, std::string>>& files, std::string& error)
{
    files.clear();
    std::string wavePath = pathInMount;
    std::vector<u8> wave;
    if (EndsWithNoCase(pathInMount, kToneExtension))
    {
        if (!MakeToneWave(bytes, sourceName, wave, error))
            return false;
        wavePath.resize(wavePath.size() - 5); // ".tone"
    }
    else
    {
        wave.assign(bytes.begin(), bytes.end());
    }
    WaveLayout layout;
    const WaveParseResult parsed = wave.size() <= 0xFFFFFFFFu
                                       ? ParseWaveLayout(wave.data(), static_cast<u32>(wave.size()), layout)
                                       : WaveParseResult::kMalformed;
    if (parsed == WaveParseResult::kParsed && layout.kind == WaveLayout::kKindXwma)
    {
        error = sourceName + ": xWMA sounds are not played by the game; use Ogg Vorbis or PCM";
        return false;
    }
    if (parsed != WaveParseResult::kParsed)
    {
        error = sourceName + ": not a wave file the game reads (RIFF WAVE, PCM or MS-ADPCM, \"fmt \" "
                             "directly followed by \"data\")";
        return false;
    }
    files.emplace_back(wavePath, AsText(wave));
    // 8-bit PCM is played as it is: the twin is made of 16-bit samples.
    if (layout.kind == WaveLayout::kKindPcm && layout.format.BitsPerSample == 16)
    {
        std::vector<u8> twin;
        if (!wavtoadpcm::ConvertToAdpcm(wave.data(), wave.size(), twin, error))
        {
            error = sourceName + ": " + error;
            return false;
        }
        files.emplace_back(wavePath + kTwinSuffix, AsText(twin));
    }
    return true;
}
} // namespace databuild
