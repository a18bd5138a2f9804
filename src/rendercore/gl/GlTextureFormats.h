#pragma once
#include "platform/Types.h"

// How a device texture format (a d3d:: number, or an engine code) is stored
// and uploaded in GL. 8-bit colour formats, compressed ones included, are
// stored in sRGB internal formats: samplers switch decoding per binding
// (GlSamplerUnits), so one stored texture reads either way. Sources are in
// the device's memory layouts: 32-bit colours as bytes B, G, R, A, 16-bit
// pixels as little-endian words with the first-named channel highest.
struct GlTextureFormat
{
    u32 internalFormat = 0;
    u32 pixelFormat = 0; // for uncompressed sources
    u32 pixelType = 0;
    u32 bytesPerPixel = 0;  // uncompressed sources; 0 for compressed ones
    u32 blockBytes = 0;     // compressed: bytes per 4 x 4 block
    bool swizzled = false;  // the channels sampled are `swizzle`, not r, g, b, a
    i32 swizzle[4] = {};    // GL swizzle sources of red, green, blue, alpha
    bool uploadable = true; // false: created empty, never uploaded
};

// Engine codes of texture formats this device cannot upload: textures of
// these formats are created but stay undefined.
inline constexpr u32 kEngineTextureFormatFirst = 512;
inline constexpr u32 kEngineTextureFormatLast = 518;
// 16-bit colour with four bits per channel, alpha highest.
inline constexpr u32 kTextureFormatA4R4G4B4 = 26;

// False for formats the device does not know.
bool FindGlTextureFormat(u32 format, GlTextureFormat& out);

// The GL mip chain length of a `width` x `height` texture.
u32 GlFullMipCount(u32 width, u32 height);
