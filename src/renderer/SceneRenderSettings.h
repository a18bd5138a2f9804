#pragma once
#include "core/math/Vector.h"
#include "platform/Types.h"

class SceneParametersWrapper;

// The scene-wide settings a scene's root entity hands the renderer: the
// configured default visualisation mode (what a scene asking for "DEFAULT"
// gets), the terrain lightmap mapping and the scene-parameter blends. The
// drawing code is not here yet: the values are kept for their readers and
// each scene-parameter request is recorded. Main thread.
class SceneRenderSettings
{
public:
    // A scene-parameter request: the parameter set (null: none), the flags
    // (bits 0xC pick the clock) and the blend time in seconds (0: at once).
    struct SceneParametersRequest
    {
        const void* Parameters = nullptr;
        u32 Flags = 0;
        float BlendTime = 0.0f;
    };

    // Set by the engine at start-up from the project configuration.
    void SetDefaultVisualizationMode(u32 mode) { m_defaultVisualizationMode = mode; }
    u32 GetDefaultVisualizationMode() const { return m_defaultVisualizationMode; }

    // Position box, UV box and UV multiply-add of the terrain lightmap.
    void SetTerrainLightmapMapping(const Vector& positionBox, const Vector& uvBox, const Vector& uvMulAdd);
    const Vector& GetTerrainLightmapPosBox() const { return m_terrainPositionBox; }
    const Vector& GetTerrainLightmapUVBox() const { return m_terrainUVBox; }
    const Vector& GetTerrainLightmapUVMulAdd() const { return m_terrainUVMulAdd; }

    void ApplySceneParameters(const void* parameters, u32 flags, float blendTime);
    u32 GetSceneParametersRequestCount() const { return m_sceneParametersRequests; }
    const SceneParametersRequest& GetLastSceneParametersRequest() const { return m_lastRequest; }

    // The parameter set that UI drawing uses, copied from `parameters`.
    void SetUISceneParameters(const SceneParametersWrapper* parameters);
    u32 GetUISceneParametersRequestCount() const { return m_uiSceneParametersRequests; }
    const SceneParametersWrapper* GetLastUISceneParameters() const { return m_lastUIParameters; }

private:
    u32 m_defaultVisualizationMode = 0;
    Vector m_terrainPositionBox{0.0f, 0.0f, 1.0f, 1.0f};
    Vector m_terrainUVBox{0.0f, 0.0f, 1.0f, 1.0f};
    Vector m_terrainUVMulAdd{0.0f, 0.0f, 1.0f, 1.0f};
    u32 m_sceneParametersRequests = 0;
    SceneParametersRequest m_lastRequest;
    u32 m_uiSceneParametersRequests = 0;
    const SceneParametersWrapper* m_lastUIParameters = nullptr;
};

// The program's scene render settings.
SceneRenderSettings& GetSceneRenderSettings();
