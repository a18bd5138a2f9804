// Equipped items and tools of an item entity: equipping, their passive
// effects, wear and breaking.
#include "game/items/DravonItemEntity.h"

bool DravonItemEntity::CanEquipItem(const NameString&)
{
    return false;
}
bool DravonItemEntity::EquipItem(const NameString&)
{
    return false;
}
void DravonItemEntity::UnEquipItem(const NameString&, bool) {}
bool DravonItemEntity::CanEquipTool(const NameString&)
{
    return false;
}
bool DravonItemEntity::EquipTool(const NameString&)
{
    return false;
}
void DravonItemEntity::UnEquipTool(const NameString&) {}
void DravonItemEntity::UnEquipAllItems() {}
void DravonItemEntity::UnEquipItemsInSlot(u32) {}
bool DravonItemEntity::HasEquippedItemOrTool(const char*) const
{
    return false;
}
bool DravonItemEntity::IsEquipped(const NameString&) const
{
    return false;
}
bool DravonItemEntity::IsToolEquipped(const NameString&) const
{
    return false;
}
NameString DravonItemEntity::GetEquippedItemInSlot(u32) const
{
    return NameString();
}
DravonInventoryContainer* DravonItemEntity::FindInEquipment(const NameString&)
{
    return nullptr;
}
void DravonItemEntity::OnEquippedItemUsed(const NameString&) {}
void DravonItemEntity::DamageEquippedItem(const NameString&, float) {}
void DravonItemEntity::CarryItem(const NameString&, i32) {}
