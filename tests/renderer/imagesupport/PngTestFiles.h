#pragma once
// PNG files put together chunk by chunk, as other encoders write them (any
// row filter, image data split over several chunks, ancillary chunks) or
// broken on purpose, for the reader's tests.
#include "platform/Types.h"
#include "support/image/RgbaImage.h"

#include <string>
#include <vector>

namespace testsupport
{
struct PngTestChunk
{
    std::string type; // four letters
    std::vector<u8> body;
};

// The header chunk's body.
std::vector<u8> PngHeaderBody(u32 width, u32 height, u8 depth, u8 colourType, u8 interlace = 0);
// `image`'s rows as stored: each row's filter byte, then its bytes filtered
// with filter (first filter + y) % 5; `channels` 3 drops alpha.
std::vector<u8> FilterPngRows(const RgbaImage& image, u32 channels, u32 firstFilter);
std::vector<u8> DeflateBytes(const std::vector<u8>& bytes);
// Signature and chunks, each with its length and a correct CRC.
std::vector<u8> AssemblePng(const std::vector<PngTestChunk>& chunks);
// A picture whose neighbouring bytes differ irregularly, so every filter's
// arithmetic wraps somewhere; with a small `mask` (3: four levels) neighbours
// are often equal, so the predictors' ties are taken too.
RgbaImage MakeNoisyPicture(u32 width, u32 height, u32 seed, u8 mask = 0xFF);
} // namespace testsupport
