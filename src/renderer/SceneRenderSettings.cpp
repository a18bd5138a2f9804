#include "renderer/SceneRenderSettings.h"

void SceneRenderSettings::SetTerrainLightmapMapping(const Vector& positionBox, const Vector& uvBox,
                                                    const Vector& uvMulAdd)
{
    m_terrainPositionBox = positionBox;
    m_terrainUVBox = uvBox;
    m_terrainUVMulAdd = uvMulAdd;
}

void SceneRenderSettings::ApplySceneParameters(const void* parameters, u32 flags, float blendTime)
{
    ++m_sceneParametersRequests;
    m_lastRequest = {parameters, flags, blendTime};
}

void SceneRenderSettings::SetUISceneParameters(const SceneParametersWrapper* parameters)
{
    ++m_uiSceneParametersRequests;
    m_lastUIParameters = parameters;
}

SceneRenderSettings& GetSceneRenderSettings()
{
    static SceneRenderSettings settings;
    return settings;
}
