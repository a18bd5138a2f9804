#pragma once
#include "platform/Types.h"

// Decodes JPEG files held in memory through libjpeg into 32-bit pixels.

// Sides above this are refused before any pixel memory is taken: 8192 is the
// largest texture side the renderer accepts.
inline constexpr u32 kJpegMaxSide = 8192;

struct JpegImage
{
    // width × height pixels of blue, green, red and alpha (always 255), rows
    // top-down, from MemAlloc; the caller frees it (or hands it to a texture
    // creation job). Null unless the decoding succeeded.
    u8* pixels = nullptr;
    u32 width = 0;
    u32 height = 0;
    // Colour components of the file (1 grey-scale, 3 colour, 4 CMYK); set as
    // soon as the file's header is read, so also when decoding then fails.
    u32 components = 0;
};

// The decoder's option switch (texture resource flag 0x800) trades accuracy
// for speed: on, the decoder uses libjpeg's fast integer inverse DCT and plain
// (box) chroma upsampling; off, the accurate integer DCT and smooth ("fancy")
// upsampling. Both give the same image size; pixel values differ by a few
// steps.
//
// False for data that is not a JPEG, is damaged (libjpeg's warnings about
// corrupt data count as failures), has more than 1,000 scans, has a side
// above `maxSide`, or decodes to a colour space libjpeg cannot turn into
// 32-bit pixels (CMYK). Nothing is printed: libjpeg's own messages are
// silenced, and its fatal errors return here instead of ending the process.
bool DecodeJpeg(const u8* data, u32 size, bool optionSwitch, JpegImage& image, u32 maxSide = kJpegMaxSide);
