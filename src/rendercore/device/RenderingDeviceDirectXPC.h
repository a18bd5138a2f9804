#pragma once
#include "rendercore/device/GammaRamp.h"
#include "rendercore/device/PresentPacer.h"
#include "rendercore/device/RenderingDeviceDirectXBase.h"
#include "rendercore/gl/GlBackBuffer.h"
#include "rendercore/gl/GlFrameFences.h"
#include "rendercore/gl/GlGammaPresent.h"
#include "rendercore/gl/GlRenderTarget.h"

namespace platform
{
class DisplayModeList;
}
class DeviceSwapChain;
class RenderingTarget;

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
    // The lifecycle and frame calls are virtual so that the renderer's own
    // sequences can be checked on a device that records them.
    // Creates the device on the window: context, texture stages, refresh
    // rate, display modes, depth-read mode. False after logging why.
    virtual bool Init(platform::Window* window);
    // Ignored when width or height is 0. A full-screen rate of 0 becomes the
    // desktop rate.
    virtual void ConfigurePresentation(platform::Window* window, u32 width, u32 height, bool fullScreen,
                                       bool vsync, u32 refreshRate);
    virtual void Reset(platform::Window* window);
    // The back buffer, the device objects and the render-target set, from
    // the frame configuration; releasing is safe on a partly built set.
    virtual void CreateRenderTargets();
    virtual void ReleaseRenderTargets();
    virtual void Shutdown();

    // ---- Frame ------------------------------------------------------------
    // Null draws into the window's back buffer.
    virtual void BeginFrame(DeviceSwapChain* swapChain);
    virtual void EndFrame();
    // False only when the device reports itself lost (never through an
    // additional swap chain); the renderer then resets it.
    virtual bool Present(DeviceSwapChain* swapChain);
    // False while the GPU still works on either of the last two frames.
    virtual bool IsGpuIdle() const;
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

    // ---- Gamma ramp (DeviceGammaRamp.cpp) -------------------------------------
    // The display's gamma ramp, applied when the back buffer is copied to the
    // window (GL has no ramp of its own); the table reaches GL once per
    // change. The ramp survives resets and the device's close.
    void SetGammaRamp(const GammaRamp& ramp);
    const GammaRamp& GetGammaRamp() const { return m_gammaRamp; }
    // Ramp changes counted (each SetGammaRamp with a different ramp), and
    // table uploads made by the copy.
    u32 GetGammaRampChanges() const { return m_gammaRampChanges; }
    u32 GetGammaTableUploads() const { return m_gammaPresent.GetTableUploads(); }
    // Copies the back buffer into the window's drawable, through the ramp
    // when it is not the identity, and swaps its buffers.
    void PresentBackBuffer(void* sdlWindow);

protected:
    void ReleaseFrameObjects();

    GlBackBuffer m_backBuffer;
    GlFrameFences m_frameFences;
    PresentPacer m_presentPacer;
    GlGammaPresent m_gammaPresent;
    GammaRamp m_gammaRamp = GammaRamp::Identity();
    u32 m_gammaRampChanges = 0;
    // The framebuffer the current frame draws into (0 outside a frame).
    u32 m_frameFramebuffer = 0;
    bool m_renderTargetsCreated = false;
    const platform::DisplayModeList* m_displayModeSource = nullptr;

    // ---- Render targets and phases ------------------------------------------
public:
    // The device's targets (see CreateRenderTargets for when each exists).
    enum DeviceTargetId : u32
    {
        kTargetDepthTexture = 0, // sampleable depth: the depth-stencil texture, or the depth colour target
        kTargetMainDepth,        // the depth surface of the render-size passes
        kTargetDepthColour,      // R32F linear depth, without a sampleable depth-stencil texture
        kTargetScreenDepth,      // back-buffer size, when the render size differs
        kTargetNormal,
        kTargetDiffuse,
        kTargetAux,
        kTargetLight,
        kTargetReduced0,
        kTargetReduced1,
        kTargetShadowMap,
        kTargetShadowDummy,
        kTargetSceneColour,
        kTargetExtra,
        kTargetAmbientCube,
        kTargetBackBufferDepth, // grown only, made by phase 14
        kDeviceTargetCount
    };
    // Clear flags of BeginRenderTarget and the phases (the renderer's numbers).
    static constexpr u32 kClearTarget = 1;
    static constexpr u32 kClearZBuffer = 2;
    static constexpr u32 kClearStencil = 4;
    // Edge of the ambient cube.
    static constexpr u32 kAmbientCubeEdge = 64;
    // Phase 14's argument when the picture is already in the back buffer
    // (the post-processing chain drew it): depth and stencil are cleared,
    // the colour is kept.
    static constexpr u32 kScreenPhaseKeepsPicture = 1;

    void BeginRenderPhase(u32 phase, const float* clearColour, u32 argument) override;
    void EndRenderPhase(u32 phase) override;
    // Inside a frame: the back buffer as colour target 0 again, with the
    // screen's depth, sRGB writing and the viewport over the back buffer, as
    // the end of phase 10 leaves them. The screen drawing that a blur of a
    // screen region interrupts goes on from here; phases 7 and 8 (further
    // blur passes) leave the reduced targets bound.
    void BindScreenTargets();
    // Inside a frame: copies the scene colour target into the picture's
    // rectangle of the back buffer (the letterbox when it is on), linear
    // colour encoded as the back buffer stores it; the targets bound before
    // stay bound. Nothing without a frame or a scene colour target.
    void CopySceneColourToBackBuffer();
    // A one-level render target (or depth texture) of `format` in a new
    // holder carrying the sRGB flag, and its surface. False, with neither,
    // when the format has no target storage or GL refuses it. `usage` is the
    // renderer's usage number, kept for its callers; GL needs none.
    bool CreateRenderTexture(RenderingTexture*& texture, GlRenderSurface& surface, u32 width, u32 height,
                             u32 usage, u32 format, bool srgb);
    RenderingTarget* const* GetReducedTargets() const override;
    // Binds a caller's target as colour target 0 (all texture stages
    // unbound first; nothing else without a target), its depth or none,
    // sRGB writing from its texture, the viewport over its size, then one
    // clear of what is asked: colour, depth, and stencil when the value is
    // not 0. `colour` is four floats (null for black).
    void BeginRenderTarget(RenderingTarget* target, RenderingTarget* depthTarget, bool clearColour,
                           const float* colour, u8 stencil, bool clearDepth, float depth);
    // Copies a rectangle {left, top, right, bottom} (null: the whole
    // surface) of one colour surface to a rectangle of another, filtered
    // linearly or not at all; bytes are copied as stored.
    void StretchRect(const GlRenderSurface& source, const TargetRect* sourceRect,
                     const GlRenderSurface& destination, const TargetRect* destinationRect, bool linear);

    // What the phases bound, for the renderer's passes and for tests.
    RenderingTexture* GetTargetTexture(u32 id) const;
    GlRenderSurface GetTargetSurface(u32 id) const;
    // The colour surface bound at `index` (0..3) and the depth surface.
    const GlRenderSurface& GetBoundColourSurface(u32 index) const;
    const GlRenderSurface& GetBoundDepthSurface() const { return m_boundDepth; }
    // The surface of the back buffer the current frame draws into.
    GlRenderSurface GetBackBufferSurface() const;
    bool IsSrgbWriteEnabled() const { return m_srgbWrite; }
    bool GetPingPong() const { return m_pingPong; }
    bool GetCopyToBackBuffer() const { return m_copyToBackBuffer; }
    u32 GetBackBufferDepthWidth() const { return m_backBufferDepthWidth; }
    u32 GetBackBufferDepthHeight() const { return m_backBufferDepthHeight; }
    // Tests make target creation of one device format fail (0: none), to
    // reach the fallbacks.
    static void RefuseTargetFormat(u32 format);

protected:
    struct DeviceTarget
    {
        RenderingTexture* texture = nullptr; // null for renderbuffers
        GlRenderSurface surface;
    };

    void CreateTargetSet();
    void ReleaseTargetSet();
    // A colour or depth texture target into `target`; false leaves it empty.
    bool CreateDeviceTarget(DeviceTarget& target, u32 width, u32 height, u32 format, bool srgb);
    bool CreateDepthSurface(DeviceTarget& target, u32 width, u32 height);
    void ReleaseDeviceTarget(DeviceTarget& target);
    // The reduced pair lives in two caller-style targets.
    void SetReducedTarget(u32 index, u32 format, bool srgb);

    // Attachment state: what the phases set, applied to the framebuffer.
    void SetColourSurface(u32 index, const GlRenderSurface& surface);
    void SetDepthSurface(const GlRenderSurface& surface);
    void SetBackBufferAsColour0();
    void ApplyTargets();
    void SetSrgbWrite(bool enabled);
    // Clears the bound targets over the viewport rectangle only.
    void ClearBoundTargets(u32 flags, u32 colour, float depth, u8 stencil);
    void SetPhaseTexture(u32 stage, u32 target, u32 samplerMode);
    // Phase helpers.
    void BindCompositionTextures(u32 stage0Target);
    void BeginPostProcessPhase(u32 phase, u32 argument);
    void EndPostProcessPhase();
    void BeginGBufferPhase();
    void EnsureBackBufferDepth();
    // Depth of phase 27 and the end of phase 10.
    GlRenderSurface ScreenDepthChoice() const;
    void SetBackBufferViewport();
    // The rectangle of the back buffer the picture fills: all of it, or the
    // letterbox between its bars.
    TargetRect BackBufferPictureRect() const;

    DeviceTarget m_deviceTargets[kDeviceTargetCount];
    RenderingTarget* m_reducedTargets[2] = {};
    GlTargetFramebuffer m_targetFramebuffer;
    GlRenderSurface m_boundColour[GlTargetFramebuffer::kColourTargets];
    GlRenderSurface m_boundDepth;
    // Colour target 0 is the back buffer of a swap chain, drawn through its
    // own framebuffer.
    bool m_boundForeignBackBuffer = false;
    bool m_srgbWrite = false;
    bool m_lightTargetSrgb = false;
    bool m_pingPong = false;
    bool m_copyToBackBuffer = false;
    bool m_backBufferDepthActive = false;
    u32 m_backBufferDepthWidth = 0;
    u32 m_backBufferDepthHeight = 0;
};

// What the shader manager reads to choose its depth-reading options: 3 with
// "RAWZ", 1 with "INTZ", else 0. Set by RenderingDeviceDirectXPC::Init.
u32 GetDepthTextureOptionMask();
