/*
 * Decodes an xwd window picture into an RgbaImage. The header fields are checked first, then the
 * place and extent of the pixels are computed from them and compared with the file's size, and
 * only then is the image allocated and filled. Each pixel is assembled into a 32-bit value in the
 * file's byte order, and the channel masks tell which eight bits are red, green and blue. The
 * entry points clear the image before decoding, so a refused file leaves it empty.
 */
#include "support/image/XwdFile.h"

#include "support/image/BigEndian.h"
#include "support/image/ImageFileBytes.h"
#include "support/image/PngFile.h"

#include <vector>

namespace testsupport
{
namespace
{
// Well above the 32 MiB that the largest accepted picture's pixels need, which leaves room for the
// colour table and padded lines.
constexpr u64 kMaxXwdFileBytes = u64{256} << 20;

// How far to shift a pixel right to bring this channel into its low eight bits.
struct ChannelMask
{
    u32 shift = 0;
};

// An 8-bit channel: eight adjacent bits.
bool ReadChannelMask(u32 mask, ChannelMask& channel)
{
    // Shift 24 is the last at which eight bits still fit into 32. Mask 0x00FF0000 gives 16; a mask
    // of 0 or of five bits matches no shift and is refused.
    for (u32 shift = 0; shift <= 24; ++shift)
    {
        if (mask == (u32{0xFF} << shift))
        {
            channel.shift = shift;
            return true;
        }
    }
    return false;
}

bool DecodeChecked(const u8* data, size_t size, RgbaImage& image, std::string& error)
{
    if (size < kXwdHeaderBytes)
    {
        error = "the header is cut short (" + std::to_string(size) + " bytes)";
        return false;
    }
    // The fields are big-endian whatever ByteOrder says, which concerns the pixels alone.
    // PixmapWidth is number 4, so it is read at byte 16. The size test above is what makes every
    // field readable.
    const auto field = [data](XwdField which) { return ReadBigEndian32(data + static_cast<u32>(which) * 4); };
    const u32 headerSize = field(XwdField::HeaderSize);
    // The header may be longer than its 100 bytes of fields, since the window's name follows them
    // within the same size.
    if (headerSize < kXwdHeaderBytes || headerSize > size)
    {
        error = "the header size " + std::to_string(headerSize) + " is impossible";
        return false;
    }
    if (field(XwdField::FileVersion) != kXwdVersion)
    {
        error = "file version " + std::to_string(field(XwdField::FileVersion)) + " is not 7";
        return false;
    }
    if (field(XwdField::PixmapFormat) != kXwdZPixmap || field(XwdField::BitsPerPixel) != 32)
    {
        error = "only ZPixmap pictures of 32 bits per pixel are read (format " +
                std::to_string(field(XwdField::PixmapFormat)) + ", " +
                std::to_string(field(XwdField::BitsPerPixel)) + " bits per pixel)";
        return false;
    }
    const u32 visual = field(XwdField::VisualClass);
    if (visual != kXwdTrueColor && visual != kXwdDirectColor)
    {
        error = "visual class " + std::to_string(visual) + " is not TrueColor or DirectColor";
        return false;
    }
    ChannelMask red;
    ChannelMask green;
    ChannelMask blue;
    if (!ReadChannelMask(field(XwdField::RedMask), red) ||
        !ReadChannelMask(field(XwdField::GreenMask), green) ||
        !ReadChannelMask(field(XwdField::BlueMask), blue))
    {
        error = "the colour masks are not 8 bits each";
        return false;
    }
    const u32 byteOrder = field(XwdField::ByteOrder);
    if (byteOrder > 1 || field(XwdField::XOffset) != 0)
    {
        error = "byte order " + std::to_string(byteOrder) + " or x offset " +
                std::to_string(field(XwdField::XOffset)) + " is not read";
        return false;
    }
    const u32 width = field(XwdField::PixmapWidth);
    const u32 height = field(XwdField::PixmapHeight);
    // The same limits as for PNG, so a picture read here is also within the size that WritePng
    // accepts.
    if (width == 0 || height == 0 || width > kMaxPngSide || height > kMaxPngSide ||
        u64{width} * height > kMaxPngPixels)
    {
        error =
            "picture size " + std::to_string(width) + "x" + std::to_string(height) + " is empty or too large";
        return false;
    }
    const u32 bytesPerLine = field(XwdField::BytesPerLine);
    // A longer line is fine: the surplus is padding, stepped over below. The u64 product keeps the
    // comparison from wrapping.
    if (bytesPerLine < u64{width} * 4)
    {
        error = "lines of " + std::to_string(bytesPerLine) + " bytes cannot hold " + std::to_string(width) +
                " pixels";
        return false;
    }
    // The colour table is skipped, not read, for DirectColor as well. A header of 107 bytes and
    // 256 colours put the first pixel at 107 + 256 * 12 = 3179. The sums are in u64 because the
    // fields can be as large as 32 bits allow.
    const u64 pixelsAt = u64{headerSize} + u64{field(XwdField::ColourCount)} * kXwdColourBytes;
    const u64 pixelBytes = u64{bytesPerLine} * height;
    // The first comparison must come first: it keeps size - pixelsAt from wrapping below zero.
    if (pixelsAt > size || pixelBytes > size - pixelsAt)
    {
        error = "the file is cut short: " + std::to_string(size) + " bytes, the pixels end at " +
                std::to_string(pixelsAt + pixelBytes);
        return false;
    }

    image = RgbaImage(width, height);
    for (u32 y = 0; y < height; ++y)
    {
        // Lines are bytesPerLine apart, not width * 4.
        const u8* line = data + pixelsAt + u64{y} * bytesPerLine;
        for (u32 x = 0; x < width; ++x)
        {
            const u8* b = line + x * 4;
            // Order 1 is big-endian, 0 little-endian. The little-endian bytes 33 22 11 00 (hex)
            // become 0x00112233, and a red shift of 16 then gives 0x11, the cast dropping whatever
            // lies above the channel.
            const u32 pixel = byteOrder == 1
                                  ? ReadBigEndian32(b)
                                  : (u32{b[3]} << 24) | (u32{b[2]} << 16) | (u32{b[1]} << 8) | b[0];
            u8* target = image.At(x, y);
            target[0] = static_cast<u8>(pixel >> red.shift);
            target[1] = static_cast<u8>(pixel >> green.shift);
            target[2] = static_cast<u8>(pixel >> blue.shift);
            // The pixel's remaining eight bits are not taken as alpha; the picture is opaque.
            target[3] = 255;
        }
    }
    return true;
}
} // namespace

bool DecodeXwd(const u8* data, size_t size, RgbaImage& image, std::string& error)
{
    image = RgbaImage();
    // Null with size 0 goes on to DecodeChecked, which refuses it as a short header without
    // reading `data`.
    if (data == nullptr && size > 0)
    {
        error = "no data";
        return false;
    }
    if (DecodeChecked(data, size, image, error))
        return true;
    image = RgbaImage();
    return false;
}

// Clears `image` first, since a failed file read returns before DecodeXwd runs. Decoding errors
// get the path put in front.
bool ReadXwd(const std::string& path, RgbaImage& image, std::string& error)
{
    image = RgbaImage();
    std::vector<u8> bytes;
    if (!ReadImageFileBytes(path, kMaxXwdFileBytes, bytes, error))
        return false;
    if (!DecodeXwd(bytes.data(), bytes.size(), image, error))
    {
        error = path + ": " + error;
        return false;
    }
    return true;
}
} // namespace testsupport
