#pragma once
#include "reflection/RTTIRegistration.h"

// The user's display and rendering options. Lives inside the engine
// configuration as its embedded "Renderer config" and is saved and loaded
// with it. Main thread only.
class RendererConfigContainer : public RTTIReflected<RendererConfigContainer, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "RendererConfigContainer";
    static constexpr bool kRTTIInClassFactory = false;
    static void RegisterRTTI(RTTIClassBuilder<RendererConfigContainer>& builder);

    // Quality levels 0 (ultra low) to 4 (very high).
    static constexpr u32 kMaxQualityLevel = 4;

    // Applies the settings that need a device reset (the script facade's
    // "serious" settings); the argument is not read. Installed once by the
    // owner of that operation; null while none is.
    using SeriousSettingsApplier = void (*)(i32 unused);
    static void SetSeriousSettingsApplier(SeriousSettingsApplier applier);
    static SeriousSettingsApplier GetSeriousSettingsApplier();

    // A null name or "GFX quality level" applies the device-reset settings at once.
    void OnPropertyChanged(const char* propertyName) override;

    void ToggleTextureDebugSwitch() { m_textureDebugSwitch = !m_textureDebugSwitch; }
    bool GetTextureDebugSwitch() const { return m_textureDebugSwitch; }

    u32 m_gfxQualityLevel = kMaxQualityLevel;
    bool m_gpuSync = true;
    bool m_vSync = true;
    bool m_displayShadowDebugInfo = false;
    bool m_displayEntityNames = false;
    // Not a property: starts false in every run.
    bool m_textureDebugSwitch = false;
    bool m_enableShadowMap = true;
    bool m_enableShadowMapFiltering = true;
    bool m_enableFullScreenEffects = true;
    bool m_enableRefraction = true;
    bool m_enableOutlines = true;
    bool m_force16To9Aspect = false;
    // Texels per side; clamped to 16..4096 where it is used.
    u32 m_shadowMapSize = 2048;
    float m_semiResolutionScreenScale = 1.0f;
    float m_brightness = 0.5f;
    // Hz; 0 lets the device choose.
    u32 m_fullScreenRefreshRate = 0;
    // 0 means the screen's size.
    u32 m_fullScreenWidth = 0;
    u32 m_fullScreenHeight = 0;
};
