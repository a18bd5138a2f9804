#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/entities/DravonComponentConfig.h"
#include "reflection/RTTIRegistration.h"

// How one character speaks (DravonSpeechComponent): the speech tags that
// choose among the strings under a text key ("Sick", "Default"), the tags
// that choose dialogue variants, and the speech variant whose strings are
// tried first ("Kid").
class DravonSpeechComponentConfig : public RTTIReflected<DravonSpeechComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSpeechComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonSpeechComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonSpeechComponent bound to this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    // "SpeechTags", "DialogueTags", "Speech Variant".
    DynarraySafe<NameString> m_speechTags;
    DynarraySafe<NameString> m_dialogueTags;
    NameString m_speechVariant;
};
