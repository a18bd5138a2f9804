/*
 * Ties the world component classes, their configurations and their entry types to the program. It
 * works by asking each class for its reflection record, a reference the linker can satisfy only by
 * taking in the object file behind it. Such a file then brings its static registration objects
 * along, as the world message component's file does with one for its configuration and one for its
 * component. No component is created and nothing is returned: the table is filled only for the
 * effects of filling it. Code that finds these classes through the class factory depends on this
 * having run first.
 */
#include "game/entities/components/WorldComponentClasses.h"

#include "game/entities/components/DravonAmbientEffectComponent.h"
#include "game/entities/components/DravonAmbientSoundComponent.h"
#include "game/entities/components/DravonAutoAnimationPlayComponent.h"
#include "game/entities/components/DravonAutoEquipComponent.h"
#include "game/entities/components/DravonChildSpawnerComponent.h"
#include "game/entities/components/DravonHPComponent.h"
#include "game/entities/components/DravonLocationComponent.h"
#include "game/entities/components/DravonLootComponent.h"
#include "game/entities/components/DravonLootItemEntry.h"
#include "game/entities/components/DravonOverrideSoundParamsComponent.h"
#include "game/entities/components/DravonParamComponent.h"
#include "game/entities/components/DravonRemoveAfterUseComponent.h"
#include "game/entities/components/DravonScavengeLocationListComponent.h"
#include "game/entities/components/DravonShelterControllerComponent.h"
#include "game/entities/components/DravonSmartObjectEntry.h"
#include "game/entities/components/DravonSmartObjectsComponent.h"
#include "game/entities/components/DravonSpawnEntityComponent.h"
#include "game/entities/components/DravonSpawnPointComponent.h"
#include "game/entities/components/DravonWorldMessageComponent.h"

// The table is a function-local static, so its initialisers run once, on the first call, and later
// calls do no further work. They run from top to bottom, which is also the order in which the
// records are asked for. A new world component needs its configuration and its component entered
// here, along with any entry types it has. If nothing else refers to its object file in a static
// library, the linker leaves that file out without an error, and its registrations never run. The
// cast to void only keeps the compiler from warning about an unused variable.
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
        DravonSmartObjectsComponentConfig::GetStaticRTTIClass(),
        DravonSmartObjectsComponent::GetStaticRTTIClass(),
        DravonSmartObjectEntry::GetStaticRTTIClass(),
        DravonSmartObjectEntityEntry::GetStaticRTTIClass(),
        DravonLocationComponentConfig::GetStaticRTTIClass(),
        DravonLocationComponent::GetStaticRTTIClass(),
        DravonScavengeLocationListComponentConfig::GetStaticRTTIClass(),
        DravonScavengeLocationListComponent::GetStaticRTTIClass(),
        DravonWorldMessageConfig::GetStaticRTTIClass(),
        DravonWorldMessageComponent::GetStaticRTTIClass(),
        DravonSpawnEntityComponentConfig::GetStaticRTTIClass(),
        DravonSpawnEntityComponent::GetStaticRTTIClass(),
        DravonSpawnPointComponentConfig::GetStaticRTTIClass(),
        DravonSpawnPointComponent::GetStaticRTTIClass(),
        DravonChildSpawnerComponentConfig::GetStaticRTTIClass(),
        DravonChildSpawnerComponent::GetStaticRTTIClass(),
        DravonAutoEquipComponentConfig::GetStaticRTTIClass(),
        DravonAutoEquipComponent::GetStaticRTTIClass(),
        DravonAmbientEffectComponentConfig::GetStaticRTTIClass(),
        DravonAmbientEffectComponent::GetStaticRTTIClass(),
        DravonAmbientSoundComponentConfig::GetStaticRTTIClass(),
        DravonAmbientSoundComponent::GetStaticRTTIClass(),
        DravonAutoAnimationPlayComponentConfig::GetStaticRTTIClass(),
        DravonAutoAnimationPlayComponent::GetStaticRTTIClass(),
        DravonOverrideHearableSoundParamsEntry::GetStaticRTTIClass(),
        DravonOverrideGameplaySoundParamsEntry::GetStaticRTTIClass(),
        DravonOverrideSoundParamsComponentConfig::GetStaticRTTIClass(),
        DravonOverrideSoundParamsComponent::GetStaticRTTIClass(),
        DravonParamComponentConfig::GetStaticRTTIClass(),
        DravonParamComponent::GetStaticRTTIClass(),
        DravonShelterControllerComponentConfig::GetStaticRTTIClass(),
        DravonShelterControllerComponent::GetStaticRTTIClass(),
        DravonHPComponentConfig::GetStaticRTTIClass(),
        DravonHPComponent::GetStaticRTTIClass(),
    };
    (void)s_classes;
}
