#include "core/names/NameString.h"
#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemEntity.h"
#include "game/script/GameScriptNameResult.h"
#include "game/script/items/ItemEntityScriptRows.h"
#include "script/binding/LuaBinder.h"

// Item names are interned for the call (nil is the empty name, which names
// no item). Counts take the binder's integer rule, so a NaN or a number
// beyond the integers reaches the entity as 0.
namespace ItemEntityInventoryRows
{
// The searched container (self) hands what it holds to `target`; nil, or an
// entity that is no item entity, receives nothing.
void GiveAllEquipmentElementsToRow(DravonItemEntity& self, Entity* target)
{
    DravonItemEntity::GiveAllEquipmentElementsTo(&self, DravonItemEntity::From(target));
}

// The stacks of the entity's own container.
i32 GetEquipmentCountRow(const DravonItemEntity& self)
{
    return self.GetEquipmentContainer().GetElements().Size();
}

// The shelter's global inventory (static rows).
bool CheckGlobalItemRow(const char* name)
{
    return DravonItemEntity::CheckGlobalItem(NameString(name));
}

i32 GetGlobalItemCountRow(const char* name)
{
    return DravonItemEntity::GetGlobalItemCount(NameString(name));
}

// The inventory in use: the entity's own, or the shelter's for a dweller at
// home (see DravonItemEntity).
void AddItemsRow(DravonItemEntity& self, const char* name, i32 count)
{
    self.AddItems(NameString(name), count);
}

bool CheckItemRow(DravonItemEntity& self, const char* name)
{
    return self.CheckItem(NameString(name));
}

bool CheckItemWithTagRow(DravonItemEntity& self, const char* name, const char* tag)
{
    return self.CheckItemWithTag(NameString(name), NameString(tag));
}

i32 LooseItemRow(DravonItemEntity& self, const char* name, i32 count)
{
    return self.LooseItem(NameString(name), count);
}

// Consuming: one piece from the shelter's stock, whether the character may,
// and a stimulant by kind and count (the stimulant component's event).
bool ConsumeGlobalItemRow(DravonItemEntity& self, const char* name, bool flag)
{
    return self.ConsumeGlobalItem(NameString(name), flag);
}

bool CanConsumedItemRow(DravonItemEntity& self, const char* name, bool silent)
{
    return self.CanConsumedItem(NameString(name), silent);
}

void ConsumeStimulantRow(DravonItemEntity& self, i32 kind, i32 count)
{
    self.ConsumeStimulant(kind, count);
}

// The item to take in hand; scripts only take, never put away (value 0).
void CarryItemRow(DravonItemEntity& self, const char* name)
{
    self.CarryItem(NameString(name), 0);
}

// Equipment: items worn or held, and tools.
bool HasEquippedItemOrToolRow(const DravonItemEntity& self, const char* name)
{
    return self.HasEquippedItemOrTool(name);
}

bool CanEquipItemRow(DravonItemEntity& self, const char* name)
{
    return self.CanEquipItem(NameString(name));
}

bool EquipItemRow(DravonItemEntity& self, const char* name)
{
    return self.EquipItem(NameString(name));
}

// Taken off with the equipment's listeners told, as a player's change is.
void UnEquipItemRow(DravonItemEntity& self, const char* name)
{
    self.UnEquipItem(NameString(name), false);
}

bool CanEquipToolRow(DravonItemEntity& self, const char* name)
{
    return self.CanEquipTool(NameString(name));
}

bool EquipToolRow(DravonItemEntity& self, const char* name)
{
    return self.EquipTool(NameString(name));
}

void UnEquipToolRow(DravonItemEntity& self, const char* name)
{
    self.UnEquipTool(NameString(name));
}

void OnEquippedItemUsedRow(DravonItemEntity& self, const char* name)
{
    self.OnEquippedItemUsed(NameString(name));
}

// The animations of the entity's shelter-item definition; nil without one.
ScriptNameText GetUseItemAnimationIdRow(const DravonItemEntity& self)
{
    return {self.GetUseItemAnimationId()};
}

ScriptNameText GetRandomUseItemSpecialAnimationIdRow(const DravonItemEntity& self)
{
    return {self.GetRandomUseItemSpecialAnimationId()};
}
} // namespace ItemEntityInventoryRows

void RegisterItemEntityInventoryRows(LuaClassBinding<DravonItemEntity>& item)
{
    using namespace ItemEntityInventoryRows;
    item.Method<&GiveAllEquipmentElementsToRow>("GiveAllEquipmentElementsTo");
    item.Method<&GetEquipmentCountRow>("GetEquipmentCount");
    item.Static<&CheckGlobalItemRow>("CheckGlobalItem");
    item.Static<&GetGlobalItemCountRow>("GetGlobalItemCount");
    item.Method<&AddItemsRow>("AddItems", luabind::Defaults<i32>{{1}});
    item.Method<&CheckItemRow>("CheckItem");
    item.Method<&CheckItemWithTagRow>("CheckItemWithTag");
    item.Method<&ConsumeGlobalItemRow>("ConsumeGlobalItem");
    item.Method<&ConsumeStimulantRow>("ConsumeStimulant");
    item.Method<&CanConsumedItemRow>("CanConsumedItem");
    item.Method<&LooseItemRow>("LooseItem", luabind::Defaults<i32>{{1}});
    item.Method<&CarryItemRow>("CarryItem");
    item.Method<&HasEquippedItemOrToolRow>("HasEquippedItemOrTool");
    item.Method<&CanEquipItemRow>("CanEquipItem");
    item.Method<&EquipItemRow>("EquipItem");
    item.Method<&UnEquipItemRow>("UnEquipItem");
    item.Method<&CanEquipToolRow>("CanEquipTool");
    item.Method<&EquipToolRow>("EquipTool");
    item.Method<&UnEquipToolRow>("UnEquipTool");
    item.Method<&OnEquippedItemUsedRow>("OnEquippedItemUsed");
    item.Method<&GetUseItemAnimationIdRow>("GetUseItemAnimationId");
    item.Method<&GetRandomUseItemSpecialAnimationIdRow>("GetRandomUseItemSpecialAnimationId");
}
