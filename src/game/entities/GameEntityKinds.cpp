/*
 * One call pulls the game's reflected classes into a statically linked program. It first calls the
 * link functions of the separate groups, then refers directly to the classes that belong to none
 * of them. The work lies in the references themselves: the results are dropped and no state is
 * handed back.
 */
#include "game/entities/GameEntityKinds.h"

#include "game/characters/CharacterComponentClasses.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/entities/DravonAIConstantEntry.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityTemplate.h"
#include "game/entities/DravonPreservedAIValueEntry.h"
#include "game/entities/DravonTagEntry.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/entities/WorldEntityClasses.h"
#include "game/entities/components/WorldComponentClasses.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/items/equipment/EquipmentComponentClasses.h"
#include "game/movement/MovementClasses.h"
#include "game/shelter/DravonScene.h"

void LinkGameEntityKinds()
{
    // A real call into each kind's file is what brings its registrations
    // into a program; building a class record registers the class with the
    // class factory.
    LinkDravonTemplateTypes();
    LinkEquipmentComponentClasses();
    LinkWorldComponentClasses();
    LinkCharacterComponentClasses();
    LinkWorldEntityClasses();
    LinkMovementClasses();
    // Only the reference to the function counts here; the argument is null and the result is
    // discarded.
    EntityTemplate* none = nullptr;
    (void)DravonGameEntityTemplate::Of(none);
    // As a function-local static, the table is filled on the first call only, while the link calls
    // above run each time. A class that is reached by no group function needs a row here.
    static const RTTIClass* const s_classes[] = {
        DravonGameEntity::GetStaticRTTIClass(),         DravonComponent::GetStaticRTTIClass(),
        DravonComponentConfig::GetStaticRTTIClass(),    DravonTagEntry::GetStaticRTTIClass(),
        DravonAIConstantEntry::GetStaticRTTIClass(),    DravonPreservedAIValueEntry::GetStaticRTTIClass(),
        DravonPersonalInfo::GetStaticRTTIClass(),       DravonItemEntity::GetStaticRTTIClass(),
        DravonItemEntityTemplate::GetStaticRTTIClass(), DravonScene::GetStaticRTTIClass(),
    };
    (void)s_classes;
}
