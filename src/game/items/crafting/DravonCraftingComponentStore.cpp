// The crafter's products: delivery by the crafted item's DeploymentMode,
// the store with its registry entries, taking and destroying products, and
// the store after loading.
#include "core/log/GameConsole.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonAchievementList.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/crafting/DravonCrafterConsumableRegistry.h"
#include "game/items/crafting/DravonCraftingComponent.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"

#include <limits>

namespace CraftingStore
{
// Narrows a count for the inventory and registry calls, which take signed numbers. A count above
// 2147483647 is held at that limit; converted directly, 3000000000 would become -1294967296 and
// fail the pieces > 0 tests in AddCraftedItems.
i32 AsPieces(u32 count)
{
    return count > static_cast<u32>(std::numeric_limits<i32>::max()) ? std::numeric_limits<i32>::max()
                                                                     : static_cast<i32>(count);
}

// Only these two item names count towards the warm-meal record; eating another product leaves the
// profile alone.
bool IsWarmMeal(const NameString& name)
{
    return name.Equals("CookedFood") || name.Equals("CookedFood2");
}

// The warm-meal record of the logged-in profile: `taker` ate one.
void RecordWarmMeal(const DravonGameEntity& taker)
{
    GameConsole::PrintMessage(0, 0, "Eat host %s ", taker.GetName().c_str());
    DravonGamerProfile* profile = GetLoggedInDravonProfile();
    if (profile == nullptr)
        return;
    DynarraySafe<NameString>& eaters = profile->GetAchievementProgress().m_dwellersWarmMeal;
    // A name enters the list once, so its size is the number of different eaters. With 4 dwellers
    // in the scene, the achievement is unlocked when the fourth name is added, and a second meal
    // of a known eater ends here.
    if (eaters.Find(taker.GetName()) >= 0)
        return;
    GameConsole::PrintMessage(0, 0, "New dweller eat host %s ", taker.GetName().c_str());
    eaters.Add(taker.GetName());
    const DravonScene* scene = GetRunningDravonScene();
    if (scene != nullptr && eaters.Size() == scene->GetDwellerCount())
        GetDravonAchievementList().Unlock("WARM_MEAL_FOR_ALL_DWELLERS");
}
} // namespace CraftingStore

// Delivers finished pieces of the current product. Its deployment mode decides whether they go
// straight to the global inventory or wait in m_craftedItems for TakeCraftedItems. In both cases
// the script is called even when there are no pieces to add.
void DravonCraftingComponent::AddCraftedItems(u32 count)
{
    const DravonItemElementConfig* definition = CraftedDefinitionOrAbandon();
    if (definition == nullptr)
        return;
    if (definition->m_name.Equals("Hooch"))
        GetDravonAchievementList().Unlock("CRAFT_ALCOHOL_WITH_MOONSHINE_STILL");
    const i32 pieces = CraftingStore::AsPieces(count);
    switch (definition->m_deploymentMode)
    {
    case DravonItemElementConfig::kDeployInventory:
        // The script's number comes from the order's counters, not from the inventory. With a
        // total of 5 it is 0 while 5 are left, 2 with 4 left and 5 with 1 left.
        CallCountScript("OnItemCountUpdated",
                        m_itemsToCraft == m_totalItemsToCraft
                            ? 0.0f
                            : static_cast<float>(m_totalItemsToCraft - m_itemsToCraft + 1));
        if (pieces > 0)
            GetDravonGlobalState().GetGlobalInventory().AddItems(definition->m_name, pieces);
        break;
    case DravonItemElementConfig::kDeployCollect:
    case DravonItemElementConfig::kDeployConsume:
    {
        DravonGameEntity* own = GetOwnEntity();
        const NameString& completeTag = Settings().m_craftingCompleteTag;
        // Tested before the pieces are added, because the tag marks the step from an empty store
        // to a filled one. After AddItems the total would no longer be 0 and the tag would not be
        // set.
        if (m_craftedItems.GetTotalItemCount() == 0 && pieces > 0 && own != nullptr && !completeTag.IsEmpty())
            own->AddTag(completeTag);
        if (pieces > 0)
            m_craftedItems.AddItems(definition->m_name, pieces);
        CallCountScript("OnItemCountUpdated", static_cast<float>(m_craftedItems.GetTotalItemCount()));
        // The registry mirrors the store by item name and owner, so whatever changes
        // m_craftedItems has to change the registry by the same number.
        GetDravonCrafterConsumableRegistry().Add(definition->m_name, own, pieces);
        m_craftedItems.NotifyListeners(0);
        break;
    }
    default:
        break;
    }
}

// Empties the store into the global inventory, or, for a product that is consumed on the spot,
// lets the taker eat one piece per call.
void DravonCraftingComponent::TakeCraftedItems(DravonGameEntity* taker)
{
    DravonGameEntity* own = GetOwnEntity();
    DravonCrafterConsumableRegistry& registry = GetDravonCrafterConsumableRegistry();
    const NameString& completeTag = Settings().m_craftingCompleteTag;
    const DravonItemElementConfig* definition = FindCraftedDefinition();
    // Without a definition this is false, so pieces already stored still go to the global
    // inventory instead of staying behind.
    const bool consume = definition != nullptr && definition->m_deploymentMode == DravonItemElementConfig::kDeployConsume;
    if (!consume)
    {
        // Every piece that leaves the store takes its registry entry along.
        for (const DravonInventoryElement& stack : m_craftedItems.GetElements())
            registry.Remove(stack.GetName(), own, stack.GetCount());
        // Has to follow the loop above, which reads the names and counts of the stacks that this
        // call moves away.
        GetDravonGlobalState().GetGlobalInventory().MoveItemsFrom(m_craftedItems, NameString(), 0);
        if (own != nullptr && !completeTag.IsEmpty())
            own->RemoveTag(completeTag);
    }
    else if (!m_craftedItems.GetElements().IsEmpty())
    {
        // A null taker, or one that is no item entity, gives null here. Nothing is eaten then, but
        // the script call and the event at the end still go out.
        auto* eater = dynamic_cast<DravonItemEntity*>(taker);
        // A copy, because eating the last piece can take the stack away while the name is still
        // needed for the log, the record and the registry.
        const NameString itemName = m_craftedItems.GetElements()[0].GetName();
        if (eater != nullptr && eater->ConsumeItemAt(m_craftedItems, 0, false))
        {
            GameConsole::PrintMessage(0, 0, "Consume crafted item");
            GameConsole::PrintMessage(0, 0, "item %s", itemName.c_str());
            if (CraftingStore::IsWarmMeal(itemName))
                CraftingStore::RecordWarmMeal(*eater);
            registry.Remove(itemName, own, 1);
            // The tag stays while pieces remain: with 3 stored, it goes at the third successful
            // meal.
            if (m_craftedItems.GetTotalItemCount() == 0 && own != nullptr && !completeTag.IsEmpty())
                own->RemoveTag(completeTag);
        }
    }
    CallCountScript("OnItemCountUpdated", static_cast<float>(m_craftedItems.GetTotalItemCount()));
    if (own != nullptr)
    {
        i32 look = 0;
        own->SendGameEvent(DRAVON_EVENT_UPDATE_DYNAMICCOMPONENT, &look, false);
    }
}

// Removes the stored products whose definitions match `tags`. The names come from the item
// configuration, so most lookups may find nothing in the store and are skipped.
void DravonCraftingComponent::DestroyCraftedItems(const DynarraySafe<NameString>& tags)
{
    if (m_craftedItems.GetTotalItemCount() == 0)
        return;
    DravonGameEntity* own = GetOwnEntity();
    DynarraySafe<NameString> names;
    GetDravonItemConfig().GetEntryNamesWithTags(tags, names);
    for (const NameString& name : names)
    {
        const i32 pieces = m_craftedItems.GetItemCount(name);
        if (pieces <= 0)
            continue;
        const i32 removed = m_craftedItems.RemoveItems(name, pieces, false);
        // Uses the number RemoveItems reports, not the number asked for, so the registry follows
        // what really left the store.
        GetDravonCrafterConsumableRegistry().Remove(name, own, removed);
    }
    const NameString& completeTag = Settings().m_craftingCompleteTag;
    if (own != nullptr && !completeTag.IsEmpty())
        own->RemoveTag(completeTag);
}

void DravonCraftingComponent::OnPostDeserialize(u32 mode)
{
    DravonCraftingBaseComponent::OnPostDeserialize(mode);
    const i32 stored = m_craftedItems.GetTotalItemCount();
    if (stored > 0)
    {
        // An item whose work is done, with no device phase, but which is not yet in the store
        // counts as one more: 2 stored and progress at 1.0 report 3.
        const bool itemDone = m_deviceCraftTotalTime == 0.0f && m_progress >= 1.0f;
        CallCountScript("OnItemCountUpdated", static_cast<float>(stored + (itemDone ? 1 : 0)));
        // The registry is not saved: the store enters its pieces again
        // (once, however often the state is read).
        DravonGameEntity* own = GetOwnEntity();
        DravonCrafterConsumableRegistry& registry = GetDravonCrafterConsumableRegistry();
        for (const DravonInventoryElement& stack : m_craftedItems.GetElements())
        {
            // The largest count clears what an earlier read entered, so the Add below sets the
            // number instead of raising it.
            registry.Remove(stack.GetName(), own, std::numeric_limits<i32>::max());
            registry.Add(stack.GetName(), own, stack.GetCount());
        }
    }
    // No panel is open after loading.
    if (m_state == kStateChoosingRecipe)
        m_state = kStateIdle;
}
