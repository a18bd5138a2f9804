#pragma once
#include "core/profiler/ProfilerOverlayRenderer.h"

#include <atomic>

class ResourceFont;
class VornexRenderer;

// The overlay's font as the profiler holds it: the font pool's entry of the
// requested name, and the font the overlay falls back to while that entry
// has no glyphs (fonts only get glyphs by baking, so a name no language pack
// bakes stays empty). Each holds one reference. The main thread picks the
// font to draw with; the render thread only reads that choice.
class ProfilerOverlayFont
{
public:
    ResourceFont* Requested = nullptr;
    ResourceFont* Fallback = nullptr;
    std::atomic<const ResourceFont*> Drawn{nullptr};
};

// The renderer's side of the profiler's overlay: carries the profiler's
// render tasks as deferred calls, posts its camera, finds its font and draws
// its panels with the renderer (VornexRenderer::_DrawProfilerPanels). The
// engine installs it with Profiler::SetOverlayRenderer once the renderer has
// started and removes it at close, after Profiler::ReleaseFont.
class ProfilerOverlayDrawing final : public ProfilerOverlayRenderer
{
public:
    // Main thread: a font with one reference for the caller, or null; the
    // engine hands in the current language's interface font.
    using FallbackFontSource = ResourceFont* (*)();

    explicit ProfilerOverlayDrawing(VornexRenderer& renderer) : m_renderer(renderer) {}
    ProfilerOverlayDrawing(const ProfilerOverlayDrawing&) = delete;
    ProfilerOverlayDrawing& operator=(const ProfilerOverlayDrawing&) = delete;

    // Main thread, before the first EnableProfiler.
    void SetFallbackFontSource(FallbackFontSource source) { m_fallbackSource = source; }
    // Main thread, once a frame before the profiler draws: until the
    // requested font has something to draw with, chooses it when its pool
    // entry has glyphs, else the fallback font. Nothing without a requested
    // font or once a choice is made.
    void ResolveFont();

    // ProfilerOverlayRenderer, main thread.
    bool PostTask(ProfilerRenderTask task, u32 value, const u8* payload, u32 size) override;
    void SetCameraMatrices(const Matrix& view, const Matrix& projection, const Matrix& world) override;
    // Never null: the font may become drawable later (ResolveFont).
    ProfilerOverlayFont* RequestFont(const char* fileName) override;
    void ReleaseFont(ProfilerOverlayFont* font) override;

    // ProfilerOverlayRenderer, render thread.
    void UpdateFrameStatistics() override;
    bool IsFontLoaded(const ProfilerOverlayFont* font) override;
    void DrawPanels(const ProfilerOverlayFont* font, const ProfilerPanel* panels, u32 count) override;

    // The longest payload a task may carry.
    static constexpr u32 kMaxTaskPayload = 1024;

private:
    VornexRenderer& m_renderer;
    FallbackFontSource m_fallbackSource = nullptr;
    // The font handed out last (main thread).
    ProfilerOverlayFont* m_font = nullptr;
};

// The program's overlay drawing, on the program's renderer.
ProfilerOverlayDrawing& GetProfilerOverlayDrawing();
