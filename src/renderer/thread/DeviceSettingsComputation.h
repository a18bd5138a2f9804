#pragma once
#include "platform/Types.h"

class ProjectConfig;
class RendererConfigContainer;
class RenderingDeviceBase;
struct DeviceSettings;

// What the device settings are computed from: the user's renderer options
// (written back: the windowed screen scale), the project's rendering values,
// whether this is a standalone build, and the device's display modes and
// refresh rate.
struct DeviceSettingsSources
{
    RendererConfigContainer& renderer;
    const ProjectConfig& project;
    bool standaloneBuild;
    RenderingDeviceBase& device;
};

// The aspect a standalone build forces on a wider window.
inline constexpr float kForcedAspectRatio = 16.0f / 9.0f;
// How much wider than the forced aspect a window must be to be letterboxed.
inline constexpr float kLetterboxAspectMargin = 0.05f;
// The configured shadow-map size is clamped to this range.
inline constexpr u32 kMinShadowMapSize = 16;
inline constexpr u32 kMaxShadowMapSize = 4096;

// Main thread. Fills `settings` for a back buffer of width x height (0 x 0:
// the full-screen size from the options in full screen, else the size
// already in `settings`), snapped to a display mode in full screen:
// letterbox, render and window sizes, refresh rate, quality level, shadow
// map, filtering, outlines, vertical sync (only when `vsyncAllowed` and the
// options ask for it) and screen scale. A windowed call with a height also
// stores that height over the tallest display mode as the options'
// "Semi resolution screen scale" (not when the device lists no mode).
void ComputeDeviceSettings(DeviceSettingsSources& sources, u32 width, u32 height, bool vsyncAllowed,
                           bool fullScreen, DeviceSettings& settings);
