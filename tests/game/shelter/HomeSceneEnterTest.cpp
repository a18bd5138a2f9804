// Entering the home shelter once its scene file has loaded: the saved state
// restored or, on a first visit and after a move, the set-up's loot
// generator and variant taken; the scene script's hooks; the scene started
// and set up; the developer stock; the seen floor areas.
#include "HomeSceneFixture.h"

#include "game/config/DravonLootGeneratorListConfig.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemConfig.h"
#include "game/script/GameScriptPackage.h"
#include "scene/loading/BinarySceneFormat.h"
#include "script/LuaWrapper.h"

#include <algorithm>

namespace homescenetest
{
namespace
{

// The shelter's layers (Setups { Default 40, Winter 41 }), the set-up
// choosing "Default" with the loot generator "HomeLoot", a scene script
// that writes down its hooks' arguments; the call log (on for every test
// of the program) emptied.
class HomeSceneEnter : public HomeScene
{
protected:
    // The hook functions are written into the DravonScene table, so Lua has to be running and the
    // script package open before they are defined. The call log is emptied last, so that calls
    // made while preparing do not reach a test.
    void SetUp() override
    {
        HomeScene::SetUp();
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        ASSERT_TRUE(g_luaWrapper.ExecuteString(
            "hooks = ''\n"
            "function DravonScene:OnBeforeDayBegin(returning)\n"
            "  hooks = hooks .. 'OnBeforeDayBegin ' .. tostring(returning) .. ';'\n"
            "end\n"
            "function DravonScene:OnBeforeInit(first, second)\n"
            "  hooks = hooks .. 'OnBeforeInit ' .. tostring(first) .. ' ' .. tostring(second) .. ';'\n"
            "end"));
        // The scene object is published to scripts when it is made.
        NewSceneObject();
        BuildLayers();
        DynarraySafe<DravonLootGeneratorConfig>& generators = GetDravonLootGeneratorListConfig().m_lootGenerators;
        const i32 slot = generators.Grow(1, true);
        // Grow gives the index of the new element, and a negative one must not be used to reach
        // into the list.
        ASSERT_GE(slot, 0);
        generators[slot].m_name = N("HomeLoot");
        ClearGameSystemCalls();
    }
    void TearDown() override
    {
        ClearGameSystemCalls();
        GetDravonLootGeneratorListConfig().m_lootGenerators.Free();
        GetDravonGlobalState().m_dwellers.Free();
        // The scene object was published to scripts when it was made, so it is destroyed while Lua
        // is still open.
        m_scene.reset();
        GetDravonItemConfig().Reset();
        g_luaWrapper.Close();
        HomeScene::TearDown();
    }
    // Two groups under the common parent "Setups", with one layer each. The set-up names the
    // parent and one group; that group's layer is applied and the entities on the other group's
    // layer are taken out of the scene.
    void BuildLayers()
    {
        EntityLayerGroup* setups = AddGroup("Setups");
        AddLayer(*AddGroup("Default", setups), "SetupDefault", kDefaultLayer);
        AddLayer(*AddGroup("Winter", setups), "SetupWinter", kWinterLayer);
        ChooseSetup();
    }
    // Part of this choice is stored in the campaign state, so it is lost when the state is
    // cleared. The developer stock test calls it again after each Clear for that reason.
    static void ChooseSetup()
    {
        GetDravonScenariosConfig().m_shelterInitialSetupLayerParent = N("Setups");
        DravonInitialShelterSetup& setup = GetDravonGlobalState().GetGameSetup().m_initialShelterSetup;
        setup.m_sceneSetupName = N("Default");
        setup.m_lootGeneratorName = N("HomeLoot");
    }
    // A scene object as one is made after a scene switch: the old scene
    // and every entity of it are gone.
    void NewSceneObject()
    {
        m_scene.reset();
        if (Entity* root = Manager.GetRootEntity())
            root->DeleteChildren();
        RenderTaskStream::FlushTasks(true);
        // Made last, once the old scene's entities are deleted, so the tests that need entities
        // spawn them afterwards, as a scene file loading into a new scene would.
        m_scene = std::make_unique<DravonScene>();
    }
    // The shelter's scene file: a box (10) of the default set-up and a
    // stove (12) of the winter one.
    void LoadShelter()
    {
        Mark(Spawn(kBox, kDefaultLayer), 10);
        Mark(Spawn(kStove, kWinterLayer), 12);
    }
    // Returns the hook calls written down since the last time and empties the record, so two
    // visits can be checked apart. If the script fails, the text "<error>" matches no expected
    // value and cannot pass for "no hooks called".
    static std::string Hooks()
    {
        if (!g_luaWrapper.ExecuteString("local h = hooks; hooks = ''; return h", 1))
            return "<error>";
        // The text is copied before the pop, because Lua may free a string once it has left the
        // stack.
        std::string hooks = g_luaWrapper.ToString(-1);
        g_luaWrapper.Pop(1);
        return hooks;
    }
    // Reduces the call log to these six names in the order they were called, then empties the
    // whole log, the unwatched calls included. A test can thus pin down the order of the steps
    // without breaking when some other logged call is added.
    static std::vector<std::string> WatchedCalls()
    {
        static const char* const kWatched[] = {"DravonGameStateEntityContainer::RestoreToScene",
                                               "DravonGameStateEntityContainer::ApplySceneStateVariant",
                                               "DravonScene::UpdateOutsideTemperature",
                                               "DravonScene::InitScene",
                                               "DravonGlobalState::CaptureHomeScene",
                                               "DravonGameStateEntityContainer::CaptureScene"};
        std::vector<std::string> calls;
        for (const char* call : GetGameSystemCalls())
        {
            // The comparison goes through std::string so that it is the text that counts and not
            // the address of two equal literals.
            if (std::find_if(std::begin(kWatched), std::end(kWatched),
                             [call](const char* watched) { return std::string(watched) == call; }) !=
                std::end(kWatched))
                calls.push_back(call);
        }
        ClearGameSystemCalls();
        return calls;
    }
    const DravonLootGeneratorConfig* HomeLoot() const
    {
        return GetDravonLootGeneratorListConfig().FindLootGenerator(N("HomeLoot"));
    }
};
} // namespace

TEST_F(HomeSceneEnter, TheFirstVisitTakesTheSetUpAndALaterOneTheSavedShelter)
{
    LoadShelter();
    GetDravonGlobalState().EnterShelterScene();

    EXPECT_EQ(Hooks(), "OnBeforeDayBegin false;OnBeforeInit true true;");
    // The restore is called on a first visit too, when nothing has been saved yet. The variant has
    // to be applied before InitScene, and the capture comes after it, so what is captured is the
    // shelter as set up and started.
    EXPECT_EQ(WatchedCalls(), (std::vector<std::string>{"DravonGameStateEntityContainer::RestoreToScene",
                                                        "DravonGameStateEntityContainer::ApplySceneStateVariant",
                                                        "DravonScene::UpdateOutsideTemperature",
                                                        "DravonGameStateEntityContainer::ApplySceneStateVariant",
                                                        "DravonScene::InitScene",
                                                        "DravonGlobalState::CaptureHomeScene",
                                                        "DravonGameStateEntityContainer::CaptureScene"}));
    EXPECT_TRUE(m_log.Contains("SETUP SYSTEM:: applying layers from parent Setups:"));
    EXPECT_TRUE(m_log.Contains("    SETUP SYSTEM:: Default"));
    // HomeLoot gives null when the generator is not found. Without this check, a scene that has no
    // generator would compare equal to it and pass.
    ASSERT_NE(HomeLoot(), nullptr);
    EXPECT_EQ(m_scene->GetLootGenerator(), HomeLoot());
    EXPECT_TRUE(m_scene->IsInitialised());
    EXPECT_TRUE(m_scene->IsSetUpFinished());
    EXPECT_NE(Find(10), nullptr);
    EXPECT_EQ(Find(12), nullptr) << "the winter set-up is off";
    // Entered: only away states remain; the parked stove stays parked.
    EXPECT_TRUE(Home().m_entities.IsEmpty());
    EXPECT_EQ(StateIds(Home().m_disabledEntities), (std::vector<u8>{12}));
    EXPECT_FALSE(Home().IsEmpty());

    // The day goes on: the box is moved, the shelter captured as the day
    // flow does before a night, and the scene file loaded again.
    Find(10)->SetLocalPosition(Vector(5.0f, 0.0f, 0.0f, 1.0f));
    GetDravonGlobalState().CaptureHomeScene();
    NewSceneObject();
    ASSERT_EQ(Find(10), nullptr);
    LoadShelter();
    m_log.Clear();

    GetDravonGlobalState().EnterShelterScene();

    // The second argument of OnBeforeInit tells a first visit from a later one; the first argument
    // is true on both.
    EXPECT_EQ(Hooks(), "OnBeforeDayBegin false;OnBeforeInit true false;");
    EXPECT_EQ(m_scene->GetLootGenerator(), nullptr) << "only a first visit takes the set-up's generator";
    ASSERT_NE(Find(10), nullptr);
    EXPECT_EQ(Find(10)->GetGlobalPosition().x, 5.0f);
    EXPECT_EQ(Find(12), nullptr);
    EXPECT_EQ(StateIds(Home().m_disabledEntities), (std::vector<u8>{12}));
    EXPECT_TRUE(Home().m_entities.IsEmpty());
}

// Leaves an old shelter's states in the home record, loads a different shelter and enters it with
// the move flag up. Away states have to survive the move, while the old shelter's own entities and
// parked states are dropped.
TEST_F(HomeSceneEnter, AMoveToAnotherShelterKeepsOnlyTheAwayStatesAndStartsAFirstVisit)
{
    DravonGlobalState& campaign = GetDravonGlobalState();
    // The old shelter's states: an away dweller (50), a stove (60) and a
    // parked box (61), none of which the new shelter has.
    LoadShelter();
    Mark(Spawn(kStove), 60);
    Mark(Spawn(kBox), 61);
    Mark(Spawn(kBox), 50);
    Home().CaptureScene();
    // Marks the dweller, 50, as away. It is found as the last state because it was spawned last,
    // so an entity spawned after it would take the mark instead.
    Home().m_entities[Home().m_entities.Size() - 1].m_flags = kAway;
    Home().m_disabledEntities.Grow(1, true);
    Home().m_disabledEntities[0].m_guid = Marked(61);
    NewSceneObject();
    LoadShelter();
    // A dweller carried along with the box's GUID keeps its mark.
    DravonGameStateEntityState carried;
    carried.m_guid = Marked(10);
    carried.m_flags = kAway;
    Append(campaign.m_dwellers, std::move(carried));
    // The home record is not empty here, which would normally make this a later visit. The flag is
    // what has the visit treated as a first one.
    campaign.m_justShelterChanged = true;
    Hooks();

    campaign.EnterShelterScene();

    EXPECT_EQ(Hooks(), "OnBeforeDayBegin false;OnBeforeInit true true;");
    EXPECT_EQ(m_scene->GetLootGenerator(), HomeLoot());
    EXPECT_NE(Find(10), nullptr) << "nothing of the old shelter is restored";
    EXPECT_EQ(Find(60), nullptr);
    EXPECT_EQ(Find(61), nullptr);
    // 50 comes from the old shelter's away states and 10 from the carried dweller. The stove 60
    // and the parked box 61 are gone, and the one parked state left is 12, the new shelter's own
    // winter stove.
    EXPECT_EQ(StateIds(Home().m_entities), (std::vector<u8>{50, 10}));
    EXPECT_EQ(Home().m_entities[1].m_flags, kAway);
    EXPECT_EQ(StateIds(Home().m_disabledEntities), (std::vector<u8>{12}));
}

TEST_F(HomeSceneEnter, TheDeveloperStockComesOnlyOnAFirstVisitInDeveloperConsoleModeWithItsSwitch)
{
    struct Item
    {
        const char* name;
        u32 stackSize;
        u32 deploymentMode;
    };
    // The modes 0 and 2 are stocked and mode 3 is not, so the third item shows that an item can be
    // passed over although every other condition holds.
    const Item items[] = {{"Planks", 3, 0}, {"Nails", 4, 2}, {"Stew", 1, 3}};
    const i32 definitionsBefore = GetDravonItemConfig().GetEntries().Size();
    for (const Item& item : items)
    {
        DravonItemElementConfig definition;
        definition.m_name = N(item.name);
        definition.m_stackSize = item.stackSize;
        definition.m_deploymentMode = item.deploymentMode;
        GetDravonItemConfig().GetEntries().Add(definition);
    }
    struct Case
    {
        const char* name;
        ConsoleMode mode;
        bool switchOn;
        bool home;
        bool firstVisit;
        bool stock;
    };
    // The first case meets all the conditions, and each of the others takes away exactly one of
    // them. A condition that the code ignored would show up as stock in its own case.
    const Case cases[] = {
        {"everything holds", ConsoleMode::DevConsole, true, true, true, true},
        {"no console", ConsoleMode::Off, true, true, true, false},
        {"the plain console", ConsoleMode::Console, true, true, true, false},
        {"the switch off", ConsoleMode::DevConsole, false, true, true, false},
        {"no home entity", ConsoleMode::DevConsole, true, false, true, false},
        {"a later visit", ConsoleMode::DevConsole, true, true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GetDravonGlobalState().Clear();
        ChooseSetup();
        NewSceneObject();
        if (c.home)
            Spawn("Shelter/Home")->SetName("Home");
        // A captured shelter is what makes the visit a later one. The capture follows the spawning
        // of the home entity, so that there is something in the scene to record.
        if (!c.firstVisit)
            Home().CaptureScene();
        GameConsole::SetConsoleMode(c.mode);
        SetDeveloperStartingStock(c.switchOn);

        GetDravonGlobalState().EnterShelterScene();
        // Put back straight after the call, so that the checks and the next case's preparation do
        // not run in the changed mode.
        GameConsole::SetConsoleMode(m_savedConsoleMode);

        const DravonInventoryContainer& stock = GetDravonGlobalState().GetGlobalInventory();
        EXPECT_EQ(stock.GetItemCount(N("Planks")), c.stock ? 180 : 0);
        EXPECT_EQ(stock.GetItemCount(N("Nails")), c.stock ? 200 : 0) << "20 × 16 pieces, capped";
        EXPECT_EQ(stock.GetItemCount(N("Stew")), 0) << "not an inventory item";
    }
    // Cuts the item list back to its earlier length, which removes the three definitions added at
    // the end.
    GetDravonItemConfig().GetEntries().SetSize(definitionsBefore);
}

TEST(DeveloperStock, PiecesAreTwentyStackSquaresCappedInUnsignedArithmetic)
{
    // The square is taken in 32 bits and the cap of 200 is applied last. 65536 squared is 2^32,
    // which wraps to 0 and gives no pieces. 65537 squared wraps to 131073; twenty times that is
    // far above the cap, so 200 comes out. A stack of 3 gives 20 × 9 = 180.
    const std::pair<u32, u32> cases[] = {{0, 0}, {1, 20}, {3, 180}, {4, 200}, {65536, 0}, {65537, 200}};
    for (const auto& [stackSize, pieces] : cases)
        EXPECT_EQ(DeveloperStockPieces(stackSize), pieces) << stackSize;
}

// Bit i stands for the floor area at index i, so the order in which the areas were added matters.
// Seen, unseen, seen gives three bits with 0 and 2 set.
TEST_F(HomeSceneEnter, TheSeenFloorAreasAreKeptOneBitEach)
{
    DravonGlobalState& campaign = GetDravonGlobalState();
    const BoundingBox4 box{Vector(0.0f, 0.0f, 0.0f, 1.0f), Vector(1.0f, 1.0f, 1.0f, 1.0f)};
    for (bool seen : {true, false, true})
        m_scene->AddFloorArea(FloorArea(box, 0, seen));
    campaign.CaptureShelterVisibility();
    const BitVector& bits = campaign.m_shelterLocationState.m_roomVisibilityFlags;
    ASSERT_EQ(bits.GetBitCount(), 3u);
    EXPECT_TRUE(bits.Get(0));
    EXPECT_FALSE(bits.Get(1));
    EXPECT_TRUE(bits.Get(2));

    // Without a scene the capture empties the flags. The three bits from before must not stay
    // behind, as they would then describe areas that are no longer there.
    m_scene.reset();
    campaign.CaptureShelterVisibility();
    EXPECT_EQ(campaign.m_shelterLocationState.m_roomVisibilityFlags.GetBitCount(), 0u);
}
TEST_F(HomeSceneEnter, TheSampleShelterGetsItsSeenFloorAreasBackOnlyWhenTheirNumberMatches)
{
    ASSERT_TRUE(GetDravonItemConfig().Load()) << m_log.All();
    // The old scene object goes before the manager starts a new scene, and the new one is made
    // after the file is loaded, unlike in the tests that spawn their entities by hand.
    auto loadSample = [this]
    {
        m_scene.reset();
        Manager.NewScene();
        ASSERT_TRUE(Manager.LoadBinaryScene("Shelter", "scenes", kSceneLoadGame, 0, kSceneFilterAll)) << m_log.All();
        m_scene = std::make_unique<DravonScene>();
    };
    auto seenFlags = [this]
    {
        std::vector<bool> seen;
        for (const FloorArea& area : m_scene->GetFloorAreas())
            seen.push_back(area.Seen);
        return seen;
    };
    DravonGlobalState& campaign = GetDravonGlobalState();
    loadSample();
    campaign.EnterShelterScene();
    const std::vector<bool> fresh = seenFlags();
    // The pattern below needs at least two areas, one whose flag is turned over and one whose flag
    // is kept.
    ASSERT_GE(fresh.size(), 2u) << "the sample shelter has floor areas";
    std::vector<bool> pattern;
    // Turns over the flags at even indices and keeps the others: unseen, unseen, unseen becomes
    // seen, unseen, seen. The result differs from the fresh flags at index 0 at least, so a visit
    // that restores nothing cannot match it.
    for (size_t i = 0; i < fresh.size(); ++i)
        pattern.push_back(i % 2 == 0 ? !fresh[i] : fresh[i]);
    for (size_t i = 0; i < pattern.size(); ++i)
        m_scene->GetFloorAreas()[static_cast<i32>(i)].Seen = pattern[i];
    // Both captures are needed before the scene is loaded again: this one writes the seen flags,
    // the next one the entities, and loading destroys the scene they read from.
    campaign.CaptureShelterVisibility();
    campaign.CaptureHomeScene();

    loadSample();
    campaign.EnterShelterScene();
    EXPECT_EQ(seenFlags(), pattern);

    // Bits of another shelter's areas are not applied.
    campaign.CaptureHomeScene();
    BitVector& bits = campaign.m_shelterLocationState.m_roomVisibilityFlags;
    // One bit more than there are areas: with three areas the record holds four bits. The numbers
    // differ, so none is applied, not even the first three, and the areas keep the flags they have
    // after a fresh load.
    ASSERT_TRUE(bits.Resize(static_cast<u32>(fresh.size() + 1)));
    for (u32 i = 0; i < bits.GetBitCount(); ++i)
        bits.Set(i, true);
    loadSample();
    campaign.EnterShelterScene();
    EXPECT_EQ(seenFlags(), fresh);
}
} // namespace homescenetest
