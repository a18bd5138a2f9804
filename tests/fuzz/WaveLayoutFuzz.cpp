// Feeds arbitrary bytes to the wave parser as a whole sound file. An accepted
// file must describe spans that lie inside it, with a known kind; a 16-bit
// PCM wave must also convert to its MS-ADPCM twin, which must parse back as
// MS-ADPCM data of the same format.
#include "WavToAdpcm.h"
#include "audio/resources/WaveLayout.h"

#include <vector>

namespace
{
void Check(bool condition)
{
    if (!condition)
    {
        __builtin_trap();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > (1u << 20))
    {
        return 0;
    }
    // A copy of exactly `size` bytes, so that any read past the end is seen.
    const std::vector<u8> file(data, data + size);
    WaveLayout layout;
    const WaveParseResult result = ParseWaveLayout(file.data(), static_cast<u32>(file.size()), layout);
    if (result != WaveParseResult::kParsed)
    {
        Check(layout.kind == WaveLayout::kKindNone);
        return 0;
    }
    Check(layout.kind >= WaveLayout::kKindPcm && layout.kind <= WaveLayout::kKindXwma);
    Check(u64(layout.dataOffset) + layout.dataSize <= size);
    Check(u64(layout.packetTableOffset) + layout.packetTableSize <= size);
    Check(layout.packetTableSize % 4 == 0);
    Check(layout.kind == WaveLayout::kKindXwma || layout.packetTableSize == 0);

    std::vector<u8> twin;
    std::string error;
    if (wavtoadpcm::ConvertToAdpcm(file.data(), file.size(), twin, error))
    {
        WaveLayout twinLayout;
        Check(ParseWaveLayout(twin.data(), static_cast<u32>(twin.size()), twinLayout) ==
              WaveParseResult::kParsed);
        Check(twinLayout.kind == WaveLayout::kKindAdpcm);
        Check(twinLayout.format.Channels == layout.format.Channels);
        Check(twinLayout.format.SamplesPerSecond == layout.format.SamplesPerSecond);
    }
    return 0;
}
