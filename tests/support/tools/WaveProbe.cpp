// Reads what a program wrote to a wave file (16-bit PCM, 32-bit float, or
// either inside an extensible format) and answers questions about it, for
// the program tests:
//
//   vx_wave_probe <file> length                      seconds of sound
//   vx_wave_probe <file> onset <level> [from]        first time |x| > level
//                                                    (from <from> on)
//   vx_wave_probe <file> quiet <level> <from> <span> first time from <from> on
//                                                    that starts <span> seconds
//                                                    of RMS below <level>
//   vx_wave_probe <file> level <from> <to>           RMS of the window
//   vx_wave_probe <file> tone <from> <to> <hz>       share of the window's
//                                                    power at <hz> (0..1)
//   vx_wave_probe <file> amplitude <from> <to> <hz>  peak amplitude of the
//                                                    window's <hz> component
//                                                    (full scale 1)
//   vx_wave_probe <file> toneonset <hz> <level> <from> [span]
//                                                    first time from <from> on
//                                                    that the <hz> component of
//                                                    a window of <span> seconds
//                                                    (50 ms unless given) is
//                                                    above <level> (the
//                                                    window's middle)
//   vx_wave_probe <file> tonequiet <hz> <level> <from> <span>
//                                                    first time from <from> on
//                                                    that starts <span> seconds
//                                                    whose <hz> component is
//                                                    below <level>
//
// The pitch questions find one sound among others: a level crossing also
// finds whatever else plays (a scene's ambient sounds, say).
//
// Times are seconds; every channel is mixed to one, unless `left` or `right`
// follows the file name (`vx_wave_probe <file> left tone ...`): then only
// that channel (the first or the second) is read. A data chunk whose size
// was never written (a writer that did not finish) is read to the end of the
// file. Exit status 1 with a message for a file it cannot read.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
struct Sound
{
    double rate = 0.0;
    std::vector<double> mono;
};

uint32_t U32(const unsigned char* at)
{
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

uint16_t U16(const unsigned char* at)
{
    return uint16_t(at[0] | at[1] << 8);
}

// Every channel mixed to one, or only channel `only` (0, 1) when it is not -1.
bool ReadWave(const char* path, int only, Sound& sound, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                           std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    {
        error = "not a RIFF WAVE file";
        return false;
    }
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint16_t bits = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size())
    {
        const uint32_t size = U32(&bytes[at + 4]);
        const size_t body = at + 8;
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && body + 16 <= bytes.size())
        {
            tag = U16(&bytes[body]);
            channels = U16(&bytes[body + 2]);
            sound.rate = U32(&bytes[body + 4]);
            bits = U16(&bytes[body + 14]);
            // The extensible format names its sample type by the first two
            // bytes of its sub-format.
            if (tag == 0xFFFE && size >= 40 && body + 26 <= bytes.size())
                tag = U16(&bytes[body + 24]);
        }
        else if (std::memcmp(&bytes[at], "data", 4) == 0)
        {
            const size_t end = size == 0 || body + size > bytes.size() ? bytes.size() : body + size;
            const size_t sampleBytes = bits / 8;
            if (channels == 0 || sound.rate <= 0.0 || !((tag == 1 && bits == 16) || (tag == 3 && bits == 32)))
            {
                error = "unsupported format " + std::to_string(tag) + " of " + std::to_string(bits) + " bits";
                return false;
            }
            if (only >= int(channels))
            {
                error = "no channel " + std::to_string(only) + " in a sound of " + std::to_string(channels);
                return false;
            }
            const uint16_t first = only < 0 ? 0 : uint16_t(only);
            const uint16_t last = only < 0 ? channels : uint16_t(only + 1);
            const size_t frameBytes = sampleBytes * channels;
            for (size_t frame = body; frame + frameBytes <= end; frame += frameBytes)
            {
                double sum = 0.0;
                for (uint16_t c = first; c < last; ++c)
                {
                    const unsigned char* sample = &bytes[frame + c * sampleBytes];
                    if (tag == 1)
                    {
                        sum += int16_t(U16(sample)) / 32768.0;
                    }
                    else
                    {
                        const uint32_t raw = U32(sample);
                        float value = 0.0f;
                        std::memcpy(&value, &raw, 4);
                        sum += value;
                    }
                }
                sound.mono.push_back(sum / (last - first));
            }
            return true;
        }
        at = body + size + (size & 1);
    }
    error = "no data chunk";
    return false;
}

// The power of one frequency over samples [from, to) (a Goertzel filter).
double TonePower(const Sound& sound, size_t from, size_t to, double hz)
{
    const double omega = 2.0 * M_PI * hz / sound.rate;
    const double coefficient = 2.0 * std::cos(omega);
    double previous = 0.0;
    double beforePrevious = 0.0;
    for (size_t i = from; i < to; ++i)
    {
        const double current = sound.mono[i] + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    return std::fabs(previous * previous + beforePrevious * beforePrevious -
                     coefficient * previous * beforePrevious);
}

// A sine of amplitude a over n samples leaves a power of (a n / 2)^2 in the
// filter.
double ToneAmplitude(const Sound& sound, size_t from, size_t to, double hz)
{
    return to > from ? 2.0 * std::sqrt(TonePower(sound, from, to, hz)) / double(to - from) : 0.0;
}

size_t Index(const Sound& sound, const char* seconds)
{
    const double at = std::strtod(seconds, nullptr) * sound.rate;
    if (at <= 0.0)
        return 0;
    return at >= double(sound.mono.size()) ? sound.mono.size() : size_t(at);
}
} // namespace

int main(int argc, char** argv)
{
    const char* path = argc > 1 ? argv[1] : nullptr;
    int only = -1;
    if (argc > 2 && (std::strcmp(argv[2], "left") == 0 || std::strcmp(argv[2], "right") == 0))
    {
        only = std::strcmp(argv[2], "left") == 0 ? 0 : 1;
        // The questions below read their arguments from the same places.
        argv[2] = argv[1];
        ++argv;
        --argc;
    }
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: vx_wave_probe <file> [left|right] "
                             "length|onset|quiet|level|tone|amplitude|toneonset|tonequiet ...\n");
        return 2;
    }
    Sound sound;
    std::string error;
    if (!ReadWave(path, only, sound, error))
    {
        std::fprintf(stderr, "vx_wave_probe: %s: %s\n", path, error.c_str());
        return 1;
    }
    const std::string question = argv[2];
    if (question == "length")
    {
        std::printf("%.3f\n", double(sound.mono.size()) / sound.rate);
        return 0;
    }
    if (question == "onset" && (argc == 4 || argc == 5))
    {
        const double level = std::strtod(argv[3], nullptr);
        for (size_t i = argc == 5 ? Index(sound, argv[4]) : 0; i < sound.mono.size(); ++i)
        {
            if (std::fabs(sound.mono[i]) > level)
            {
                std::printf("%.3f\n", double(i) / sound.rate);
                return 0;
            }
        }
        std::printf("none\n");
        return 0;
    }
    if (question == "quiet" && argc == 6)
    {
        const double level = std::strtod(argv[3], nullptr);
        const double seconds = std::strtod(argv[5], nullptr);
        const size_t span = seconds * sound.rate >= 1.0 ? size_t(seconds * sound.rate) : 1;
        const size_t step = size_t(sound.rate / 100.0) > 0 ? size_t(sound.rate / 100.0) : 1;
        for (size_t start = Index(sound, argv[4]); start + span <= sound.mono.size(); start += step)
        {
            double power = 0.0;
            for (size_t i = start; i < start + span; ++i)
                power += sound.mono[i] * sound.mono[i];
            if (std::sqrt(power / double(span)) < level)
            {
                std::printf("%.3f\n", double(start) / sound.rate);
                return 0;
            }
        }
        std::printf("none\n");
        return 0;
    }
    if ((question == "level" && argc == 5) || ((question == "tone" || question == "amplitude") && argc == 6))
    {
        const size_t from = Index(sound, argv[3]);
        const size_t to = Index(sound, argv[4]);
        double power = 0.0;
        for (size_t i = from; i < to; ++i)
            power += sound.mono[i] * sound.mono[i];
        const size_t count = to > from ? to - from : 0;
        if (question == "level")
        {
            std::printf("%.4f\n", count ? std::sqrt(power / double(count)) : 0.0);
            return 0;
        }
        const double hz = std::strtod(argv[5], nullptr);
        if (question == "amplitude")
        {
            std::printf("%.4f\n", ToneAmplitude(sound, from, to, hz));
            return 0;
        }
        // As a share of the window's power: a pure tone of that frequency
        // gives about 1.
        const double tonePower = TonePower(sound, from, to, hz);
        const double share = count && power > 0.0 ? 2.0 * tonePower / (double(count) * power) : 0.0;
        std::printf("%.3f\n", share);
        return 0;
    }
    if ((question == "toneonset" && (argc == 6 || argc == 7)) || (question == "tonequiet" && argc == 7))
    {
        const double hz = std::strtod(argv[3], nullptr);
        const double level = std::strtod(argv[4], nullptr);
        const bool onset = question == "toneonset";
        const double seconds = onset && argc == 6 ? 0.05 : std::strtod(argv[6], nullptr);
        const size_t span = seconds * sound.rate >= 1.0 ? size_t(seconds * sound.rate) : 1;
        const size_t step = size_t(sound.rate / 100.0) > 0 ? size_t(sound.rate / 100.0) : 1;
        for (size_t start = Index(sound, argv[5]); start + span <= sound.mono.size(); start += step)
        {
            const double amplitude = ToneAmplitude(sound, start, start + span, hz);
            if (onset ? amplitude > level : amplitude < level)
            {
                std::printf("%.3f\n", double(onset ? start + span / 2 : start) / sound.rate);
                return 0;
            }
        }
        std::printf("none\n");
        return 0;
    }
    std::fprintf(stderr, "vx_wave_probe: unknown question\n");
    return 2;
}
