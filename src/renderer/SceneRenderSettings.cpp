/*
 * Builds the one settings object on first call and shares it.
 */
#include "renderer/SceneRenderSettings.h"

SceneRenderSettings& GetSceneRenderSettings()
{
    static SceneRenderSettings settings;
    return settings;
}
