#include "game/characters/CharacterComponentClasses.h"

#include "game/characters/DravonCombatComponentConfig.h"
#include "game/characters/DravonDwellerControllerComponent.h"
#include "game/characters/DravonDwellerControllerConfig.h"
#include "game/characters/DravonEmotionalComponent.h"
#include "game/characters/DravonEmotionalComponentConfig.h"
#include "game/characters/DravonPersonalityComponent.h"
#include "game/characters/DravonPersonalityComponentConfig.h"
#include "game/characters/DravonSensorConfig.h"
#include "game/characters/DravonSpeechComponent.h"
#include "game/characters/DravonSpeechComponentConfig.h"
#include "game/characters/DravonWalkerConfig.h"
#include "game/characters/DravonWalkerMiscConfig.h"
#include "game/characters/DravonWalkingConfig.h"
#include "game/movement/DravonNewMovementComponent.h"
#include "reflection/RTTIClass.h"

void LinkCharacterComponentClasses()
{
    // A real reference into each file brings its registrations into the
    // program; building a configuration's record registers it with the
    // class factory.
    static const RTTIClass* const s_classes[] = {
        DravonWalkingConfig::GetStaticRTTIClass(),
        DravonWalkingComponent::GetStaticRTTIClass(),
        DravonWalkerConfig::GetStaticRTTIClass(),
        DravonWalkerMiscConfig::GetStaticRTTIClass(),
        DravonWalkerMiscComponent::GetStaticRTTIClass(),
        DravonNewMovementComponent::GetStaticRTTIClass(),
        DravonDwellerControllerConfig::GetStaticRTTIClass(),
        DravonDwellerControllerComponent::GetStaticRTTIClass(),
        DravonSensorConfig::GetStaticRTTIClass(),
        DravonCombatComponentConfig::GetStaticRTTIClass(),
        DravonEmotionalComponentConfig::GetStaticRTTIClass(),
        DravonEmotionalComponent::GetStaticRTTIClass(),
        DravonEmotionalMemoryData::GetStaticRTTIClass(),
        DravonSpeechComponentConfig::GetStaticRTTIClass(),
        DravonSpeechComponent::GetStaticRTTIClass(),
        DravonLastUsedDialogueEntry::GetStaticRTTIClass(),
        DravonPersonalityComponentConfig::GetStaticRTTIClass(),
        DravonChangeablePersonalityConfig::GetStaticRTTIClass(),
        DravonPersonalityComponent::GetStaticRTTIClass(),
        nullptr,
    };
    (void)s_classes;
}
