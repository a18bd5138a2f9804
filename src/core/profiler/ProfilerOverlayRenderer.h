#pragma once
#include "platform/Types.h"

struct Matrix;

// The renderer's font resource, opaque to the profiler.
class ProfilerOverlayFont;

struct ProfilerColor
{
    float R;
    float G;
    float B;
    float A;
    constexpr bool operator==(const ProfilerColor&) const = default;
};

// Overlay coordinates are pixels of the client area, (0, 0) at the top-left
// corner, y downwards, pixel centres on integer coordinates (the overlay's
// transform shifts by half a pixel).
struct ProfilerPoint
{
    float X;
    float Y;
    constexpr bool operator==(const ProfilerPoint&) const = default;
};

struct ProfilerLine
{
    ProfilerPoint From;
    ProfilerPoint To;
    constexpr bool operator==(const ProfilerLine&) const = default;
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

    virtual bool IsFontLoaded(const ProfilerOverlayFont* font) = 0;
    virtual void FillRectangle(float x, float y, float width, float height, const ProfilerColor& color) = 0;
    virtual void DrawLineStrip(const ProfilerPoint* points, u32 count, const ProfilerColor& color) = 0;
    virtual void DrawLines(const ProfilerLine* lines, u32 count, const ProfilerColor& color) = 0;
    // Width in pixels of `text` at `size`.
    virtual float MeasureText(const ProfilerOverlayFont* font, const char* text, float size) = 0;
    // (x, y) is the top-left corner of the text.
    virtual void DrawText(const ProfilerOverlayFont* font, const char* text, float x, float y, float size,
                          const ProfilerColor& color) = 0;
};
