/*
 * Turns score text into 16-bit PCM and then into an Ogg Vorbis file. The text is first parsed
 * whole into settings and a list of tones, so a setting may stand after the tones it affects. Each
 * tone is then checked against the sound's length and added into one buffer of doubles, where
 * overlapping tones can pass full scale without wrapping. Only the finished sum is checked and
 * rounded to samples. Errors travel back as false plus a message that carries the source name.
 */
#include "SoundScore.h"

#include <cmath>
#include <sstream>

namespace soundscore
{
namespace
{
constexpr const char* kScoreSuffix = ".score";
constexpr double kFadeSeconds = 0.01;
// The highest harmonic of a buzz stays at or below this, unless its fundamental is already higher.
constexpr double kBuzzTopFrequency = 4000.0;
// Every score encodes into a stream of this number: the built files do not
// change from one build to the next.
constexpr i32 kStreamSerialNumber = 0x53434f52;
constexpr double kPi = 3.14159265358979323846;

struct Tone
{
    bool buzz = false;
    double start = 0;
    double length = 0;
    double frequency = 0;
    double level = 0.5;
    double pan = 0;
    double endFrequency = 0;
    int line = 0;
};

// The settings are doubles so that one reader serves all four and a fraction such as 44100.5 can
// be refused instead of cut off. The default length of 0 lies outside the accepted range, which is
// what makes a `length` statement required.
struct ScoreText
{
    double rate = 44'100;
    double channels = 1;
    double length = 0;
    double quality = 0.4;
    std::vector<Tone> tones;
};

// Always returns false, so a caller can report and leave in one return statement.
bool Fail(std::string& error, const std::string& sourceName, int line, const std::string& what)
{
    error = sourceName + ":" + std::to_string(line) + ": " + what;
    return false;
}

// Both ends are included. The finite test matters because std::stod also accepts words such as
// "nan" and "inf".
bool InRange(double value, double low, double high)
{
    return std::isfinite(value) && value >= low && value <= high;
}

// Reads one number of a statement; false when the word is not a whole
// number text.
bool ReadNumber(std::istringstream& words, double& value)
{
    std::string word;
    if (!(words >> word))
        return false;
    size_t used = 0;
    try
    {
        value = std::stod(word, &used);
    }
    catch (...)
    {
        return false;
    }
    // std::stod stops at the first character it cannot use: "12x" gives 12 with two characters
    // used out of three, and is refused here.
    return used == word.size();
}

bool ParseTone(std::istringstream& words, bool buzz, int line, const std::string& sourceName, Tone& tone,
               std::string& error)
{
    tone.buzz = buzz;
    tone.line = line;
    if (!ReadNumber(words, tone.start) || !ReadNumber(words, tone.length) ||
        !ReadNumber(words, tone.frequency))
        return Fail(error, sourceName, line, "a tone needs a start, a length and a frequency");
    // Set before the optional values are read, so a tone without an end frequency holds its pitch.
    tone.endFrequency = tone.frequency;
    // The optional values go by position: a glide can only be given after a level and a pan.
    double* optional[] = {&tone.level, &tone.pan, &tone.endFrequency};
    std::string rest;
    for (double* value : optional)
    {
        // Skipping blanks first tells the end of the line from a bad value; otherwise "sine 0 1
        // 440 " with its trailing blank would fail as "not a number".
        if (words.eof() || !(words >> std::ws) || words.eof())
            break;
        if (!ReadNumber(words, *value))
            return Fail(error, sourceName, line, "not a number");
    }
    if (words >> rest)
        return Fail(error, sourceName, line, "too many values");
    if (!InRange(tone.start, 0, 600) || !InRange(tone.length, 0.001, 600))
        return Fail(error, sourceName, line, "start or length out of range");
    if (!InRange(tone.frequency, 1, 20'000) || !InRange(tone.endFrequency, 1, 20'000))
        return Fail(error, sourceName, line, "frequency out of range (1 to 20,000 Hz)");
    if (!InRange(tone.level, 0, 1) || !InRange(tone.pan, -1, 1))
        return Fail(error, sourceName, line, "level (0 to 1) or pan (-1 to 1) out of range");
    return true;
}

bool ParseText(const std::string& text, const std::string& sourceName, ScoreText& score, std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line))
    {
        ++number;
        // Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string keyword;
        if (!(words >> keyword))
            continue;
        if (keyword == "sine" || keyword == "buzz")
        {
            Tone tone;
            if (!ParseTone(words, keyword == "buzz", number, sourceName, tone, error))
                return false;
            score.tones.push_back(tone);
            continue;
        }
        double* setting = keyword == "rate"       ? &score.rate
                          : keyword == "channels" ? &score.channels
                          : keyword == "length"   ? &score.length
                          : keyword == "quality"  ? &score.quality
                                                  : nullptr;
        if (setting == nullptr)
            return Fail(error, sourceName, number, "unknown statement '" + keyword + "'");
        std::string rest;
        if (!ReadNumber(words, *setting) || (words >> rest))
            return Fail(error, sourceName, number, keyword + " takes one number");
    }
    // The settings are checked after the last line, so these errors carry the number of the last
    // line read. A repeated setting has simply replaced the earlier one.
    if (!InRange(score.rate, 8'000, 192'000) || score.rate != std::floor(score.rate))
        return Fail(error, sourceName, number, "rate must be a whole 8,000 to 192,000");
    if (score.channels != 1 && score.channels != 2)
        return Fail(error, sourceName, number, "channels must be 1 or 2");
    if (!InRange(score.length, 0.01, 600))
        return Fail(error, sourceName, number, "length (0.01 to 600 s) missing or out of range");
    if (!InRange(score.quality, -0.1, 1))
        return Fail(error, sourceName, number, "quality must be -0.1 to 1");
    return true;
}

// The tone's wave at phase `phase` (radians), peak 1.
double Wave(const Tone& tone, double phase, int harmonics, double harmonicSum)
{
    if (!tone.buzz)
        return std::sin(phase);
    // Harmonic k has strength 1/k. Dividing by the sum of those strengths keeps the result within
    // -1 to 1 however many harmonics there are.
    double sum = 0;
    for (int k = 1; k <= harmonics; ++k)
        sum += std::sin(k * phase) / k;
    return sum / harmonicSum;
}

// Adds the tone to what `mix` already holds. The caller must have made sure that the tone's last
// frame lies inside `mix`, as nothing here checks the index.
void AddTone(const Tone& tone, u32 rate, u16 channels, std::vector<double>& mix)
{
    const u64 first = static_cast<u64>(std::llround(tone.start * rate));
    const u64 count = static_cast<u64>(std::llround(tone.length * rate));
    const double fade = std::min(kFadeSeconds, tone.length / 10);
    int harmonics = 1;
    double harmonicSum = 1;
    if (tone.buzz)
    {
        // Harmonics also stay 500 Hz below half the sample rate: at 8,000 samples per second the
        // top is 3,500 Hz, not 4,000. The higher end of a glide decides the count, which then
        // holds for the whole tone. A steady 440 Hz at 44,100 gets 4000 / 440 = 9 harmonics.
        const double top = std::min(kBuzzTopFrequency, rate / 2.0 - 500);
        const double highest = std::max(tone.frequency, tone.endFrequency);
        harmonics = std::max(1, static_cast<int>(top / highest));
        harmonicSum = 0;
        for (int k = 1; k <= harmonics; ++k)
            harmonicSum += 1.0 / k;
    }
    // Panning only lowers the far side: a pan of 0.5 gives the left half the level and the right
    // all of it.
    const double left = tone.level * std::min(1.0, 1.0 - tone.pan);
    const double right = tone.level * std::min(1.0, 1.0 + tone.pan);
    double phase = 0;
    for (u64 i = 0; i < count; ++i)
    {
        const double t = static_cast<double>(i) / rate;
        // Runs from 0 on the first frame to exactly 1 on the last, so a glide arrives at its end
        // frequency.
        const double progress = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0;
        const double frequency = tone.frequency + (tone.endFrequency - tone.frequency) * progress;
        // A raised cosine: 0 at the tone's edge, 0.5 halfway through the fade, 1 at its end. It
        // avoids the click of a sudden start or stop. As the fade is at most a tenth of the tone,
        // the two ramps cannot overlap.
        double envelope = 1;
        if (t < fade)
            envelope = 0.5 - 0.5 * std::cos(kPi * t / fade);
        else if (tone.length - t < fade)
            envelope = 0.5 - 0.5 * std::cos(kPi * std::max(0.0, tone.length - t) / fade);
        const double value = envelope * Wave(tone, phase, harmonics, harmonicSum);
        // The phase is summed step by step, not computed from the time, so the wave stays
        // continuous while the frequency glides. Wrapping at one full turn keeps it small and
        // leaves the harmonics alone, since k whole turns are whole turns too.
        phase = std::fmod(phase + 2 * kPi * frequency / rate, 2 * kPi);
        const u64 frame = first + i;
        if (channels == 1)
        {
            mix[frame] += value * tone.level;
        }
        else
        {
            mix[frame * 2] += value * left;
            mix[frame * 2 + 1] += value * right;
        }
    }
}
} // namespace

bool ParseSoundScore(const std::string& text, const std::string& sourceName, ScoreSound& sound,
                     std::string& error)
{
    ScoreText score;
    if (!ParseText(text, sourceName, score, error))
        return false;
    const u32 rate = static_cast<u32>(score.rate);
    const u16 channels = static_cast<u16>(score.channels);
    const u64 frames = static_cast<u64>(std::llround(score.length * rate));
    std::vector<double> mix(frames * channels, 0.0);
    for (const Tone& tone : score.tones)
    {
        // Start and length are rounded separately, exactly as AddTone rounds them, so a tone that
        // passes here cannot write past the end of `mix`.
        if (static_cast<u64>(std::llround(tone.start * rate)) +
                static_cast<u64>(std::llround(tone.length * rate)) >
            frames)
            return Fail(error, sourceName, tone.line, "the tone ends after the sound");
        AddTone(tone, rate, channels, mix);
    }
    sound.pcm.rate = rate;
    sound.pcm.channels = channels;
    sound.pcm.samples.resize(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
    {
        // Full scale is 32767 both ways, so -32768 is never produced.
        const double scaled = std::round(mix[i] * 32767.0);
        if (scaled > 32767.0 || scaled < -32767.0)
        {
            std::ostringstream at;
            at << "the tones add up beyond full scale at " << static_cast<double>(i / channels) / rate
               << " s";
            return Fail(error, sourceName, 0, at.str());
        }
        sound.pcm.samples[i] = static_cast<i16>(scaled);
    }
    sound.quality = static_cast<float>(score.quality);
    return true;
}

bool ConvertSoundScore(const std::string& text, const std::string& sourceName, std::vector<u8>& file,
                       std::string& error)
{
    ScoreSound sound;
    if (!ParseSoundScore(text, sourceName, sound, error))
        return false;
    if (!EncodeOggVorbis(sound.pcm, sound.quality, kStreamSerialNumber, file, error))
    {
        error = sourceName + ": " + error;
        return false;
    }
    return true;
}

bool HasSourceSuffix(const std::string& path, const std::string& suffix)
{
    return path.size() > suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool IsSoundScore(const std::string& pathInMount)
{
    return HasSourceSuffix(pathInMount, kScoreSuffix);
}

// Cuts off the last six characters without looking at them, so ask IsSoundScore first.
std::string SoundScoreFileName(const std::string& pathInMount)
{
    return pathInMount.substr(0, pathInMount.size() - std::string(kScoreSuffix).size());
}
} // namespace soundscore
