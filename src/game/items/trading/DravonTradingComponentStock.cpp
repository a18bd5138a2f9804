// The trader's stock steps: collecting its containers, rebuilding the
// working copy and the lists, prices, restocking, distributing, booking
// single stacks, the trading done between visits and the stock log.
#include "game/items/trading/DravonTradingComponent.h"

void DravonTradingComponent::CollectTraderContainers()
{
    m_traderContainers.Clear();
}

void DravonTradingComponent::RebuildTradingInventory() {}

void DravonTradingComponent::RebuildDemandLists() {}

void DravonTradingComponent::RefreshSellPrices(bool force)
{
    (void)force;
    m_pricesInitialised = true;
}

void DravonTradingComponent::ApplyDayPrices() {}

void DravonTradingComponent::Restock() {}

void DravonTradingComponent::DistributeStock() {}

void DravonTradingComponent::RemoveSoldItems(const DravonInventoryElement& sold)
{
    (void)sold;
}

void DravonTradingComponent::AddBoughtItem(const DravonInventoryElement& bought)
{
    (void)bought;
}

void DravonTradingComponent::SideSelling(i32 days)
{
    (void)days;
}

void DravonTradingComponent::SideBuying(i32 days)
{
    (void)days;
}

void DravonTradingComponent::LogStock()
{
    LogOfferedItems();
    LogAcceptedItems();
    LogItemValues();
}

void DravonTradingComponent::LogOfferedItems() {}

void DravonTradingComponent::LogAcceptedItems() {}

void DravonTradingComponent::LogItemValues() {}
