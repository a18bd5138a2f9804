// The crafting panel over the sample's "UI/CraftingUI" on a real panel
// screen, opened by the sample's workbench ("Shelter/Workbench", its real
// crafting component and scripts) when a worker begins its crafting
// action: a cell per recipe, the craft button's order taken by the bench,
// and the ways out (exit button, Escape, the pad's B) ending the bench's
// run.
#include "../SampleScriptHost.h"
#include "BoxPanelsFixture.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameCamera.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/items/crafting/DravonCraftingBaseComponent.h"
#include "game/items/crafting/DravonCraftingRecords.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/panels/DravonUIItemsPresenter.h"
#include "game/ui/panels/DravonUIPanelCrafting.h"
#include "support/ConsoleCapture.h"
#include "support/LogCapture.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace craftingpaneltest
{
constexpr const char* kWood = "Wood";

// A worker's trade: answers the crafting cost query with the multipliers
// last set.
class TradeMultipliers : public DravonComponent
{
public:
    TradeMultipliers() : DravonComponent("TradeMultipliers")
    {
        SubscribeTo(DRAVON_EVENT_GETCOSTMULTFORCRAFTINGITEM);
    }
    void Set(float cost, float result)
    {
        m_cost = cost;
        m_result = result;
    }
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        if (eventId != DRAVON_EVENT_GETCOSTMULTFORCRAFTINGITEM || payload == nullptr)
            return;
        auto* query = static_cast<DravonCraftingCostQuery*>(payload);
        query->CostMultiplier = m_cost;
        query->ResultMultiplier = m_result;
    }

private:
    float m_cost = 1.0f;
    float m_result = 1.0f;
};

class CraftingPanel : public boxpanels::BoxPanelsTest
{
protected:
    void SetUp() override
    {
        BoxPanelsTest::SetUp();
        m_console = std::make_unique<testsupport::ConsoleCapture>(m_home.Path());
        ASSERT_TRUE(m_scripts.Start());
        ASSERT_TRUE(GetDravonItemConfig().Load());
        GetDravonGameDelegate().SetScavengeForTesting(false);
        GetDravonGameDelegate().SetDayForTesting(true);
        m_scene = &DravonScene::StartNew();
        Stock().GetElements().Clear();
        Stock().GetEquippedIndices().Clear();
        Screen().RegisterPanel(CreateDravonUIPanel<DravonUIPanelCrafting>(), "Crafting", "UI/CraftingUI",
                               "ROOT");
        m_worker = std::make_unique<DravonItemEntity>();
        m_worker->SetName("Joiner");
    }
    void TearDown() override
    {
        m_worker.reset();
        Stock().GetElements().Clear();
        Stock().GetEquippedIndices().Clear();
        Manager.Close();
        DravonScene::StartNew();
        m_scripts.Stop();
        m_console.reset();
        GetDravonItemConfig().Reset();
        BoxPanelsTest::TearDown();
    }

    static DravonInventoryContainer& Stock() { return GetDravonGlobalState().GetGlobalInventory(); }
    DravonUIPanelCrafting& Crafting() { return *Panel<DravonUIPanelCrafting>("Crafting"); }

    // The Shelter's workbench in the running scene, begun by the worker:
    // the bench opens the panel for the worker's order.
    void BeginAtTheWorkbench() { BeginAt("Shelter/Workbench", "Workbench"); }
    // The same at another of the sample's stations.
    void BeginAt(const char* templateName, const char* name)
    {
        Matrix at;
        at.LoadTranslation(Vector(4.8f, -1.5f, 0.0f, 1.0f));
        m_bench = DravonItemEntity::From(Manager.CreateEntityInGame(templateName, nullptr, at, 0));
        ASSERT_NE(m_bench, nullptr) << m_log.All();
        m_bench->SetName(name);
        m_scene->AddEntity(m_bench);
        m_bench->AfterInit();
        for (DravonComponent* component : m_bench->GetComponents())
        {
            if (auto* crafter = dynamic_cast<DravonCraftingBaseComponent*>(component))
                m_crafter = crafter;
        }
        ASSERT_NE(m_crafter, nullptr);
        ASSERT_EQ(m_bench->GetActions().Size(), 1);
        ASSERT_TRUE(m_bench->GetActions()[0]->Begin(m_worker.get())) << m_log.All();
        ASSERT_EQ(Screen().GetActivePanelName(), NameString("Crafting")) << m_log.All();
        ASSERT_EQ(m_crafter->GetState(), DravonCraftingBaseComponent::kStateChoosingRecipe);
    }

    i32 EntryOf(const char* item)
    {
        const auto& list = Crafting().GetCraftedList();
        for (i32 i = 0; i < list.Size(); ++i)
        {
            if (list[i].ItemName == NameString(item))
                return i;
        }
        return -1;
    }
    // The item the grid shows in `cell`.
    std::string CellItem(UIElement* cell)
    {
        const DravonItemElementConfig* definition =
            Crafting().GetGrid() != nullptr ? Crafting().GetGrid()->GetCellItemDefinition(cell) : nullptr;
        return definition != nullptr ? definition->m_name.c_str() : "<none>";
    }

    DravonScene* m_scene = nullptr;
    DravonItemEntity* m_bench = nullptr;
    DravonCraftingBaseComponent* m_crafter = nullptr;
    std::unique_ptr<DravonItemEntity> m_worker;
    std::unique_ptr<testsupport::ConsoleCapture> m_console;
    SampleScriptHost m_scripts;
    LogCapture m_log;
};

TEST_F(CraftingPanel, TheBenchOpensItWithACellPerRecipeAndTheFirstChosen)
{
    Stock().AddItems(NameString(kWood), 5);
    BeginAtTheWorkbench();
    DravonUIPanelCrafting& panel = Crafting();
    EXPECT_EQ(panel.GetBuildStation(), m_bench);
    EXPECT_EQ(panel.GetCrafter(), m_worker.get());
    ASSERT_NE(panel.GetCraftedItemList(), nullptr);
    ASSERT_NE(panel.GetCraftButton(), nullptr);
    ASSERT_NE(panel.GetExitButton(), nullptr);

    // The sample bench's recipes in the grid's order (the materials, the
    // shelter's furniture, then the tools), each entry with the cell that shows its
    // item. The bed needs a handyman, whom the shelter lacks, and the
    // barricade a defence spot, which it lacks too: neither is offered.
    const auto listed = [&panel, this]
    {
        std::vector<std::string> items;
        std::vector<std::string> cells;
        std::vector<u32> amounts;
        for (i32 i = 0; i < panel.GetCraftedList().Size(); ++i)
        {
            items.push_back(panel.GetCraftedList()[i].ItemName.c_str());
            cells.push_back(CellItem(panel.GetCell(i)));
            amounts.push_back(panel.GetCraftedList()[i].CraftableAmount);
        }
        EXPECT_EQ(cells, items) << "each entry at its cell";
        return std::make_pair(items, amounts);
    };
    // What five wood allow, each group in its names' order: four fuel (two
    // wood give two), six planks (two wood give three), ten slats (one wood
    // gives two); no components (they are salvaged from a broken carbine),
    // parts, heater, rain collector, stove or shovel, which need more than
    // wood.
    EXPECT_EQ(listed(),
              std::make_pair(std::vector<std::string>{"Components", "Fuel", "Parts", "Planks", "Slats",
                                                      "Heater", "RainCollector", "Stove", "Shovel"},
                             std::vector<u32>{0, 4, 0, 6, 10, 0, 0, 0, 0}));
    EXPECT_EQ(panel.GetSelectedIndex(), 0);
    EXPECT_FALSE(panel.GetCraftButton()->IsEnabled()) << "the chosen components cannot be made";
    Screen().SimulateClick(panel.GetCell(EntryOf("Slats")));
    EXPECT_EQ(panel.GetSelectedIndex(), EntryOf("Slats"));
    EXPECT_TRUE(panel.GetCraftButton()->IsEnabled()) << "the chosen slats can be made";
    Screen().SimulateClick(panel.GetCell(EntryOf("Stove")));
    EXPECT_EQ(panel.GetSelectedIndex(), EntryOf("Stove"));
    EXPECT_FALSE(panel.GetCraftButton()->IsEnabled()) << "the stove cannot be made";

    // Tagged a handyman, the worker is offered the bed, which five wood
    // allow once.
    m_worker->AddTag(NameString("Handyman"));
    m_crafter->CancelCrafting(&Stock());
    Screen().ClosePanel(true);
    ASSERT_TRUE(m_bench->GetActions()[0]->Begin(m_worker.get())) << m_log.All();
    EXPECT_EQ(listed(),
              std::make_pair(std::vector<std::string>{"Components", "Fuel", "Parts", "Planks", "Slats", "Bed",
                                                      "Heater", "RainCollector", "Stove", "Shovel"},
                             std::vector<u32>{0, 4, 0, 6, 10, 1, 0, 0, 0, 0}));
    const i32 bed = EntryOf("Bed");
    ASSERT_GE(bed, 0);
    EXPECT_TRUE(panel.GetCraftedList()[bed].OperatorPresent);
    EXPECT_EQ(panel.GetSelectedIndex(), 0) << "each opening starts at the first cell";
    panel.SelectEntry(bed);
    EXPECT_TRUE(panel.GetCraftButton()->IsEnabled());

    // A second opening for another worker starts from a fresh list.
    Screen().OpenPanel("Crafting", nullptr);
    EXPECT_EQ(panel.GetCraftedList().Size(), 0);
    EXPECT_EQ(panel.GetSelectedIndex(), -1);
    EXPECT_FALSE(panel.GetCraftButton()->IsEnabled());
}

TEST_F(CraftingPanel, CraftOrdersOneOfTheChosenItemAtTheBenchAndCloses)
{
    Stock().AddItems(NameString(kWood), 3);
    BeginAtTheWorkbench();
    Screen().SimulateClick(Crafting().GetCell(EntryOf("Slats")));
    m_log.Clear();
    Click(Crafting().GetCraftButton());
    EXPECT_EQ(Screen().GetActivePanelName(), NameString()) << "the panel closed";
    ASSERT_EQ(m_crafter->GetState(), DravonCraftingBaseComponent::kStateUserCrafting) << m_log.All();
    EXPECT_EQ(m_crafter->GetBlockedItems().GetItemCount(NameString(kWood)), 1) << "one slat's wood";
    EXPECT_EQ(Crafting().GetCraftedList().Size(), 0) << "the closed panel keeps nothing of the bench";
    EXPECT_FALSE(m_log.Contains("LUA: error")) << m_log.All();
}

TEST_F(CraftingPanel, EveryWayOutEndsTheBenchsRunAndCloses)
{
    // Craft with nothing the worker can order ends the run as leaving does.
    const std::vector<std::string> ways = {"exit button", "Escape", "pad B", "craft without an order"};
    for (const std::string& way : ways)
    {
        SCOPED_TRACE(way);
        if (m_bench == nullptr)
            BeginAtTheWorkbench();
        else
        {
            ASSERT_TRUE(m_bench->GetActions()[0]->Begin(m_worker.get())) << m_log.All();
            ASSERT_EQ(Screen().GetActivePanelName(), NameString("Crafting"));
        }
        if (way == "exit button")
            Click(Crafting().GetExitButton());
        else if (way == "Escape")
        {
            input.keysDown.insert(boxpanels::kEscape);
            Frame();
        }
        else if (way == "pad B")
        {
            input.padDown.insert(boxpanels::kPadB);
            Frame();
        }
        else
        {
            Screen().SimulateClick(Crafting().GetCell(EntryOf("Stove")));
            input.padDown.insert(boxpanels::kPadA);
            Frame();
        }
        EXPECT_EQ(Screen().GetActivePanelName(), NameString());
        EXPECT_EQ(m_crafter->GetState(), DravonCraftingBaseComponent::kStateIdle) << m_log.All();
        EXPECT_EQ(m_crafter->GetBlockedItems().GetTotalItemCount(), 0);
    }
}
// The player is shown a worker they have not selected, also when nobody is
// selected; the selected worker needs no camera move.
TEST_F(CraftingPanel, TheCameraGoesToAWorkerThePlayerHasNotSelected)
{
    GetGame().CreateCameraController(1280, 720, nullptr);
    DravonGameCamera& camera = GetDravonGameCamera();
    camera.Setup();
    DravonFocusData& focus = GetDravonGameDelegate().GetFocusData();
    DravonItemEntity other;
    other.SetName("Lookout");
    const struct
    {
        const char* selected;
        DravonGameEntity* dweller;
        bool moves;
    } cases[] = {
        {"the worker", m_worker.get(), false}, {"another dweller", &other, true}, {"nobody", nullptr, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.selected);
        camera.MoveTo(Vector(0.0f, 0.0f, 0.0f, 1.0f), 0.0f, 0);
        ASSERT_FALSE(camera.IsMoving());
        focus.SetFocusedDweller(c.dweller);
        if (m_bench == nullptr)
            BeginAtTheWorkbench();
        else
            ASSERT_TRUE(m_bench->GetActions()[0]->Begin(m_worker.get())) << m_log.All();
        ASSERT_EQ(Screen().GetActivePanelName(), NameString("Crafting"));
        EXPECT_EQ(camera.IsMoving(), c.moves);
        Click(Crafting().GetExitButton());
    }
    focus.SetFocusedDweller(nullptr);
    GetGame().DestroyCameraController();
    camera.Setup();
}

TEST_F(CraftingPanel, TheWorkersMultipliersScaleWhatTheStockAllowsWithinItsBounds)
{
    // Slats: one wood makes two; three wood in stock. Whatever a trade
    // answers, the slats stay listed, with an amount from 0 to the
    // unlimited mark, never wrapped around.
    constexpr u32 kUnlimited = 0xFFFFFFFF;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* name;
        float cost;
        float result;
        u32 slats;
    };
    const std::vector<Case> cases = {
        {"plain", 1.0f, 1.0f, 6},
        {"half the wood", 0.5f, 1.0f, 6},
        {"twice the wood", 2.0f, 1.0f, 2},
        {"half the yield", 1.0f, 0.5f, 3},
        {"no yield", 1.0f, 0.0f, 0},
        {"a negative yield", 1.0f, -1.0f, 0},
        {"a yield without a number", 1.0f, nan, 0},
        {"an endless yield", 1.0f, inf, kUnlimited},
        {"a yield past counting", 1.0f, 3.0e9f, kUnlimited},
        {"wood past counting", 1.0e12f, 1.0f, 0},
    };
    Stock().AddItems(NameString(kWood), 3);
    auto* trade = new TradeMultipliers;
    m_worker->AddComponent(trade);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        trade->Set(c.cost, c.result);
        if (m_bench == nullptr)
            BeginAtTheWorkbench();
        else
        {
            ASSERT_TRUE(m_bench->GetActions()[0]->Begin(m_worker.get())) << m_log.All();
            ASSERT_EQ(Screen().GetActivePanelName(), NameString("Crafting"));
        }
        const i32 slats = EntryOf("Slats");
        ASSERT_GE(slats, 0) << "the slats are listed";
        EXPECT_EQ(Crafting().GetCraftedList()[slats].CraftableAmount, c.slats);
        Click(Crafting().GetExitButton());
        ASSERT_EQ(m_crafter->GetState(), DravonCraftingBaseComponent::kStateIdle);
    }
}
TEST_F(CraftingPanel, ABenchOrWorkerGoneWhileItIsOpenLeavesNothingToReachAndItStillCloses)
{
    const std::vector<std::string> ways = {"craft", "exit button", "pad B"};
    Stock().AddItems(NameString(kWood), 3);
    for (const std::string& way : ways)
    {
        for (const bool benchGone : {true, false})
        {
            SCOPED_TRACE(way + (benchGone ? ", bench gone" : ", worker gone"));
            if (m_worker == nullptr)
            {
                m_worker = std::make_unique<DravonItemEntity>();
                m_worker->SetName("Joiner");
            }
            BeginAtTheWorkbench();
            Crafting().SelectEntry(EntryOf("Slats"));
            if (benchGone)
            {
                m_scene->RemoveEntityNow(m_bench);
                m_bench = nullptr;
                m_crafter = nullptr;
            }
            else
                m_worker.reset();
            EXPECT_EQ(Crafting().GetBuildStation(), m_bench);
            EXPECT_EQ(Crafting().GetCrafter(), m_worker.get());
            if (way == "craft")
            {
                ASSERT_TRUE(Crafting().GetCraftButton()->IsEnabled());
                Click(Crafting().GetCraftButton());
            }
            else if (way == "exit button")
                Click(Crafting().GetExitButton());
            else
            {
                input.padDown.insert(boxpanels::kPadB);
                Frame();
            }
            EXPECT_EQ(Screen().GetActivePanelName(), NameString());
            if (m_crafter != nullptr)
            {
                EXPECT_EQ(m_crafter->GetState(), DravonCraftingBaseComponent::kStateIdle) << m_log.All();
                EXPECT_EQ(m_crafter->GetBlockedItems().GetTotalItemCount(), 0);
            }
            if (m_bench != nullptr)
            {
                m_scene->RemoveEntityNow(m_bench);
                m_bench = nullptr;
                m_crafter = nullptr;
            }
        }
    }
}

// The hall's stove cooks and the rain collector gathers water, each
// through the workbench's crafting action and panel: the stove offers the
// food the stock's vegetables and water allow, the collector its water from
// nothing; an order takes its ingredients from the stock.
TEST_F(CraftingPanel, TheStoveCooksAndTheRainCollectorGathersWaterFromNothing)
{
    Stock().AddItems(NameString("Vegetables"), 2);
    Stock().AddItems(NameString("Water"), 1);
    BeginAt("Shelter/Stove", "HallStove");
    if (HasFatalFailure())
        return;
    std::vector<std::string> items;
    std::vector<u32> amounts;
    for (const DravonUICraftingListEntry& entry : Crafting().GetCraftedList())
    {
        items.push_back(entry.ItemName.c_str());
        amounts.push_back(entry.CraftableAmount);
    }
    // Porridge: one vegetable and one water give two; stew: two vegetables
    // give two.
    EXPECT_EQ(items, (std::vector<std::string>{"Porridge", "Stew"}));
    EXPECT_EQ(amounts, (std::vector<u32>{2, 2}));
    Screen().SimulateClick(Crafting().GetCell(EntryOf("Porridge")));
    Click(Crafting().GetCraftButton());
    ASSERT_EQ(m_crafter->GetState(), DravonCraftingBaseComponent::kStateUserCrafting) << m_log.All();
    EXPECT_EQ(m_crafter->GetBlockedItems().GetItemCount(NameString("Vegetables")), 1);
    EXPECT_EQ(m_crafter->GetBlockedItems().GetItemCount(NameString("Water")), 1);
    m_crafter->CancelCrafting(&Stock());
    m_scene->RemoveEntityNow(m_bench);

    BeginAt("Shelter/RainCollector", "RainCollector");
    if (HasFatalFailure())
        return;
    ASSERT_EQ(Crafting().GetCraftedList().Size(), 1);
    EXPECT_EQ(Crafting().GetCraftedList()[0].ItemName, NameString("Water"));
    EXPECT_GT(Crafting().GetCraftedList()[0].CraftableAmount, 0u);
    ASSERT_TRUE(Crafting().GetCraftButton()->IsEnabled());
    Click(Crafting().GetCraftButton());
    ASSERT_EQ(m_crafter->GetState(), DravonCraftingBaseComponent::kStateUserCrafting) << m_log.All();
    EXPECT_EQ(m_crafter->GetBlockedItems().GetTotalItemCount(), 0) << "the rain costs nothing";
    EXPECT_FALSE(m_log.Contains("LUA: error")) << m_log.All();
}

// A placed heater burns the stock's fuel: on a morning its fire is low it
// takes one fuel from the stock for a load on its fire; a fire that is not
// low, or a stock without fuel, leaves both as they are.
TEST_F(CraftingPanel, TheHeaterTakesALoadOfFuelFromTheStockOnAMorningItsFireIsLow)
{
    Matrix at;
    at.LoadTranslation(Vector(4.0f, -1.5f, 0.0f, 1.0f));
    DravonItemEntity* heater =
        DravonItemEntity::From(Manager.CreateEntityInGame("Shelter/Heater", nullptr, at, 0));
    ASSERT_NE(heater, nullptr) << m_log.All();
    heater->SetName("Heater");
    m_scene->AddEntity(heater);
    heater->AfterInit();
    EXPECT_TRUE(heater->GetActions().IsEmpty()) << "nobody works at a heater";
    heater->AddFuel(1.0f - heater->GetFuel(), true);
    ASSERT_FLOAT_EQ(heater->GetFuel(), 1.0f);
    Stock().AddItems(NameString("Fuel"), 1);
    heater->OnDayBegin();
    EXPECT_FLOAT_EQ(heater->GetFuel(), 4.0f) << m_log.All();
    EXPECT_EQ(Stock().GetItemCount(NameString("Fuel")), 0);
    EXPECT_TRUE(m_console->Contains("[ShelterStove] Heater: took its fuel from the stock"));
    Stock().AddItems(NameString("Fuel"), 1);
    heater->OnDayBegin();
    EXPECT_FLOAT_EQ(heater->GetFuel(), 4.0f) << "a fire that is not low";
    EXPECT_EQ(Stock().GetItemCount(NameString("Fuel")), 1);
    Stock().GetElements().Clear();
    heater->AddFuel(1.0f - heater->GetFuel(), true);
    heater->OnDayBegin();
    EXPECT_FLOAT_EQ(heater->GetFuel(), 1.0f);
    EXPECT_TRUE(m_console->Contains("[ShelterStove] Heater: found no fuel in the stock"));
    EXPECT_FALSE(m_log.Contains("LUA: error")) << m_log.All();
    m_scene->RemoveEntityNow(heater);
}
} // namespace craftingpaneltest

namespace craftingpaneltest
{
// The bed's cap in the shelter counts the beds placed in the scene, built
// or still frames; other furniture does not count.
TEST_F(CraftingPanel, TheShelterCapCountsThePlacedBedsAndBedFrames)
{
    struct Case
    {
        const char* name;
        i32 cap;
        std::vector<const char*> placed;
        u32 beds;
    };
    const std::vector<Case> cases = {
        {"no cap", -1, {"Shelter/Bed", "Shelter/Bed"}, 1},
        {"room for one more", 2, {"Shelter/Bed", "Shelter/Chair"}, 1},
        {"a frame fills the last place", 1, {"Shelter/BedFrame"}, 0},
        {"a bed and a frame fill two", 2, {"Shelter/Bed", "Shelter/BedFrame"}, 0},
    };
    Stock().AddItems(NameString(kWood), 5);
    m_worker->AddTag(NameString("Handyman"));
    DravonItemElementConfig* bed = nullptr;
    for (DravonItemElementConfig& definition : GetDravonItemConfig().GetEntries())
        bed = definition.m_name.Equals("Bed") ? &definition : bed;
    ASSERT_NE(bed, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        bed->m_maxCountInShelter = c.cap;
        std::vector<Entity*> placed;
        for (const char* name : c.placed)
        {
            Matrix at;
            at.LoadTranslation(Vector(2.0f + static_cast<float>(placed.size()), -1.5f, 0.0f, 1.0f));
            Entity* piece = Manager.CreateEntityInGame(name, nullptr, at, 0);
            ASSERT_NE(piece, nullptr) << name;
            m_scene->AddEntity(piece);
            placed.push_back(piece);
        }
        BeginAtTheWorkbench();
        const i32 entry = EntryOf("Bed");
        ASSERT_GE(entry, 0);
        EXPECT_EQ(Crafting().GetCraftedList()[entry].CraftableAmount, c.beds);
        Click(Crafting().GetExitButton());
        for (Entity* piece : placed)
            m_scene->RemoveEntityNow(piece);
        m_scene->RemoveEntityNow(m_bench);
        m_bench = nullptr;
        m_crafter = nullptr;
    }
}
} // namespace craftingpaneltest
