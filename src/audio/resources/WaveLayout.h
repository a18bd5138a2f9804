#pragma once
#include "platform/Types.h"
#include "platform/audio/AudioFormat.h"

// Where the parts of a wave file held whole in memory lie. The layout is
// fixed: "RIFF", the form type at 8, the "fmt " chunk at 12 with its size at
// 16 and its data at 20, and the next chunk header directly after it. WAVE
// files then need "data"; XWMA files may put a "dpds" packet table between
// "fmt " and "data". No other chunk is skipped (a "fact" chunk fails).
struct WaveLayout
{
    // Sound data kinds, as sound resources store them.
    enum Kind : u32
    {
        kKindNone = 0,
        kKindPcm = 1,
        kKindAdpcm = 2,
        kKindXwma = 3,
        kKindOgg = 4,
    };

    u32 kind = kKindNone;
    // The first 16 bytes of the "fmt " chunk's data.
    platform::AudioFormat format;
    // Offsets into the file and sizes in bytes; every span lies inside it.
    u32 dataOffset = 0;
    u32 dataSize = 0;
    u32 packetTableOffset = 0; // XWMA with a "dpds" chunk only
    u32 packetTableSize = 0;
};

enum class WaveParseResult
{
    kParsed,
    // Not a wave file of the fixed layout, or a chunk that claims more bytes
    // than the file holds. Callers log nothing for it.
    kMalformed,
    // A WAVE file whose format tag is neither PCM (1) nor MS-ADPCM (2);
    // `format` holds the tag. Callers log "Unsupported wave format: %d".
    kUnsupportedFormat,
};

// Parses `size` bytes at `bytes` (the whole file). Every offset is computed
// in 64 bits, and a file is refused when its "fmt " chunk is shorter than
// the 16 format bytes or leaves no room for the next chunk header, when a
// "data" or "dpds" chunk runs past the end, or when the packet table's size
// is not a multiple of 4. `layout` is filled only for kParsed (and the format
// for kUnsupportedFormat).
WaveParseResult ParseWaveLayout(const u8* bytes, u32 size, WaveLayout& layout);
