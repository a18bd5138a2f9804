#pragma once
#include "platform/Types.h"

struct RenderingTexture;

// A render target that callers outside the renderer own (the game's
// reduced-size picture, say). It holds its own texture holder, created with
// the target, and the target's size. Its surface is level 0 of the holder's
// GL texture: the name a framebuffer attaches as colour attachment. Created
// with one reference; the last Release deletes the holder (and its texture).
// Render thread only.
class RenderingTarget
{
public:
    RenderingTarget();
    RenderingTarget(const RenderingTarget&) = delete;
    RenderingTarget& operator=(const RenderingTarget&) = delete;

    void AddRef() { ++m_refCount; }
    void Release();

    // Hands the GL 2-D texture `glTexture` (owned from now on) to the holder
    // with the device format and sRGB flag, replacing the previous texture,
    // and stores the size; its level 0 becomes the surface. 0 leaves the
    // target without texture (size kept as given).
    void Attach(u32 glTexture, u32 format, bool srgb, u32 width, u32 height);

    i32 GetRefCount() const { return m_refCount; }
    u32 GetWidth() const { return m_width; }
    u32 GetHeight() const { return m_height; }
    // The GL texture whose level 0 is drawn into; 0 when there is none.
    u32 GetSurface() const { return m_surface; }
    // Never null; shared by whoever samples the target.
    RenderingTexture* GetTexture() const { return m_texture; }

private:
    ~RenderingTarget();

    i32 m_refCount = 1;
    u32 m_width = 0;
    u32 m_height = 0;
    u32 m_surface = 0;
    RenderingTexture* m_texture = nullptr;
};
