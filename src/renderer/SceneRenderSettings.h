#pragma once
#include "platform/Types.h"

// The scene-wide settings a scene's root entity reads: the configured
// default visualisation mode (what a scene asking for "DEFAULT" gets). Main
// thread.
class SceneRenderSettings
{
public:
    // Set by the engine at start-up from the project configuration.
    void SetDefaultVisualizationMode(u32 mode) { m_defaultVisualizationMode = mode; }
    u32 GetDefaultVisualizationMode() const { return m_defaultVisualizationMode; }

private:
    u32 m_defaultVisualizationMode = 0;
};

// The program's scene render settings.
SceneRenderSettings& GetSceneRenderSettings();
