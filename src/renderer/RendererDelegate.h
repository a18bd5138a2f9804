#pragma once
#include "platform/Types.h"

struct TonemapParams;

// What the renderer tells the game on the render thread: its render targets
// coming and going, and the points of the scene pass where the game may add
// its own drawing or adjust the tone mapping. The game's delegate implements
// it and hands itself to the renderer (null: nobody listens). Every hook runs
// on the render thread and must not touch main-thread state without the
// renderer's synchronisation; all do nothing by default.
class RendererDelegate
{
public:
    virtual ~RendererDelegate() = default;

    // The targets exist: the render size and the back-buffer size.
    virtual void OnRenderTargetsCreated(u32 targetWidth, u32 targetHeight, u32 backBufferWidth,
                                        u32 backBufferHeight)
    {
        (void)targetWidth;
        (void)targetHeight;
        (void)backBufferWidth;
        (void)backBufferHeight;
    }
    // The targets are about to go (a reset, a settings change, the close).
    virtual void OnRenderTargetsReleased() {}
    // The scene pass: its start (`deferred`: it draws its deferred part),
    // the end of its opaque passes (before the forward items), its end.
    virtual void OnSceneRenderBegin(bool deferred) { (void)deferred; }
    virtual void OnSceneRenderOpaqueDone() {}
    virtual void OnSceneRenderEnd() {}
    // Inside the scene pass's deferred part: the G-buffer is drawn (its
    // phase still open), the composition is drawn (the scene colour phase
    // open).
    virtual void OnGBufferDone() {}
    virtual void OnCompositionDone() {}
    virtual void OnRenderTasksGathered() {}
    // Tone mapping, before its upload: the vertex-side and pixel-side
    // copies of the scene's four custom vectors, which the game may change,
    // and the vignette scale. The hook may also bind an overlay on texture
    // stage 6 (reduced size, colour drawn over transparent black): tone
    // mapping lays it over the scene colour.
    virtual void AdjustTonemapParams(TonemapParams* vertexSide, TonemapParams* pixelSide, float vignetteScale)
    {
        (void)vertexSide;
        (void)pixelSide;
        (void)vignetteScale;
    }
    virtual void OnGBufferPass() {}
    virtual void OnLightingPass() {}
    virtual void OnOutlinesGenerated() {}
    virtual bool WantsOutlines() { return false; }
    // The reduced chain: whether the game wants the glow drawn although the
    // scene's glow colour is black, and the glow's blur is done.
    virtual bool WantsGlow() { return false; }
    virtual void OnGlowRendered() {}
};
