#pragma once
#include "core/profiler/ProfilerHistory.h"
#include "platform/Types.h"

struct Matrix;

// The renderer's font, opaque to the profiler.
class ProfilerOverlayFont;

// Panel geometry in pixels: a panel is kProfilerPanelWidth x
// kProfilerPanelHeight with (0, 0) at its top-left corner, y downwards.
inline constexpr i32 kProfilerPanelWidth = 210;
inline constexpr i32 kProfilerPanelHeight = 80;
// The statistics line of a panel, zero-terminated.
inline constexpr u32 kProfilerStatisticsCapacity = 256;

// One panel of the overlay as the profiler places it for a frame. Overlay
// coordinates are pixels of the client area, (0, 0) at the top-left corner,
// y downwards; the overlay's transform puts pixel centres on integer
// coordinates.
struct ProfilerPanel
{
    // The panel's top-left corner.
    float X = 0.0f;
    float Y = 0.0f;
    u32 CounterIndex = 0;
    // The counter's name (a constant of the counter table).
    const char* Name = nullptr;
    // The graph heights (0..1) of the history, oldest sample first.
    float Heights[ProfilerHistory::kSampleCount] = {};
    // Empty while the counter has no sample.
    char Statistics[kProfilerStatisticsCapacity] = {};
};

// A deferred call on the render thread: `value` and the payload bytes as they
// were posted. The payload is only valid during the call.
using ProfilerRenderTask = void (*)(u32 value, const u8* payload, u32 size);

// What the profiler's overlay needs from the renderer. The renderer implements
// it and installs it with Profiler::SetOverlayRenderer at start-up.
class ProfilerOverlayRenderer
{
public:
    virtual ~ProfilerOverlayRenderer() = default;

    // --- Main thread ---

    // Queues `task` for the render thread, which runs queued tasks in posting
    // order with a copy of the payload. False when the task could not be
    // queued (it is then dropped).
    virtual bool PostTask(ProfilerRenderTask task, u32 value, const u8* payload, u32 size) = 0;
    // The camera matrices of the overlay's draw, posted ahead of it.
    virtual void SetCameraMatrices(const Matrix& view, const Matrix& projection, const Matrix& world) = 0;
    // Requests a font resource by file name and starts loading it; null when
    // it cannot be requested. The profiler holds the font until ReleaseFont.
    virtual ProfilerOverlayFont* RequestFont(const char* fileName) = 0;
    // Engine close, once the render thread no longer draws.
    virtual void ReleaseFont(ProfilerOverlayFont* font) = 0;

    // --- Render thread, inside the profiler's draw task ---

    // Runs first in every draw task, before the render-side counters are
    // sampled: the renderer sets its frame figures there.
    virtual void UpdateFrameStatistics() = 0;
    virtual bool IsFontLoaded(const ProfilerOverlayFont* font) = 0;
    // Draws `count` (at least 1) panels, in order: each panel's background
    // (black at half opacity), its outline with the line under the 18-pixel
    // title row (blue), its graph (green, one vertical line per sample from
    // x 1 to 209, rising from y 79 to 78 - 59 x height), then its name at
    // (2, 1) and its statistics ending at x 208, both size-20 white text.
    virtual void DrawPanels(const ProfilerOverlayFont* font, const ProfilerPanel* panels, u32 count) = 0;
};
