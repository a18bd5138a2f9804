/*
 * Maps device texture formats to the GL storage, the upload layout and the channel swizzle that
 * together reproduce how the device reads them, and works out mip chain lengths.
 * FindGlTextureFormat fills a fresh description through the small helpers, so fields a format does
 * not set keep the struct's defaults.
 */
#include "rendercore/gl/GlTextureFormats.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/gl/GlCore.h"

// The sRGB forms of the S3TC formats (GL_EXT_texture_sRGB with
// GL_EXT_texture_compression_s3tc); the core header leaves them out.
#ifndef GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT1_EXT
#define GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT1_EXT 0x8C4D
#define GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_EXT 0x8C4E
#define GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT 0x8C4F
#endif

namespace
{
GlTextureFormat TextureFormatOf(u32 internalFormat, u32 pixelFormat, u32 pixelType, u32 bytesPerPixel)
{
    GlTextureFormat format;
    format.internalFormat = internalFormat;
    format.pixelFormat = pixelFormat;
    format.pixelType = pixelType;
    format.bytesPerPixel = bytesPerPixel;
    return format;
}

// The pixel format, type and bytes per pixel stay 0, which marks the source as compressed.
GlTextureFormat CompressedTextureFormatOf(u32 internalFormat, u32 blockBytes)
{
    GlTextureFormat format;
    format.internalFormat = internalFormat;
    format.blockBytes = blockBytes;
    return format;
}

void SetTextureFormatSwizzle(GlTextureFormat& format, i32 r, i32 g, i32 b, i32 a)
{
    format.swizzled = true;
    format.swizzle[0] = r;
    format.swizzle[1] = g;
    format.swizzle[2] = b;
    format.swizzle[3] = a;
}
} // namespace

// Known formats are matched first and the engine codes by range afterwards; for anything else
// `out` is left untouched.
bool FindGlTextureFormat(u32 format, GlTextureFormat& out)
{
    switch (format)
    {
    case d3d::kFormatA8R8G8B8:
        out = TextureFormatOf(GL_SRGB8_ALPHA8, GL_BGRA, GL_UNSIGNED_BYTE, 4);
        return true;
    case d3d::kFormatX8R8G8B8:
        out = TextureFormatOf(GL_SRGB8_ALPHA8, GL_BGRA, GL_UNSIGNED_BYTE, 4);
        // The fourth byte of the source is padding, and the swizzle makes alpha read as one
        // whatever it holds.
        SetTextureFormatSwizzle(out, GL_RED, GL_GREEN, GL_BLUE, GL_ONE);
        return true;
    case d3d::kFormatR8G8B8:
        // Three bytes B, G, R per pixel; textures of it are made as
        // X8R8G8B8, and only sources come in this layout.
        out = TextureFormatOf(GL_SRGB8_ALPHA8, GL_BGR, GL_UNSIGNED_BYTE, 3);
        SetTextureFormatSwizzle(out, GL_RED, GL_GREEN, GL_BLUE, GL_ONE);
        return true;
    case d3d::kFormatR5G6B5:
        // Stored without an sRGB form, so the sampler's decode switch does not affect it.
        out = TextureFormatOf(GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2);
        return true;
    case kTextureFormatA4R4G4B4:
        // The reversed type puts the first component, blue, in the lowest four bits and alpha in
        // the highest: the word 0x8F00 is alpha 8, red 15, green 0 and blue 0.
        out = TextureFormatOf(GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, 2);
        return true;
    case d3d::kFormatA8:
        out = TextureFormatOf(GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1);
        // Core GL has no alpha-only texture format, so the byte is stored in red and sampled back
        // as alpha, with the colour reading as black.
        SetTextureFormatSwizzle(out, GL_ZERO, GL_ZERO, GL_ZERO, GL_RED);
        return true;
    case d3d::kFormatL8:
        out = TextureFormatOf(GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1);
        // Luminance is stored once and repeated into red, green and blue; alpha reads as one.
        SetTextureFormatSwizzle(out, GL_RED, GL_RED, GL_RED, GL_ONE);
        return true;
    case d3d::kFormatA8L8:
        // Words with alpha in the high byte: bytes L, A in memory.
        out = TextureFormatOf(GL_RG8, GL_RG, GL_UNSIGNED_BYTE, 2);
        SetTextureFormatSwizzle(out, GL_RED, GL_RED, GL_RED, GL_GREEN);
        return true;
    case d3d::kFormatDxt1:
        // A DXT1 block of 4 x 4 pixels takes 8 bytes, so a 256 x 256 level has 64 x 64 blocks and
        // 32768 bytes. DXT3 and DXT5 blocks take 16, twice that.
        out = CompressedTextureFormatOf(GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT1_EXT, 8);
        return true;
    case d3d::kFormatDxt3:
        out = CompressedTextureFormatOf(GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_EXT, 16);
        return true;
    case d3d::kFormatDxt5:
        out = CompressedTextureFormatOf(GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT, 16);
        return true;
    case d3d::kFormatR32F:
        out = TextureFormatOf(GL_R32F, GL_RED, GL_FLOAT, 4);
        return true;
    case d3d::kFormatG16R16F:
        out = TextureFormatOf(GL_RG16F, GL_RG, GL_HALF_FLOAT, 4);
        return true;
    case d3d::kFormatA16B16G16R16F:
        out = TextureFormatOf(GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, 8);
        return true;
    case d3d::kFormatA32B32G32R32F:
        out = TextureFormatOf(GL_RGBA32F, GL_RGBA, GL_FLOAT, 16);
        return true;
    default:
        break;
    }
    if (format >= kEngineTextureFormatFirst && format <= kEngineTextureFormatLast)
    {
        // The codes 512 to 518, both ends included, get ordinary 32-bit colour storage, and the
        // flag below tells callers not to upload.
        out = TextureFormatOf(GL_SRGB8_ALPHA8, GL_BGRA, GL_UNSIGNED_BYTE, 4);
        out.uploadable = false;
        return true;
    }
    return false;
}

// The larger side decides the count, halving with rounding down as GL does: 256 x 64 gives 9
// levels, and 5 x 3 goes 5, 2, 1 for 3 levels. Sides of 0 still answer 1.
u32 GlFullMipCount(u32 width, u32 height)
{
    u32 largest = width > height ? width : height;
    u32 count = 1;
    while (largest > 1)
    {
        largest >>= 1;
        ++count;
    }
    return count;
}
