#pragma once
// A plain decoder of a whole Ogg video held in memory, straight on
// libtheoradec and libvorbis: every Theora frame and every Vorbis sample,
// with no pacing, threads or streaming. Tests check encoded files with it;
// benches use it as the baseline of the player's decoding.
#include "platform/Types.h"

#include <vector>

namespace testsupport
{
struct PlainOggVideo
{
    // Each stream's headers were all read.
    bool theora = false;
    bool vorbis = false;
    // Every stream's first page came before any other page.
    bool streamsStartedFirst = true;
    u32 width = 0;
    u32 height = 0;
    // libtheora's pixel format (0 4:2:0, 2 4:2:2, 3 4:4:4).
    u32 pixelFormat = 0;
    u32 frames = 0;
    // The first frame's luma and blue-difference planes, rows packed.
    std::vector<u8> firstY;
    std::vector<u8> firstCb;
    u32 chromaWidth = 0;
    u32 vorbisRate = 0;
    // Sample frames decoded, and the sum of their 16-bit values (so that an
    // optimiser cannot drop the conversion).
    u64 sampleFrames = 0;
    i64 sampleSum = 0;
};

PlainOggVideo DecodePlainOggVideo(const std::vector<u8>& file);
} // namespace testsupport
