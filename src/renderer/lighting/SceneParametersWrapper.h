#pragma once
#include "rendercore/device/VornexRendererObject.h"
#include "renderer/SceneParameterValues.h"

struct RenderingTexture;

// One flat render-side scene-parameter set: every curve of its template
// already sampled into tables and every colour a float vector, with one
// reference held on each of its three textures.
//
// A template's set is filled on the main thread (InitFromTemplate) before the
// render thread knows it and retired through Destroy; the five working sets
// of the scene data live on the render thread. Everything else is render
// thread only.
class SceneParametersWrapper final : public VornexRendererObject
{
public:
    // A fresh set: every value zero, no textures, affects nothing.
    SceneParametersWrapper() = default;
    // Releases the three textures.
    ~SceneParametersWrapper() override;

    // Main thread, on a fresh set: takes the template's values and posts one
    // add-reference job (with `jobFlag`) per texture present.
    void InitFromTemplate(const SceneParameterValues& values, bool jobFlag);
    // The built-in defaults; the textures and the affects flags stay.
    void Reset();
    // out = the blend of `from` and `to` at `t` in [0, 1]; `out` may be
    // either of them.
    static void Blend(SceneParametersWrapper& out, const SceneParametersWrapper& from,
                      const SceneParametersWrapper& to, float t);
    // Copies the sun, post, cloud and layer values and projections of
    // `other`; not its textures or affects flags.
    void CopyValuesFrom(const SceneParametersWrapper& other);

    // Each releases the held texture, keeps `texture` and adds a reference
    // to it (render thread).
    void SetCloudTexture(RenderingTexture* texture);
    void SetLayerCloudTexture(RenderingTexture* texture);
    void SetEnvironmentMap(RenderingTexture* texture);

    SceneSunParameters Sun;
    ScenePostParameters Post;
    Vector CloudColor{};
    Vector LayerCloudColor{};
    CloudProjection Clouds;
    CloudProjection LayerClouds;
    SceneParameterAffects Affects;
    // The cloud layer's flicker (mode 0 none, 1 to 3 the noise kinds the
    // game's layer reads), its speed and amplitude. No scene data sets it
    // yet, so it stays off; blends and copies leave it alone.
    struct LayerCloudFlickerSettings
    {
        i32 Mode = 0;
        float Speed = 0.0f;
        float Amplitude = 0.0f;
    };
    LayerCloudFlickerSettings LayerCloudFlicker;
    RenderingTexture* CloudTexture = nullptr;
    RenderingTexture* LayerCloudTexture = nullptr;
    RenderingTexture* EnvironmentMap = nullptr;
};
