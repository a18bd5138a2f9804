/*
 * Turns one source of the sounds folder into the files to pack. ConvertSoundWaveSource first gets
 * wave bytes, either the source itself or a score rendered by MakeToneWave, and from there both
 * kinds take the same path: the layout is parsed, refused formats end with an error, and the wave
 * goes into the output list, followed by an ADPCM twin when its samples are 16-bit PCM.
 */
#include "SoundWaveConversion.h"

#include "SoundScore.h"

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
constexpr const char* kToneExtension = ".wav.score";
constexpr const char* kTwinSuffix = ".adpcm";

bool EndsWithNoCase(const std::string& text, const std::string& suffix)
{
    if (text.size() < suffix.size())
        return false;
    for (size_t i = 0; i < suffix.size(); ++i)
    {
        const char a = text[text.size() - suffix.size() + i];
        // tolower is undefined for negative values other than EOF, so bytes above 127 must go
        // through unsigned char first.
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
    soundscore::ScoreSound sound;
    if (!soundscore::ParseSoundScore(text, sourceName, sound, error))
        return false;
    wave = wavtoadpcm::MakePcmWave(sound.pcm.samples, sound.pcm.channels, sound.pcm.rate);
    return true;
}

bool ConvertSoundWaveSource(const std::string& bytes, const std::string& pathInMount,
                            const std::string& sourceName,
                            std::vector<std::pair<std::string, std::string>>& files, std::string& error)
{
    files.clear();
    std::string wavePath = pathInMount;
    std::vector<u8> wave;
    // The score ending is tested on its own because "Beep.wav.score" does not end in ".wav".
    if (EndsWithNoCase(pathInMount, kToneExtension))
    {
        if (!MakeToneWave(bytes, sourceName, wave, error))
            return false;
        // Only the last six characters go: "ui/Beep.wav.score" becomes "ui/Beep.wav", and its twin
        // below "ui/Beep.wav.adpcm".
        wavePath.resize(wavePath.size() - 6); // ".score"
    }
    else
    {
        wave.assign(bytes.begin(), bytes.end());
    }
    WaveLayout layout;
    // The size is tested before the cast to u32, which would otherwise wrap and have a shortened
    // wave parsed.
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
        // The list already holds the wave if this step fails, so callers may use it only after a
        // true result.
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
