// The inventory queries of an item entity and the hand-over from a
// searched container.
#include "game/items/DravonItemEntity.h"

void DravonItemEntity::AddItems(const NameString&, i32) {}
bool DravonItemEntity::CheckItem(const NameString&)
{
    return false;
}
bool DravonItemEntity::CheckItemWithTag(const NameString&, const NameString&)
{
    return false;
}
bool DravonItemEntity::CheckGlobalItem(const NameString&)
{
    return false;
}
i32 DravonItemEntity::GetGlobalItemCount(const NameString&)
{
    return 0;
}
i32 DravonItemEntity::LooseItem(const NameString&, i32, bool)
{
    return 0;
}
i32 DravonItemEntity::GetInventorySlots() const
{
    return -1;
}
void DravonItemEntity::GiveAllEquipmentElementsTo(DravonItemEntity*, DravonItemEntity*) {}
void DravonItemEntity::SpeakAboutItem(DravonGameEntity*, DravonGameEntity*) {}
void DravonItemEntity::SpeakComment(DravonGameEntity*, DravonGameEntity*) {}
