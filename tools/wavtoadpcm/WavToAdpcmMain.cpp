// wavtoadpcm <wave> [<twin>]: writes the MS-ADPCM twin of a 16-bit PCM wave
// file, by default beside it as "<wave>.adpcm", where the game looks first.
#include "WavToAdpcm.h"

#include <cstdio>
#include <fstream>
#include <iterator>

// Exits with 2 on wrong usage, 1 when reading, converting or writing fails, and 0 on success. The
// target is opened only after the conversion succeeds, so a rejected wave leaves an existing twin
// untouched.
int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3)
    {
        std::fprintf(stderr, "usage: wavtoadpcm <wave> [<twin>]\n"
                             "Writes the MS-ADPCM twin of a 16-bit PCM wave (default <wave>.adpcm).\n");
        return 2;
    }
    const std::string source = argv[1];
    const std::string target = argc == 3 ? argv[2] : source + ".adpcm";
    std::ifstream in(source, std::ios::binary);
    if (!in)
    {
        std::fprintf(stderr, "wavtoadpcm: cannot read %s\n", source.c_str());
        return 1;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<u8> wave((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<u8> twin;
    std::string error;
    if (!wavtoadpcm::ConvertToAdpcm(wave.data(), wave.size(), twin, error))
    {
        std::fprintf(stderr, "wavtoadpcm: %s: %s\n", source.c_str(), error.c_str());
        return 1;
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(twin.data()), static_cast<std::streamsize>(twin.size()));
    // Closing flushes the buffered bytes, so the check below also catches a write that fails only
    // at that point, such as on a full disk.
    out.close();
    if (!out)
    {
        std::fprintf(stderr, "wavtoadpcm: cannot write %s\n", target.c_str());
        return 1;
    }
    return 0;
}
