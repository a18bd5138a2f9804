/*
 * A single table refers to the class records of the world templates, their entities, the patrol
 * path records and the trigger delegates. Filling it is the whole effect, since nothing reads the
 * table afterwards.
 */
#include "game/entities/WorldEntityClasses.h"

#include "game/entities/DravonAmbientTagTriggerEntity.h"
#include "game/entities/DravonAmbientTriggerEntity.h"
#include "game/entities/DravonCameraLimiterEntity.h"
#include "game/entities/DravonCameraLimiterTemplate.h"
#include "game/entities/DravonEnemyEntity.h"
#include "game/entities/DravonEnemyEntityTemplate.h"
#include "game/entities/DravonFlagEntity.h"
#include "game/entities/DravonFlagTemplate.h"
#include "game/entities/DravonRoomEntity.h"
#include "game/entities/DravonRoomEntityTemplate.h"
#include "game/entities/DravonScavengableItemEntity.h"
#include "game/entities/DravonScavengableItemTemplate.h"
#include "game/entities/DravonTriggerEntity.h"
#include "game/entities/DravonTriggerTemplates.h"
#include "game/entities/EnemyPatrolPath.h"
#include "reflection/RTTIClass.h"

// The static table is initialised the first time control gets here, so repeated calls add nothing,
// and C++ lets a concurrent first call wait until it is filled. EnemyPatrolPath and
// PatrolPathNodeEntry have rows although they are plain property records and no entities, because
// their registrations sit in a file of their own too. A new world class needs its row here, or its
// file may be left out of a program that refers to it nowhere else. The closing null is no end
// mark that any loop here depends on.
void LinkWorldEntityClasses()
{
    // A real reference into each file brings its registrations into the
    // program; building a class record registers it with the class factory.
    static const RTTIClass* const s_classes[] = {
        DravonRoomEntityTemplate::GetStaticRTTIClass(),
        DravonRoomEntity::GetStaticRTTIClass(),
        DravonEnemyEntityTemplate::GetStaticRTTIClass(),
        DravonEnemyEntity::GetStaticRTTIClass(),
        EnemyPatrolPath::GetStaticRTTIClass(),
        PatrolPathNodeEntry::GetStaticRTTIClass(),
        DravonFlagTemplate::GetStaticRTTIClass(),
        DravonFlagEntity::GetStaticRTTIClass(),
        DravonCameraLimiterTemplate::GetStaticRTTIClass(),
        DravonCameraLimiterEntity::GetStaticRTTIClass(),
        DravonScavengableItemTemplate::GetStaticRTTIClass(),
        DravonScavengableItemEntity::GetStaticRTTIClass(),
        DravonTriggerTemplate::GetStaticRTTIClass(),
        DravonTriggerEntity::GetStaticRTTIClass(),
        DravonTriggerGameplayDelegate::GetStaticRTTIClass(),
        DravonAmbientTriggerTemplate::GetStaticRTTIClass(),
        DravonAmbientTriggerEntity::GetStaticRTTIClass(),
        DravonAmbientTriggerGameplayDelegate::GetStaticRTTIClass(),
        DravonAmbientTagTriggerTemplate::GetStaticRTTIClass(),
        DravonAmbientTagTriggerEntity::GetStaticRTTIClass(),
        DravonAmbientTagTriggerGameplayDelegate::GetStaticRTTIClass(),
        nullptr,
    };
    (void)s_classes;
}
