#pragma once
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "core/time/Time.h"
#include "platform/Types.h"
#include "rendercore/RenderTaskStream.h"
#include "renderer/lighting/LightProbeMap.h"

class ResourceTexture;
class SceneParametersWrapper;
struct RenderFrameTiming;

// The renderer's lighting state of the loaded scene: the references that keep
// its lightmaps resident, the terrain lightmap mapping, its light-probe map
// and the five scene-parameter sets with their blend.
//
// One instance (GetRendererSceneData()). The main thread changes it only by
// posting deferred calls, which the render thread carries out in order; the
// render thread advances the blend once per frame clock task and the passes
// read it there. The lightmap slots alone belong to the main thread.
class RendererSceneData
{
public:
    static constexpr u32 kLightmapSlots = 8;
    static constexpr u8 kNoVariant = 255;

    // The deferred calls' selectors.
    enum Selector : u32
    {
        kApplySceneParameters = 0,
        kCreateParameterSets = 1,
        kDestroyParameterSets = 2,
        kSetUISceneParameters = 3,
        kBeginUISceneParameters = 4,
        kEndUISceneParameters = 5,
        kSetTerrainLightmapMapping = 6,
        kClearLightProbes = 7,
        kLoadLightProbes = 8,
    };

    RendererSceneData() = default;
    RendererSceneData(const RendererSceneData&) = delete;
    RendererSceneData& operator=(const RendererSceneData&) = delete;

    // ---- Main thread ----
    // Once: posts the creation of the five parameter sets.
    void Init();
    // Releases the lightmaps and posts the destruction of the sets when
    // initialised; always waits for the render thread.
    void Close();
    bool IsInitialised() const { return m_initialised; }
    // Releases the previous scene's lightmaps and probe map and loads the
    // named scene's ("<scene>_lm<n>.texture", a patch per variant; the probe
    // map "<scene>[_varNN].lpd"). Variant kNoVariant: none.
    void LoadLightmaps(const char* sceneName, u8 variant);
    void ReleaseLightmaps();
    ResourceTexture* GetLightmap(u32 slot) const
    {
        return slot < kLightmapSlots ? m_lightmaps[slot] : nullptr;
    }

    // Posts a blend of the current set towards `set` (null: the defaults)
    // over `blendTime` seconds on the clock `flags` choose, or an override.
    void ApplySceneParameters(const SceneParametersWrapper* set, u32 flags, float blendTime);
    void SetUISceneParameters(const SceneParametersWrapper* set);
    void BeginUISceneParameters();
    void EndUISceneParameters();
    void SetTerrainLightmapMapping(const Vector& positionBox, const Vector& uvBox, const Vector& uvMulAdd);

    // ---- Render thread ----
    // Runs one deferred call; reads exactly its payload.
    void ExecuteRenderCommand(u32 selector, RenderTaskReader& reader);
    // The UI set while it is in force, else the override set while that is,
    // else the current set. Null before the sets exist.
    SceneParametersWrapper* GetActiveSceneParameters() const;
    // Once per frame clock task: advances the blend, the cloud drift, the
    // fog vector and the sky colours.
    void Update(const RenderFrameTiming& timing);
    const Matrix& GetLayerCloudMatrix() const;
    // The probe lighting of a context's box (see LightProbeMap).
    void SampleLightProbes(LightProbeLighting& result, const BoundingBox4& localBox, const Matrix& world,
                           bool force) const
    {
        m_lightProbes.ComputeLighting(result, localBox, world, force);
    }

    LightProbeMap& GetLightProbeMap() { return m_lightProbes; }
    const LightProbeMap& GetLightProbeMap() const { return m_lightProbes; }
    const Matrix& GetCloudProjectionMatrix() const { return m_frame.CloudProjection; }
    const Vector& GetCloudOffset() const { return m_frame.CloudOffset; }
    const Vector& GetLayerCloudOffset() const { return m_frame.LayerCloudOffset; }
    const Vector& GetFogScaleOffset() const { return m_frame.FogScaleOffset; }
    const Vector& GetTerrainLightmapPosBox() const { return m_terrainPositionBox; }
    const Vector& GetTerrainLightmapUVBox() const { return m_terrainUVBox; }
    const Vector& GetTerrainLightmapUVMulAdd() const { return m_terrainUVMulAdd; }
    const Vector& GetSkyTopColor() const { return m_frame.SkyTopColor; }
    const Vector& GetSkyBottomColor() const { return m_frame.SkyBottomColor; }
    SceneParametersWrapper* GetCurrentSet() const { return m_current; }
    SceneParametersWrapper* GetOverrideSet() const { return m_override; }
    SceneParametersWrapper* GetUISet() const { return m_uiSet; }
    bool IsOverrideActive() const { return m_overrideActive; }
    bool IsUISetActive() const { return m_uiSetActive; }
    bool IsBlendActive() const { return m_blendActive; }
    // Set whenever the current set changes; the post-processing chain
    // clears it once it has taken the new values.
    bool IsChanged() const { return m_changed; }
    void ClearChanged() { m_changed = false; }

private:
    // The deferred call's entry: reads the object pointer, then dispatches.
    static void RenderCommandEntry(u32 selector, RenderTaskReader& reader);
    // The frame clocks' listener (registered by Init, removed by Close):
    // runs Update.
    static void FrameTimingListener(void* owner, const RenderFrameTiming& timing);
    // Begins a deferred call carrying this object's pointer and `dataBytes`.
    RenderTaskWriter BeginCommand(u32 selector, u32 dataBytes);

    // Render-thread handlers of selectors 0 and 3.
    void _ApplySceneParameters(Time blendStart, SceneParametersWrapper* set, u32 flags, float blendTime);
    void _SetUISceneParameters(const SceneParametersWrapper* set);
    void _CreateParameterSets();
    void _DestroyParameterSets();

    bool m_initialised = false; // main thread
    Time m_blendStart;
    float m_blendDuration = 0.0f;
    bool m_blendActive = false;
    u32 m_blendFlags = 0;
    SceneParametersWrapper* m_current = nullptr;
    SceneParametersWrapper* m_blendSource = nullptr;
    SceneParametersWrapper* m_blendTarget = nullptr;
    SceneParametersWrapper* m_uiSet = nullptr;
    SceneParametersWrapper* m_override = nullptr;
    bool m_overrideActive = false;
    bool m_uiSetActive = false;
    // What each frame derives from the active sets: cloud drift and
    // projection, fog and sky. Back to these defaults when the sets go.
    struct FrameValues
    {
        Matrix CloudProjection = Matrix::ONE;
        Vector CloudOffset{0.0f, 0.0f, 0.0f, 0.0f};
        Vector LayerCloudOffset{0.0f, 0.0f, 0.0f, 0.0f};
        Vector FogScaleOffset{0.0f, 1.0f, 0.0f, 0.0f};
        Vector SkyTopColor{1.0f, 1.0f, 1.0f, 1.0f};
        Vector SkyBottomColor{1.0f, 1.0f, 1.0f, 1.0f};
    };
    FrameValues m_frame;
    bool m_changed = true;
    ResourceTexture* m_lightmaps[kLightmapSlots] = {}; // main thread
    Vector m_terrainPositionBox{0.0f, 0.0f, 1.0f, 1.0f};
    Vector m_terrainUVBox{0.0f, 0.0f, 1.0f, 1.0f};
    Vector m_terrainUVMulAdd{0.0f, 0.0f, 1.0f, 1.0f};
    LightProbeMap m_lightProbes;
};

// The renderer's scene data.
RendererSceneData& GetRendererSceneData();
