// Feeds arbitrary text to the reader of the installer's graphics preset
// ("OptimalSettings.cfg"), as much of it as the engine reads. Whatever the
// text, the quality level stays a known preset and the screen scale a
// positive finite size.
#include "app/engine/VornexEngine.h"
#include "reflection/config/RendererConfigContainer.h"

#include <cmath>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    constexpr size_t kReadBytes = 4096;
    const std::string text(reinterpret_cast<const char*>(data), size < kReadBytes ? size : kReadBytes);
    RendererConfigContainer renderer;
    const u32 quality = renderer.m_gfxQualityLevel;
    ApplyOptimalSettingsText(text, renderer);
    if (renderer.m_gfxQualityLevel != quality &&
        renderer.m_gfxQualityLevel > RendererConfigContainer::kMaxQualityLevel)
    {
        __builtin_trap();
    }
    if (!std::isfinite(renderer.m_semiResolutionScreenScale) || renderer.m_semiResolutionScreenScale <= 0.0f)
    {
        __builtin_trap();
    }
    return 0;
}
