#include "game/characters/CharacterComponentClasses.h"

#include "game/characters/DravonSensorConfig.h"
#include "reflection/RTTIClass.h"

void LinkCharacterComponentClasses()
{
    // A real reference into each file brings its registrations into the
    // program; building a configuration's record registers it with the
    // class factory.
    static const RTTIClass* const s_classes[] = {
        DravonSensorConfig::GetStaticRTTIClass(),
        nullptr,
    };
    (void)s_classes;
}
