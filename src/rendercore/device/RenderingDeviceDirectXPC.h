#pragma once
#include "rendercore/device/RenderingDeviceDirectXBase.h"
#include "rendercore/gl/GlBackBuffer.h"
#include "rendercore/gl/GlFrameFences.h"

namespace platform
{
class DisplayModeList;
}
class DeviceSwapChain;

// The desktop device, the one instance the renderer creates: display modes,
// frame pacing with two fences, the back buffer and the render-target set,
// texture binding, and the state objects of this interface.
//
// Everything renders into framebuffer objects whose first row is the top of
// the picture and whose depth runs 0..1, so viewport, scissor and copy
// rectangles keep their top-left numbers; the present copies the back
// buffer to the window turned right side up. Render thread only.
class RenderingDeviceDirectXPC : public RenderingDeviceDirectXBase
{
public:
    // Depth-read modes: how the scene's depth can be sampled.
    enum DepthReadMode : u32
    {
        kDepthReadNone = 0,
        kDepthReadRawz = 1,
        kDepthReadIntz = 2,
    };

    RenderingDeviceDirectXPC();
    ~RenderingDeviceDirectXPC() override;

    // ---- Lifecycle (the renderer calls them in this order) ----------------
    // Creates the device on the window: context, texture stages, refresh
    // rate, display modes, depth-read mode. False after logging why.
    bool Init(platform::Window* window);
    // Ignored when width or height is 0. A full-screen rate of 0 becomes the
    // desktop rate.
    void ConfigurePresentation(platform::Window* window, u32 width, u32 height, bool fullScreen, bool vsync,
                               u32 refreshRate);
    void Reset(platform::Window* window);
    // The back buffer and the device objects, from the frame configuration.
    void CreateRenderTargets();
    void ReleaseRenderTargets();
    void Shutdown();

    // ---- Frame ------------------------------------------------------------
    // Null draws into the window's back buffer.
    void BeginFrame(DeviceSwapChain* swapChain);
    void EndFrame();
    // False only when the device reports itself lost (never through an
    // additional swap chain); the renderer then resets it.
    bool Present(DeviceSwapChain* swapChain);
    // False while the GPU still works on either of the last two frames.
    bool IsGpuIdle() const;
    // The size of the back buffer the current frame draws into.
    u32 GetFrameBackBufferWidth() const { return m_frameBackBufferWidth; }
    u32 GetFrameBackBufferHeight() const { return m_frameBackBufferHeight; }
    // The framebuffer object of the back buffer (rows top first), for tests
    // and the screen copy; 0 before CreateRenderTargets.
    u32 GetBackBufferFramebuffer() const;

    // ---- Slots ------------------------------------------------------------
    void EnumerateDisplayModes() override;
    void SnapToDisplayMode(u32& width, u32& height, bool enabled) override;
    u32 GetDisplayRefreshRate() const override { return m_desktopRefreshRate; }
    bool SupportsExtraPostprocessPass() const override { return true; }
    void SetTexture(u32 stage, RenderingTexture* texture, u32 samplerMode) override;
    void SetViewport(i32 x, i32 y, u32 width, u32 height, float minZ, float maxZ) override;
    void CopySceneRegion(i32 left, i32 top, i32 right, i32 bottom) override;
    RenderingPipelineStateBase* CreatePipelineState(const PipelineStateKey& key,
                                                    VertexDeclarationBase* declaration) override;
    VertexDeclarationBase* CreateVertexDeclarationObject(const VertexDeclarationDesc& description) override;

    // ---- Small setters ----------------------------------------------------
    void ClearStencil();
    void SetScissorTest(bool enabled);
    // {left, top, right, bottom} in target pixels, top row 0.
    void SetScissorRect(i32 left, i32 top, i32 right, i32 bottom);

    // ---- Depth reading ----------------------------------------------------
    u32 GetDepthReadMode() const { return m_depthReadMode; }
    u32 GetDepthTextureFormat() const { return m_depthTextureFormat; }
    bool HasIndependentTargetBitDepths() const { return m_independentTargetBitDepths; }
    // Tests force mode 0 (no sampleable depth) before Init.
    static void ForceNoDepthRead(bool force);

protected:
    u32 m_depthReadMode = kDepthReadNone;
    u32 m_depthTextureFormat = 0;
    bool m_independentTargetBitDepths = false;
    u32 m_desktopRefreshRate = 0;
    u32 m_frameBackBufferWidth = 0;
    u32 m_frameBackBufferHeight = 0;

    // ---- Lifecycle members (back buffer, fences, swap chain) ----------------
public:
    // Clears the colour of the whole current frame target (scissor and
    // colour-write mask set aside for the clear) and its depth to 1 and
    // stencil to 0: what a frame that draws nothing else shows.
    void ClearFrame(float red, float green, float blue, float alpha);
    // Tests hand EnumerateDisplayModes a list to read instead of the
    // display's; null goes back to the display. The list must outlive its use.
    void UseDisplayModeList(const platform::DisplayModeList* modes) { m_displayModeSource = modes; }

protected:
    void ReleaseFrameObjects();

    GlBackBuffer m_backBuffer;
    GlFrameFences m_frameFences;
    // The framebuffer the current frame draws into (0 outside a frame).
    u32 m_frameFramebuffer = 0;
    bool m_renderTargetsCreated = false;
    const platform::DisplayModeList* m_displayModeSource = nullptr;
};

// What the shader manager reads to choose its depth-reading options: 3 with
// "RAWZ", 1 with "INTZ", else 0. Set by RenderingDeviceDirectXPC::Init.
u32 GetDepthTextureOptionMask();
