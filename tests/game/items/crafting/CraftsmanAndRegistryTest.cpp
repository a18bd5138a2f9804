// The craftsman's cost rules on a character's host, and the crafter
// consumable registry on its own.
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/crafting/DravonCrafterConsumableRegistry.h"
#include "game/items/crafting/DravonCraftingRecords.h"
#include "game/items/crafting/DravonCraftsmanComponent.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace
{
// Builds one rule; the position at which it is added to the configuration decides which rule
// answers for an item listed twice.
DravonCraftingCostMultiplierEntry Rule(float multiplier, bool invert, std::initializer_list<const char*> items)
{
    DravonCraftingCostMultiplierEntry entry;
    entry.m_multiplier = multiplier;
    entry.m_invertMultiplier = invert;
    for (const char* item : items)
        entry.m_items.Add(NameString(item));
    return entry;
}
} // namespace

TEST(Craftsman, TheFirstRuleListingTheItemAnswersAsCostOrInvertedAsResult)
{
    DravonCraftsmanComponentConfig config;
    config.m_multipliers.Add(Rule(0.5f, false, {"Plank", "Stew"}));
    config.m_multipliers.Add(Rule(0.25f, true, {"Stew", "Hooch"}));
    // Never reached for Hooch: the inverted 0.25 above lists it first, giving cost 1 and result 1
    // / 0.25 = 4.
    config.m_multipliers.Add(Rule(3.0f, false, {"Hooch"}));
    config.m_multipliers.Add(Rule(0.0f, true, {"Bandage"}));
    DravonGameEntity worker;
    worker.AddComponent(config.CreateComponent(0));

    const struct
    {
        const char* item;
        float cost;
        float result;
    } cases[] = {
        {"Plank", 0.5f, 1.0f},
        {"Stew", 0.5f, 1.0f}, // the first listing wins
        {"Hooch", 1.0f, 4.0f},
        {"Radio", 1.0f, 1.0f},
        {"Bandage", 1.0f, 1.0f}, // an inverted 0 is no multiplier
    };
    for (const auto& c : cases)
    {
        DravonCraftingCostQuery query;
        query.ItemName = NameString(c.item);
        // The preset 7 must be overwritten in every case, also for the Radio, which no rule lists
        // and which gets 1.
        query.CostMultiplier = 7.0f;
        worker.SendGameEvent(DRAVON_EVENT_GETCOSTMULTFORCRAFTINGITEM, &query, true);
        EXPECT_EQ(query.CostMultiplier, c.cost) << c.item;
        EXPECT_EQ(query.ResultMultiplier, c.result) << c.item;
    }
}

TEST(Craftsman, LoadingWarnsAboutAnInvertedZeroMultiplier)
{
    DravonCraftsmanComponentConfig config;
    config.m_multipliers.Add(Rule(0.0f, false, {"Plank"}));
    config.m_multipliers.Add(Rule(0.0f, true, {"Stew"}));
    // NaN compares unequal to everything, so a plain test for zero would let it through. With the
    // inverted 0 it makes the two expected warnings; the plain 0 of the first rule is a valid cost
    // and stays silent.
    config.m_multipliers.Add(Rule(std::numeric_limits<float>::quiet_NaN(), true, {"Hooch"}));
    LogCapture log;
    config.OnPostDeserialize(0);
    EXPECT_EQ(log.Count("applies no multiplier"), 2) << log.All();
    EXPECT_EQ(log.Count("first item Stew"), 1);
}

TEST(CrafterConsumableRegistry, EntriesAreAnsweredInOrderAndRemovedPieceByPiece)
{
    DravonCrafterConsumableRegistry registry;
    DravonGameEntity first;
    auto second = std::make_unique<DravonGameEntity>();
    const NameString stew("Stew");
    registry.Add(stew, &first, 2);
    registry.Add(stew, second.get(), 1);
    registry.Add(NameString("Tea"), second.get(), 0);
    registry.Add(stew, nullptr, 3);
    // An entry stands for one piece: 2 + 1 = 3. The count of 0 and the null crafter add nothing.
    EXPECT_EQ(registry.GetEntries().Size(), 3);
    EXPECT_EQ(registry.FindCrafter(stew), &first);

    // Asking for more than there is removes what this crafter has and returns that number, 2 and
    // not 5. The other crafter's stew stays.
    EXPECT_EQ(registry.Remove(stew, &first, 5), 2);
    EXPECT_EQ(registry.FindCrafter(stew), second.get());

    // A crafter gone is never answered, and its entries go with the next
    // removal.
    registry.Add(stew, &first, 1);
    // The entries now stand as second, then first, so the destroyed crafter is next in line and
    // has to be skipped. RemoveAllOf(&first) then clears both entries, the dead one included.
    second.reset();
    EXPECT_EQ(registry.FindCrafter(stew), &first);
    registry.RemoveAllOf(&first);
    EXPECT_EQ(registry.GetEntries().Size(), 0);
    EXPECT_EQ(registry.FindCrafter(stew), nullptr);
}
