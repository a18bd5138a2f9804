/*
 * Turns a TGA, from memory or from the texture folder, into a cursor image. Both entry points
 * decode into a temporary Image and pass it to ToCursor, which checks the format, reverses the row
 * order and reduces alpha to on or off.
 */
#include "app/game/CursorImage.h"

#include "resources/image/Image.h"

#include <cstring>

namespace
{
constexpr const char* kCursorFolder = "Textures";
constexpr u32 kCursorAlphaBits = 8;

// The image must be A8R8G8B8: four-byte pixels read from a 32-bit file that
// carries 8 bits of alpha. Image rows run bottom-up, cursor rows top-down.
CursorImageResult ToCursor(const Image& source, CursorImage& image)
{
    // A mismatch returns before the first write, so the caller's image keeps its old contents.
    if (source.GetWidth() != CursorImage::kSize || source.GetHeight() != CursorImage::kSize ||
        source.GetKind() != Image::kKindFourBytes || source.GetSourceAlphaBits() != kCursorAlphaBits)
        return CursorImageResult::WrongFormat;
    for (u32 row = 0; row < CursorImage::kSize; ++row)
    {
        // Cursor row 0 reads source row 31, which starts at byte 31 * 32 * 4 = 3968.
        const u8* sourceRow = source.GetPixels() + (CursorImage::kSize - 1 - row) * CursorImage::kSize * 4;
        for (u32 x = 0; x < CursorImage::kSize; ++x)
        {
            const u8* pixel = sourceRow + x * 4; // blue, green, red, alpha
            u8* target = image.rgba + (row * CursorImage::kSize + x) * 4;
            if (pixel[3] != 0)
            {
                target[0] = pixel[2];
                target[1] = pixel[1];
                target[2] = pixel[0];
                target[3] = 255;
            }
            else
            {
                std::memset(target, 0, 4);
            }
        }
    }
    return CursorImageResult::Loaded;
}
} // namespace

CursorImageResult DecodeCursorTga(const u8* bytes, u32 size, CursorImage& image)
{
    Image source;
    if (!source.DecodeTGA(bytes, size, "cursor", kCursorFolder))
        return CursorImageResult::CannotLoad;
    return ToCursor(source, image);
}

CursorImageResult LoadCursorImage(const char* name, CursorImage& image)
{
    if (!name || !*name)
        return CursorImageResult::CannotLoad;
    // A dot anywhere in the name counts as an extension, so "arrow.big" is passed on without
    // "tga".
    const char* extension = std::strchr(name, '.') ? nullptr : "tga";
    Image source;
    if (!source.LoadTGA(name, extension, kCursorFolder))
        return CursorImageResult::CannotLoad;
    return ToCursor(source, image);
}
