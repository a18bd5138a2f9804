#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemEntity.h"
#include "game/script/GameScriptNameResult.h"
#include "game/script/items/ItemEntityScriptRows.h"
#include "script/binding/LuaBinder.h"

namespace ItemEntityCraftingRows
{
// A texture name answered as its text, the empty name as "" (not nil): the
// crafted item's icon rows give scripts a text to build the icon from even
// when nothing is crafted.
struct TextureNameText
{
    NameString name;
};
} // namespace ItemEntityCraftingRows

namespace luabind
{
template <> struct Result<ItemEntityCraftingRows::TextureNameText>
{
    static int Push(lua_State* state, const ItemEntityCraftingRows::TextureNameText& value, int)
    {
        lua_pushstring(state, value.name.IsEmpty() ? "" : value.name.GetText());
        return 1;
    }
};
} // namespace luabind

namespace ItemEntityCraftingRows
{
// Characters reach the rows as entities of their own script classes: any
// entity converts, and one that is no game entity (or nil) works as nobody.
// Each question is one host event on the device; with no component to
// answer it the device's operation gives its preset (the crafting progress
// -1, going on and the crafter's and upgrade's use allowed, every "can" and
// taking question refused).
bool ContinueCraftingRow(DravonItemEntity& self, Entity* worker)
{
    return self.ContinueCrafting(DravonGameEntity::From(worker));
}

bool ContinueUpgradingRow(DravonItemEntity& self, Entity* worker)
{
    return self.ContinueUpgrading(DravonGameEntity::From(worker));
}

void TickCraftingRow(DravonItemEntity& self)
{
    self.TickCrafting();
}

float GetCraftingProgressRow(DravonItemEntity& self)
{
    return self.GetCraftingProgress();
}

bool IsCraftingProgressUndeterminedRow(DravonItemEntity& self)
{
    return self.IsCraftingProgressUndetermined();
}

// Scripts name the user of the crafter or the upgrade; the question the
// components hear carries no user, so the argument is not read.
bool IsUsingCrafterEnabledRow(DravonItemEntity& self)
{
    return self.IsUsingCrafterEnabled();
}

bool IsUpgradingEnabledRow(DravonItemEntity& self)
{
    return self.IsUpgradingEnabled();
}

bool IsTakingCraftedItemsEnabledRow(DravonItemEntity& self)
{
    return self.IsTakingCraftedItemsEnabled();
}

void CancelCraftingRow(DravonItemEntity& self)
{
    self.CancelCrafting();
}

void OnCraftingInterruptedRow(DravonItemEntity& self)
{
    self.OnCraftingInterrupted();
}

void TakeCraftedItemsRow(DravonItemEntity& self, Entity* taker)
{
    self.TakeCraftedItems(DravonGameEntity::From(taker));
}

bool CanTakeCraftedItemsRow(DravonItemEntity& self, Entity* asker)
{
    return self.CanTakeCraftedItems(DravonGameEntity::From(asker));
}

bool CanCraftAnythingRow(DravonItemEntity& self, Entity* asker)
{
    return self.CanCraftAnything(DravonGameEntity::From(asker));
}

bool CanCancelCraftingRow(DravonItemEntity& self, Entity* asker)
{
    return self.CanCancelCrafting(DravonGameEntity::From(asker));
}

// The first crafted product's take icon: -1 and "" while nothing waits.
i32 GetCraftedItemIconIndexRow(DravonItemEntity& self)
{
    return self.GetCraftedItemIconIndex();
}

TextureNameText GetCraftedItemIconTextureNameRow(DravonItemEntity& self)
{
    return {self.GetCraftedItemIconTextureName()};
}

float GetConsumeTimeOfFirstCraftedItemRow(DravonItemEntity& self)
{
    return self.GetConsumeTimeOfFirstCraftedItem();
}

ScriptNameText GetNameOfFirstCraftedItemRow(DravonItemEntity& self)
{
    return {self.GetNameOfFirstCraftedItem()};
}

// The icon of using the device as a crafter, from its own definition.
i32 GetUseCrafterItemIconIndexRow(DravonItemEntity& self)
{
    return self.GetUseCrafterItemIconIndex();
}

ScriptNameText GetUseCrafterItemIconTextureNameRow(DravonItemEntity& self)
{
    return {self.GetUseCrafterItemIconTextureName()};
}

i32 GetComponentIconIndexRow(DravonItemEntity& self, i32 id)
{
    return self.GetComponentIconIndex(id);
}

ScriptNameText GetComponentIconTextureNameRow(DravonItemEntity& self, i32 id)
{
    return {self.GetComponentIconTextureName(id)};
}

bool IsAnimBlockedRow(DravonItemEntity& self, i32 id)
{
    return self.IsAnimBlocked(id);
}

// Static: the crafter whose store holds a product of the item, under its
// own script class; nil when none does.
DravonItemEntity* GetCrafterWithCrafterConsumableRow(const char* itemName)
{
    return DravonItemEntity::GetCrafterWithCrafterConsumable(NameString(itemName));
}

void SetCollidingWithConstructionRow(DravonItemEntity& self, bool on)
{
    self.SetCollidingWithConstruction(on);
}

// Blocks (true) or releases the entity's movement.
void BlockRow(DravonItemEntity& self, bool on)
{
    self.Block(on ? 1 : 0);
}
} // namespace ItemEntityCraftingRows

void RegisterItemEntityCraftingRows(LuaClassBinding<DravonItemEntity>& item)
{
    using namespace ItemEntityCraftingRows;
    item.Method<&ContinueCraftingRow>("ContinueCrafting");
    item.Method<&ContinueUpgradingRow>("ContinueUpgrading");
    item.Method<&GetCraftingProgressRow>("GetCraftingProgress");
    item.Method<&IsCraftingProgressUndeterminedRow>("IsCraftingProgressUndetermined");
    item.Method<&IsUsingCrafterEnabledRow>("IsUsingCrafterEnabled");
    item.Method<&IsUpgradingEnabledRow>("IsUpgradingEnabled");
    item.Method<&IsTakingCraftedItemsEnabledRow>("IsTakingCraftedItemsEnabled");
    item.Method<&OnCraftingInterruptedRow>("OnCraftingInterrupted");
    item.Method<&CancelCraftingRow>("CancelCrafting");
    item.Method<&TickCraftingRow>("TickCrafting");
    item.Method<&TakeCraftedItemsRow>("TakeCraftedItems");
    item.Method<&CanTakeCraftedItemsRow>("CanTakeCraftedItems");
    item.Method<&CanCraftAnythingRow>("CanCraftAnything");
    item.Method<&CanCancelCraftingRow>("CanCancelCrafting");
    item.Method<&GetCraftedItemIconIndexRow>("GetCraftedItemIconIndex");
    item.Method<&GetCraftedItemIconTextureNameRow>("GetCraftedItemIconTextureName");
    item.Method<&GetConsumeTimeOfFirstCraftedItemRow>("GetConsumeTimeOfFirstCraftedItem");
    item.Method<&GetNameOfFirstCraftedItemRow>("GetNameOfFirstCraftedItem");
    item.Method<&GetUseCrafterItemIconIndexRow>("GetUseCrafterItemIconIndex");
    item.Method<&GetUseCrafterItemIconTextureNameRow>("GetUseCrafterItemIconTextureName");
    item.Method<&GetComponentIconIndexRow>("GetComponentIconIndex");
    item.Method<&GetComponentIconTextureNameRow>("GetComponentIconTextureName");
    item.Static<&GetCrafterWithCrafterConsumableRow>("GetCrafterWithCrafterConsumable");
    item.Method<&SetCollidingWithConstructionRow>("SetCollidingWithConstruction");
    item.Method<&BlockRow>("Block");
    item.Method<&IsAnimBlockedRow>("IsAnimBlocked");
}
