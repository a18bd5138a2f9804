#include "game/entities/components/WorldComponentClasses.h"

#include "game/entities/components/DravonAutoEquipComponent.h"
#include "game/entities/components/DravonLootComponent.h"
#include "game/entities/components/DravonLootItemEntry.h"
#include "game/entities/components/DravonRemoveAfterUseComponent.h"

void LinkWorldComponentClasses()
{
    // A real reference into each file brings its registrations into the
    // program; building a configuration's record registers it with the
    // class factory.
    static const RTTIClass* const s_classes[] = {
        DravonLootItemEntry::GetStaticRTTIClass(),
        DravonLootComponentConfig::GetStaticRTTIClass(),
        DravonLootComponent::GetStaticRTTIClass(),
        DravonRemoveAfterUseComponentConfig::GetStaticRTTIClass(),
        DravonRemoveAfterUseComponent::GetStaticRTTIClass(),
        DravonAutoEquipComponentConfig::GetStaticRTTIClass(),
        DravonAutoEquipComponent::GetStaticRTTIClass(),
    };
    (void)s_classes;
}
