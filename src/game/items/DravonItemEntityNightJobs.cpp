// What the dwellers' night jobs do to them and to the shelter.
#include "game/items/DravonItemEntity.h"

i32 DravonItemEntity::GetNightJob()
{
    return kNightJobNone;
}

void DravonItemEntity::ApplyNightJob() {}

void DravonItemEntity::ApplyGuardNightJobsToShelter() {}
