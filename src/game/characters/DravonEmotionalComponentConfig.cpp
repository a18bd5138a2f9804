#include "game/characters/DravonEmotionalComponentConfig.h"

#include "game/characters/DravonEmotionRecordFlags.h"
#include "game/characters/DravonEmotionalComponent.h"

static const RTTIRegistration<DravonEmotionalComponentConfig> s_emotionalComponentConfigRegistration;

void DravonEmotionalComponentConfig::RegisterRTTI(RTTIClassBuilder<DravonEmotionalComponentConfig>& builder)
{
    builder.Add("Psyche tag", &DravonEmotionalComponentConfig::m_psycheTag);
    builder.Add("Psyche tag modifier", &DravonEmotionalComponentConfig::m_psycheTagModifier);
    builder.Add("Trauma treshold", &DravonEmotionalComponentConfig::m_traumaThreshold);
    builder.Add("Morale config", &DravonEmotionalComponentConfig::m_moraleConfig, kEmotionRecordListFlags);
}

DravonEmotionalComponentConfig::DravonEmotionalComponentConfig()
{
    m_moraleConfig.Add(DravonMoraleConfig(MORALE_LEVEL_CONTENT, 0.0f));
    m_moraleConfig.Add(DravonMoraleConfig(MORALE_LEVEL_NEUTRAL, 20.0f));
    m_moraleConfig.Add(DravonMoraleConfig(MORALE_LEVEL_SAD, 40.0f));
    m_moraleConfig.Add(DravonMoraleConfig(MORALE_LEVEL_DEPRESSED, 60.0f));
    m_moraleConfig.Add(DravonMoraleConfig(MORALE_LEVEL_BROKEN, 80.0f));
}

DravonComponent* DravonEmotionalComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonEmotionalComponent(this);
}
