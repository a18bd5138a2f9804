#pragma once
#include "platform/Types.h"

// The holder through which the renderer binds one texture. Materials,
// effects and render targets share a holder by reference: it is created
// with one reference and deleted, with its texture, when the last one is
// released. The holder owns its GL texture name: replacing it (SetHandle)
// or deleting the holder deletes the GL texture, so the render thread must
// have the device's context current whenever a holder with a texture loses
// it. Counts change on the render thread only; other threads change them
// through the reference and deletion jobs.
//
// The sRGB byte tells samplers to decode the texture from sRGB when it is
// bound; 8-bit colour textures are stored in sRGB formats so that the
// decoding switch lives in the sampler alone.
struct RenderingTexture
{
public:
    RenderingTexture() = default;
    RenderingTexture(const RenderingTexture&) = delete;
    RenderingTexture& operator=(const RenderingTexture&) = delete;

    void AddRef() { ++m_refCount; }
    // Drops one reference; the last one deletes the GL texture and the holder.
    void Release();
    // Deletes the previous GL texture (when it differs from `glTexture`) and
    // takes ownership of `glTexture` (0 for none) of `glTarget` (0 means
    // GL_TEXTURE_2D), storing the device format number and the flags.
    void SetHandle(u32 glTexture, u32 glTarget, u32 format, u8 cube, u8 srgb, u8 spare);
    // Gives up the GL texture without deleting it: the caller owns it now.
    u32 DetachHandle();

    i32 GetRefCount() const { return m_refCount; }
    bool HasTexture() const { return m_glTexture != 0; }
    u32 GetGlTexture() const { return m_glTexture; }
    u32 GetGlTarget() const; // GL_TEXTURE_2D or GL_TEXTURE_CUBE_MAP
    u32 GetFormat() const { return m_format; }
    bool IsCube() const { return m_cube != 0; }
    bool IsSrgb() const { return m_srgb != 0; }
    u8 GetSpare() const { return m_spare; }

    // The size and level count the texture was created with (edge length
    // for a cube); kept by the creators for callers that lay out pixels.
    u32 width = 0;
    u32 height = 0;
    u32 levels = 0;
    // The device makes the levels below level 0 from it after each upload.
    bool generatesMips = false;
    // What the loader handed over: its creation value, and whether the
    // pixel data is (still) present on the render side.
    u32 creationValue = 0;
    bool hasData = false;

private:
    ~RenderingTexture();

    i32 m_refCount = 1;
    u32 m_glTexture = 0;
    u32 m_glTarget = 0;
    u32 m_format = 0;
    u8 m_cube = 0;
    u8 m_srgb = 0;
    u8 m_spare = 0;
};
