// Consumed items and their influences on an item entity's parameters.
#include "game/items/DravonItemEntity.h"

bool DravonItemEntity::CanConsumedItem(const NameString&, bool)
{
    return false;
}

bool DravonItemEntity::ConsumeGlobalItem(const NameString&, bool)
{
    return false;
}

bool DravonItemEntity::ConsumeItemAt(DravonInventoryContainer&, i32, bool)
{
    return false;
}

bool DravonItemEntity::ConsumeItem(const DravonItemElementConfig&, bool)
{
    return false;
}

i32 DravonItemEntity::MergeActivatedItem(const DravonItemStateEntry&)
{
    return -1;
}

void DravonItemEntity::ApplyActivatedItems(bool, i32) {}

i32 DravonItemEntity::FindOrAddConsumptionMarker(const NameString&, bool)
{
    return -1;
}

void DravonItemEntity::ReleaseExcludedItems(const DravonItemElementConfig&) {}

void DravonItemEntity::ResetDailyItemStates() {}
