#pragma once
#include "rendercore/RenderTaskStream.h"
#include "rendercore/device/VornexRendererObject.h"
#include "renderer/lighting/RendererLightData.h"

// A light entity's render-side light: one RendererLightData that the entity
// changes only through these setters. Each posts one deferred call (render
// task 39); the render thread applies them in posting order
// (ExecuteRenderCommand), so the record belongs to the render thread alone.
//
// The entity creates it (a point-light record at its start values), marks it
// ready and retires it through Destroy; the record dies with it on the render
// thread, releasing its mask reference and leaving the ambient list.
class RendererLightWrapper final : public VornexRendererObject
{
public:
    // The deferred calls' selectors.
    enum Selector : u32
    {
        kSetTransform = 0,
        kSetPointLight = 1,
        kSetSpotLight = 2,
        kSetTubeLight = 3,
        kSetDirectionalAmbientLight = 4,
        kSelectorCount = 5,
    };
    // Bytes of each call in the task stream: the handler's address (8), the
    // selector (4), the wrapper's address (8) and the selector's values.
    static constexpr u32 kTaskBytes[kSelectorCount] = {84, 88, 96, 92, 124};

    RendererLightWrapper() : m_data(kLightKindPoint) {}

    // ---- Main thread: each posts one call --------------------------------
    void SetTransform(const Matrix& matrix);
    // Each sets the kind and its values; the mask scale is sent as given and
    // kept as its reciprocal, the mask reference is replaced and the falloff
    // terms follow. All but the directional ambient light leave the ambient
    // list; that one joins it at its tail when not in it and counts a change
    // of the list. `mask` must stay valid until the call has run (the
    // record then holds its own reference).
    void SetPointLight(const Vector& colour, float specularMultiplier, float startFalloff, float endFalloff,
                       RenderingTexture* mask, const Vector& maskRotation, const Vector& maskScale);
    void SetSpotLight(const Vector& colour, float specularMultiplier, float startFalloff, float endFalloff,
                      float spotWidth, float spotSoftness, RenderingTexture* mask, const Vector& maskRotation,
                      const Vector& maskScale);
    void SetTubeLight(const Vector& colour, float specularMultiplier, float startFalloff, float endFalloff,
                      float tubeLength, RenderingTexture* mask, const Vector& maskRotation,
                      const Vector& maskScale);
    void SetDirectionalAmbientLight(const Vector& colour, const Vector& secondaryColour,
                                    const Vector& sideColour, float specularMultiplier, u32 twoSidedMode,
                                    float wrapAroundFactor, RenderingTexture* mask,
                                    const Vector& maskRotation, const Vector& maskScale, u32 exclusionMask);

    // ---- Render thread ---------------------------------------------------
    // Applies one call; reads exactly what its setter wrote.
    void ExecuteRenderCommand(u32 selector, RenderTaskReader& reader);
    const RendererLightData& GetData() const { return m_data; }

private:
    // The deferred call's entry: reads the wrapper's address, then
    // dispatches.
    static void RenderCommandEntry(u32 selector, RenderTaskReader& reader);
    // Begins a call carrying this wrapper's address and `dataBytes` more.
    RenderTaskWriter BeginCommand(u32 selector, u32 dataBytes);
    // The values selectors 1 to 3 share, up to the end falloff, and after
    // their own ones the mask's.
    RenderTaskWriter BeginLocalLight(u32 selector, u32 ownBytes, const Vector& colour,
                                     float specularMultiplier, float startFalloff, float endFalloff);
    static void WriteMask(RenderTaskWriter& writer, RenderingTexture* mask, const Vector& maskRotation,
                          const Vector& maskScale);

    RendererLightData m_data;
};
