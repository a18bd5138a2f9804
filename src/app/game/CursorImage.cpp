#include "app/game/CursorImage.h"

#include "filesystem/FileSystem.h"

#include <cstring>
#include <memory>
#include <new>

namespace
{
constexpr u32 kHeaderSize = 18;
constexpr u8 kTypeTrueColour = 2;
constexpr u8 kDescriptorTopDown = 0x20;
constexpr u32 kMaxFileSize = 1u << 20;
} // namespace

CursorImageResult DecodeCursorTga(const u8* bytes, u32 size, CursorImage& image)
{
    if (!bytes || size < kHeaderSize)
        return CursorImageResult::CannotLoad;
    const u8 idLength = bytes[0];
    const u8 colourMapType = bytes[1];
    const u8 imageType = bytes[2];
    const u32 width = bytes[12] | (u32(bytes[13]) << 8);
    const u32 height = bytes[14] | (u32(bytes[15]) << 8);
    const u8 bitsPerPixel = bytes[16];
    const u8 descriptor = bytes[17];
    if (colourMapType != 0 || imageType != kTypeTrueColour)
        return CursorImageResult::CannotLoad;
    // A8R8G8B8 only: 32 bits with 8 bits of alpha.
    if (width != CursorImage::kSize || height != CursorImage::kSize || bitsPerPixel != 32 ||
        (descriptor & 0x0F) != 8)
        return CursorImageResult::WrongFormat;

    const u32 pixelBytes = width * height * 4;
    const u32 offset = kHeaderSize + idLength;
    if (size < offset || size - offset < pixelBytes)
        return CursorImageResult::CannotLoad;

    const u8* pixels = bytes + offset;
    const bool topDown = (descriptor & kDescriptorTopDown) != 0;
    for (u32 row = 0; row < height; ++row)
    {
        // Stored rows run bottom-up unless the descriptor says otherwise.
        const u32 sourceRow = topDown ? row : height - 1 - row;
        for (u32 x = 0; x < width; ++x)
        {
            const u8* source = pixels + (sourceRow * width + x) * 4; // blue, green, red, alpha
            u8* target = image.rgba + (row * width + x) * 4;
            if (source[3] != 0)
            {
                target[0] = source[2];
                target[1] = source[1];
                target[2] = source[0];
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

CursorImageResult LoadCursorImage(const char* name, CursorImage& image)
{
    if (!name || !*name)
        return CursorImageResult::CannotLoad;
    const char* extension = std::strchr(name, '.') ? nullptr : "tga";
    std::unique_ptr<FileSystemInputStream> stream(
        FileSystem::Get().OpenDataInputStream(name, extension, "Textures", kFileFlagNone));
    if (!stream || !stream->IsOpen())
        return CursorImageResult::CannotLoad;
    const u32 size = stream->GetSize();
    if (size < kHeaderSize || size > kMaxFileSize)
        return CursorImageResult::CannotLoad;
    std::unique_ptr<u8[]> bytes(new (std::nothrow) u8[size]);
    if (!bytes || !stream->Read(bytes.get(), size))
        return CursorImageResult::CannotLoad;
    return DecodeCursorTga(bytes.get(), size, image);
}
