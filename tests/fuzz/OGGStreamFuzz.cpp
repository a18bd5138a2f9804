// Feeds arbitrary bytes to the Ogg Vorbis stream as a sound resource's data.
// The first two bytes choose the request size (1 to 65,536 bytes); the rest
// is the file. The data decodes twice, in requests of that size and in the
// 16,384-byte halves sounds use: both must give the same bytes, in whole
// frames of the opened format, and an open format must be self-consistent.
// Decoding stops after 4 MiB, as forged files can expand without end.
//
// With VX_FUZZ_WRITE_SEED set, writes a mono, a stereo, a three-channel and
// a chained file (made with the project's encoder) to that path with
// ".mono", ".stereo", ".three" and ".chained" appended, then exits.
#include "FuzzScratch.h"
#include "OggVorbisEncoder.h"
#include "audio/streams/OGGStream.h"
#include "audio/streams/SoundStreamStaticDataSource.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr u32 kHalf = 16'384;
constexpr size_t kMaxDecoded = 4u << 20;

std::string Encode(u32 rate, u16 channels, double seconds, i32 serial)
{
    soundscore::PcmSound sound;
    sound.rate = rate;
    sound.channels = channels;
    sound.samples.resize(static_cast<size_t>(seconds * rate) * channels);
    for (size_t i = 0; i < sound.samples.size(); ++i)
        sound.samples[i] = static_cast<i16>(8000 * std::sin(static_cast<double>(i) * 0.05));
    std::vector<u8> file;
    std::string error;
    if (!soundscore::EncodeOggVorbis(sound, 0.1f, serial, file, error))
        std::exit(1);
    return std::string(file.begin(), file.end());
}

void WriteSeeds(const std::string& path)
{
    const std::string header("\x00\x40", 2); // requests of 16,384 bytes
    const std::string odd("\x01\x2b", 2);    // requests of 299 bytes
    const bool written =
        WriteSeedFile(path + ".mono", header + Encode(22'050, 1, 0.2, 1)) &&
        WriteSeedFile(path + ".stereo", odd + Encode(44'100, 2, 0.2, 2)) &&
        WriteSeedFile(path + ".three", odd + Encode(8'000, 3, 0.2, 3)) &&
        WriteSeedFile(path + ".chained", header + Encode(8'000, 1, 0.1, 4) + Encode(8'000, 2, 0.1, 5));
    std::exit(written ? 0 : 1);
}

// Opens the stream over `file` and decodes it in `request`-byte reads.
bool Decode(const u8* file, u32 size, u32 request, platform::AudioFormat& format, std::vector<u8>& pcm)
{
    SoundStreamStaticDataSource source;
    source.AddPiece(file, size);
    OGGStream stream(&source);
    pcm.clear();
    if (!stream.Open())
    {
        std::vector<u8> buffer(16);
        if (stream.IsOpen() || stream.Read(buffer.data(), 16) != 0)
            std::abort();
        return false;
    }
    format = stream.GetFormat();
    std::vector<u8> buffer(request);
    while (pcm.size() < kMaxDecoded)
    {
        const u32 got = stream.Read(buffer.data(), request);
        if (got > request)
            std::abort();
        pcm.insert(pcm.end(), buffer.begin(), buffer.begin() + got);
        if (got < request)
            break;
    }
    return true;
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
    if (size < 2 || size > (1u << 20))
        return 0;
    const u32 request = 1 + (static_cast<u32>(data[0]) | static_cast<u32>(data[1]) << 8);
    const u8* file = data + 2;
    const u32 fileSize = static_cast<u32>(size - 2);

    platform::AudioFormat format;
    std::vector<u8> pcm;
    const bool opened = Decode(file, fileSize, request, format, pcm);
    platform::AudioFormat halvesFormat;
    std::vector<u8> halves;
    if (Decode(file, fileSize, kHalf, halvesFormat, halves) != opened)
        std::abort();
    if (!opened)
        return 0;
    if (format.FormatTag != 1 || format.BitsPerSample != 16 || format.Channels == 0 ||
        format.BlockAlign != format.Channels * 2 || format.SamplesPerSecond == 0 ||
        format.AverageBytesPerSecond != static_cast<u64>(format.BlockAlign) * format.SamplesPerSecond ||
        !(format == halvesFormat))
        std::abort();
    // Both ran to the end of the data (or both to the cap): the same bytes.
    const size_t common = std::min(pcm.size(), halves.size());
    if (pcm.size() < kMaxDecoded && halves.size() < kMaxDecoded && pcm.size() != halves.size())
        std::abort();
    if (!std::equal(pcm.begin(), pcm.begin() + static_cast<std::ptrdiff_t>(common), halves.begin()))
        std::abort();
    if (pcm.size() < kMaxDecoded && pcm.size() % format.BlockAlign != 0)
        std::abort();
    return 0;
}
