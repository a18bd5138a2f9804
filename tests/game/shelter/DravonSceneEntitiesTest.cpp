// How entities join the scene's lists (AddEntity's four rules, which one
// entity may meet together) and how the lists lose the dead.
#include "core/math/Matrix.h"
#include "game/entities/DravonCameraLimiterTemplate.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonRoomEntity.h"
#include "game/entities/DravonRoomEntityTemplate.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/entities/DravonTriggerEntity.h"
#include "game/entities/DravonTriggerTemplates.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonScene.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "reflection/TemplateTypeTable.h"
#include "scene/CompoundEntity.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/templates/MeshTemplate.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sceneentitiestest
{
// A game entity of a kind below the camera limiter's: it meets two rules.
constexpr u32 kLimitingGameEntityKind = 3991;
// A kind below the room's: no room of the scene's room list.
constexpr u32 kDerivedSceneRoomKind = 3992;

// Set-up calls of all recording entities, in the order they happen. It is global because the
// table's cases create their entities in lambdas that capture nothing; whoever expects exact text
// must clear it first.
std::vector<std::string> g_calls;

// Logs its set-up as "<name>:Init" and "<name>:AfterInit". The overrides do not call the base
// versions, so the base class's own set-up does not run for these entities.
class RecordingEntity : public DravonGameEntity
{
public:
    explicit RecordingEntity(const char* name) { SetName(name); }
    void Init() override { g_calls.push_back(std::string(GetName().c_str()) + ":Init"); }
    void AfterInit() override { g_calls.push_back(std::string(GetName().c_str()) + ":AfterInit"); }
};

// A pure translation: the fourth row holds the position and the other rows stay those of the
// identity, so a box placed with it is shifted but neither turned nor scaled.
Matrix SceneAt(float x, float z)
{
    Matrix placement = Matrix::ONE;
    placement[3] = Vector(x, 0.0f, z, 1.0f);
    return placement;
}

// The y range is fixed at -1 to 1, since Describe prints x and z alone.
BoundingBox4 SceneBox(float minX, float minZ, float maxX, float maxZ)
{
    BoundingBox4 box;
    box.min = Vector(minX, -1.0f, minZ, 1.0f);
    box.max = Vector(maxX, 1.0f, maxZ, 1.0f);
    return box;
}

// Puts the scene's state into one line that a case can compare whole: counts, limits, fall
// rectangles, box rectangles, then logged calls. An empty list adds nothing, so a rule that fires
// when it should not shows up as extra text.
std::string Describe(const DravonScene& scene)
{
    std::string text = "game " + std::to_string(scene.GetGameEntities().Size()) + ", triggers " +
                       std::to_string(scene.GetTriggers().Size());
    char limits[96];
    // The box is printed even when no limiter has set it; the word "default" then tells the two
    // situations apart.
    const BoundingBox4& box = scene.GetCameraLimitBox();
    std::snprintf(limits, sizeof(limits), ", limits %s(%g %g)-(%g %g)",
                  scene.HasCameraLimitBox() ? "" : "default ", box.min.x, box.min.z, box.max.x, box.max.z);
    text += limits;
    for (const OccluderRect& rect : scene.GetFallOccluders())
    {
        char fall[96];
        std::snprintf(fall, sizeof(fall), ", fall (%g %g)-(%g %g) %d", rect.MinX, rect.MinZ, rect.MaxX,
                      rect.MaxZ, rect.Enabled);
        text += fall;
    }
    for (const OccluderRect& rect : scene.GetBoxOccluders())
    {
        char boxRect[96];
        std::snprintf(boxRect, sizeof(boxRect), ", box (%g %g)-(%g %g)", rect.MinX, rect.MinZ, rect.MaxX,
                      rect.MaxZ);
        text += boxRect;
    }
    for (const std::string& call : g_calls)
        text += ", " + call;
    return text;
}

class DravonSceneEntities : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        // Puts the kind below the camera limiter's in the type table, so an entity given this
        // number counts as a limiter although its C++ class is a plain game entity.
        RegisterTemplateType(kLimitingGameEntityKind, DRAVON_TEMPLATE_CAMERALIMITER,
                             "DravonCameraLimiterTemplate");
        RegisterTemplateType(kDerivedSceneRoomKind, DRAVON_TEMPLATE_ROOMENTITY, "DravonRoomEntityTemplate");
        DravonScene::DestroyRunning();
        BoxMesh.SetTypeId(ENTITY_MESH);
        // The property is set through reflection from text; the asserts below confirm that "1"
        // means box collision and that this mesh does not meet the walkable rule as well, which
        // would add a second rectangle to its case.
        BoxMesh.GetRTTIClass()->FindProperty("Player collision type")->FromString(&BoxMesh, "1");
        ASSERT_EQ(BoxMesh.GetPlayerCollisionType(), static_cast<u32>(kMeshCollisionBox));
        ASSERT_FALSE(BoxMesh.ExpandsWalkableArea());
        WalkableMesh.SetTypeId(ENTITY_MESH);
        WalkableMesh.GetRTTIClass()->FindProperty("Expands walkable area")->FromString(&WalkableMesh, "1");
        ASSERT_TRUE(WalkableMesh.ExpandsWalkableArea());
        ClearGameSystemCalls();
        g_calls.clear();
    }
    void TearDown() override
    {
        // The scene goes before the manager closes, because its lists refer to entities the
        // manager holds. The fixture's templates are members and so outlive both.
        DravonScene::DestroyRunning();
        Manager.Close();
        ClearGameSystemCalls();
        g_calls.clear();
    }

public:
    // Used by the table's cases too.
    Entity* FromTemplate(EntityTemplate& entityTemplate, float x, float z, const BoundingBox4& bounds)
    {
        Entity* entity = entityTemplate.CreateEntity();
        entity->InitFromTemplate(&entityTemplate, 0);
        entity->SetParent(Manager.GetRootEntity());
        entity->SetLocalBoundingBox(bounds);
        // The scene's rectangles come from the local bounds moved by this matrix: bounds (-2
        // -1)-(2 1) placed at x 10, z 4 become (8 3)-(12 5). Both must be set before the entity is
        // handed to AddEntity.
        entity->SetGlobalLocationMatrix(SceneAt(x, z));
        return entity;
    }

    EntityManager& Manager = GetEntityManager();
    DravonCameraLimiterTemplate Limiter;
    DravonTriggerTemplate Trigger;
    MeshTemplate BoxMesh;
    MeshTemplate WalkableMesh;
};

TEST_F(DravonSceneEntities, AddEntitySortsEachEntityByEveryRuleItMeets)
{
    struct Case
    {
        const char* what;
        // The fixture is passed in rather than captured, which is why the members the cases use
        // are public.
        std::function<void(DravonSceneEntities&, DravonScene&)> add;
        std::string expected;
    };
    const std::string none = ", limits default (-1 -1)-(1 1)";
    const Case cases[] = {
        {"a game entity is listed and set up",
         [](DravonSceneEntities&, DravonScene& scene)
         {
             // Added twice on purpose: the count of 1 and the single Init and AfterInit pair show
             // that a repeated entity is neither listed nor set up again.
             auto* cook = new RecordingEntity("Cook");
             cook->SetParent(GetEntityManager().GetRootEntity());
             scene.AddEntity(cook);
             scene.AddEntity(cook);
         },
         "game 1, triggers 0" + none + ", Cook:Init, Cook:AfterInit"},
        {"a game trigger is listed",
         [](DravonSceneEntities& test, DravonScene& scene)
         {
             Entity* porch = test.Manager._CreateEntityInGame(&test.Trigger, nullptr, SceneAt(0.0f, 0.0f), 0,
                                                              SafePointer<Player>());
             scene.AddEntity(porch);
         },
         "game 0, triggers 1" + none},
        {"the camera limiter added last gives the limits",
         [](DravonSceneEntities& test, DravonScene& scene)
         {
             // The later limiter replaces the earlier one. Were the two boxes merged, the limits
             // would read (-5 -5)-(12 5).
             scene.AddEntity(test.FromTemplate(test.Limiter, 0.0f, 0.0f, SceneBox(-5.0f, -5.0f, 5.0f, 5.0f)));
             scene.AddEntity(
                 test.FromTemplate(test.Limiter, 10.0f, 4.0f, SceneBox(-2.0f, -1.0f, 2.0f, 1.0f)));
         },
         "game 0, triggers 0, limits (8 3)-(12 5)"},
        {"a box-collision mesh gives its collision rectangles",
         [](DravonSceneEntities& test, DravonScene& scene) {
             scene.AddEntity(test.FromTemplate(test.BoxMesh, 2.0f, 0.0f, SceneBox(-1.0f, -1.0f, 1.0f, 1.0f)));
         },
         "game 0, triggers 0" + none + ", box (1 -1)-(3 1)"},
        {"a walkable-area mesh adds its world rectangle, enabled",
         [](DravonSceneEntities& test, DravonScene& scene) {
             // The centre (3, 8) with half sizes 2 and 1.5 gives x 1 to 5 and z 6.5 to 9.5; the
             // last 1 in the expected text is the rectangle's Enabled flag.
             scene.AddEntity(
                 test.FromTemplate(test.WalkableMesh, 3.0f, 8.0f, SceneBox(-2.0f, -1.5f, 2.0f, 1.5f)));
         },
         "game 0, triggers 0" + none + ", fall (1 6.5)-(5 9.5) 1"},
        {"a game entity of a limiter kind meets both rules",
         [](DravonSceneEntities&, DravonScene& scene)
         {
             auto* gate = new RecordingEntity("Gate");
             // The kind has to be set before AddEntity, which sorts by it. The box of half sizes 1
             // and 2 around x 20 then gives the limits (19 -2)-(21 2), on top of the listing as a
             // game entity.
             gate->SetEntityKind(kLimitingGameEntityKind);
             gate->SetParent(GetEntityManager().GetRootEntity());
             gate->SetLocalBoundingBox(SceneBox(-1.0f, -2.0f, 1.0f, 2.0f));
             gate->SetGlobalLocationMatrix(SceneAt(20.0f, 0.0f));
             scene.AddEntity(gate);
         },
         "game 1, triggers 0, limits (19 -2)-(21 2), Gate:Init, Gate:AfterInit"},
        {"nothing for null", [](DravonSceneEntities&, DravonScene& scene) { scene.AddEntity(nullptr); },
         "game 0, triggers 0" + none},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto scene = std::make_unique<DravonScene>();
        ClearGameSystemCalls();
        // Cleared after the scene is made, so that the text holds just the calls that the case
        // itself causes.
        g_calls.clear();
        c.add(*this, *scene);
        EXPECT_EQ(Describe(*scene), c.expected);
    }
}

TEST_F(DravonSceneEntities, RemovalsPruneTheDeadFromEveryListAndKeepTheLiving)
{
    auto* resident = new RecordingEntity("Resident");
    resident->SetParent(Manager.GetRootEntity());
    auto* rat = new RecordingEntity("Rat");
    rat->SetParent(Manager.GetRootEntity());
    // Both entities already hang below the root, so the start-up lists them as game entities
    // without an AddEntity call.
    DravonScene& scene = DravonScene::StartNew(NameString("Cellar"));
    scene.AddDweller(resident);
    scene.AddEnemy(rat);
    // The second call must not list the rat twice; the size of 1 asserted below checks that.
    scene.AddEnemy(rat);
    scene.ScheduleKill(rat);
    scene.ScheduleKill(rat);
    scene.AddSpawnPoint(rat);
    scene.AddAmbientEffectSource(rat);
    ASSERT_EQ(scene.GetEnemies().Size(), 1);
    EXPECT_TRUE(scene.IsScheduledForKill(rat));

    // By now the rat stands in the game entity, enemy, kill, spawn point and ambient source lists,
    // and one removal has to take it out of each.
    scene.RemoveEntityNow(rat);

    EXPECT_EQ(Manager.FindEntityByName("Rat"), nullptr);
    EXPECT_EQ(scene.GetGameEntities().Size(), 1);
    EXPECT_TRUE(scene.GetEnemies().IsEmpty());
    EXPECT_TRUE(scene.GetSpawnPoints().IsEmpty());
    EXPECT_TRUE(scene.GetAmbientEffectSources().IsEmpty());
    EXPECT_FALSE(scene.IsScheduledForKill(rat));
    EXPECT_EQ(scene.GetDwellerCount(), 1);

    // The dead dwellers go; the living one stays.
    auto* lost = new RecordingEntity("Lost");
    lost->SetParent(Manager.GetRootEntity());
    lost->SetGroup(DRAVON_GROUP_DWELLER);
    // Created after the scene started, so it reaches the game entity list through this call and
    // not through the start-up.
    scene.AddEntity(lost);
    scene.AddDweller(lost);
    lost->Die(NameString("Cold"), 0, false, 0.0f);
    ASSERT_TRUE(lost->IsDead());
    // Dying alone does not shorten the list: the dead dweller still counts until
    // RemoveDeadDwellers runs.
    ASSERT_EQ(scene.GetDwellerCount(), 2);
    scene.RemoveDeadDwellers();
    EXPECT_EQ(Manager.FindEntityByName("Lost"), nullptr);
    ASSERT_EQ(scene.GetDwellerCount(), 1);
    EXPECT_EQ(scene.GetDweller(0), resident);
    EXPECT_EQ(scene.GetGameEntities().Size(), 1);
    // The record of the death outlasts the entity, so its cause can still be read after the
    // removal.
    ASSERT_EQ(scene.GetDeaths().Size(), 1);
    EXPECT_EQ(scene.GetDeaths()[0].cause, NameString("Cold"));
}

TEST_F(DravonSceneEntities, ClearingTheSpawnedEntitiesDestroysThemAndEmptiesTheList)
{
    DravonScene& scene = DravonScene::StartNew(NameString("Cellar"));
    auto* spawnPoint = new RecordingEntity("Spawn");
    spawnPoint->SetParent(Manager.GetRootEntity());
    scene.AddEntity(spawnPoint);
    scene.AddSpawnPoint(spawnPoint);
    // The entity is in both the spawn point and the game entity list; destroying it must leave
    // neither holding an entry.
    scene.ClearSpawnedEntities();
    EXPECT_EQ(Manager.FindEntityByName("Spawn"), nullptr);
    EXPECT_TRUE(scene.GetSpawnPoints().IsEmpty());
    EXPECT_TRUE(scene.GetGameEntities().IsEmpty());
}
TEST_F(DravonSceneEntities, TheStartUpListsTheRoomsOfTheExactRoomKindOnly)
{
    DravonRoomEntityTemplate exact;
    DravonRoomEntityTemplate derived;
    // Both templates share one C++ class and differ in the type id alone, so the room list can
    // tell them apart by kind but not by class.
    derived.SetTypeId(kDerivedSceneRoomKind);
    // Two rooms of the exact kind surround one of the derived kind: all three count as game
    // entities, but the room list takes two.
    for (DravonRoomEntityTemplate* roomTemplate : {&exact, &derived, &exact})
    {
        auto* room = new DravonRoomEntity();
        room->InitFromTemplate(roomTemplate, CompoundEntity::kCreationFlagNoParts);
        room->SetParent(Manager.GetRootEntity());
    }
    DravonScene& scene = DravonScene::StartNew(NameString("Cellar"));
    EXPECT_EQ(scene.GetGameEntities().Size(), 3);
    ASSERT_EQ(scene.GetRooms().Size(), 2);
    for (const SafePointer<DravonRoomEntity>& room : scene.GetRooms())
        EXPECT_EQ(room.Get()->GetTemplate(), &exact);
    // The scene takes its rooms down with it, while their templates live.
    DravonScene::DestroyRunning();
}
} // namespace sceneentitiestest
