// The running scenario's item rules, through the real campaign state, item
// entities and loot components: price factors by day, and the winter items
// leaving the stations, the shelter's stock and the loot containers.
#include "game/items/DravonItemTagNames.h"
#include "game/items/LootShelfFixture.h"
#include "game/shelter/DravonScenarioItemRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scenariorulestest
{
using ScenarioItemRules = LootShelf;

// A crafting station's stand-in: it listens to the take-crafted event and
// records the tags it is told to destroy.
class RecordingStationComponent : public DravonComponent
{
public:
    RecordingStationComponent() : DravonComponent("DravonCraftingComponent", nullptr)
    {
        // Both events are subscribed, but the handler acts on the destroy event alone, so a
        // take-crafted event leaves the record untouched.
        SubscribeTo(DRAVON_EVENT_TAKECRAFTEDITEMS);
        SubscribeTo(DRAVON_EVENT_DESTROYCRAFTEDITEMS);
    }
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        if (eventId != DRAVON_EVENT_DESTROYCRAFTEDITEMS)
            return;
        // The cast is unchecked: it relies on the event id test above, since only the destroy
        // event is taken to carry a tag list.
        auto& tags = *static_cast<DynarraySafe<NameString>*>(payload);
        for (const NameString& tag : tags)
            (*m_destroyed).push_back(tag.c_str());
        // The list is the station's own to change.
        tags.Clear();
    }
    // Points to a vector owned by the test. It must be set before a destroy event arrives, because
    // the handler dereferences it without a null check.
    std::vector<std::string>* m_destroyed = nullptr;
};

void AddPriceRule(std::initializer_list<const char*> items, i32 from, i32 to, float factor)
{
    auto& rules = GetDravonGlobalState().GetGameSetup().GetTimeline().m_itemPriceChangeRules;
    // Grow gives the index of the added entry, so the rules keep the order of the calls. The price
    // test depends on that order, as the first matching rule wins.
    DravonItemPriceChangeRule& rule = rules[rules.Grow(1, true)];
    for (const char* item : items)
        rule.m_itemNames.Add(NameString(item));
    rule.m_from = from;
    rule.m_to = to;
    rule.m_priceMult = factor;
}

TEST_F(ScenarioItemRules, TheFirstPriceRuleHoldingTheDayAndTheItemGivesItsFactor)
{
    EXPECT_FLOAT_EQ(GetItemPriceMultiplier(NameString("Beans")), 1.0f) << "no rules";
    AddPriceRule({"Rope", "Beans"}, 10, 20, 1.5f);
    AddPriceRule({"Beans"}, 15, 30, 3.0f);
    // The range starts below zero while the day is unsigned. Compared as unsigned, -5 would become
    // 4294967291 and day 1 would wrongly fall outside the rule.
    AddPriceRule({"Gem"}, -5, 5, 0.5f);
    // Both ends of a range count. Beans match two rules on days 15 to 20 and take 1.5 from the
    // earlier one; on day 21 only the second still holds, giving 3.0, and on day 31 neither does,
    // giving 1.0.
    const struct
    {
        const char* item;
        u32 day;
        float factor;
    } cases[] = {
        {"Beans", 9, 1.0f},  {"Beans", 10, 1.5f}, {"Beans", 15, 1.5f}, {"Beans", 20, 1.5f},
        {"Beans", 21, 3.0f}, {"Beans", 30, 3.0f}, {"Beans", 31, 1.0f}, {"Rope", 20, 1.5f},
        {"Rope", 21, 1.0f},  {"Gem", 1, 0.5f},    {"Gem", 5, 0.5f},    {"Salt", 15, 1.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.item) + " on day " + std::to_string(c.day));
        GetDravonGlobalState().SetCurrentDay(c.day);
        EXPECT_FLOAT_EQ(GetItemPriceMultiplier(NameString(c.item)), c.factor);
    }
}

TEST_F(ScenarioItemRules, WinterItemsLeaveTheStationsTheSharedStockAndTheLootContainers)
{
    Shelve("Frost", 2, {"WinterItem"});
    Shelve("Icicle", 1, {"WinterItem", "Cold"});
    Shelve("Beans", 1, {"Food"});
    std::vector<std::string> destroyed;
    // The station's listener sits on a child game entity: children are
    // asked too.
    DravonItemEntity* workbench = AddContainer("Workbench", 0, {}, false);
    auto* drawer = new DravonGameEntity();
    drawer->SetParent(workbench);
    workbench->AddChildHost(drawer);
    auto* station = new RecordingStationComponent();
    station->m_destroyed = &destroyed;
    drawer->AddComponent(station);

    DravonInventoryContainer& stock = GetDravonGlobalState().GetGlobalInventory();
    stock.m_slotCount = 12;
    // Frost and Icicle take neighbouring slots 0 and 1 on purpose. If removing slot 0 moved Icicle
    // down to 0 and the loop then went on to slot 1, Icicle would be missed.
    stock.AddItems(NameString("Frost"), 2);
    stock.GetElements()[0].EquipOne();
    stock.AddItems(NameString("Icicle"), 3);
    stock.AddItems(NameString("Beans"), 4);
    DravonItemEntity* pantry = AddContainer("Pantry", 10, {{"Food", true, 1}});
    // The order matters: Icicle is element 0, Beans 1 and Frost 2, so winter items lie on both
    // sides of the one that stays, and index 2 below equips a Frost.
    pantry->GetEquipmentContainer().AddItems(NameString("Icicle"), 1);
    pantry->GetEquipmentContainer().AddItems(NameString("Beans"), 1);
    pantry->GetEquipmentContainer().AddItems(NameString("Frost"), 2);
    pantry->GetEquipmentContainer().GetElements()[2].EquipOne();
    // The last argument leaves this container without a loot component, so its Frost must survive
    // the removal.
    DravonItemEntity* shelf = AddContainer("Shelf", 0, {}, false);
    shelf->GetEquipmentContainer().AddItems(NameString("Frost"), 1);

    RemoveWinterItems();

    // Stations are told the tag, not item names, and just once although two item kinds carry it.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"WinterItem"}));
    ASSERT_EQ(stock.GetElements().Size(), 1) << "both adjacent winter stacks went";
    EXPECT_EQ(stock.GetItemCount(NameString("Beans")), 4);
    EXPECT_EQ(stock.m_slotCount, 12) << "the stock's other settings stay";
    EXPECT_EQ(Held(pantry, "Frost"), 0) << "the equipped piece too";
    EXPECT_EQ(Held(pantry, "Icicle"), 0);
    EXPECT_EQ(Held(pantry, "Beans"), 1);
    // The element count also catches an emptied stack left behind, which a held count of 0 would
    // not show.
    EXPECT_EQ(pantry->GetEquipmentContainer().GetElements().Size(), 1);
    EXPECT_EQ(Held(shelf, "Frost"), 1) << "no loot container";
}

TEST_F(ScenarioItemRules, WithoutWinterItemsOnlyTheStationsAreTold)
{
    Shelve("Beans", 1, {"Food"});
    std::vector<std::string> destroyed;
    DravonItemEntity* workbench = AddContainer("Workbench", 0, {}, false);
    auto* station = new RecordingStationComponent();
    station->m_destroyed = &destroyed;
    // Here the listener sits on the workbench itself, not on a child entity.
    workbench->AddComponent(station);
    GetDravonGlobalState().GetGlobalInventory().AddItems(NameString("Beans"), 2);
    DravonItemEntity* pantry = AddContainer("Pantry", 10, {{"Food", true, 1}});
    pantry->GetEquipmentContainer().AddItems(NameString("Beans"), 1);

    RemoveWinterItems();

    EXPECT_EQ(destroyed, (std::vector<std::string>{GetWinterItemTag().c_str()}));
    EXPECT_EQ(GetDravonGlobalState().GetGlobalInventory().GetItemCount(NameString("Beans")), 2);
    EXPECT_EQ(Held(pantry, "Beans"), 1);
}

TEST_F(ScenarioItemRules, ClearingTheCampaignEmptiesTheSharedStockButKeepsItsSettings)
{
    Shelve("Beans", 1, {"Food"});
    // The reference is taken before Clear and read after it, so the stock has to be emptied in
    // place.
    DravonInventoryContainer& stock = GetDravonGlobalState().GetGlobalInventory();
    stock.m_slotCount = 9;
    stock.m_acceptedItemSlotsMask = 0x3u;
    stock.AddItems(NameString("Beans"), 2);
    stock.GetElements()[0].EquipOne();
    GetDravonGlobalState().Clear();
    EXPECT_TRUE(stock.GetElements().IsEmpty());
    // Equipped indices are checked apart from the elements: a leftover index 0 would point into an
    // empty list.
    EXPECT_TRUE(stock.GetEquippedIndices().IsEmpty());
    EXPECT_EQ(stock.m_slotCount, 9);
    EXPECT_EQ(stock.m_acceptedItemSlotsMask, 0x3u);
}
} // namespace scenariorulestest
