/*
 * Holds the pauses between speeches and the dialogue animation presets, and answers queries on
 * both by name. Registration goes through a versioned key list, so the same function can describe
 * the current layout or an older one. The queries scan their lists from the front and let the
 * first match decide.
 */
#include "game/config/DravonSpeechesConfig.h"

#include "core/random/RandomMWC.h"
#include "game/config/VersionedKeyList.h"

static const RTTIRegistration<DravonSpeechesConfig> s_speechesConfigRegistration;

namespace
{
DravonSpeechesConfig g_speechesConfig;
} // namespace

void DravonSpeechesConfig::RegisterRTTI(RTTIClassBuilder<DravonSpeechesConfig>& builder)
{
    builder.SetVersion(kClassVersion);
    RegisterKeys(builder, kClassVersion);
}

void DravonSpeechesConfig::RegisterKeys(RTTIClassBuilder<DravonSpeechesConfig>& builder, u32 classVersion)
{
    VersionedKeyList<DravonSpeechesConfig> keys(builder, classVersion);
    keys.Key("Classes", &DravonSpeechesConfig::m_classes);
    // The 2 ties this key to class version 2, the current kClassVersion, whereas "Classes" is
    // given no version.
    keys.Key("AnimationPresets", &DravonSpeechesConfig::m_animationPresets, 2);
}

void DravonSpeechesConfig::Reset()
{
    m_classes.Free();
}

float DravonSpeechesConfig::GetMinimalTimeInterval(const NameString& className) const
{
    for (const DravonSpeechClassConfig& speechClass : m_classes)
    {
        if (speechClass.m_className == className)
        {
            return speechClass.m_minimalTimeInterval;
        }
    }
    // Negative, so a caller can tell an unlisted class from one listed with a pause of zero.
    return kNoInterval;
}

NameString DravonSpeechesConfig::PickPresetAnimation(const NameString& presetName) const
{
    for (const DravonSpeechAnimationPresetConfig& preset : m_animationPresets.m_presets)
    {
        if (preset.m_name != presetName)
        {
            continue;
        }
        // A preset without animations has nothing to draw from (the draw
        // would divide by zero): it answers no animation.
        const u32 count = static_cast<u32>(preset.m_animations.Size());
        // The search ends here even if a later preset of the same name has animations.
        if (count == 0)
        {
            return NameString();
        }
        // The remainder keeps the index within 0 to count - 1: with 3 animations, a drawn value of
        // 7 gives index 1.
        return preset.m_animations[static_cast<i32>(RandomMWC() % count)];
    }
    return NameString();
}

bool DravonSpeechesConfig::HasPreset(const NameString& name) const
{
    for (const DravonSpeechAnimationPresetConfig& preset : m_animationPresets.m_presets)
    {
        // A true answer does not promise an animation, since PickPresetAnimation still returns the
        // empty name for a preset that lists none.
        if (preset.m_name == name)
        {
            return true;
        }
    }
    return false;
}

DravonSpeechesConfig& GetDravonSpeechesConfig()
{
    return g_speechesConfig;
}
