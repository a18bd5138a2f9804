/*
 * Makes the user's rendering options reachable by property name and starts a device-level update
 * when the quality level changes. The update itself is a function installed from outside and kept
 * in one process-wide pointer, so it is shared by all instances and must be installed before a
 * change can take effect through it.
 */
#include "reflection/config/RendererConfigContainer.h"

#include <cstring>

static const RTTIRegistration<RendererConfigContainer> s_rendererConfigContainerRegistration;

namespace
{
// The position is the stored level, so the last name, at 4, has to match kMaxQualityLevel.
const char* const kQualityLevelNames[] = {"Ultra low", "Low", "Medium", "High", "Very high", nullptr};

RendererConfigContainer::SeriousSettingsApplier g_seriousSettingsApplier = nullptr;
} // namespace

// Replaces whatever was installed before; passing null switches the update off again.
void RendererConfigContainer::SetSeriousSettingsApplier(SeriousSettingsApplier applier)
{
    g_seriousSettingsApplier = applier;
}

RendererConfigContainer::SeriousSettingsApplier RendererConfigContainer::GetSeriousSettingsApplier()
{
    return g_seriousSettingsApplier;
}

void RendererConfigContainer::OnPropertyChanged(const char* propertyName)
{
    // A change of "Brightness", for example, ends here, while null stands for a change of unknown
    // extent and goes on to the applier.
    if (propertyName != nullptr && std::strcmp(propertyName, "GFX quality level") != 0)
    {
        return;
    }
    // Settings can change before an applier is installed; the new value is then stored without
    // being applied here.
    if (g_seriousSettingsApplier != nullptr)
    {
        g_seriousSettingsApplier(0);
    }
}

void RendererConfigContainer::RegisterRTTI(RTTIClassBuilder<RendererConfigContainer>& builder)
{
    using R = RendererConfigContainer;
    // OnPropertyChanged compares against this exact text, so both must be renamed together.
    builder.Add("GFX quality level", &R::m_gfxQualityLevel, kPropertyEnumerated, nullptr, kQualityLevelNames);
    builder.Add("Semi resolution screen scale", &R::m_semiResolutionScreenScale);
    builder.Add("Brightness", &R::m_brightness);
    builder.Add("MSWinFullScreenRefreshRate", &R::m_fullScreenRefreshRate, 0x2);
    builder.Add("MSWinFullScreenWidth", &R::m_fullScreenWidth, 0x2);
    builder.Add("MSWinFullScreenHeight", &R::m_fullScreenHeight, 0x2);
    builder.AddGroup("Rendering options", 0);
    builder.Add("GPU Sync", &R::m_gpuSync);
    builder.Add("VSync", &R::m_vSync);
    builder.Add("Enable shadow map", &R::m_enableShadowMap);
    builder.Add("Enable shadow map filtering", &R::m_enableShadowMapFiltering);
    builder.Add("Shadow map size", &R::m_shadowMapSize);
    builder.Add("Enable full screen effects", &R::m_enableFullScreenEffects);
    builder.Add("Enable refraction", &R::m_enableRefraction);
    builder.Add("Enable outlines", &R::m_enableOutlines);
    builder.Add("Force 16:9 aspect (only if current aspect is WIDER)", &R::m_force16To9Aspect);
    builder.AddGroup("Rendering debug options", 0);
    builder.Add("Display shadow debug info", &R::m_displayShadowDebugInfo);
    builder.Add("Display entity names", &R::m_displayEntityNames);
}
