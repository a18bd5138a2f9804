#include "game/entities/components/WorldComponentClasses.h"

#include "game/entities/components/DravonLootComponent.h"
#include "game/entities/components/DravonRemoveAfterUseComponent.h"
#include "game/entities/components/DravonSmartObjectEntry.h"
#include "game/entities/components/DravonSmartObjectsComponent.h"

void LinkWorldComponentClasses()
{
    // A real reference into each file brings its registrations into the
    // program; building a configuration's record registers it with the
    // class factory.
    static const RTTIClass* const s_classes[] = {
        DravonLootComponent::GetStaticRTTIClass(),
        DravonRemoveAfterUseComponent::GetStaticRTTIClass(),
        DravonSmartObjectsComponentConfig::GetStaticRTTIClass(),
        DravonSmartObjectsComponent::GetStaticRTTIClass(),
        DravonSmartObjectEntry::GetStaticRTTIClass(),
        DravonSmartObjectEntityEntry::GetStaticRTTIClass(),
    };
    (void)s_classes;
}
