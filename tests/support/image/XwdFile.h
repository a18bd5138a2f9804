#pragma once
// Window pictures as xwd writes them: a header of big-endian 32-bit fields
// and the window's name, a colour table, then the pixels. Read: the ZPixmap
// form with 32 bits per pixel, a TrueColor or DirectColor visual with 8-bit
// channel masks, pixels in either byte order (what xwd takes of a 24-bit
// screen); anything else is refused with a reason, and no length in the
// file is used before it is checked.
#include "platform/Types.h"
#include "support/image/RgbaImage.h"

#include <string>

namespace testsupport
{
// Fields of the header, in file order (each a big-endian u32).
enum class XwdField : u32
{
    HeaderSize,
    FileVersion,
    PixmapFormat,
    PixmapDepth,
    PixmapWidth,
    PixmapHeight,
    XOffset,
    ByteOrder,
    BitmapUnit,
    BitmapBitOrder,
    BitmapPad,
    BitsPerPixel,
    BytesPerLine,
    VisualClass,
    RedMask,
    GreenMask,
    BlueMask,
    BitsPerRgb,
    ColourMapEntries,
    ColourCount,
    WindowWidth,
    WindowHeight,
    WindowX,
    WindowY,
    WindowBorderWidth,
    Count
};
inline constexpr u32 kXwdHeaderBytes = static_cast<u32>(XwdField::Count) * 4;
inline constexpr u32 kXwdVersion = 7;
inline constexpr u32 kXwdZPixmap = 2;
inline constexpr u32 kXwdTrueColor = 4;
inline constexpr u32 kXwdDirectColor = 5;
inline constexpr u32 kXwdColourBytes = 12; // one colour table entry

// The picture with alpha 255; false, `error` saying why and `image` empty,
// for anything but a whole file of the supported form.
bool DecodeXwd(const u8* data, size_t size, RgbaImage& image, std::string& error);
bool ReadXwd(const std::string& path, RgbaImage& image, std::string& error);
} // namespace testsupport
