// The trader's stock steps: collecting its containers, rebuilding the
// working copy and the lists, prices, restocking, distributing, booking
// single stacks, the trading done between visits and the stock log.
#include "core/log/GameConsole.h"
#include "core/random/RandomLCG.h"
#include "core/random/RandomMWC.h"
#include "game/config/DravonTraderConfig.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/items/DravonInventoryElement.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/trading/DravonTradingComponent.h"
#include "game/shelter/DravonScenarioItemRules.h"
#include "reflection/TemplateTypeTable.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/entities/Entity.h"

#include <algorithm>
#include <cmath>

namespace TraderStock
{
// At most this many pieces enter the stock in one restock entry or in one
// round of trading between visits: hostile quantities in the trader records
// cannot exhaust memory.
constexpr u32 kMaxPiecesPerStep = 1u << 12;

// A fraction in [0, 1) from the shared linear congruential generator.
float DrawFraction()
{
    return static_cast<float>(RandomLCG()) / 65536.0f;
}

// Prices are kept to hundredths: floor(100 x + 0.5) / 100.
float RoundToHundredths(float value)
{
    return std::floor(100.0f * value + 0.5f) * 0.01f;
}

bool IsItemEntity(const Entity& entity)
{
    const EntityTemplate* entityTemplate = entity.GetTemplate();
    return entityTemplate != nullptr &&
           IsTemplateTypeDerivedFrom(GetTemplateTypeTable(), entityTemplate->GetTypeId(), DRAVON_TEMPLATE_ITEMENTITY);
}

// The highest quantity `offer` stocks. An entry whose MaxQuantity lies below
// its MinQuantity stocks MinQuantity (the difference of the two would wrap
// round as unsigned), with a warning naming the trader and the item.
u32 UpperQuantity(const DravonTraderItemOfferConfig& offer, const DravonTraderConfig& trader)
{
    if (offer.m_maxQuantity >= offer.m_minQuantity)
        return offer.m_maxQuantity;
    GameConsole::PrintWarningMessage(4,
                                     "WARNING! Trader [%s] offers item [%s] with MaxQuantity %u below "
                                     "MinQuantity %u: MinQuantity is used",
                                     trader.m_name.c_str(), offer.m_name.c_str(), offer.m_maxQuantity,
                                     offer.m_minQuantity);
    return offer.m_minQuantity;
}

// Removes one piece of `name` whose HP is exactly `hp` from `container`;
// false when it holds none. A stack emptied by it goes too, and the
// container's listeners hear of the change.
bool TakePieceWithHP(DravonInventoryContainer& container, const NameString& name, float hp)
{
    const i32 stackIndex = container.FindOrAddElement(name, false);
    if (stackIndex < 0)
        return false;
    const i32 before = container.GetElements()[stackIndex].GetCount();
    container.RemoveItemWithHP(name, hp);
    if (container.GetElements()[stackIndex].GetCount() == before)
        return false;
    container.RemoveElementIfEmpty(stackIndex);
    container.NotifyListeners(kDravonInventoryChanged);
    return true;
}

// A stack of the one piece at `pieceIndex` of `stack`, HP included.
DravonInventoryElement SinglePieceOf(const DravonInventoryElement& stack, i32 pieceIndex)
{
    DravonInventoryElement piece(stack.GetDefinition(), 0);
    piece.AddEntry(stack.GetEntries()[pieceIndex]);
    return piece;
}

// One OfferedItems entry as side buying weighs it.
struct Wanted
{
    const DravonTraderItemOfferConfig* offer;
    const DravonItemElementConfig* definition;
    float weight;
};
} // namespace TraderStock

void DravonTradingComponent::CollectTraderContainers()
{
    m_traderContainers.Clear();
    const DravonItemEntity* trader = GetTraderEntity();
    const NameString tag(kTraderContainerTag);
    for (Entity* entity : GetLiveEntities())
    {
        if (entity == nullptr || !TraderStock::IsItemEntity(*entity))
            continue;
        DravonItemEntity* item = DravonItemEntity::From(entity);
        if (item == nullptr || !item->HasTagName(tag))
            continue;
        item->SetSavableFlag(true);
        m_traderContainers.Add(item == trader ? &m_items : &item->GetEquipmentContainer());
    }
}

void DravonTradingComponent::RebuildTradingInventory()
{
    EmptyInventory(m_tradingInventory);
    bool itemsListed = false;
    for (DravonInventoryContainer* container : m_traderContainers)
    {
        itemsListed = itemsListed || container == &m_items;
        for (const DravonInventoryElement& stack : container->GetElements())
            m_tradingInventory.AddItemsFromElement(stack);
    }
    // A trader that is its own container has Items listed already: counted
    // twice, its stock would show double in the panel.
    if (itemsListed)
        return;
    for (const DravonInventoryElement& stack : m_items.GetElements())
        m_tradingInventory.AddItemsFromElement(stack);
}

void DravonTradingComponent::RebuildDemandLists()
{
    m_acceptedItemNames.Clear();
    m_importantItemNames.Clear();
    if (m_trader == nullptr)
        return;
    for (const DravonTraderItemDemandConfig& demand : m_trader->m_acceptedItems)
    {
        DravonTraderItemValue* value = FindValue(demand.m_name);
        if (value == nullptr)
        {
            const DravonItemElementConfig* definition = FindItemDefinition(demand.m_name);
            value = AddValue(demand.m_name, definition != nullptr ? definition->m_value : 0.0f);
        }
        if (value != nullptr)
            value->BuyMultiplier = demand.m_valueMultiplier;
        m_acceptedItemNames.Add(demand.m_name);
        if (demand.m_important)
            m_importantItemNames.Add(demand.m_name);
    }
}

void DravonTradingComponent::RefreshSellPrices(bool force)
{
    if (!m_pricesInitialised)
    {
        force = true;
        m_pricesInitialised = true;
    }
    if (m_trader == nullptr)
        return;
    const float lowest = m_trader->m_minSellValueMultiplier;
    const float spread = m_trader->m_maxSellValueMultiplier - lowest;
    for (const DravonInventoryElement& stack : m_tradingInventory.GetElements())
    {
        DravonTraderItemValue* value = FindValue(stack.GetName());
        if (value != nullptr && !force)
            continue;
        if (value == nullptr)
        {
            const DravonItemElementConfig* definition = FindItemDefinition(stack.GetName());
            if (definition == nullptr)
                continue;
            value = AddValue(stack.GetName(), definition->m_value);
            if (value == nullptr)
                continue;
        }
        // Every refresh draws the factor afresh from the item's own base:
        // multiplied into the previous draw, repeated refreshes would walk
        // the price outside the trader's bounds.
        const DravonTraderItemOfferConfig* offer = FindOffer(stack.GetName());
        const float base = offer != nullptr ? offer->m_valueMultiplier : 1.0f;
        value->SellMultiplier = (lowest + spread * TraderStock::DrawFraction()) * base;
    }
}

void DravonTradingComponent::ApplyDayPrices()
{
    for (DravonTraderItemValue& value : m_values)
        value.PriceMultiplier = GetItemPriceMultiplier(value.Name);
}

void DravonTradingComponent::Restock()
{
    // Without a record the stock is left as it is, like every other step.
    if (m_trader == nullptr)
        return;
    EmptyInventory(m_tradingInventory);
    for (const DravonTraderItemOfferConfig& offer : m_trader->m_offeredItems)
    {
        const float draw = TraderStock::DrawFraction();
        if (draw > offer.m_occuranceProbability)
            continue;
        const DravonItemElementConfig* definition = FindItemDefinition(offer.m_name);
        if (definition == nullptr)
            continue;
        DravonTraderItemValue* value = FindValue(offer.m_name);
        if (value == nullptr)
            value = AddValue(offer.m_name, definition->m_value);
        if (value != nullptr)
            value->BuyMultiplier = offer.m_valueMultiplier;
        const u32 lowest = offer.m_minQuantity;
        const u32 highest = TraderStock::UpperQuantity(offer, *m_trader);
        u32 quantity = lowest < highest ? lowest + RandomMWC() % (highest - lowest) : lowest;
        if (quantity > TraderStock::kMaxPiecesPerStep)
        {
            GameConsole::PrintWarningMessage(4, "WARNING! Trader [%s] stocks only %u of item [%s], not %u",
                                             m_trader->m_name.c_str(), TraderStock::kMaxPiecesPerStep,
                                             offer.m_name.c_str(), quantity);
            quantity = TraderStock::kMaxPiecesPerStep;
        }
        if (quantity > 0)
            m_tradingInventory.AddItems(offer.m_name, static_cast<i32>(quantity));
    }
}

void DravonTradingComponent::DistributeStock()
{
    DynarraySafe<DravonInventoryElement>& stacks = m_tradingInventory.GetElements();
    for (i32 i = stacks.Size() - 1; i >= 0; --i)
    {
        if (i >= stacks.Size())
            continue;
        DravonInventoryContainer* target = &m_items;
        if (!m_traderContainers.IsEmpty())
            target = m_traderContainers[static_cast<i32>(RandomMWC() % static_cast<u32>(m_traderContainers.Size()))];
        // The whole stack, its pieces in order; the emptied stack leaves the
        // working copy.
        target->MoveEntriesFrom(m_tradingInventory, stacks[i], 0, -1);
        if (i < stacks.Size())
            m_tradingInventory.RemoveElementIfEmpty(i);
    }
}

void DravonTradingComponent::RemoveSoldItems(const DravonInventoryElement& soldStack)
{
    // A copy: the stack may be one of the inventories changed below.
    const DravonInventoryElement sold(soldStack);
    const NameString name = sold.GetName();
    const DravonItemElementConfig* definition =
        sold.GetDefinition() != nullptr ? sold.GetDefinition() : FindItemDefinition(name);
    if (definition != nullptr && definition->m_hp >= 0.0f)
    {
        // Pieces carry their condition: exactly the sold pieces leave, from
        // the first container that holds a piece of that HP (a container
        // whose stack lacks it passes the piece on, or the sale would leave
        // it in the stock).
        for (const DravonInventoryElementEntry& piece : sold.GetEntries())
        {
            bool taken = false;
            for (DravonInventoryContainer* container : m_traderContainers)
            {
                taken = TraderStock::TakePieceWithHP(*container, name, piece.m_hp);
                if (taken)
                    break;
            }
            if (!taken)
                TraderStock::TakePieceWithHP(m_items, name, piece.m_hp);
            TraderStock::TakePieceWithHP(m_tradingInventory, name, piece.m_hp);
        }
        return;
    }
    i32 left = sold.GetCount();
    for (DravonInventoryContainer* container : m_traderContainers)
    {
        if (left <= 0)
            break;
        left -= container->RemoveItems(name, left, false);
    }
    if (left > 0)
        m_items.RemoveItems(name, left, false);
    if (sold.GetCount() > 0)
        m_tradingInventory.RemoveItems(name, sold.GetCount(), false);
}

void DravonTradingComponent::AddBoughtItem(const DravonInventoryElement& boughtStack)
{
    // A copy: the stack may be one of the inventories changed below.
    const DravonInventoryElement bought(boughtStack);
    DravonInventoryContainer* target = &m_items;
    DravonItemEntity* trader = GetTraderEntity();
    const bool excluded = m_trader != nullptr && trader != nullptr &&
                          m_trader->m_excludedFromOfferItems.Find(bought.GetName()) >= 0;
    if (excluded)
        target = &trader->GetEquipmentContainer();
    else if (!m_traderContainers.IsEmpty())
        target = m_traderContainers[static_cast<i32>(RandomMWC() % static_cast<u32>(m_traderContainers.Size()))];
    target->AddItemsFromElement(bought);
    m_tradingInventory.AddItemsFromElement(bought);
}

void DravonTradingComponent::SideSelling(i32 days)
{
    if (m_trader == nullptr)
        return;
    DynarraySafe<DravonInventoryElement>& stacks = m_tradingInventory.GetElements();
    DynarraySafe<float> weights;
    for (i32 day = 0; day < days; ++day)
    {
        float budget = m_trader->m_dailySellingValue;
        if (!(budget > 0.0f))
            return;
        while (budget > 0.0f && m_tradingInventory.GetTotalItemCount() > 0)
        {
            weights.Clear();
            float total = 0.0f;
            for (const DravonInventoryElement& stack : stacks)
            {
                const DravonTraderItemOfferConfig* offer = FindOffer(stack.GetName());
                const float weight =
                    offer != nullptr ? offer->m_occuranceProbability : m_trader->m_boughtItemsSellProbability;
                weights.Add(weight);
                total += weight;
            }
            const float target = TraderStock::DrawFraction() * total;
            float rest = total;
            i32 chosen = -1;
            for (i32 i = 0; i < stacks.Size(); ++i)
            {
                rest -= weights[i];
                if (!(target < rest))
                {
                    chosen = i;
                    break;
                }
            }
            // Rounding can leave the walk without a pick, and a sale that
            // takes nothing out would repeat for ever: either ends the day.
            if (chosen < 0)
                break;
            const DravonInventoryElement& stack = stacks[chosen];
            const float worth = stack.GetDefinition() != nullptr ? stack.GetDefinition()->m_value : 0.0f;
            const i32 before = m_tradingInventory.GetTotalItemCount();
            RemoveSoldItems(TraderStock::SinglePieceOf(stack, stack.GetCount() - 1));
            if (m_tradingInventory.GetTotalItemCount() >= before)
                break;
            budget -= worth;
        }
    }
}

void DravonTradingComponent::SideBuying(i32 days)
{
    if (m_trader == nullptr || days <= 0)
        return;
    DynarraySafe<TraderStock::Wanted> wanted;
    float totalWeight = 0.0f;
    float target = 0.0f;
    for (const DravonTraderItemOfferConfig& offer : m_trader->m_offeredItems)
    {
        const DravonItemElementConfig* definition = FindItemDefinition(offer.m_name);
        if (definition == nullptr)
            continue;
        const float lowest = static_cast<float>(offer.m_minQuantity);
        const float highest = static_cast<float>(TraderStock::UpperQuantity(offer, *m_trader));
        const float average = lowest + (highest - lowest) * 0.5f;
        const float held = static_cast<float>(m_tradingInventory.GetItemCount(offer.m_name));
        // A probability below 0 would make the weight grow with every pick.
        const float probability = std::max(offer.m_occuranceProbability, 0.0f);
        const float weight = std::max(average - held, 0.0f) * probability;
        wanted.Add({&offer, definition, weight});
        totalWeight += weight;
        target += average * definition->m_value;
    }
    float stockValue = 0.0f;
    for (const DravonInventoryElement& stack : m_tradingInventory.GetElements())
    {
        if (stack.GetDefinition() != nullptr)
            stockValue += static_cast<float>(stack.GetCount()) * stack.GetDefinition()->m_value;
    }
    u32 acquired = 0;
    for (i32 day = 0; day < days; ++day)
    {
        float budget = target * m_trader->m_dailyGainedItemsValuePercentage;
        if (!(budget > 0.0f) || target <= stockValue)
            return;
        while (stockValue < target && budget > 0.0f)
        {
            const float draw = TraderStock::DrawFraction();
            const float pick = draw * totalWeight;
            float rest = totalWeight;
            i32 chosen = -1;
            for (i32 i = 0; i < wanted.Size(); ++i)
            {
                rest -= wanted[i].weight;
                // Exactly, an entry of weight 0 is never reached; rounding
                // in the running sums must not pick one either.
                if (pick > rest && wanted[i].weight > 0.0f)
                {
                    chosen = i;
                    break;
                }
            }
            if (chosen < 0)
                break;
            if (acquired >= TraderStock::kMaxPiecesPerStep)
            {
                GameConsole::PrintWarningMessage(4, "WARNING! Trader [%s] acquires at most %u items between visits",
                                                 m_trader->m_name.c_str(), TraderStock::kMaxPiecesPerStep);
                return;
            }
            TraderStock::Wanted& item = wanted[chosen];
            GameConsole::PrintWarningMessage(2, "TRADER:: Side buying draw = %.3f, index = %d, weight = %.3f, "
                                                "item = %s, probability = %.3f",
                                             pick, chosen, item.weight, item.offer->m_name.c_str(),
                                             item.offer->m_occuranceProbability);
            AddBoughtItem(DravonInventoryElement(item.definition, 1));
            ++acquired;
            const float lowered = std::min(item.weight, std::max(item.offer->m_occuranceProbability, 0.0f));
            item.weight -= lowered;
            totalWeight -= lowered;
            budget -= item.definition->m_value;
            stockValue += item.definition->m_value;
        }
    }
}

void DravonTradingComponent::LogStock()
{
    LogOfferedItems();
    LogAcceptedItems();
    LogItemValues();
}

void DravonTradingComponent::LogOfferedItems()
{
    GameConsole::PrintWarningMessage(2, "TRADER OFFERED ITEMS");
    for (const DravonInventoryElement& stack : m_tradingInventory.GetElements())
        GameConsole::PrintWarningMessage(2, "\t| %s, [%d]", stack.GetName().c_str(), stack.GetCount());
}

void DravonTradingComponent::LogAcceptedItems()
{
    GameConsole::PrintWarningMessage(2, "TRADER ACCEPTED ITEMS");
    for (const NameString& name : m_acceptedItemNames)
        GameConsole::PrintWarningMessage(2, "\t| %s", name.c_str());
}

void DravonTradingComponent::LogItemValues()
{
    GameConsole::PrintWarningMessage(2, "TRADER ITEM VALUES");
    for (const DravonTraderItemValue& value : m_values)
    {
        const float buy = TraderStock::RoundToHundredths(value.PriceMultiplier * value.BuyMultiplier * value.BaseValue);
        const float sell =
            TraderStock::RoundToHundredths(value.PriceMultiplier * value.SellMultiplier * value.BaseValue);
        GameConsole::PrintWarningMessage(2, "\t| %s, buy=[%f], sell=[%f], base=[%f]", value.Name.c_str(),
                                         static_cast<double>(buy), static_cast<double>(sell),
                                         static_cast<double>(value.BaseValue));
    }
}
