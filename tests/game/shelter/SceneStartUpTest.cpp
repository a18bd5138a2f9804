// The scene's start-up over the built sample Shelter and over small scenes
// of the test's own: the lists and the centre, the camera boxes, the doors
// on the graph, the dwellers snapped to it, the portraits asked for, the
// order of the start-up's calls into the systems still to come, and the
// rebuild of the walking world.
#include "app/game/Game.h"
#include "bindings/EngineScriptBindings.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/config/DravonMainParams.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/content/DravonTimelineDef.h"
#include "game/entities/DravonCameraLimiterTemplate.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonRoomEntity.h"
#include "game/entities/DravonTagEntry.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonFieldOfVision.h"
#include "game/movement/DravonWalkingGraphRecords.h"
#include "game/script/GameScriptPackage.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "resources/Resource.h"
#include "resources/ResourceManager.h"
#include "scene/CompoundEntity.h"
#include "scene/EntityManager.h"
#include "scene/SceneEntity.h"
#include "scene/loading/BinarySceneFormat.h"
#include "script/LuaWrapper.h"
#include "sequences/Sequence.h"
#include "sequences/SequenceSystem.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace scenestartuptest
{
// Filled through a plain function pointer that carries no context, hence a global. SetUp empties
// it, and a test that starts several scenes empties it again before each start.
std::vector<std::string> g_portraits;

// The text is copied into a string, so the caller's buffer may go away after the call. The name
// must not be null.
void StartUpRecordPortrait(const char* name)
{
    g_portraits.push_back(name);
}

// Answers the personal-information event with a portrait.
class PortraitGiver : public DravonComponent
{
public:
    explicit PortraitGiver(const char* portrait) : m_portrait(portrait)
    {
        SubscribeTo(DRAVON_EVENT_GETPERSONALINFO_SIMPLE);
    }
    // The event number is not looked at: the constructor subscribes to this one event, and the
    // cast of the payload rests on that. A second subscription would need a check here first.
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        static_cast<DravonPersonalInfo*>(payload)->m_portraitTextureName = m_portrait;
    }

private:
    NameString m_portrait;
};

// A dweller of the test's own: it joins the scene's dwellers in its Init
// (as the dweller controller does) and records its two set-up hooks in the
// game-system call log, its AfterInit with whether the scene already
// listened to the shelter's stock then.
class ProbeDweller : public DravonItemEntity
{
public:
    void Init() override
    {
        DravonItemEntity::Init();
        RecordGameSystemCall("Probe::Init");
        // Without a running scene the probe still initialises but joins no list.
        if (DravonScene* scene = GetRunningDravonScene())
            scene->AddDweller(this);
    }
    void AfterInit() override
    {
        DravonItemEntity::AfterInit();
        // Any listener beyond the count noted before the start means that the comfort has already
        // subscribed, so the recorded text tells which of the two came first.
        const bool listened = GetDravonGlobalState().GetGlobalInventory().GetListeners().Size() > m_listenersBefore;
        RecordGameSystemCall(listened ? "Probe::AfterInit after the comfort listener"
                                      : "Probe::AfterInit before the comfort listener");
    }
    // The test must set this just before it starts the scene. Left at 0, any listener present
    // earlier would be taken for the comfort's.
    i32 m_listenersBefore = 0;
};

// A test chooses its world itself: LoadShelter for the built data, or InitEmptyWorld for a bare
// entity manager. Entities are added after that and before StartNew, so that the start-up meets
// them as part of the scene.
class SceneStartUp : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        ClearGameSystemCalls();
        g_portraits.clear();
        DravonScene::SetPortraitRecorder(&StartUpRecordPortrait);
        ItemTemplate.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
    }
    void TearDown() override
    {
        // The recorder goes first, so the nameless scene started below reports nothing to it. That
        // scene takes the place of the test's own before the item definitions and the global state
        // are emptied, and the world is closed last.
        DravonScene::SetPortraitRecorder(nullptr);
        GetDravonGameDelegate().SetScavengeForTesting(false);
        DravonScene::StartNew();
        GetDravonItemConfig().Reset();
        GetDravonGlobalState().Clear();
        ClearGameSystemCalls();
        // Only a test that mounted the built data has something for the base class to take down;
        // the others just close the manager.
        if (m_mounted)
            BuiltDataFixture::TearDown();
        else
            Manager.Close();
    }

    void LoadShelter()
    {
        BuildAndMount(testsupport::DataSourceDir());
        // Set before the checks below, so a load that fails half way still gets the full
        // tear-down.
        m_mounted = true;
        ASSERT_TRUE(GetDravonItemConfig().Load()) << m_log.All();
        GetDravonGlobalState().Clear();
        Manager.NewScene();
        ASSERT_TRUE(Manager.LoadBinaryScene("Shelter", "scenes", kSceneLoadGame, 0, kSceneFilterAll))
            << m_log.All();
    }
    // A test that calls this once per case closes the manager at the end of each case, so the next
    // call starts from a closed one.
    void InitEmptyWorld()
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
    }

    // An item entity of the plain item template under the root at (x, z),
    // carrying `tag` (null: none) once initialised.
    template <class T = DravonItemEntity> T* AddItem(const char* name, float x, float z, const char* tag)
    {
        // The entity is built but its Init is not run here; that happens in the scene's start-up.
        // Until then a test can still add components, tags or equipment that Init or a later step
        // is to find. The parent matters too: entities outside the root's tree do not count
        // towards the scene's centre.
        auto* item = new T();
        item->InitFromTemplate(&ItemTemplate, CompoundEntity::kCreationFlagNoParts);
        item->SetName(name);
        item->SetParent(Manager.GetRootEntity());
        item->SetGlobalPosition(Vector(x, 0.0f, z, 1.0f));
        if (tag != nullptr)
        {
            DravonTagEntry entry;
            entry.m_tag = NameString(tag);
            item->GetAdditionalTags().Add(entry);
        }
        return item;
    }

    // Copying into strings makes the comparisons go by text instead of by pointer, and keeps the
    // result valid after the log is cleared.
    std::vector<std::string> Calls() const
    {
        const Dynarray<const char*>& calls = GetGameSystemCalls();
        return std::vector<std::string>(calls.begin(), calls.end());
    }

    // Shared by all entities AddItem makes. SetUp gives it its type id, so it must not be used
    // before that.
    DravonItemEntityTemplate ItemTemplate;
    LogCapture m_log;
    bool m_mounted = false;
};

// The squared x/z distance of a node from (x, z).
float StartUpNodeDistance(const DravonWalkingNode& node, float x, float z)
{
    // Height is left out. The result stays squared, so a tolerance compared with it has to be
    // squared as well.
    const float dx = node.Position[0] - x;
    const float dz = node.Position[2] - z;
    return dx * dx + dz * dz;
}

// Looks up the node nearest to (x, z) and returns the door recorded on it. Null covers three cases
// alike: no node, a node without a special record, or a record without a door.
const DravonGameEntity* StartUpDoorOf(const Dravon& world, float x, float z)
{
    const i32 index = world.FindClosestWalkingNode2D(x, z, false);
    const DravonWalkingNode* node = world.GetNode(index);
    const DravonSpecialNodeRecord* record = node != nullptr ? world.GetSpecialNodeRecord(*node) : nullptr;
    return record != nullptr ? record->Door.Get() : nullptr;
}

// The entities are added to the loaded Shelter before the start, and everything after StartNew
// only reads what the start-up left behind.
TEST_F(SceneStartUp, TheSampleShelterStartsWithItsListsCentreLimitsDoorsAndDwellersOnTheGraph)
{
    LoadShelter();
    // Two doors by the hall's walking nodes at x 2.5 and 4.5 (z 0): one just
    // inside the distance, one just beyond it.
    DravonItemEntity* near = AddItem("NearDoor", 2.5f, 0.3f, "Door");
    // Measured from the nodes at z 0, the doors lie 0.30 and 0.32 away. The two door checks
    // further down hold together only if the start-up's reach ends between those values.
    DravonItemEntity* far = AddItem("FarDoor", 4.5f, 0.32f, "Door");
    // A visitor whose portrait is a JPEG: the resource manager learns of it.
    auto* visitor = AddItem<ProbeDweller>("Visitor", 11.0f, 0.0f, nullptr);
    visitor->AddComponent(new PortraitGiver("Faces/Visitor.jpg"));
    // The centre is the mean of the loaded entities' places before any moves.
    const Entity* root = Manager.GetRootEntity();
    Vector sum(0.0f, 0.0f, 0.0f, 0.0f);
    i32 count = 0;
    for (Entity* entity : GetLiveEntities())
    {
        // Live entities outside the root's tree are skipped, as the start-up's mean leaves them
        // out too.
        if (!entity->IsDescendantOf(root))
            continue;
        const Vector& at = entity->GetGlobalPosition();
        sum = Vector(sum.x + at.x, sum.y + at.y, sum.z + at.z, 0.0f);
        ++count;
    }
    // The count divides the sums below, so it must not be zero.
    ASSERT_GT(count, 0);

    DravonScene& scene = DravonScene::StartNew(NameString("Shelter"));

    EXPECT_NEAR(scene.GetSceneCenter().x, sum.x / count, 1e-4f);
    EXPECT_NEAR(scene.GetSceneCenter().y, sum.y / count, 1e-4f);
    EXPECT_NEAR(scene.GetSceneCenter().z, sum.z / count, 1e-4f);
    EXPECT_EQ(scene.GetSceneCenter().w, 0.0f);
    EXPECT_TRUE(scene.IsInitialised());
    EXPECT_TRUE(scene.IsSetUpFinished());

    // The four rooms (the hall, the store, the upper room and the cellar),
    // each a game entity too; the two dwellers; the doors among the items.
    ASSERT_EQ(scene.GetRooms().Size(), 4);
    // Searches by identity, so a room or an item passes only if the very same object is in the
    // game entity list.
    const auto listed = [&](const Entity* entity)
    {
        for (const SafePointer<DravonGameEntity>& game : scene.GetGameEntities())
        {
            if (game.Get() == entity)
                return true;
        }
        return false;
    };
    for (const SafePointer<DravonRoomEntity>& room : scene.GetRooms())
        EXPECT_TRUE(listed(room.Get()));
    // The file brings two dwellers; the third is the visitor, which adds itself in its Init.
    ASSERT_EQ(scene.GetDwellerCount(), 3);
    // The whole list is compared, so a portrait asked for on behalf of the guard or the resident
    // would fail here too.
    EXPECT_EQ(g_portraits, std::vector<std::string>{"Faces/Visitor.jpg"});
    Resource* portrait = ResourceManager::Get().GetResource(kResourceTexture, "Faces/Visitor.jpg", 0, false, 0);
    ASSERT_NE(portrait, nullptr);
    // All three bits of the mask must be set; other flags are ignored.
    EXPECT_EQ(portrait->GetFlags() & 0xC20u, 0xC20u);
    // Pairs with the GetResource call above.
    portrait->Release();
    EXPECT_TRUE(listed(near));
    EXPECT_TRUE(listed(Manager.FindEntityByName("Home")));

    // The Shelter's limiter gives the camera its box, not the default one.
    EXPECT_TRUE(scene.HasCameraLimitBox());
    // One side is enough to tell the boxes apart, because the default box has the limit itself as
    // its maximum on each axis.
    EXPECT_LT(scene.GetCameraLimitBox().max.x, DravonScene::kDefaultCameraLimit);

    // The guard stands on its node inside the entry; the resident keeps its
    // place at the store spot ("NOREPOSITION"), half way between two nodes.
    const Dravon& world = *scene.GetDravonObject();
    const DravonGameEntity* guard = DravonGameEntity::From(Manager.FindEntityByName("Guard"));
    ASSERT_NE(guard, nullptr);
    const Vector guardAt = guard->GetGlobalPosition();
    const DravonWalkingNode* guardNode = world.GetNode(world.FindClosestWalkingNode2D(guardAt.x, guardAt.z, false));
    ASSERT_NE(guardNode, nullptr);
    // The distance is squared: 1e-8 allows the guard to stand 0.0001 off its node.
    EXPECT_LT(StartUpNodeDistance(*guardNode, guardAt.x, guardAt.z), 1e-8f);
    const Entity* resident = Manager.FindEntityByName("Resident");
    ASSERT_NE(resident, nullptr);
    // Checked before the place, so that the unmoved resident is known to carry the tag that
    // exempts it.
    EXPECT_TRUE(DravonGameEntity::From(const_cast<Entity*>(resident))->HasTag("NOREPOSITION"));
    EXPECT_EQ(resident->GetGlobalPosition().x, 8.0f);

    EXPECT_EQ(StartUpDoorOf(world, 2.5f, 0.3f), near);
    // The node by the far door exists, yet no door is recorded on it.
    EXPECT_EQ(StartUpDoorOf(world, 4.5f, 0.32f), nullptr);
    (void)far;

    // In the shelter each of the three dwellers, then the home, gets the
    // constant modifiers; then the comfort listens to the stock.
    const std::vector<std::string> calls = Calls();
    // Other calls are dropped, so this checks only the number and order of these two kinds: three
    // dwellers and the home make four modifiers, then one comfort call. The full order is checked
    // in a test of its own on a small scene.
    std::vector<std::string> shelterSteps;
    for (const std::string& call : calls)
    {
        if (call == "DravonGlobalState::ApplyConstantModifiers" ||
            call == "DravonScene::RecalculateComfortFromInventory")
            shelterSteps.push_back(call);
    }
    EXPECT_EQ(shelterSteps, (std::vector<std::string>{"DravonGlobalState::ApplyConstantModifiers",
                                                      "DravonGlobalState::ApplyConstantModifiers",
                                                      "DravonGlobalState::ApplyConstantModifiers",
                                                      "DravonGlobalState::ApplyConstantModifiers",
                                                      "DravonScene::RecalculateComfortFromInventory"}));
    EXPECT_FALSE(m_log.Contains("[ERROR]")) << m_log.All();
}

TEST_F(SceneStartUp, TheRebuildWaitsForTheStartUpThenMakesANewWorldAndPlacesDoorsAndDwellersAgain)
{
    LoadShelter();
    {
        // Not started: nothing happens.
        DravonScene unstarted;
        // This scene is never started and dies at the closing brace, before the real one begins.
        // Its world is only compared by address, so it may be null.
        const Dravon* before = unstarted.GetDravonObject();
        unstarted.RecalculateRoomsAndWalkLinks();
        EXPECT_EQ(unstarted.GetDravonObject(), before);
        EXPECT_TRUE(unstarted.GetRooms().IsEmpty());
        // The message is logged only by a rebuild that really runs, which makes its absence the
        // sign of the early return. The same text is expected further down, so this check has to
        // come before the real rebuild.
        EXPECT_FALSE(m_log.Contains("DravonScene::RecalculateRoomsAndWalkLinks()"));
    }
    DravonItemEntity* door = AddItem("NearDoor", 2.5f, 0.3f, "Door");
    DravonScene& scene = DravonScene::StartNew(NameString("Shelter"));
    DravonGameEntity* guard = DravonGameEntity::From(Manager.FindEntityByName("Guard"));
    ASSERT_NE(guard, nullptr);
    // The guard strays off its node; the rebuild puts it back on one.
    guard->SetGlobalPosition(Vector(-0.4f, 0.0f, 0.0f, 1.0f));
    // A safe pointer turns null when its object is destroyed. A raw address would prove nothing,
    // since the new world could be allocated at the same place.
    const SafePointer<Dravon> before(scene.GetDravonObject());

    scene.RecalculateRoomsAndWalkLinks();

    EXPECT_TRUE(m_log.Contains("DravonScene::RecalculateRoomsAndWalkLinks()"));
    const Dravon& world = *scene.GetDravonObject();
    EXPECT_EQ(before.Get(), nullptr) << "the old world is gone";
    // Four again, not eight: the rebuild replaces the rooms and areas instead of adding to the old
    // ones.
    EXPECT_EQ(scene.GetRooms().Size(), 4);
    EXPECT_EQ(scene.GetFloorAreas().Size(), 4);
    // The shelter's new areas are lit as the start-up lit its first ones.
    for (const FloorArea& area : scene.GetFloorAreas())
        EXPECT_TRUE(area.Lit);
    // The node count includes freed slots, so they are subtracted to get the nodes in use.
    EXPECT_GT(world.GetNodeCount() - world.FreeNodes.Size(), 0);
    EXPECT_EQ(StartUpDoorOf(world, 2.5f, 0.3f), door);
    EXPECT_NE(guard->GetCurrentCell(), nullptr) << "the guard entered a cell of the new world";
    // From -0.4 the guard is moved 0.1 to the node at -0.5.
    EXPECT_EQ(guard->GetGlobalPosition().x, -0.5f);
    EXPECT_EQ(Manager.FindEntityByName("Resident")->GetGlobalPosition().x, 8.0f);
    EXPECT_FALSE(m_log.Contains("[ERROR]")) << m_log.All();
}

// Counts, in a script variable, how often the rebuild calls the scripts' function, and reads the
// number back through the Lua stack.
TEST_F(SceneStartUp, TheRebuildLetsTheEntitiesScriptsRecreateTheirWalkingLinkEvaluators)
{
    LoadShelter();
    // Declared before the guard object below, so it is destroyed after it: the script host closes
    // while its bindings are still alive.
    EngineScriptBindings bindings{GetGame()};
    g_luaWrapper.SetEngineBindings(&bindings);
    // The script host goes down with the test however it ends; the scene
    // and its entities first.
    struct ScriptHostDown
    {
        ~ScriptHostDown()
        {
            // The scene goes before the entities and the entities before the host, because both
            // may still hold script objects. Being a destructor, this also runs when a failed
            // assertion leaves the test early.
            DravonScene::StartNew();
            GetEntityManager().Close();
            g_luaWrapper.Close();
            g_luaWrapper.SetEngineBindings(nullptr);
        }
    } down;
    ASSERT_TRUE(g_luaWrapper.Init());
    // The package and the two classes are put in place before Main runs, so its scripts can rely
    // on them.
    OpenGameScriptPackage(g_luaWrapper.GetState());
    g_luaWrapper.RegisterClass("Game", nullptr);
    g_luaWrapper.RegisterClass("DravonGameDelegate", nullptr);
    ASSERT_TRUE(g_luaWrapper.ExecuteFile("Main", "common/scripts", true));
    // The dwellers' script keeps evaluators; the other scripts have none
    // and are not asked.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("recreated = 0\n"
                                           "function DwellerEntity:RecreateWalkingLinkEvaluators()\n"
                                           "    recreated = recreated + 1\n"
                                           "end\n"));
    // The error count runs on across tests, so only its growth from here on is meaningful.
    const i32 errors = LuaWrapper::GetErrorCount();
    DravonScene& scene = DravonScene::StartNew(NameString("Shelter"));

    scene.RecalculateRoomsAndWalkLinks();

    ASSERT_TRUE(g_luaWrapper.ExecuteString("return recreated", 1));
    // The counter has been running since before the start, so a call made by the start-up itself
    // would push it above 2.
    EXPECT_EQ(g_luaWrapper.ToNumber(-1), 2.0) << "the guard and the resident";
    // Takes the one returned value off the stack again, leaving it as it was.
    g_luaWrapper.Pop(1);
    EXPECT_EQ(LuaWrapper::GetErrorCount(), errors) << m_log.All();
}

// Both cases use the same two entities, the probe with a portrait and the home, and differ only in
// the scavenge flag. What the location lacks is therefore due to its kind and not to its contents.
TEST_F(SceneStartUp, TheStartUpCallsTheSystemsToComeInItsOrderAroundTheEntitiesHooks)
{
    struct Case
    {
        const char* what;
        bool scavenge;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> before = {"DravonScene::Create", "DravonScene::InitScene", "Probe::Init"};
    const std::vector<std::string> after = {"Probe::AfterInit before the comfort listener",
                                            "DravonScene::RecalculateComfortFromInventory",
                                            "DravonCustomContentManager::ReleaseCustomPortraits",
                                            "DravonSpeakableCommentsConfig::ResetRuntime",
                                            "DravonDilemmasConfig::PrepareForScene",
                                            "DravonScene::UpdateRoomOccupation"};
    // Puts the parts of an expected log together. Index 3 is the end of the common beginning, so
    // the tally comes right after Probe::Init and ahead of the middle part. The shelter gets 3 + 2
    // + 6 = 11 calls, a location 3 + 1 + 6 = 10.
    const auto join = [&](std::vector<std::string> middle, bool scavenge)
    {
        std::vector<std::string> all = before;
        if (scavenge)
            all.insert(all.begin() + 3, "ScavengeEnemyTally::Count");
        all.insert(all.end(), middle.begin(), middle.end());
        all.insert(all.end(), after.begin(), after.end());
        return all;
    };
    const Case cases[] = {
        {"the shelter: the dweller's, then the home's modifiers, and the portrait", false,
         join({"DravonGlobalState::ApplyConstantModifiers", "DravonGlobalState::ApplyConstantModifiers"}, false)},
        {"a location: the enemies tallied, no modifiers and no portraits", true, join({}, true)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        InitEmptyWorld();
        // Must be set before the start, which decides by it between shelter and location.
        GetDravonGameDelegate().SetScavengeForTesting(c.scavenge);
        auto* probe = AddItem<ProbeDweller>("Probe", 1.0f, 0.0f, nullptr);
        probe->AddComponent(new PortraitGiver("Faces/Probe.JPG"));
        // Taken after the probe is built and before the start, so that the comfort's subscription
        // is the only one expected to raise it.
        probe->m_listenersBefore = GetDravonGlobalState().GetGlobalInventory().GetListeners().Size();
        AddItem("Home", 2.0f, 0.0f, nullptr);
        // Whatever building the world and its entities recorded is dropped, so the log begins with
        // the start-up.
        ClearGameSystemCalls();
        g_portraits.clear();

        DravonScene& scene = DravonScene::StartNew(NameString("Probe"));

        EXPECT_EQ(Calls(), c.expected);
        EXPECT_EQ(g_portraits, c.scavenge ? std::vector<std::string>{}
                                          : std::vector<std::string>{"Faces/Probe.JPG"});
        // The comfort hears every change of the shelter's stock from now on.
        ClearGameSystemCalls();
        // Exactly one call must follow. A second subscription, or one left over from the case
        // before, would show up as another entry.
        GetDravonGlobalState().GetGlobalInventory().NotifyListeners(kDravonInventoryChanged);
        EXPECT_EQ(Calls(), std::vector<std::string>{"DravonScene::RecalculateComfortFromInventory"});
        (void)scene;
        // The scene goes while its entities still exist; then the manager closes, ready for the
        // next case.
        DravonScene::DestroyRunning();
        GetDravonGameDelegate().SetScavengeForTesting(false);
        Manager.Close();
    }
}

TEST_F(SceneStartUp, TheRunningTimelinesBannedItemsLeaveEveryContainer)
{
    LoadShelter();
    // These definitions are global and TearDown does not reset them, so the test does so in its
    // last line.
    DynarraySafe<DravonTimelineDef>& timelines = GetDravonScenariosConfig().m_timelines;
    DravonTimelineDef& timeline = timelines[timelines.Grow(1, true)];
    timeline.m_name = NameString("ProbeWar");
    timeline.m_bannedItemsFromScavenge.Add(NameString("Coffee"));
    // The campaign refers to its timeline by name; without this the ban list above would not apply
    // to it.
    GetDravonGlobalState().GetGameSetup().SetTimelineName(NameString("ProbeWar"));
    DravonItemEntity* crate = AddItem("ProbeCrate", 11.0f, 0.0f, nullptr);
    // What the crate starts with when its Init fills it.
    for (const char* item : {"Coffee", "Wood"})
    {
        // The entry is fetched anew on each pass, because growing the array may move its elements
        // and leave an earlier reference dangling.
        DynarraySafe<DravonItemEntityEquipmentEntry>& equipment = crate->GetEquipment();
        DravonItemEntityEquipmentEntry& entry = equipment[equipment.Grow(1, true)];
        entry.m_name = NameString(item);
        entry.m_count = 2;
    }

    // The crate is filled by its Init during this start, so the banned pieces can only be taken
    // out after that.
    DravonScene::StartNew(NameString("Shelter"));

    EXPECT_EQ(crate->GetEquipmentContainer().GetItemCount(NameString("Coffee")), 0);
    // The wood keeps its 2 pieces, which shows that the container is filtered and not emptied.
    EXPECT_EQ(crate->GetEquipmentContainer().GetItemCount(NameString("Wood")), 2);
    GetDravonScenariosConfig().Reset();
}

TEST_F(SceneStartUp, TheScenesSequencesAreReadUnlessTheSwitchReadThemAlready)
{
    LoadShelter();
    SequenceSystem& sequences = SequenceSystem::GetInstance();
    // Not read yet: the start-up reads the Shelter's file.
    sequences.Clear();
    // Switched off first, so that finding it enabled later proves the start-up did it.
    sequences.Enable(false);
    DravonScene::StartNew(NameString("Shelter"));
    EXPECT_STREQ(sequences.GetFileName(), "Shelter");
    EXPECT_TRUE(sequences.IsEnabled());
    // The number in the file is not fixed here; it only serves as the base for the second start.
    const i32 read = sequences.GetSequenceCount();

    // Read by the switch, with a sequence a script made since: it stays.
    ASSERT_TRUE(sequences.AddSequence(new Sequence("ScriptMade")));
    sequences.Enable(false);
    // The system still holds the Shelter's file from the first start, which stands in for the
    // switch having read it.
    DravonScene::StartNew(NameString("Shelter"));
    EXPECT_TRUE(sequences.IsEnabled());
    // Reading the file afresh would have lost the script's sequence or added the file's own a
    // second time; either way the sum would differ.
    EXPECT_EQ(sequences.GetSequenceCount(), read + 1);
    EXPECT_GE(sequences.FindSequence(NameString("ScriptMade")), 0);
    sequences.Clear();
}

// Each case sets the root's property, the scene's kind and both parameters before the start, then
// reads the two flags it left.
TEST_F(SceneStartUp, TheFieldOfVisionIsSwitchedByTheScenesKindItsSettingAndTheMainParameters)
{
    struct Case
    {
        const char* what;
        bool scavenge;
        bool forceDisabled;
        bool drawInLocation;
        bool drawInShelter;
        bool enabled;
        bool secondFlag;
    };
    // In the first four cases the two switches are opposite, so the result shows which one was
    // read: a location with true and false is enabled, the shelter with the same pair is not. The
    // last two have both on, so only the force can turn it off. The second flag is true for the
    // shelter and false for a location, whatever the switches say.
    const Case cases[] = {
        {"the shelter draws by its own switch", false, false, false, true, true, true},
        {"the shelter's switch off", false, false, true, false, false, true},
        {"a location draws by the other switch", true, false, true, false, true, false},
        {"a location's switch off", true, false, false, true, false, false},
        {"forced off in the shelter", false, true, true, true, false, true},
        {"forced off in a location", true, true, true, true, false, false},
    };
    DravonMainParams& params = GetDravonMainParams();
    // The parameters are global and are put back after the loop.
    const bool savedLocation = params.m_drawFieldOfVision;
    const bool savedShelter = params.m_drawFieldOfVisionInShelter;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        InitEmptyWorld();
        Entity* root = Manager.GetRootEntity();
        // Set by its reflected name, as a scene file would set it. Each case has a new root, so
        // this must follow InitEmptyWorld and precede the start.
        root->GetRTTIClass()->FindProperty("Force disable FOV")->FromString(root, c.forceDisabled ? "1" : "0");
        ASSERT_EQ(SceneEntity::From(root)->IsFOVForceDisabled(), c.forceDisabled);
        GetDravonGameDelegate().SetScavengeForTesting(c.scavenge);
        params.m_drawFieldOfVision = c.drawInLocation;
        params.m_drawFieldOfVisionInShelter = c.drawInShelter;
        DravonScene::StartNew(NameString("Vision"));
        EXPECT_EQ(GetDravonFieldOfVision().IsEnabled(), c.enabled);
        EXPECT_EQ(GetDravonFieldOfVision().GetSecondFlag(), c.secondFlag);
        DravonScene::DestroyRunning();
        Manager.Close();
    }
    params.m_drawFieldOfVision = savedLocation;
    params.m_drawFieldOfVisionInShelter = savedShelter;
    GetDravonFieldOfVision().Enable(false, false);
}

TEST_F(SceneStartUp, PortraitsLongerThanFourCharactersEndingInJpgOrJpegAreAskedFor)
{
    struct Case
    {
        const char* name;
        bool asked;
    };
    // The length rule decides the short names: ".jpg" and "jpeg" have four characters and fail,
    // "a.jpg" and "ajpeg" have five and pass. The latter also shows that no dot is needed before
    // jpeg. Only the end counts, so ".jpg.dds" fails, and case does not matter.
    const Case cases[] = {
        {"Faces/Wren.jpg", true},  {"Faces/Wren.JPG", true}, {"Faces/Wren.jpeg", true},
        {"Faces/Wren.JpEg", true}, {"ajpeg", true},          {"a.jpg", true},
        {"Faces/Wren.png", false}, {".jpg", false},          {"jpeg", false},
        {"Faces/Wren.jpg.dds", false}, {"", false},          {nullptr, false},
    };
    // Null is printed as a word, because a null character pointer must not be streamed.
    for (const Case& c : cases)
        EXPECT_EQ(DravonScene::IsPortraitToPreload(c.name), c.asked) << (c.name != nullptr ? c.name : "null");
}

TEST_F(SceneStartUp, AnEmptySceneKeepsTheZeroCentreAndTheCameraLimitsFollowTheLimiters)
{
    InitEmptyWorld();
    DravonScene& scene = DravonScene::StartNew(NameString("Empty"));
    // No entity: the centre is not the mean of nothing.
    EXPECT_EQ(scene.GetSceneCenter(), Vector(0.0f, 0.0f, 0.0f, 0.0f));
    const BoundingBox4 defaultBox{Vector(-9999.0f, -9999.0f, -9999.0f, 1.0f), Vector(9999.0f, 9999.0f, 9999.0f, 1.0f)};
    // Compared before any recomputation, so this is the box the start itself leaves.
    EXPECT_EQ(scene.GetCameraLimitBox(), defaultBox);
    EXPECT_FALSE(scene.HasCameraLimitBox());
    // Without limiters the recomputation answers true and keeps the default.
    EXPECT_TRUE(scene.RecalculateCameraLimits());
    EXPECT_EQ(scene.GetCameraLimitBox(), defaultBox);

    // A limiter of the scene gives its world box; the reset brings the
    // default back.
    DravonCameraLimiterTemplate limiterTemplate;
    // The limiter is created after the start, so the scene learns of it only through the
    // recomputation below.
    Entity* limiter = limiterTemplate.CreateEntity();
    limiter->InitFromTemplate(&limiterTemplate, 0);
    limiter->SetParent(Manager.GetRootEntity());
    limiter->SetLocalBoundingBox(BoundingBox4{Vector(-3.0f, -1.0f, -2.0f, 1.0f), Vector(3.0f, 1.0f, 2.0f, 1.0f)});
    limiter->SetGlobalPosition(Vector(10.0f, 0.0f, 4.0f, 1.0f));
    // False means that a limiter supplied the box. Its local box is shifted by its position: x -3
    // to 3 at 10 gives 7 to 13, z -2 to 2 at 4 gives 2 to 6, and y stays -1 to 1.
    EXPECT_FALSE(scene.RecalculateCameraLimits());
    EXPECT_TRUE(scene.HasCameraLimitBox());
    EXPECT_EQ(scene.GetCameraLimitBox(),
              (BoundingBox4{Vector(7.0f, -1.0f, 2.0f, 1.0f), Vector(13.0f, 1.0f, 6.0f, 1.0f)}));
    // The limiter is still in the world, so the reset does not look for limiters but simply
    // restores the default.
    scene.ResetCameraLimits();
    EXPECT_EQ(scene.GetCameraLimitBox(), defaultBox);
    EXPECT_FALSE(scene.HasCameraLimitBox());
    DravonScene::DestroyRunning();
    // The limiter was made from a template local to this test, so it is destroyed here, before the
    // template goes out of scope.
    Manager.DestroyEntity(limiter);
}
} // namespace scenestartuptest
