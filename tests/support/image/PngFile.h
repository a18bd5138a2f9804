#pragma once
// PNG files of test images, on zlib alone. Written: 8-bit RGBA, unfiltered
// rows, one image data chunk. Read: 8-bit RGB or RGBA without interlacing,
// with any of the five row filters, which covers our own files and those of
// the usual image tools; everything else is refused with a reason. Reading
// never trusts the file: every length is checked before it is used.
#include "platform/Types.h"
#include "support/image/RgbaImage.h"

#include <string>
#include <vector>

namespace testsupport
{
// Largest image read or written: four times a 1080p screen, ample for tests.
inline constexpr u32 kMaxPngSide = 8192;
inline constexpr u64 kMaxPngPixels = u64{1} << 23;

namespace png
{
inline constexpr u8 kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
inline constexpr u8 kColourTypeRgb = 2;
inline constexpr u8 kColourTypeRgba = 6;
} // namespace png

// The file's bytes; false (and `error` says why) for an empty or oversized image.
bool EncodePng(const RgbaImage& image, std::vector<u8>& bytes, std::string& error);
// False, `error` naming the fault and `image` left empty, for anything but a
// whole, valid file of the supported kind. RGB pixels get alpha 255.
bool DecodePng(const u8* data, size_t size, RgbaImage& image, std::string& error);

// The same on files; the error names the path.
bool WritePng(const std::string& path, const RgbaImage& image, std::string& error);
bool ReadPng(const std::string& path, RgbaImage& image, std::string& error);
} // namespace testsupport
