// The trader's stock through a real trading component on an item entity of
// a scene world, boxes tagged "TraderContainer" beside it, the game's item
// configuration and both shared generators seeded: which containers hold
// the stock, the working copy, demand lists, prices, restocking, moving the
// stock into the boxes, booking single stacks, the trading done while the
// player was away, and the stock's log lines.
#include "core/random/RandomLCG.h"
#include "core/random/RandomMWC.h"
#include "game/config/DravonTraderConfig.h"
#include "game/config/DravonTradingConfig.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonTimelineRecords.h"
#include "game/items/LootShelfFixture.h"
#include "game/items/trading/DravonTradingComponent.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace traderstocktest
{
// Drives a trading component step by step and compares what ends up in the boxes, in the trader's
// Items and in the working copy that prices and sales run on. A test fills Record first, then
// makes the trader and boxes, has the containers collected and the working copy rebuilt, and only
// then runs the step it checks. That order matters, because goods put straight into a box reach
// the working copy only with the next rebuild, and a box is known only after a collection. Random
// results are predicted by seeding a generator, drawing ahead, and seeding it again before the
// call.
constexpr const char* kTraderName = "StockTestTrader";

// The factor defaults to 1, so a test names it only where prices matter.
DravonTraderItemOfferConfig Offer(const char* name, float probability, u32 minimum, u32 maximum,
                                  float valueMultiplier = 1.0f)
{
    DravonTraderItemOfferConfig offer;
    offer.m_name.Set(name);
    offer.m_occuranceProbability = probability;
    offer.m_minQuantity = minimum;
    offer.m_maxQuantity = maximum;
    offer.m_valueMultiplier = valueMultiplier;
    return offer;
}

// Item name -> pieces of an inventory.
using StockCounts = std::map<std::string, i32>;
// Adds up stacks that share a name and ignores wear. A stack left behind with a count of 0 would
// still create a key, so comparing with an empty StockCounts also proves that emptied stacks were
// removed.
StockCounts StockOf(const DravonInventoryContainer& container)
{
    StockCounts counts;
    for (const DravonInventoryElement& stack : container.GetElements())
        counts[stack.GetName().c_str()] += stack.GetCount();
    return counts;
}

// Gives the HPs in the order the stack stores them, so comparisons check order as well as values.
// Only the one stack the lookup finds is read, and an item that is absent gives an empty list.
std::vector<float> HPsOf(const DravonInventoryContainer& container, const char* name)
{
    std::vector<float> hps;
    // The lookup is made with false so that reading does not create a stack; a negative index then
    // means the item is absent. The const_cast is there only to call it on a const container.
    const i32 index = const_cast<DravonInventoryContainer&>(container).FindOrAddElement(NameString(name), false);
    if (index >= 0)
    {
        for (const DravonInventoryElementEntry& piece : container.GetElements()[index].GetEntries())
            hps.push_back(piece.m_hp);
    }
    return hps;
}

// Items "Rope" (worth 2), "Beans" (1), "Gem" (20) and "Knife" (5, pieces
// worn from 10 HP), a trader record in the trading configuration that the
// test fills before it makes the trader, and the trader itself: an item entity of the scene carrying a
// trading component that names the record.
class TraderStock : public LootShelf
{
protected:
    // Used again by the sell price test, which reseeds with it to work out the expected draws.
    static constexpr u32 kStockSeedLCG = 0x9E3779B9u;

    // The base set-up runs first because it seeds the generators; seeding before it would be
    // overwritten.
    void SetUp() override
    {
        LootShelf::SetUp();
        // The loot fixture's seed draws 0 first, which no roulette walk
        // can pick with.
        SeedRandomLCG(kStockSeedLCG);
        GetDravonTradingConfig().Reset();
        Shelve("Rope", 2.0f, {});
        Shelve("Beans", 1.0f, {});
        Shelve("Gem", 20.0f, {});
        // Knife is entered directly because it also needs an HP value, from which the worn pieces
        // in the tests differ.
        DravonItemElementConfig knife;
        knife.m_name.Set("Knife");
        knife.m_value = 5.0f;
        knife.m_hp = 10.0f;
        GetDravonItemConfig().GetEntries().Add(knife);
        DynarraySafe<DravonTraderConfig>& traders = GetDravonTradingConfig().m_entries;
        // Record points into the configuration's own array, so adding another trader later may
        // move the entry and leave the pointer stale. One trader is enough for these tests.
        Record = &traders[traders.Grow(1, true)];
        Record->m_name.Set(kTraderName);
        // Makes this template describe a plain game entity, so that an object built from it is not
        // taken for an item by its template type.
        GameEntityTemplate.SetTypeId(DRAVON_TEMPLATE_GAMEENTITY);
    }
    void TearDown() override
    {
        LootShelf::TearDown();
        // Record points to nothing valid after this reset, so it must not be used past this line.
        GetDravonTradingConfig().Reset();
    }

    // The trader, finding Record.
    DravonTradingComponent& MakeTrader(bool tagged = false, const char* recordName = kTraderName)
    {
        // Untagged by default, which keeps the trader out of its own container list; a tagged
        // trader is listed along with the boxes.
        TraderEntity = AddEntity("Trader", tagged);
        // A name that matches no record is allowed and gives a component whose GetTrader() is
        // null.
        TraderConfig.m_traderName.Set(recordName);
        auto* component = static_cast<DravonTradingComponent*>(TraderConfig.CreateComponent(0));
        TraderEntity->AddComponent(component);
        return *component;
    }
    // Without a template of its own the entity uses the fixture's ItemTemplate. Entities go under
    // the root in the order of the calls, and the tests rely on that order for the container list.
    DravonItemEntity* AddEntity(const char* name, bool tagged, DravonItemEntityTemplate* kind = nullptr)
    {
        auto* entity = new DravonItemEntity();
        entity->InitFromTemplate(kind != nullptr ? kind : &ItemTemplate, CompoundEntity::kCreationFlagNoParts);
        entity->SetName(name);
        entity->SetParent(Manager.GetRootEntity());
        if (tagged)
            entity->AddTag(NameString(DravonTradingComponent::kTraderContainerTag));
        return entity;
    }
    // The goods go into the equipment container, which is the one that collecting lists for a box.
    // Make boxes before collecting, or the trader will not know them.
    DravonItemEntity* AddBox(const char* name, std::initializer_list<std::pair<const char*, i32>> items = {})
    {
        DravonItemEntity* box = AddEntity(name, true);
        for (const auto& [item, count] : items)
            box->GetEquipmentContainer().AddItems(NameString(item), count);
        return box;
    }
    // Clears only the working copy; the boxes and Items keep their goods.
    static void EmptyInventoryOf(DravonTradingComponent& trader)
    {
        DravonTradingComponent::EmptyInventory(trader.GetTradingInventory());
    }
    // Reads the entity's equipment. For the trader this is a different container from GetItems(),
    // and the test of excluded items depends on the difference.
    static StockCounts Held(DravonItemEntity* entity) { return StockOf(entity->GetEquipmentContainer()); }
    // Gives null when the trader has no value record for the item, so check it before use wherever
    // the record itself is in question.
    static const DravonTraderItemValue* Value(DravonTradingComponent& trader, const char* name)
    {
        return trader.FindValue(NameString(name));
    }
    // Pieces of `name` at the given HPs.
    static DravonInventoryElement Pieces(const char* name, std::initializer_list<float> hps)
    {
        // Starts at count 0 because each added entry brings one piece: the HPs 10 and 4 make a
        // stack of two.
        DravonInventoryElement stack(GetDravonItemConfig().FindEntry(NameString(name)), 0);
        for (const float hp : hps)
            stack.AddEntry(DravonInventoryElementEntry(hp));
        return stack;
    }
    // Gives only a count and no HPs, for items whose wear plays no part.
    static DravonInventoryElement Fresh(const char* name, i32 count)
    {
        return DravonInventoryElement(GetDravonItemConfig().FindEntry(NameString(name)), count);
    }

    // The one trader of the trading configuration; filled before MakeTrader.
    DravonTraderConfig* Record = nullptr;
    DravonTradingComponentConfig TraderConfig;
    DravonItemEntityTemplate GameEntityTemplate;
    DravonItemEntity* TraderEntity = nullptr;
};

// ---- Containers and the working copy ----

TEST_F(TraderStock, ContainersAreTheTaggedItemEntitiesInListOrderAndBecomeSavable)
{
    DravonTradingComponent& trader = MakeTrader(true);
    DravonItemEntity* first = AddBox("BoxA");
    DravonItemEntity* untagged = AddEntity("Shelf", false);
    // This one is tagged and is a DravonItemEntity in C++, yet it must be skipped: its template's
    // type decides, not its class.
    DravonItemEntity* notAnItem = AddEntity("Statue", true, &GameEntityTemplate);
    DravonItemEntity* second = AddBox("BoxB");

    trader.CollectTraderContainers();

    // A reference to the component's own list, so the size check after the second collection sees
    // the new state.
    const Dynarray<DravonInventoryContainer*>& listed = trader.GetTraderContainers();
    ASSERT_EQ(listed.Size(), 3);
    EXPECT_EQ(listed[0], &trader.GetItems()) << "the trader itself is listed with its own part";
    EXPECT_EQ(listed[1], &first->GetEquipmentContainer());
    EXPECT_EQ(listed[2], &second->GetEquipmentContainer());
    EXPECT_TRUE(TraderEntity->GetSavableFlag());
    EXPECT_TRUE(first->GetSavableFlag());
    EXPECT_TRUE(second->GetSavableFlag());
    EXPECT_FALSE(untagged->GetSavableFlag());
    EXPECT_FALSE(notAnItem->GetSavableFlag());

    trader.CollectTraderContainers();
    EXPECT_EQ(listed.Size(), 3) << "collecting again starts from an empty list";
}

// The two boxes' ropes merge into one stack of 2 + 1 = 3. Rebuilding is done twice because a copy
// that was not cleared first would show 6.
TEST_F(TraderStock, TheWorkingCopyHoldsTheBoxesThenItemsWithWornPiecesKept)
{
    DravonTradingComponent& trader = MakeTrader();
    DravonItemEntity* first = AddBox("BoxA", {{"Rope", 2}});
    first->GetEquipmentContainer().AddItemsFromElement(Pieces("Knife", {10.0f, 4.0f}));
    AddBox("BoxB", {{"Rope", 1}, {"Gem", 1}});
    trader.GetItems().AddItems(NameString("Beans"), 3);

    trader.CollectTraderContainers();
    trader.RebuildTradingInventory();
    trader.RebuildTradingInventory();

    const DravonInventoryContainer& stock = trader.GetTradingInventory();
    EXPECT_EQ(StockOf(stock), (StockCounts{{"Rope", 3}, {"Knife", 2}, {"Gem", 1}, {"Beans", 3}}))
        << "rebuilding starts from an empty copy";
    // Four stacks, one per item name, in the order they are first met: Rope and Knife from the
    // first box, Gem from the second, Beans from Items.
    ASSERT_EQ(stock.GetElements().Size(), 4);
    EXPECT_STREQ(stock.GetElements()[3].GetName().c_str(), "Beans") << "Items comes after the boxes";
    EXPECT_EQ(HPsOf(stock, "Knife"), (std::vector<float>{10.0f, 4.0f}));
    EXPECT_EQ(StockOf(first->GetEquipmentContainer()), (StockCounts{{"Rope", 2}, {"Knife", 2}})) << "boxes keep theirs";
}

// Here Items is already in the container list, and it is also the place read after the boxes.
// Without a guard against the repeat the Beans would count 6 instead of 3.
TEST_F(TraderStock, ATraderThatIsItsOwnContainerCountsItsItemsOnce)
{
    DravonTradingComponent& trader = MakeTrader(true);
    AddBox("Box", {{"Rope", 1}});
    trader.GetItems().AddItems(NameString("Beans"), 3);

    trader.CollectTraderContainers();
    trader.RebuildTradingInventory();

    EXPECT_EQ(StockOf(trader.GetTradingInventory()), (StockCounts{{"Beans", 3}, {"Rope", 1}}));
}

// ---- Demand lists and prices ----

TEST_F(TraderStock, DemandListsNameTheAcceptedAndImportantItemsAndSetTheirBuyFactors)
{
    // Unheard has no entry in the item configuration, so it shows that a demand for an unknown
    // item is still listed and gets a record with base value 0.
    for (const auto& [name, factor, important] : {std::tuple{"Rope", 1.5f, false}, std::tuple{"Gem", 2.0f, true},
                                                  std::tuple{"Unheard", 3.0f, false}})
    {
        DravonTraderItemDemandConfig demand;
        demand.m_name.Set(name);
        demand.m_valueMultiplier = factor;
        demand.m_important = important;
        Record->m_acceptedItems.Add(demand);
    }
    DravonTradingComponent& trader = MakeTrader();
    // The 7 differs from Gem's configured 20 on purpose, so the check below can tell a kept base
    // value from one read anew.
    trader.AddValue(NameString("Gem"), 7.0f);

    trader.RebuildDemandLists();
    trader.RebuildDemandLists();

    ASSERT_EQ(trader.GetAcceptedItemNames().Size(), 3) << "rebuilding starts from empty lists";
    EXPECT_STREQ(trader.GetAcceptedItemNames()[0].c_str(), "Rope");
    EXPECT_STREQ(trader.GetAcceptedItemNames()[2].c_str(), "Unheard");
    ASSERT_EQ(trader.GetImportantItemNames().Size(), 1);
    EXPECT_STREQ(trader.GetImportantItemNames()[0].c_str(), "Gem");
    const struct
    {
        const char* item;
        float buy;
        float base;
    } expected[] = {{"Rope", 1.5f, 2.0f}, {"Gem", 2.0f, 7.0f}, {"Unheard", 3.0f, 0.0f}};
    for (const auto& e : expected)
    {
        SCOPED_TRACE(e.item);
        const DravonTraderItemValue* value = Value(trader, e.item);
        ASSERT_NE(value, nullptr);
        EXPECT_FLOAT_EQ(value->BuyMultiplier, e.buy);
        EXPECT_FLOAT_EQ(value->BaseValue, e.base) << "an existing record keeps its base value";
        EXPECT_FLOAT_EQ(value->SellMultiplier, 1.0f);
    }
    // One record per name even after two rebuilds: the second reuses the records of the first.
    EXPECT_EQ(trader.GetValues().Size(), 3);
}

TEST_F(TraderStock, ATraderSpawnedIntoARunningSceneKnowsWhatItBuys)
{
    DravonTraderItemDemandConfig demand;
    demand.m_name.Set("Rope");
    demand.m_valueMultiplier = 1.5f;
    Record->m_acceptedItems.Add(demand);
    // Neither collecting nor rebuilding is called in this test; the spawn event alone has to bring
    // about the demand list, the value record and the working copy.
    DravonTradingComponent& trader = MakeTrader();
    AddBox("BoxA", {{"Gem", 1}});

    // A visitor arrives after the scene's preparation, which is where the
    // others learn their demand: the spawn itself must teach it.
    TraderEntity->SendGameEvent(DRAVON_EVENT_ONSPAWNEDONSCENE, nullptr, true);

    ASSERT_EQ(trader.GetAcceptedItemNames().Size(), 1);
    EXPECT_STREQ(trader.GetAcceptedItemNames()[0].c_str(), "Rope");
    const DravonTraderItemValue* rope = Value(trader, "Rope");
    ASSERT_NE(rope, nullptr);
    EXPECT_FLOAT_EQ(rope->BuyMultiplier, 1.5f);
    EXPECT_EQ(trader.GetTradingInventory().GetItemCount(NameString("Gem")), 1)
        << "the boxes' goods are on offer";
}

// The factor is minimum + (maximum - minimum) * draw, times the offer's own factor if the item is
// offered. With bounds 0.5 and 1.5, a draw of 0.25 gives 0.75 for Beans and 0.75 * 2 = 1.5 for
// Rope.
TEST_F(TraderStock, SellFactorsAreDrawnBetweenTheBoundsOnceUnlessForced)
{
    Record->m_minSellValueMultiplier = 0.5f;
    Record->m_maxSellValueMultiplier = 1.5f;
    Record->m_offeredItems.Add(Offer("Rope", 1.0f, 1, 1, 2.0f));
    DravonTradingComponent& trader = MakeTrader();
    // The order of adding matters: Rope is priced first and takes the first draw, Beans the
    // second.
    trader.GetTradingInventory().AddItems(NameString("Rope"), 1);
    trader.GetTradingInventory().AddItems(NameString("Beans"), 1);

    SeedRandomLCG(kStockSeedLCG);
    const float ropeDraw = static_cast<float>(RandomLCG()) / 65536.0f;
    const float beansDraw = static_cast<float>(RandomLCG()) / 65536.0f;
    // Back to the same seed, so the component meets the two numbers just drawn.
    SeedRandomLCG(kStockSeedLCG);
    trader.RefreshSellPrices(false);

    EXPECT_TRUE(trader.ArePricesInitialised()) << "the first call is forced";
    EXPECT_FLOAT_EQ(Value(trader, "Rope")->SellMultiplier, (0.5f + 1.0f * ropeDraw) * 2.0f)
        << "an offered item starts from its offer's factor";
    EXPECT_FLOAT_EQ(Value(trader, "Beans")->SellMultiplier, 0.5f + 1.0f * beansDraw);
    EXPECT_FLOAT_EQ(Value(trader, "Rope")->BaseValue, 2.0f);

    // An unchanged seed shows that nothing was drawn, which equal prices alone would not prove.
    const u32 before = ReadRandomLCGSeed();
    trader.RefreshSellPrices(false);
    EXPECT_EQ(ReadRandomLCGSeed(), before) << "known items are left alone, nothing is drawn";
    EXPECT_FLOAT_EQ(Value(trader, "Beans")->SellMultiplier, 0.5f + 1.0f * beansDraw);

    for (int i = 0; i < 40; ++i)
        trader.RefreshSellPrices(true);
    for (const char* item : {"Rope", "Beans"})
    {
        SCOPED_TRACE(item);
        // Dividing out Rope's offer factor of 2 leaves the bare draw, so both items can be held to
        // the same bounds.
        const float factor = Value(trader, item)->SellMultiplier / (std::string(item) == "Rope" ? 2.0f : 1.0f);
        EXPECT_GE(factor, 0.5f) << "forced refreshes draw afresh, they do not multiply up";
        EXPECT_LE(factor, 1.5f);
    }
}

TEST_F(TraderStock, DayPricesComeFromTheRunningScenario)
{
    auto& rules = GetDravonGlobalState().GetGameSetup().GetTimeline().m_itemPriceChangeRules;
    DravonItemPriceChangeRule& rule = rules[rules.Grow(1, true)];
    rule.m_itemNames.Add(NameString("Gem"));
    rule.m_from = 3;
    rule.m_to = 5;
    rule.m_priceMult = 1.75f;
    DravonTradingComponent& trader = MakeTrader();
    trader.AddValue(NameString("Gem"), 20.0f);
    trader.AddValue(NameString("Rope"), 2.0f);

    // Days before, inside and after the rule's span of 3 to 5. Gem falling back to 1 on day 6
    // shows that the multiplier is set anew each time and does not pile up.
    for (const auto& [day, gem] : {std::pair{2, 1.0f}, std::pair{4, 1.75f}, std::pair{6, 1.0f}})
    {
        SCOPED_TRACE(day);
        GetDravonGlobalState().SetCurrentDay(day);
        trader.ApplyDayPrices();
        EXPECT_FLOAT_EQ(Value(trader, "Gem")->PriceMultiplier, gem);
        EXPECT_FLOAT_EQ(Value(trader, "Rope")->PriceMultiplier, 1.0f);
    }
}

TEST_F(TraderStock, WithoutARecordTheStockStepsLeaveTheStockAlone)
{
    // The record is filled so that restocking, selling and buying would each have an effect if the
    // trader found it by mistake.
    Record->m_dailySellingValue = 5.0f;
    Record->m_dailyGainedItemsValuePercentage = 1.0f;
    Record->m_offeredItems.Add(Offer("Gem", 1.0f, 3, 3));
    // Opened before the trader is made, so messages from the failed lookup are caught too.
    LogCapture log;
    DravonTradingComponent& trader = MakeTrader(false, "NobodyOfThatName");
    ASSERT_EQ(trader.GetTrader(), nullptr) << log.All();
    trader.GetTradingInventory().AddItems(NameString("Rope"), 2);

    trader.Restock();
    trader.RebuildDemandLists();
    trader.RefreshSellPrices(true);
    trader.SideSelling(3);
    trader.SideBuying(3);

    EXPECT_EQ(StockOf(trader.GetTradingInventory()), (StockCounts{{"Rope", 2}}));
    EXPECT_TRUE(trader.GetValues().IsEmpty());
    EXPECT_TRUE(trader.GetItems().GetElements().IsEmpty());
}

// ---- Restocking and distributing ----

TEST_F(TraderStock, RestockDrawsEachOfferAndItsQuantity)
{
    // Rope is offered twice, with 2 pieces at factor 1.25 and then 0 pieces at factor 1. The stock
    // stays at 2, but the later factor replaces the earlier one.
    Record->m_offeredItems.Add(Offer("Rope", 1.0f, 2, 2, 1.25f));
    Record->m_offeredItems.Add(Offer("Beans", 1.0f, 1, 4));
    Record->m_offeredItems.Add(Offer("Gem", 0.0f, 1, 1));
    Record->m_offeredItems.Add(Offer("Unheard", 1.0f, 1, 1));
    Record->m_offeredItems.Add(Offer("Knife", 1.0f, 3, 1));
    Record->m_offeredItems.Add(Offer("Rope", 1.0f, 0, 0));
    DravonTradingComponent& trader = MakeTrader();
    // Old stock that must be gone afterwards, since Gem is offered at probability 0.
    trader.GetTradingInventory().AddItems(NameString("Gem"), 5);

    SeedRandomMWC(kSeedZ, kSeedW);
    // The first number of this generator is expected to decide the Beans. That holds only while
    // neither the probability rolls nor Rope's fixed quantity take a number from it. With minimum
    // 1 and maximum 4 the quantity is 1 + draw % 3, so a draw of 5 gives 3.
    const u32 beansDraw = RandomMWC();
    SeedRandomMWC(kSeedZ, kSeedW);
    LogCapture log;
    trader.Restock();

    EXPECT_EQ(StockOf(trader.GetTradingInventory()),
              (StockCounts{{"Rope", 2}, {"Beans", 1 + static_cast<i32>(beansDraw % 3)}, {"Knife", 3}}))
        << "a fresh stock; never drawn: Gem; undefined: Unheard; Max below Min: Min; none: 0 pieces";
    EXPECT_EQ(log.Count("MaxQuantity 1 below MinQuantity 3"), 1) << log.All();
    EXPECT_FLOAT_EQ(Value(trader, "Rope")->BuyMultiplier, 1.0f) << "the last entry of a name sets it";
    EXPECT_FLOAT_EQ(Value(trader, "Knife")->BaseValue, 5.0f);
    EXPECT_EQ(Value(trader, "Gem"), nullptr);
    EXPECT_EQ(Value(trader, "Unheard"), nullptr);
}

TEST_F(TraderStock, RestockQuantitiesRunFromMinimumToBelowMaximum)
{
    Record->m_offeredItems.Add(Offer("Beans", 1.0f, 1, 4));
    DravonTradingComponent& trader = MakeTrader();
    std::map<i32, int> seen;
    for (u32 seed = 1; seed <= 200; ++seed)
    {
        // Both seed words change with each round, and each restock replaces the last stock, so
        // each count is one separate draw.
        SeedRandomMWC(seed, seed * 7u + 3u);
        trader.Restock();
        ++seen[trader.GetTradingInventory().GetItemCount(NameString("Beans"))];
    }
    // The size must be checked before the lines below, because operator[] inserts a missing key
    // and would hide a quantity that never came up. count() inserts nothing.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[3], 0);
    EXPECT_EQ(seen.count(4), 0u);
}

TEST_F(TraderStock, HugeQuantitiesAreCappedWithAWarning)
{
    // The quantity does not fit a signed 32-bit count, so without the cap it could not even be
    // stored as a number of pieces.
    Record->m_offeredItems.Add(Offer("Beans", 1.0f, 4000000000u, 4000000000u));
    Record->m_dailyGainedItemsValuePercentage = 1.0f;
    DravonTradingComponent& trader = MakeTrader();
    LogCapture log;
    trader.Restock();
    EXPECT_EQ(trader.GetTradingInventory().GetItemCount(NameString("Beans")), 4096);
    EXPECT_TRUE(log.Contains("stocks only 4096 of item [Beans]")) << log.All();

    // Restocking filled only the working copy, so Items is still empty, and the pieces found there
    // later were all bought by SideBuying. No containers were collected, which is why they land in
    // Items.
    EmptyInventoryOf(trader);
    trader.SideBuying(3);
    // The cap covers the whole absence: three days give 4096 pieces, not 3 * 4096.
    EXPECT_EQ(trader.GetItems().GetItemCount(NameString("Beans")), 4096) << "in all the days away";
    EXPECT_TRUE(log.Contains("acquires at most 4096 items between visits")) << log.All();
}

TEST_F(TraderStock, DistributingMovesEveryStackWholeIntoOneBox)
{
    DravonTradingComponent& trader = MakeTrader();
    DravonItemEntity* boxes[] = {AddBox("BoxA"), AddBox("BoxB")};
    DravonInventoryContainer& stock = trader.GetTradingInventory();
    stock.AddItems(NameString("Rope"), 2);
    stock.AddItems(NameString("Beans"), 3);
    stock.AddItemsFromElement(Pieces("Knife", {9.0f, 3.0f}));
    trader.CollectTraderContainers();

    // The stacks go from the last to the first, each into the box of one
    // draw.
    SeedRandomMWC(kSeedZ, kSeedW);
    StockCounts expected[2];
    // Listed in reverse of the order in which they were added, to match the draws. Changing the
    // order of distribution, or drawing per piece instead of per stack, would break this forecast.
    for (const auto& [item, count] : {std::pair{"Knife", 2}, std::pair{"Beans", 3}, std::pair{"Rope", 2}})
        expected[RandomMWC() % 2u][item] = count;
    SeedRandomMWC(kSeedZ, kSeedW);
    trader.DistributeStock();

    EXPECT_TRUE(stock.GetElements().IsEmpty());
    EXPECT_EQ(Held(boxes[0]), expected[0]);
    EXPECT_EQ(Held(boxes[1]), expected[1]);
    // The Knife stack's box depends on the draw, so it is looked up in the forecast before
    // checking that the HPs came along unchanged.
    DravonItemEntity* knifeBox = expected[0].count("Knife") != 0 ? boxes[0] : boxes[1];
    EXPECT_EQ(HPsOf(knifeBox->GetEquipmentContainer(), "Knife"), (std::vector<float>{9.0f, 3.0f}));
    EXPECT_TRUE(trader.GetItems().GetElements().IsEmpty());
}

TEST_F(TraderStock, WithoutBoxesTheStockGoesIntoItems)
{
    DravonTradingComponent& trader = MakeTrader();
    trader.GetTradingInventory().AddItems(NameString("Rope"), 2);
    // Nothing is tagged, so this leaves an empty list and DistributeStock falls back to Items.
    trader.CollectTraderContainers();
    trader.DistributeStock();
    EXPECT_EQ(StockOf(trader.GetItems()), (StockCounts{{"Rope", 2}}));
    EXPECT_TRUE(trader.GetTradingInventory().GetElements().IsEmpty());
}

// ---- Booking single stacks ----

TEST_F(TraderStock, SoldCountsLeaveTheBoxesInOrderThenItems)
{
    DravonTradingComponent& trader = MakeTrader();
    DravonItemEntity* first = AddBox("BoxA", {{"Rope", 2}});
    DravonItemEntity* second = AddBox("BoxB", {{"Rope", 3}});
    trader.GetItems().AddItems(NameString("Rope"), 1);
    trader.CollectTraderContainers();
    trader.RebuildTradingInventory();

    // The four come from BoxA (2) and BoxB (2 of its 3), so Items is not touched yet. The working
    // copy drops from 6 to 2 in the same call.
    trader.RemoveSoldItems(Fresh("Rope", 4));
    EXPECT_EQ(Held(first), StockCounts{});
    EXPECT_EQ(Held(second), (StockCounts{{"Rope", 1}}));
    EXPECT_EQ(StockOf(trader.GetItems()), (StockCounts{{"Rope", 1}}));
    EXPECT_EQ(StockOf(trader.GetTradingInventory()), (StockCounts{{"Rope", 2}}));

    // Takes the last rope of BoxB and then the one in Items, so a single sale can run past the
    // boxes.
    trader.RemoveSoldItems(Fresh("Rope", 2));
    EXPECT_EQ(Held(second), StockCounts{});
    EXPECT_EQ(StockOf(trader.GetItems()), StockCounts{});
    EXPECT_EQ(StockOf(trader.GetTradingInventory()), StockCounts{});
}

TEST_F(TraderStock, SoldWornPiecesLeaveByTheirHP)
{
    DravonTradingComponent& trader = MakeTrader();
    DravonItemEntity* first = AddBox("BoxA");
    first->GetEquipmentContainer().AddItemsFromElement(Pieces("Knife", {10.0f, 4.0f}));
    DravonItemEntity* second = AddBox("BoxB");
    second->GetEquipmentContainer().AddItemsFromElement(Pieces("Knife", {7.0f}));
    trader.GetItems().AddItemsFromElement(Pieces("Knife", {2.0f}));
    trader.CollectTraderContainers();
    trader.RebuildTradingInventory();

    // 7 is only in the second box: the first box's Knife stack lacks it
    // and must not swallow the sale.
    trader.RemoveSoldItems(Pieces("Knife", {7.0f, 10.0f, 2.0f}));

    // Each piece is taken where its HP is found: 10 from here, 7 from the second box, 2 from
    // Items. Only the 4 nobody bought remains.
    EXPECT_EQ(HPsOf(first->GetEquipmentContainer(), "Knife"), (std::vector<float>{4.0f}));
    EXPECT_EQ(Held(second), StockCounts{}) << "an emptied stack goes";
    EXPECT_EQ(StockOf(trader.GetItems()), StockCounts{});
    EXPECT_EQ(HPsOf(trader.GetTradingInventory(), "Knife"), (std::vector<float>{4.0f}));
}

TEST_F(TraderStock, BoughtItemsJoinABoxOrTheTradersOwnEquipmentWhenExcluded)
{
    Record->m_excludedFromOfferItems.Add(NameString("Gem"));
    DravonTradingComponent& trader = MakeTrader();
    DravonItemEntity* boxes[] = {AddBox("BoxA"), AddBox("BoxB")};
    trader.CollectTraderContainers();

    SeedRandomMWC(kSeedZ, kSeedW);
    // Forecasts the box for the Knife, which is booked first and so takes the first draw.
    const u32 box = RandomMWC() % 2u;
    SeedRandomMWC(kSeedZ, kSeedW);
    trader.AddBoughtItem(Pieces("Knife", {6.0f}));
    trader.AddBoughtItem(Fresh("Gem", 2));

    EXPECT_EQ(HPsOf(boxes[box]->GetEquipmentContainer(), "Knife"), (std::vector<float>{6.0f}));
    EXPECT_EQ(Held(boxes[1 - box]), StockCounts{});
    // The excluded Gem lies in the trader's own equipment, which is neither a listed container
    // here nor Items, so the next rebuild does not see it.
    EXPECT_EQ(Held(TraderEntity), (StockCounts{{"Gem", 2}}));
    EXPECT_EQ(StockOf(trader.GetTradingInventory()), (StockCounts{{"Knife", 1}, {"Gem", 2}}))
        << "both are in the working copy until it is rebuilt";

    trader.CollectTraderContainers();
    trader.RebuildTradingInventory();
    EXPECT_EQ(StockOf(trader.GetTradingInventory()), (StockCounts{{"Knife", 1}})) << "the excluded item is never offered";

    // The boxes stay in the scene; losing the tag is enough to drop them at the next collection.
    for (DravonItemEntity* untagged : boxes)
        untagged->RemoveTag(NameString(DravonTradingComponent::kTraderContainerTag));
    trader.CollectTraderContainers();
    trader.AddBoughtItem(Fresh("Rope", 1));
    EXPECT_EQ(StockOf(trader.GetItems()), (StockCounts{{"Rope", 1}})) << "without boxes: Items";
}

// ---- Trading between visits ----

struct DaysAway
{
    // May be 0 or negative; both count as no time away.
    i32 days;
    // How many daily rounds are expected. In the tests using this table a day's value covers
    // exactly one Beans, so it is also the number of pieces traded.
    i32 rounds;
};
constexpr DaysAway kDaysAway[] = {{-1, 0}, {0, 0}, {1, 1}, {3, 3}};

TEST_F(TraderStock, SideSellingSellsADailyValuePerDayAway)
{
    // A day's value buys one Beans; Rope, offered at probability 0, is
    // never picked while Beans (bought, weight 2) is there.
    Record->m_dailySellingValue = 1.0f;
    // Probability 0 keeps Rope from being sold while its stack stays in the box, so the four ropes
    // must be untouched however many days pass.
    Record->m_offeredItems.Add(Offer("Rope", 0.0f, 1, 1));
    DravonTradingComponent& trader = MakeTrader();
    for (const DaysAway& away : kDaysAway)
    {
        SCOPED_TRACE(away.days);
        DravonItemEntity* box = AddBox("Box", {{"Rope", 4}, {"Beans", 10}});
        trader.CollectTraderContainers();
        trader.RebuildTradingInventory();

        trader.SideSelling(away.days);

        EXPECT_EQ(Held(box), (StockCounts{{"Rope", 4}, {"Beans", 10 - away.rounds}}));
        // Selling has to book each piece in both places; a difference here would mean goods
        // offered that no box holds.
        EXPECT_EQ(StockOf(trader.GetTradingInventory()), Held(box));
        // Each round adds a box of its own. Untagging this one keeps it out of the next
        // collection, so its goods cannot mix with those of the next round.
        box->RemoveTag(NameString(DravonTradingComponent::kTraderContainerTag));
    }
}

TEST_F(TraderStock, SideSellingStopsWhenTheStockRunsOutOrItsValueIsNone)
{
    Record->m_dailySellingValue = 100.0f;
    DravonTradingComponent& trader = MakeTrader();
    DravonItemEntity* box = AddBox("Box", {{"Beans", 2}});
    box->GetEquipmentContainer().AddItemsFromElement(Pieces("Knife", {3.0f}));
    trader.CollectTraderContainers();
    trader.RebuildTradingInventory();
    // Five days at 100 ask for far more than the stock is worth (2 * 1 + 5 = 7), so the selling
    // must end on an empty stock.
    trader.SideSelling(5);
    EXPECT_EQ(Held(box), StockCounts{});
    EXPECT_EQ(trader.GetTradingInventory().GetTotalItemCount(), 0);

    // A sale now takes nothing off the day's value, so only running out of goods can end the loop.
    GetDravonItemConfig().FindEntry(NameString("Beans"))->m_value = 0.0f;
    box->GetEquipmentContainer().AddItems(NameString("Beans"), 3);
    // The box is still listed, so no new collection is needed, but goods added to it directly stay
    // unknown until this rebuild.
    trader.RebuildTradingInventory();
    trader.SideSelling(2);
    EXPECT_EQ(Held(box), StockCounts{}) << "items worth nothing sell until none is left";

    // Beans are still worth 0 here, so this also checks that a day without value sells nothing at
    // all, not even free items.
    Record->m_dailySellingValue = 0.0f;
    box->GetEquipmentContainer().AddItems(NameString("Beans"), 3);
    trader.RebuildTradingInventory();
    trader.SideSelling(2);
    EXPECT_EQ(Held(box), (StockCounts{{"Beans", 3}})) << "no daily value: nothing sold";
}

TEST_F(TraderStock, SideBuyingAcquiresADailyValuePerDayAway)
{
    // The target is 10 Beans (worth 1); a tenth of it is one a day.
    Record->m_dailyGainedItemsValuePercentage = 0.1f;
    Record->m_offeredItems.Add(Offer("Beans", 1.0f, 10, 10));
    DravonTradingComponent& trader = MakeTrader();
    for (const DaysAway& away : kDaysAway)
    {
        SCOPED_TRACE(away.days);
        DravonItemEntity* box = AddBox("Box");
        trader.CollectTraderContainers();
        trader.RebuildTradingInventory();
        // A fresh capture per round, so the line counts below start from 0 each time.
        LogCapture log;

        trader.SideBuying(away.days);

        // No purchase must be an empty map: an entry of 0 Beans would not compare equal to a box
        // without Beans.
        const StockCounts bought = away.rounds > 0 ? StockCounts{{"Beans", away.rounds}} : StockCounts{};
        EXPECT_EQ(Held(box), bought);
        EXPECT_EQ(StockOf(trader.GetTradingInventory()), bought);
        // One such line per purchase, followed by the candidate's index and weight and by the
        // chosen item, so the three counts agree.
        EXPECT_EQ(log.Count("TRADER:: Side buying draw = "), away.rounds) << log.All();
        EXPECT_EQ(log.Count("index = 0, weight = "), away.rounds);
        EXPECT_EQ(log.Count("item = Beans, probability = 1.000"), away.rounds);
        box->RemoveTag(NameString(DravonTradingComponent::kTraderContainerTag));
    }
}

TEST_F(TraderStock, SideBuyingFillsWhatTheStockLacksUpToTheAverageQuantities)
{
    // Averages: 2 Beans (held already) and 2 Rope, a target worth 6; a whole
    // day's value each day.
    Record->m_dailyGainedItemsValuePercentage = 1.0f;
    Record->m_offeredItems.Add(Offer("Beans", 1.0f, 1, 3));
    Record->m_offeredItems.Add(Offer("Rope", 1.0f, 2, 2));
    Record->m_offeredItems.Add(Offer("Unheard", 1.0f, 5, 5));
    DravonTradingComponent& trader = MakeTrader();
    DravonItemEntity* box = AddBox("Box", {{"Beans", 2}});
    trader.CollectTraderContainers();
    trader.RebuildTradingInventory();

    // Each day could spend the whole target of 2 * 1 + 2 * 2 = 6, but only the two missing ropes
    // are bought over four days. Unheard adds nothing to the target and is never acquired.
    trader.SideBuying(4);

    EXPECT_EQ(Held(box), (StockCounts{{"Beans", 2}, {"Rope", 2}}));
}

TEST_F(TraderStock, SideBuyingOfItemsWorthNothingEndsWithTheirWeight)
{
    // Worth 0, the daily value never runs out: the weights bound the
    // purchases, 4 for an average of 4.
    Record->m_dailyGainedItemsValuePercentage = 1.0f;
    Record->m_offeredItems.Add(Offer("Beans", 0.5f, 4, 4));
    // Rope gives the target a value above 0: 4 * 0 + 1 * 2 = 2. With Beans alone there would be no
    // daily value to spend.
    Record->m_offeredItems.Add(Offer("Rope", 1.0f, 1, 1));
    DravonTradingComponent& trader = MakeTrader();
    GetDravonItemConfig().FindEntry(NameString("Beans"))->m_value = 0.0f;
    DravonItemEntity* box = AddBox("Box");
    trader.CollectTraderContainers();
    trader.RebuildTradingInventory();

    trader.SideBuying(3);

    const StockCounts held = Held(box);
    // The number of Beans depends on the draws, so only the upper limit is fixed. count() is asked
    // first because at() throws for a missing key.
    EXPECT_LE(held.count("Beans") != 0 ? held.at("Beans") : 0, 4);
    EXPECT_EQ(held.count("Rope") != 0 ? held.at("Rope") : 0, 1);
}

// ---- The stock's log ----

TEST_F(TraderStock, TheStockLogListsOfferAcceptedNamesAndRoundedValues)
{
    DravonTraderItemDemandConfig demand;
    demand.m_name.Set("Gem");
    Record->m_acceptedItems.Add(demand);
    DravonTradingComponent& trader = MakeTrader();
    trader.GetTradingInventory().AddItems(NameString("Rope"), 2);
    trader.GetTradingInventory().AddItems(NameString("Beans"), 1);
    // Creates Gem's record before Rope's is added below, which is why Gem comes first among the
    // logged values.
    trader.RebuildDemandLists();
    // Buying gives 2.5 * 0.5 = 1.25 and selling 2.5 * 1.25 = 3.125. The log rounds to two decimals
    // but prints six, hence 3.130000. As 3.125 is exact in binary, rounding halves to even would
    // give 3.12 instead.
    DravonTraderItemValue* value = trader.AddValue(NameString("Rope"), 2.5f);
    value->SellMultiplier = 1.25f;
    value->BuyMultiplier = 0.5f;
    value->PriceMultiplier = 1.0f;

    LogCapture log;
    trader.LogStock();

    std::vector<std::string> lines;
    for (const LogCapture::Line& line : log.Lines())
    {
        // Keeps only the lines of this one severity and channel, so unrelated messages do not
        // upset the exact comparison below.
        if (line.severity == 3 && line.channel == 2)
            lines.push_back(line.text);
    }
    const std::vector<std::string> expected = {
        "TRADER OFFERED ITEMS",
        "\t| Rope, [2]",
        "\t| Beans, [1]",
        "TRADER ACCEPTED ITEMS",
        "\t| Gem",
        "TRADER ITEM VALUES",
        "\t| Gem, buy=[20.000000], sell=[20.000000], base=[20.000000]",
        "\t| Rope, buy=[1.250000], sell=[3.130000], base=[2.500000]",
    };
    EXPECT_EQ(lines, expected) << log.All();
}
} // namespace traderstocktest
