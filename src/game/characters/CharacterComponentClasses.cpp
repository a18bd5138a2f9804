#include "game/characters/CharacterComponentClasses.h"

#include "game/characters/DravonDwellerControllerComponent.h"
#include "game/characters/DravonDwellerControllerConfig.h"
#include "reflection/RTTIClass.h"

void LinkCharacterComponentClasses()
{
    // A real reference into each file brings its registrations into the
    // program; building a configuration's record registers it with the
    // class factory.
    static const RTTIClass* const s_classes[] = {
        DravonDwellerControllerConfig::GetStaticRTTIClass(),
        DravonDwellerControllerComponent::GetStaticRTTIClass(),
        nullptr,
    };
    (void)s_classes;
}
