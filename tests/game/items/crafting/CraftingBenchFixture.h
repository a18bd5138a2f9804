/*
 * Builds a small crafting world for each test and takes it down again. SetUp brings up the script
 * host, the clock, the item configuration, the stock and the worker, but no bench, so a test can
 * still edit recipes, settings or the worker before MakeBench reads them. Orders then travel to
 * the bench as game events, through Open and Order, while Work and Update push time into the
 * crafter by hand. Results are read back from the inventories, the recorders and the script's list
 * of calls. Much of this is global state, so TearDown has to undo what SetUp and the tests
 * changed.
 */
#pragma once
#include "../TestDayLength.h"
#include "app/game/Game.h"
#include "core/random/RandomMWC.h"
#include "game/config/DravonItemElementCraftingRecipe.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonAchievementList.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/items/crafting/DravonCrafterConsumableRegistry.h"
#include "game/items/crafting/DravonCraftingComponent.h"
#include "game/items/crafting/DravonCraftingRecords.h"
#include "game/items/crafting/DravonCraftsmanComponent.h"
#include "game/movement/DravonMoveRequest.h"
#include "game/script/GameScriptPackage.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "script/LuaWrapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A workbench ("Bench", tagged "Workbench") with a crafting component whose
// script class "TestBench" runs in the real script host and writes its count
// calls into the global list "calls"; a worker ("Marek") whose events are
// recorded; the shelter's global inventory stocked with wood and nails; and
// an item configuration of a few products, one per deployment mode. A game
// hour lasts 50 s (a 700 s day from 7 to 21).
namespace craftingtest
{
// Records the events it subscribed to as "<id>" ("244:<value>" for the
// dynamic-mesh update), and for an order handed over
// (DRAVON_EVENT_INITCONSTRUCTION) keeps its fields and, when `takeOver`,
// takes its ingredients.
class RecordingListener : public DravonComponent
{
public:
    explicit RecordingListener(std::initializer_list<i32> events) : DravonComponent("RecordingListener", nullptr)
    {
        for (i32 eventId : events)
            SubscribeTo(eventId);
    }

    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        // The value becomes part of the entry, so a payload of 1 gives "244:1" and a test can tell
        // one update from another. The return keeps the bare id from being recorded as well;
        // without a payload the event falls through and is recorded by its id alone.
        if (eventId == DRAVON_EVENT_UPDATE_DYNAMICCOMPONENT && payload != nullptr)
        {
            calls.push_back("244:" + std::to_string(*static_cast<i32*>(payload)));
            return;
        }
        calls.push_back(std::to_string(eventId));
        if (eventId == DRAVON_EVENT_INITCONSTRUCTION && payload != nullptr)
        {
            const auto& init = *static_cast<DravonConstructionInit*>(payload);
            initCrafter = init.Crafter.Get();
            initItemIndex = init.ItemIndex;
            initCraftTime = init.CraftTime;
            initWaitTime = init.WaitTime;
            // Moving the pieces out empties the sender's container, which is how a site shows that
            // it accepted them. With takeOver off they stay where they were.
            if (takeOver && init.Ingredients != nullptr)
                taken.MoveItemsFrom(*init.Ingredients, NameString(), 0);
        }
        if (eventId == DRAVON_EVENT_GOTOCELL && payload != nullptr)
        {
            const auto& move = *static_cast<DravonMoveRequest*>(payload);
            moveMode = move.GoToMode;
        }
    }

    // Counts exact matches, so an id must be passed as text through std::to_string, and "244" does
    // not match an entry such as "244:1".
    i32 Count(const std::string& call) const
    {
        i32 n = 0;
        for (const std::string& c : calls)
            n += c == call ? 1 : 0;
        return n;
    }

    std::vector<std::string> calls;
    bool takeOver = true;
    DravonInventoryContainer taken;
    DravonGameEntity* initCrafter = nullptr;
    // The -1 defaults mean that nothing was received yet; 0 would not do, being a possible index,
    // time or move mode.
    i32 initItemIndex = -1;
    float initCraftTime = -1.0f;
    float initWaitTime = -1.0f;
    i32 moveMode = -1;
};

inline NameString N(const char* text)
{
    return NameString(text);
}

class CraftingBench : public ::testing::Test
{
protected:
    // Seconds in a game hour: 700 s spread over the 14 hours from 7 to 21 give 50. A recipe of 2
    // hours therefore takes 100 s.
    static constexpr float kHour = 50.0f;

    // Some tests call TearDown and SetUp themselves to start each case afresh, so the pair must be
    // repeatable within one test object.
    void SetUp() override
    {
        // The order matters here: the script state must exist before the class is registered, and
        // TestBench must be registered before the script adds functions to it.
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        g_luaWrapper.RegisterClass("TestBench", "DravonComponent");
        ASSERT_TRUE(g_luaWrapper.ExecuteString(
            "calls = {}\n"
            "function TestBench:OnItemCountUpdated(n) calls[#calls + 1] = 'count ' .. n end\n"
            "function TestBench:OnItemCountTotalUpdated(n) calls[#calls + 1] = 'total ' .. n end\n"
            "function TestBench:SetupCrafter(t) calls[#calls + 1] = 'setup ' .. tostring(t) end\n"));

        m_day.Set();
        // Half way through the day, because a bench does not open its panel once the progress
        // reaches 1. The clock of 12:30 matters to the random waits, whose length is worked out
        // from the hour.
        GetDravonCurrentDateTime().m_progress = 0.5f;
        GetDravonCurrentDateTime().m_time = DravonTime(12, 30);
        // The generator is shared, and a test may reseed it, so its state is kept here for
        // TearDown to put back.
        ReadRandomMWCSeed(m_seedZ, m_seedW);

        DefineItems();
        GetDravonGlobalState().Clear();
        GetDravonDiary().Clear();
        DravonScene::StartNew();
        GetDravonCrafterConsumableRegistry().Clear();
        Stock("Wood", 100);
        Stock("Nails", 100);

        // Ties the crafter made from this config to the TestBench functions above, which is how
        // its count calls reach the list.
        m_config.SetLuaClassName("TestBench");
        m_worker = NewEntity("Marek");
        m_workerEvents = new RecordingListener({DRAVON_EVENT_STOPCURRENTACTION, DRAVON_EVENT_CRAFTINGCOMPLETE,
                                                DRAVON_EVENT_GOTOCELL, DRAVON_EVENT_REMOVEDIALOGUETAG});
        m_worker->AddComponent(m_workerEvents);
    }

    void TearDown() override
    {
        // The entities go first, while the script host and the configs their components came from
        // still exist; the host is closed last. From here on the raw pointers to the worker, the
        // bench and their recorders are stale until SetUp and MakeBench set them again.
        m_entities.clear();
        GetDravonCrafterConsumableRegistry().Clear();
        DravonScene::StartNew();
        GetDravonGlobalState().Clear();
        GetDravonDiary().Clear();
        GetDravonItemConfig().GetEntries().Free();
        m_day.Restore();
        GetDravonCurrentDateTime().m_progress = 0.0f;
        GetDravonCurrentDateTime().m_time = DravonTime();
        SeedRandomMWC(m_seedZ, m_seedW);
        // The pulse is switched on when a device delivers and belongs to the global delegate, so
        // it would carry over into the next test.
        GetDravonGameDelegate().SetLightingPulse(false);
        g_luaWrapper.Close();
    }

    // The products: each with one recipe on the "Workbench" (2 h of work,
    // no device phase, 3 wood and 1 nail per piece unless a test changes
    // it).
    static void DefineItems()
    {
        DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
        // Emptied first, so that a repeated SetUp does not add the products a second time.
        entries.Free();
        // The raw materials get no recipe, so they do not turn up in a bench's list and RecipeOf
        // must not be used on them.
        Define("Wood", DravonItemElementConfig::kDeployInventory, false);
        Define("Nails", DravonItemElementConfig::kDeployInventory, false);
        Define("Plank", DravonItemElementConfig::kDeployInventory);
        Define("Stew", DravonItemElementConfig::kDeployConsume);
        Define("Toolbox", DravonItemElementConfig::kDeployCollect);
        Define("Hooch", DravonItemElementConfig::kDeployInventory);
        Define("Radio", DravonItemElementConfig::kDeployInventory);
        Define("BroadcastingRadio", DravonItemElementConfig::kDeployInventory)
            .m_shelterItemName = N("ShelterItems/ZK2_FixedBroadcastingRadio");
        Define("Spikes", DravonItemElementConfig::kDeployShelterDefence);
        Define("Generator", DravonItemElementConfig::kDeployBuildStation).m_buildstationItemName =
            N("GeneratorStation");
        Define("BenchUpgrade", DravonItemElementConfig::kDeployUpgrade);
        Define("CookedFood", DravonItemElementConfig::kDeployConsume);
        Define("Shed", DravonItemElementConfig::kDeployShelter);
    }

    // Appends an item and returns the stored entry, not the local copy, so the caller can set
    // further fields on it. Use the reference at once: the next Define may move the entries.
    static DravonItemElementConfig& Define(const char* name, u32 mode, bool withRecipe = true)
    {
        DravonItemElementConfig definition;
        definition.m_name = N(name);
        definition.m_deploymentMode = mode;
        if (withRecipe)
        {
            DravonItemElementCraftingRecipe recipe;
            recipe.m_name = definition.m_name;
            recipe.m_crafterDevice = N("Workbench");
            recipe.m_craftTimeInHours = 2.0f;
            recipe.m_ingredients.SetSize(2);
            recipe.m_ingredients[0].m_item = N("Wood");
            recipe.m_ingredients[0].m_count = 3.0f;
            recipe.m_ingredients[1].m_item = N("Nails");
            recipe.m_ingredients[1].m_count = 1.0f;
            definition.m_craftingRecipes.Add(recipe);
        }
        DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
        entries.Add(definition);
        return entries.Last();
    }

    // Both give access to the configuration itself, so a test's edits are seen by the bench. The
    // name must be defined, as the result of the search is dereferenced unchecked, and RecipeOf
    // needs an item with a recipe.
    static DravonItemElementConfig& Item(const char* name) { return *GetDravonItemConfig().FindEntry(N(name)); }
    static DravonItemElementCraftingRecipe& RecipeOf(const char* name) { return Item(name).m_craftingRecipes[0]; }

    static DravonInventoryContainer& Global() { return GetDravonGlobalState().GetGlobalInventory(); }
    static void Stock(const char* name, i32 count) { Global().AddItems(N(name), count); }
    static i32 InGlobal(const char* name) { return Global().GetItemCount(N(name)); }

    // The list owns the entity. The returned pointer stays valid while the list grows, since only
    // the owning pointers move, and ends with TearDown.
    DravonItemEntity* NewEntity(const char* name)
    {
        auto entity = std::make_unique<DravonItemEntity>();
        entity->SetName(name);
        m_entities.push_back(std::move(entity));
        return m_entities.back().get();
    }

    // The bench, its recipes built from the configuration as it is now.
    DravonCraftingComponent& MakeBench()
    {
        // The tag and the recorder are on the bench before the crafter joins, so both are there
        // for anything it looks up or sends while being added.
        m_bench = NewEntity("Bench");
        m_bench->AddTag(N("Workbench"));
        m_benchEvents = new RecordingListener({DRAVON_EVENT_UPDATE_DYNAMICCOMPONENT});
        m_bench->AddComponent(m_benchEvents);
        m_crafter = static_cast<DravonCraftingComponent*>(m_config.CreateComponent(0));
        m_bench->AddComponent(m_crafter);
        // Adding the crafter already makes the script record a setup call; dropping it lets a test
        // compare only what its own order causes.
        ClearCalls();
        return *m_crafter;
    }

    // The worker learns the given craftsman rule.
    void GiveCraftsman(const char* item, float multiplier, bool invert)
    {
        auto config = std::make_unique<DravonCraftsmanComponentConfig>();
        DravonCraftingCostMultiplierEntry entry;
        entry.m_multiplier = multiplier;
        entry.m_invertMultiplier = invert;
        entry.m_items.Add(N(item));
        config->m_multipliers.Add(entry);
        m_worker->AddComponent(config->CreateComponent(0));
        // Keeps the config alive for as long as the component created from it.
        m_craftsmen.push_back(std::move(config));
    }

    // The worker is sent to the bench: the panel opens.
    void Open()
    {
        // The request lives on the stack, so the event has to be handled before this returns; the
        // tests read the new state right afterwards.
        DravonContinueCraftingRequest request;
        request.Inventory = &Global();
        request.Operator = m_worker;
        m_bench->SendGameEvent(DRAVON_EVENT_BEGINORCONTINUECRAFTING, &request, true);
    }

    DravonCraftRequest Request(const char* item, u32 count, bool teaching = false)
    {
        // Carries no Target, which is what makes an order for a placed item wait for its
        // placement; the site tests add one. The recipe pointer leads into the configuration and
        // holds only while the entries stay put.
        DravonCraftRequest request;
        request.Crafter = m_bench;
        request.ItemIndex = GetDravonItemConfig().FindEntryIndex(N(item));
        request.Count = count;
        request.Source = &Global();
        request.Recipe = &RecipeOf(item);
        request.Operator = m_worker;
        request.Teaching = teaching;
        return request;
    }

    // The panel's choice.
    void Order(const char* item, u32 count, bool teaching = false)
    {
        DravonCraftRequest request = Request(item, count, teaching);
        m_bench->SendGameEvent(DRAVON_EVENT_CRAFT, &request, true);
    }

    // Opens the panel and orders.
    void OpenAndOrder(const char* item, u32 count, bool teaching = false)
    {
        Open();
        // A failed check leaves this helper before the order is sent, so a bench that did not open
        // its panel gets no order.
        ASSERT_EQ(m_crafter->GetState(), DravonCraftingBaseComponent::kStateChoosingRecipe);
        Order(item, count, teaching);
    }

    // Work advances the worker's phase of an order, Update the device's phase and the clearing up
    // after a finished order. Neither moves the clock or the day's progress.
    void Work(float seconds) { m_crafter->TickCrafting(seconds); }
    void Update(float seconds) { m_crafter->UpdateDevice(seconds); }

    i32 Blocked(const char* name) const { return m_crafter->GetBlockedItems().GetItemCount(N(name)); }
    i32 Stored(const char* name) const { return m_crafter->GetCraftedItems().GetItemCount(N(name)); }

    static std::string Calls()
    {
        // The one result asked for is left on the script stack and must be popped again. An empty
        // list gives an empty text, so "(no calls)" appears only when the script itself fails.
        if (!g_luaWrapper.ExecuteString("return table.concat(calls, ', ')", 1))
            return "(no calls)";
        std::string text = g_luaWrapper.ToString(-1);
        g_luaWrapper.Pop(1);
        return text;
    }
    // The script functions look the global up at each call, so they write to the new table from
    // then on.
    static void ClearCalls() { g_luaWrapper.ExecuteString("calls = {}"); }

    // The configs are declared before the entities because members are destroyed in reverse order:
    // the components go before the configs they were created from.
    DravonCraftingComponentConfig m_config;
    std::vector<std::unique_ptr<DravonCraftsmanComponentConfig>> m_craftsmen;
    std::vector<std::unique_ptr<DravonItemEntity>> m_entities;
    DravonItemEntity* m_worker = nullptr;
    DravonItemEntity* m_bench = nullptr;
    RecordingListener* m_workerEvents = nullptr;
    RecordingListener* m_benchEvents = nullptr;
    DravonCraftingComponent* m_crafter = nullptr;
    TestDayLength m_day;
    u32 m_seedZ = 0;
    u32 m_seedW = 0;
};
} // namespace craftingtest
