#include "game/shelter/DravonScenarioItemRules.h"

#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntitiesAnswering.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemTagNames.h"
#include "game/items/DravonLootGenerator.h"
#include "game/shelter/DravonGlobalState.h"

namespace
{
bool ItemRulesListed(const DynarraySafe<NameString>& names, const NameString& name)
{
    for (const NameString& listed : names)
    {
        if (listed == name)
            return true;
    }
    return false;
}

// Every stack of `container` whose item is in `names` goes, with all its
// pieces (equipped ones too). Walked from the last stack, so a removal
// never skips the stack after it.
void ItemRulesRemoveStacks(DravonInventoryContainer& container, const DynarraySafe<NameString>& names)
{
    for (i32 i = container.GetElements().Size() - 1; i >= 0; --i)
    {
        if (i >= container.GetElements().Size())
            continue;
        if (!ItemRulesListed(names, container.GetElements()[i].GetName()))
            continue;
        // Every piece: the owner puts equipped ones away first.
        const i32 pieces = container.GetElements()[i].GetEntries().Size();
        container.RemoveItemsAt(i, pieces > 0 ? pieces : 1, false);
    }
}

// The crafting and building stations of the scene destroy their crafted
// items that carry `tags`.
void ItemRulesDestroyCraftedItems(const DynarraySafe<NameString>& tags)
{
    DynarraySafe<SafePointer<DravonItemEntity>> stations;
    CollectItemEntitiesAnswering(DRAVON_EVENT_TAKECRAFTEDITEMS, stations);
    for (const SafePointer<DravonItemEntity>& listed : stations)
    {
        if (DravonItemEntity* station = listed.Get())
        {
            // Each station gets a list of its own to work on.
            DynarraySafe<NameString> copy;
            copy.Assign(tags);
            station->SendGameEvent(DRAVON_EVENT_DESTROYCRAFTEDITEMS, &copy, true);
        }
    }
}
} // namespace

float GetItemPriceMultiplier(const NameString& itemName)
{
    const DravonGlobalState& campaign = GetDravonGlobalState();
    const u32 day = campaign.GetCurrentDay();
    for (const DravonItemPriceChangeRule& rule : campaign.GetGameSetup().GetTimeline().m_itemPriceChangeRules)
    {
        if (rule.IsInForceOn(day) && rule.ListsItem(itemName))
            return rule.m_priceMult;
    }
    return 1.0f;
}

void RemoveWinterItems()
{
    DynarraySafe<NameString> tags;
    tags.Add(GetWinterItemTag());
    ItemRulesDestroyCraftedItems(tags);

    DynarraySafe<NameString> names;
    GetDravonItemConfig().GetEntryNamesWithTags(tags, names);
    if (names.IsEmpty())
        return;
    ItemRulesRemoveStacks(GetDravonGlobalState().GetGlobalInventory(), names);
    DynarraySafe<DravonLootContainerInfo> containers;
    CollectLootContainers(containers);
    for (const DravonLootContainerInfo& container : containers)
    {
        if (DravonItemEntity* item = container.Container.Get())
            ItemRulesRemoveStacks(item->GetEquipmentContainer(), names);
    }
}
