/*
 * Connects the profiler's overlay to the renderer across two threads. The main thread packs each
 * task's function pointer and payload into the render task stream, and the render thread unpacks
 * and calls it there. Fonts are requested on the main thread, and a drawable one is chosen once
 * and published through an atomic pointer, which the render thread reads before it draws panels.
 * Until that choice is made, drawing quietly does nothing, so ResolveFont has to be called
 * repeatedly while glyphs may still arrive.
 */
#include "renderer/screen/ProfilerOverlayDrawing.h"

#include "core/profiler/ProfilerCommands.h"
#include "rendercore/RenderTaskStream.h"
#include "renderer/VornexRenderer.h"
#include "resources/ResourceManager.h"
#include "resources/fonts/ResourceFont.h"

#include <cstdint>
#include <cstring>

static_assert(ProfilerOverlayDrawing::kMaxTaskPayload >= ProfilerCommandWriter::kCapacity,
              "every profiler command fits a task");

namespace
{
// A deferred call's data: the profiler's task function (8 bytes), the
// payload's length (u32), then the payload.
void RunOverlayTask(u32 value, RenderTaskReader& reader)
{
    // The reads must follow the order and widths of the writes in PostTask: 8 bytes, 4 bytes, then
    // the payload.
    u64 function = 0;
    u32 size = 0;
    reader.Read(&function, sizeof(function));
    reader.Read(&size, sizeof(size));
    // The size is checked against both the fixed stack buffer and the bytes left in the stream
    // before anything is copied.
    if (function == 0 || size > ProfilerOverlayDrawing::kMaxTaskPayload || size > reader.GetRemaining())
        return;
    u8 payload[ProfilerOverlayDrawing::kMaxTaskPayload];
    reader.Read(payload, size);
    ProfilerRenderTask task = nullptr;
    std::memcpy(&task, &function, sizeof(task));
    task(value, payload, size);
}

bool OverlayFontHasGlyphs(const ResourceFont* font)
{
    return font != nullptr && font->GetGlyphs().Size() > 0;
}
} // namespace

ProfilerOverlayDrawing& GetProfilerOverlayDrawing()
{
    // Built on the first call, which is also when the renderer is fetched.
    static ProfilerOverlayDrawing drawing(GetVornexRenderer());
    return drawing;
}

bool ProfilerOverlayDrawing::PostTask(ProfilerRenderTask task, u32 value, const u8* payload, u32 size)
{
    // False means nothing was queued and the task will not run. A null payload is accepted when
    // size is 0.
    if (task == nullptr || size > kMaxTaskPayload || (payload == nullptr && size != 0) ||
        !RenderTaskStream::HasThread())
        return false;
    static_assert(sizeof(task) == sizeof(u64));
    u64 function = 0;
    std::memcpy(&function, &task, sizeof(task));
    // The reserved length must equal what is written below: 12 bytes of header plus the payload,
    // so 20 payload bytes reserve 32.
    RenderTaskWriter writer = RenderTaskStream::BeginDeferredCall(
        &RunOverlayTask, value, static_cast<u32>(sizeof(function) + sizeof(size)) + size);
    writer.Write(function);
    writer.Write(size);
    if (size != 0)
        writer.Write(payload, size);
    return true;
}

void ProfilerOverlayDrawing::SetCameraMatrices(const Matrix& view, const Matrix& projection,
                                               const Matrix& world)
{
    m_renderer.SetCameraMatrices(view, projection, world);
}

ProfilerOverlayFont* ProfilerOverlayDrawing::RequestFont(const char* fileName)
{
    ProfilerOverlayFont* font = new ProfilerOverlayFont();
    // Fonts get their content only from baking, so there is nothing to read
    // here: the pool's entry is either a baked font of that name or empty.
    font->Requested =
        static_cast<ResourceFont*>(ResourceManager::Get().GetResource(kResourceFont, fileName, 0, true, 0));
    // ResolveFont works on the font requested last. The immediate call lets an already baked font
    // be drawable on return.
    m_font = font;
    ResolveFont();
    return font;
}

void ProfilerOverlayDrawing::ResolveFont()
{
    ProfilerOverlayFont* font = m_font;
    // A choice is final: once Drawn is set, later calls return here and the render thread never
    // sees it change.
    if (font == nullptr || font->Drawn.load(std::memory_order_acquire) != nullptr)
        return;
    if (OverlayFontHasGlyphs(font->Requested))
    {
        // The release store pairs with the acquire loads in IsFontLoaded and DrawPanels.
        font->Drawn.store(font->Requested, std::memory_order_release);
        return;
    }
    // The source is asked again on later calls until it returns a font. That font is then kept,
    // even without glyphs, so just one reference is taken.
    if (font->Fallback == nullptr && m_fallbackSource != nullptr)
        font->Fallback = m_fallbackSource();
    if (OverlayFontHasGlyphs(font->Fallback))
        font->Drawn.store(font->Fallback, std::memory_order_release);
}

void ProfilerOverlayDrawing::ReleaseFont(ProfilerOverlayFont* font)
{
    if (font == nullptr)
        return;
    // Forgetting the font first keeps a later ResolveFont from touching deleted memory. Drawn owns
    // no reference, so it needs no release.
    if (m_font == font)
        m_font = nullptr;
    if (font->Requested != nullptr)
        font->Requested->Release();
    if (font->Fallback != nullptr)
        font->Fallback->Release();
    delete font;
}

void ProfilerOverlayDrawing::UpdateFrameStatistics()
{
    m_renderer._UpdateFrameStatistics();
}

bool ProfilerOverlayDrawing::IsFontLoaded(const ProfilerOverlayFont* font)
{
    const ResourceFont* drawn = font != nullptr ? font->Drawn.load(std::memory_order_acquire) : nullptr;
    // The choice was made on glyphs; textures are a separate condition, so a chosen font can still
    // count as not loaded.
    return drawn != nullptr && drawn->GetTextures().Size() > 0;
}

void ProfilerOverlayDrawing::DrawPanels(const ProfilerOverlayFont* font, const ProfilerPanel* panels,
                                        u32 count)
{
    const ResourceFont* drawn = font != nullptr ? font->Drawn.load(std::memory_order_acquire) : nullptr;
    if (drawn == nullptr || panels == nullptr)
        return;
    m_renderer._DrawProfilerPanels(*drawn, panels, count);
}
