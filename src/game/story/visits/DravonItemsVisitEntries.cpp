/*
 * Moves items between visitors and the shelter's global inventory when a visit is accepted, and
 * lists those items for the panel. A giving visit adds its whole list; an asking visit first picks
 * a payable set, pays it and then adds its reward. Both change the stock before they call the base
 * acceptance, which closes the visit. The panel and the payment use the same choice of set, made
 * anew from the current stock at each call.
 */
#include "game/story/visits/DravonItemsVisitEntries.h"

#include "core/log/GameConsole.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/shelter/DravonGlobalState.h"

static const RTTIRegistration<DravonGiveItemsVisitEntry> s_giveItemsVisitEntryRegistration;
static const RTTIRegistration<DravonDemandItemsVisitEntry> s_demandItemsVisitEntryRegistration;

namespace ItemsVisitEntriesParts
{
// Adds every item's count of pieces to `inventory`.
void AddAllTo(DravonInventoryContainer& inventory, const DynarraySafe<DravonSimpleItemListEntry>& items)
{
    for (const DravonSimpleItemListEntry& item : items)
        inventory.AddItems(item.m_name, DravonVisitItemSetEntry::PieceCountOf(item));
}
} // namespace ItemsVisitEntriesParts

// ---- Giving ----

void DravonGiveItemsVisitEntry::RegisterRTTI(RTTIClassBuilder<DravonGiveItemsVisitEntry>& builder)
{
    builder.Add("ItemsToGive", &DravonGiveItemsVisitEntry::m_itemsToGive, kItemListFlags);
}

void DravonGiveItemsVisitEntry::OnPostDeserialize(u32 mode)
{
    DravonVisitEntry::OnPostDeserialize(mode);
    DravonItemConfig& config = GetDravonItemConfig();
    for (DravonSimpleItemListEntry& item : m_itemsToGive)
        item.m_index = config.FindEntryIndex(item.m_name);
}

void DravonGiveItemsVisitEntry::GetPanelItems(DynarraySafe<DravonSimpleItemListEntry>& items) const
{
    for (const DravonSimpleItemListEntry& item : m_itemsToGive)
        items.Add(item);
}

void DravonGiveItemsVisitEntry::OnAccept()
{
    ItemsVisitEntriesParts::AddAllTo(GetDravonGlobalState().GetGlobalInventory(), m_itemsToGive);
    DravonVisitEntry::OnAccept();
}

// ---- Asking ----

void DravonDemandItemsVisitEntry::RegisterRTTI(RTTIClassBuilder<DravonDemandItemsVisitEntry>& builder)
{
    using D = DravonDemandItemsVisitEntry;
    builder.SetVersion(kClassVersion);
    builder.Add("Demands", &D::m_demands, kItemListFlags, kDemandsHelp);
    builder.Add("alms mode", &D::m_almsMode).SinceVersion(2);
    builder.Add("Reward", &D::m_reward, kItemListFlags).SinceVersion(2);
}

i32 DravonDemandItemsVisitEntry::ChooseDemandSet() const
{
    return DravonVisitItemSetEntry::FindFirstPayable(m_demands, &GetDravonGlobalState().GetGlobalInventory());
}

void DravonDemandItemsVisitEntry::GetPanelItems(DynarraySafe<DravonSimpleItemListEntry>& items) const
{
    if (m_demands.IsEmpty())
        return;
    // The check for an empty list above makes index 0 valid as the fallback. With three sets of
    // which the stock covers just the last, the choice is 2 and that set is listed; when it covers
    // none, the choice is -1 and set 0 is listed.
    const i32 chosen = ChooseDemandSet();
    for (const DravonSimpleItemListEntry& item : m_demands[chosen >= 0 ? chosen : 0].m_items)
        items.Add(item);
}

void DravonDemandItemsVisitEntry::OnAccept()
{
    const i32 chosen = ChooseDemandSet();
    if (chosen < 0)
    {
        GameConsole::PrintWarningMessage(kChannelGeneral,
                                         "Visit %s accepted, but the shelter can pay none of its item sets; "
                                         "nothing changes",
                                         m_name.c_str());
        return;
    }
    DravonInventoryContainer& stock = GetDravonGlobalState().GetGlobalInventory();
    // The set was chosen before the stock changed, and the reward goes in after the payment, so
    // reward pieces can neither make a set payable nor be taken as part of the price.
    m_demands[chosen].PayFrom(stock);
    ItemsVisitEntriesParts::AddAllTo(stock, m_reward);
    DravonVisitEntry::OnAccept();
}
