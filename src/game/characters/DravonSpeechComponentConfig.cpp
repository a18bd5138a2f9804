/*
 * Registers the configuration's three fields under their record names and creates the speech
 * component that reads them.
 */
#include "game/characters/DravonSpeechComponentConfig.h"

#include "game/characters/DravonSpeechComponent.h"

static const RTTIRegistration<DravonSpeechComponentConfig> s_speechComponentConfigRegistration;

void DravonSpeechComponentConfig::RegisterRTTI(RTTIClassBuilder<DravonSpeechComponentConfig>& builder)
{
    builder.Add("SpeechTags", &DravonSpeechComponentConfig::m_speechTags);
    builder.Add("DialogueTags", &DravonSpeechComponentConfig::m_dialogueTags);
    builder.Add("Speech Variant", &DravonSpeechComponentConfig::m_speechVariant);
}

DravonComponent* DravonSpeechComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    // The component keeps using this object for its tags after construction, so the configuration
    // must outlive it.
    return new DravonSpeechComponent(this);
}
