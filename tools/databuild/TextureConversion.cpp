/*
 * Decodes a TGA and writes it as a texture file with a full chain of levels. ConvertTgaToTexture
 * flips the image with TopDown, calls HalfSize on the last level until both sides are 1, and then
 * writes the header followed by the pixels. The chain is built largest first but stored smallest
 * first, so the header table and the pixel data both walk it backwards and must keep the same
 * order.
 */
#include "TextureConversion.h"

#include "rendercore/TextureFileHeader.h"
#include "resources/image/Image.h"

#include <algorithm>
#include <cctype>

namespace databuild
{
namespace
{
constexpr const char* kSourceExtension = ".tga";
constexpr const char* kTextureExtension = ".texture";
constexpr u32 kBytesPerPixel = 4;

// One level of the chain, rows top row first.
struct Level
{
    u32 width = 0;
    u32 height = 0;
    std::vector<u8> pixels;
};

// Image rows run bottom-up; texture levels run top-down.
Level TopDown(const Image& image)
{
    Level level;
    level.width = image.GetWidth();
    level.height = image.GetHeight();
    const u32 rowBytes = level.width * kBytesPerPixel;
    level.pixels.resize(static_cast<size_t>(rowBytes) * level.height);
    for (u32 row = 0; row < level.height; ++row)
    {
        // With a height of 4, target row 0 comes from image row 3 and target row 3 from image row
        // 0.
        const u8* source = image.GetPixels() + static_cast<size_t>(level.height - 1 - row) * rowBytes;
        std::copy(source, source + rowBytes, level.pixels.begin() + static_cast<size_t>(row) * rowBytes);
    }
    return level;
}

// Each pixel is the rounded mean of the 2 x 2 block above it; a side of 1
// (or the odd last row or column's partner) repeats the edge pixel.
Level HalfSize(const Level& source)
{
    Level level;
    // Halving rounds down but stops at 1, so a 4 x 1 level is followed by 2 x 1 and then 1 x 1. A
    // width of 5 gives 2 pixels, made from columns 0 to 3.
    level.width = std::max(1u, source.width / 2);
    level.height = std::max(1u, source.height / 2);
    level.pixels.resize(static_cast<size_t>(level.width) * level.height * kBytesPerPixel);
    for (u32 y = 0; y < level.height; ++y)
    {
        const u32 y0 = std::min(2 * y, source.height - 1);
        // The clamp matters for a side of 1, where 2 * 0 + 1 would point past the only row; that
        // row is then counted twice.
        const u32 y1 = std::min(2 * y + 1, source.height - 1);
        for (u32 x = 0; x < level.width; ++x)
        {
            const u32 x0 = std::min(2 * x, source.width - 1);
            const u32 x1 = std::min(2 * x + 1, source.width - 1);
            const u8* a = &source.pixels[(static_cast<size_t>(y0) * source.width + x0) * kBytesPerPixel];
            const u8* b = &source.pixels[(static_cast<size_t>(y0) * source.width + x1) * kBytesPerPixel];
            const u8* c = &source.pixels[(static_cast<size_t>(y1) * source.width + x0) * kBytesPerPixel];
            const u8* d = &source.pixels[(static_cast<size_t>(y1) * source.width + x1) * kBytesPerPixel];
            u8* target = &level.pixels[(static_cast<size_t>(y) * level.width + x) * kBytesPerPixel];
            for (u32 channel = 0; channel < kBytesPerPixel; ++channel)
            {
                // Adding 2 before the division rounds to nearest, halves upwards: 0, 0, 1, 1 gives
                // 4 / 4 = 1. The sum is taken as int, and four times 255 gives 1022 / 4 = 255,
                // which still fits a byte.
                target[channel] =
                    static_cast<u8>((a[channel] + b[channel] + c[channel] + d[channel] + 2) / 4);
            }
        }
    }
    return level;
}

bool EndsWithNoCase(const std::string& text, const std::string& suffix)
{
    if (text.size() < suffix.size())
    {
        return false;
    }
    // The length test above keeps this start iterator from falling before the text.
    return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}
} // namespace

bool IsTextureSource(const std::string& pathInMount)
{
    return EndsWithNoCase(pathInMount, kSourceExtension);
}

std::string TextureFileName(const std::string& pathInMount)
{
    if (!IsTextureSource(pathInMount))
    {
        // Names of other files come back unchanged, so this can be called for any path.
        return pathInMount;
    }
    return pathInMount.substr(0, pathInMount.size() - std::string(kSourceExtension).size()) +
           kTextureExtension;
}

bool ConvertTgaToTexture(const std::string& tga, const std::string& sourceName, std::vector<u8>& texture,
                         std::string& error)
{
    Image image;
    // The size test must come first, as the cast to u32 would cut off a larger size.
    if (tga.size() > 0xFFFFFFFFu ||
        !image.DecodeTGA(reinterpret_cast<const u8*>(tga.data()), static_cast<u32>(tga.size()),
                         sourceName.c_str(), "textures"))
    {
        error = sourceName + ": not a whole uncompressed 24- or 32-bit TGA";
        return false;
    }

    std::vector<Level> chain;
    chain.push_back(TopDown(image));
    // The loop runs until both sides are 1: 256 x 64 passes through 4 x 1 and 2 x 1 and ends with
    // nine levels.
    while (chain.back().width > 1 || chain.back().height > 1)
    {
        chain.push_back(HalfSize(chain.back()));
    }
    // TGA sides are 16-bit, so the chain never outgrows the level table.
    if (chain.size() > kTextureMaxLevels)
    {
        error = sourceName + ": too many levels";
        return false;
    }

    const u32 levelCount = static_cast<u32>(chain.size());
    size_t pixelBytes = 0;
    for (const Level& level : chain)
    {
        pixelBytes += level.pixels.size();
    }
    TextureFileHeader header;
    header.width = image.GetWidth();
    header.height = image.GetHeight();
    header.format = kTextureFormatBGRA;
    header.levelCount = static_cast<u8>(levelCount);
    for (u32 entry = 0; entry < levelCount; ++entry)
    {
        // With nine levels, entry 0 takes chain[8], the 1 x 1 level, and entry 8 the full image.
        const Level& level = chain[levelCount - 1 - entry]; // smallest first
        header.levels[entry].width = static_cast<u16>(level.width);
        header.levels[entry].height = static_cast<u16>(level.height);
        header.levels[entry].faceBytes = static_cast<u32>(level.pixels.size());
    }
    // The header's space is set aside first, so the pixels appended below start right after it.
    texture.assign(kTextureHeaderSize, 0);
    texture.reserve(kTextureHeaderSize + pixelBytes);
    WriteTextureFileHeader(header, texture.data());
    for (u32 entry = 0; entry < levelCount; ++entry)
    {
        // The same reversed index as in the header table; another order would pair table entries
        // with the wrong pixels.
        const Level& level = chain[levelCount - 1 - entry];
        texture.insert(texture.end(), level.pixels.begin(), level.pixels.end());
    }
    return true;
}
} // namespace databuild
