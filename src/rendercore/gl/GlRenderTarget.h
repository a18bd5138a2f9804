#pragma once
#include "platform/Types.h"

// What a framebuffer attachment draws into: level 0 of a colour texture (or
// of one face of a cube texture), or a depth texture or depth renderbuffer.
// A plain description; the texture or renderbuffer belongs to whoever made
// it. Names are GL names; 0 means no surface.
struct GlRenderSurface
{
    enum Kind : u8
    {
        kNone = 0,
        kTexture = 1,      // GL_TEXTURE_2D level 0
        kCubeFace = 2,     // level 0 of face `face` (Direct3D's face order is GL's)
        kRenderbuffer = 3, // a depth-stencil renderbuffer
    };
    enum Aspect : u8
    {
        kColour = 0,
        kDepth = 1,        // depth only (attached as depth)
        kDepthStencil = 2, // attached as depth and stencil
    };

    u32 name = 0;
    u32 width = 0;
    u32 height = 0;
    u8 kind = kNone;
    u8 aspect = kColour;
    u8 face = 0;

    bool IsValid() const { return name != 0 && kind != kNone; }
    bool operator==(const GlRenderSurface& other) const
    {
        return name == other.name && kind == other.kind && face == other.face && aspect == other.aspect;
    }
    bool operator!=(const GlRenderSurface& other) const { return !(*this == other); }
};

// The GL storage of a device format as a render target.
struct GlTargetFormat
{
    u32 internalFormat = 0;
    u32 pixelFormat = 0;
    u32 pixelType = 0;
    u8 aspect = GlRenderSurface::kColour;
};

// The storage of a device format (d3d:: numbers) as a render target, false
// for a format no target is made in. 8-bit colour formats are stored sRGB
// whatever `srgb` says, so that sRGB writing encodes and a sampler's decode
// switch decides how they are read (see GlSamplerUnits); `srgb` only picks
// the holder's flag.
bool GlFindTargetFormat(u32 format, GlTargetFormat& out);

// Makes a one-level 2-D (or, with `cube`, cube of edge `width`) texture of
// that storage, its contents undefined, bound on the scratch unit; 0 when GL
// refuses it or a side is 0 or too large.
u32 GlCreateTargetTexture(const GlTargetFormat& format, u32 width, u32 height, bool cube);
// A D24S8 depth-stencil renderbuffer; 0 when GL refuses it.
u32 GlCreateDepthRenderbuffer(u32 width, u32 height);
void GlDeleteRenderbuffer(u32 name);
void GlDeleteTexture(u32 name);

// The framebuffer object the device draws its phases through, and two more
// for copies. The device keeps one framebuffer and re-attaches its surfaces
// whenever the phase changes them instead of keeping one framebuffer per
// attachment set: a texture name can come back for a new texture after a
// target is released, and a cached framebuffer would then draw into the
// dead one. Re-attaching the five points and validating the framebuffer
// measured about 0.7 us a switch on the software rasteriser against 0.1 us
// for binding a ready one: some 20 us a frame at thirty phase changes.
//
// Render thread, with the device's context current. Release before the
// context goes: the destructor makes no GL call.
class GlTargetFramebuffer
{
public:
    static constexpr u32 kColourTargets = 4;

    GlTargetFramebuffer() = default;
    GlTargetFramebuffer(const GlTargetFramebuffer&) = delete;
    GlTargetFramebuffer& operator=(const GlTargetFramebuffer&) = delete;

    bool Create();
    void Release();
    u32 Framebuffer() const { return m_framebuffer; }

    // Attaches the four colour surfaces (invalid ones leave their point
    // empty and draw nowhere) and the depth surface, sets the draw buffers
    // and binds the framebuffer for drawing and reading.
    void Bind(const GlRenderSurface* colours, const GlRenderSurface& depth);

    // Copies the rectangle {left, top, right, bottom} of one colour surface
    // to a rectangle of another, scaled with `linear` filtering or nearest.
    // Copies bytes as they are (no sRGB conversion) and ignore the scissor;
    // leave the phase framebuffer bound again afterwards. With
    // `convertSrgb` the copy converts instead: an sRGB source is read as
    // linear colour and linear colour is encoded into an sRGB destination
    // (a linear picture shown on the sRGB back buffer).
    void Blit(const GlRenderSurface& source, const i32* sourceRect, const GlRenderSurface& destination,
              const i32* destinationRect, bool linear, bool convertSrgb = false);
    // As Blit, into a framebuffer object of someone else's (a swap chain's).
    void BlitToFramebuffer(const GlRenderSurface& source, const i32* sourceRect, u32 framebuffer,
                           const i32* destinationRect, bool linear, bool convertSrgb = false);

private:
    u32 m_framebuffer = 0;
    u32 m_readFramebuffer = 0;
    u32 m_drawFramebuffer = 0;
};
