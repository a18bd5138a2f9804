/*
 * Runs a behaviour tree gate against a small hand-built scene and checks its answers (0 passed, 1
 * failed, 2 running) and what it writes to the agent's blackboard. A case lays out path points,
 * which a component hands to the gate; a point carries a link kind and the index of a link set,
 * the set names a room, and the scene's dwellers are measured against that room. Evaluation writes
 * the condition variables, and a tick in the same update carries the module over to the run
 * variables. The cases of a test share one scene, so dwellers must leave it before their owner is
 * destroyed.
 */
#include "game/bt/tasks/DangerModuleTasks.h"
#include "GameTaskFixture.h"
#include "RealMovementTaskFixture.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/bt/GameTaskClasses.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonRoomEntity.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonRoutePoint.h"
#include "game/movement/DravonWalkingGraphRecords.h"
#include "game/movement/RecordingMovementComponent.h"
#include "game/shelter/DravonScene.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIProperty.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The danger-module gate: which walking-link kinds count, which dwellers
// make a module dangerous (distance in the x-z plane, the level rule, cover
// behind a "CoverBoth" item), the first module along the path deciding, the
// hand-over of the module as target and destination from the evaluation to
// the start, the restore after a failed child evaluation, and a start that
// finds no module of its own update's evaluation.
namespace
{
// The agent's path, as its movement answers DRAVON_EVENT_GETMOVEMENTPATH.
class DangerPathAnswer : public DravonComponent
{
public:
    DangerPathAnswer() { SubscribeTo(DRAVON_EVENT_GETMOVEMENTPATH); }
    // The answer is the address of the live route and not a copy, so points added or cleared later
    // count at the next evaluation. The payload is where the asker wants the pointer stored; a
    // null one is ignored.
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        if (eventId == DRAVON_EVENT_GETMOVEMENTPATH && payload != nullptr)
            *static_cast<const Dynarray<DravonRoutePoint>**>(payload) = &m_route;
    }
    Dynarray<DravonRoutePoint> m_route;
};

// Becomes a tag on the cover item: BothSided gives "CoverBoth", OneSided gives "Cover". With None
// the dweller gets no movement component at all, so nothing answers for its cover.
enum class DangerCover
{
    None,
    OneSided,
    BothSided,
};

// Building modules, dwellers and cover items of one test, in the running
// scene's floor areas and walking graph.
class DangerModuleWorld
{
public:
    // Five storeys, 4 high, from z 0; depth -2 to 2.
    void BuildFloors(DravonScene& scene)
    {
        // Level n reaches from 4n to 4n + 4, so level 2 is 8 to 12, where most modules of these
        // tests have their centre.
        for (i32 level = 0; level < 5; ++level)
        {
            BoundingBox4 box;
            // The areas are narrow in y. A dweller at y 5 or 30 is therefore in no floor area,
            // whatever its height.
            box.min = Vector(-50.0f, -2.0f, 4.0f * static_cast<float>(level), 1.0f);
            box.max = Vector(50.0f, 2.0f, 4.0f * static_cast<float>(level + 1), 1.0f);
            scene.AddFloorArea(FloorArea(box, level));
        }
    }

    // A room whose world box centre is `centre` (placed 1 below it: its
    // local box reaches from -1 to 3 in height), and the index of the link
    // set that names it as the owner of its links.
    i32 AddModule(DravonScene& scene, const Vector& centre, DravonRoomEntity** made = nullptr)
    {
        auto module = std::make_unique<DravonRoomEntity>();
        BoundingBox4 local;
        local.min = Vector(-1.0f, -1.0f, -1.0f, 1.0f);
        local.max = Vector(1.0f, 1.0f, 3.0f, 1.0f);
        module->SetLocalBoundingBox(local);
        // For a centre height of 9 the room is placed at 8 and its box reaches from 7 to 11.
        // Measuring from the room's position would thus be one unit off, which the cases close to
        // the distance limit would show.
        module->SetGlobalPosition(Vector(centre.x, centre.y, centre.z - 1.0f, 1.0f));
        Dravon* world = scene.GetDravonObject();
        // Grow answers with the index of the new entry. A path point carries that index, and the
        // gate gets from there to the room.
        const i32 set = world->EvaluatorSets.Grow(1, true);
        world->EvaluatorSets[set].Room = SafePointer<DravonRoomEntity>(module.get());
        if (made != nullptr)
            *made = module.get();
        // The set holds just a SafePointer, while this vector owns the room. Clearing the vector
        // therefore makes the room vanish while the index in the path stays valid. The raw address
        // is handed out before the move, which empties the local pointer.
        m_modules.push_back(std::move(module));
        return set;
    }

    // A dweller of the scene standing at `position`, in the cover given.
    DravonGameEntity& AddDweller(DravonScene& scene, const Vector& position, DangerCover cover)
    {
        m_entities.push_back(std::make_unique<DravonGameEntity>());
        DravonGameEntity& dweller = *m_entities.back();
        dweller.SetGlobalPosition(position);
        if (cover != DangerCover::None)
        {
            auto item = std::make_unique<DravonItemEntity>();
            VCDravonItemAction* action = item->AddAction("CoverAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
            EXPECT_NE(action, nullptr);
            if (action != nullptr)
                action->AddTag(NameString(cover == DangerCover::BothSided ? "CoverBoth" : "Cover"));
            // The cover is not worked out from positions: this component simply reports that the
            // dweller is in cover at the item.
            auto* movement = new RecordingMovementComponent();
            movement->Answers.Cover.InCover = true;
            movement->Answers.Cover.CoverItem = item.get();
            dweller.AddComponent(movement);
            // The movement answer keeps a raw pointer to the item, so the item must live as long
            // as the dweller. It is stored in the same vector for that reason.
            m_entities.push_back(std::move(item));
        }
        // The scene is given a raw pointer and the ownership stays in m_entities, so whoever drops
        // this world first has to take its dwellers out of a scene that lives on.
        scene.AddDweller(&dweller);
        return dweller;
    }

    std::vector<std::unique_ptr<DravonRoomEntity>> m_modules;
    std::vector<std::unique_ptr<DravonGameEntity>> m_entities;
};

class DangerModuleTasks : public GameTaskFixture
{
protected:
    void SetUp() override
    {
        GameTaskFixture::SetUp();
        m_scene = &DravonScene::StartNew();
        m_world.BuildFloors(*m_scene);
    }
    // The base goes first, while the scene still runs. The scene goes before m_world, as members
    // are destroyed only after TearDown, so the dwellers it lists outlive it. One test has already
    // destroyed the scene by then, so the call here also happens with none running.
    void TearDown() override
    {
        GameTaskFixture::TearDown();
        DravonScene::DestroyRunning();
    }

    using Gate = BTTaskDravonEntityIsDangerModuleOnMyPathDecorator;

    // The gate over a leaf that runs (or whose evaluation answers
    // `childConditions`), with a path answer on a new agent.
    Agent& GateAgent(Gate*& gate, const char* childConditions = "")
    {
        gate = new Gate();
        gate->AddChild(MakeScripted<ScriptedGameAction>("child", "", "2", childConditions));
        Own(gate);
        Agent& agent = MakeAgent(*gate);
        // A new agent gets a new, empty route, and m_path moves on to it. AddPoint must therefore
        // be called after GateAgent and fills the route of the latest agent.
        m_path = new DangerPathAnswer();
        agent.entity->AddComponent(m_path);
        return agent;
    }
    // A path point at (x, 0, z) reached by a link of `linkType` from the
    // link set `set` (-1 none).
    void AddPoint(float x, float z, i32 linkType, i32 set)
    {
        DravonRoutePoint point;
        point.Position = Vector(x, 0.0f, z, 1.0f);
        point.LinkType = linkType;
        point.EvaluatorList = set;
        m_path->m_route.Add(point);
    }
    // Neither this nor Tick moves the time on, so an evaluation followed by a tick counts as one
    // update unless the test calls Advance in between.
    static i32 Evaluate(Agent& agent) { return agent.root->CheckCondition(*agent.instance, 0); }
    static i32 Tick(Agent& agent) { return agent.root->Tick(*agent.instance, 0); }
    static DravonGameEntity* Variable(Agent& agent, const char* name)
    {
        return GetEntityVariable(agent.Blackboard(), name)->entity.Get();
    }
    static void SetVariable(Agent& agent, const char* name, DravonGameEntity* entity)
    {
        GetEntityVariable(agent.Blackboard(), name)->entity = SafePointer<DravonGameEntity>(entity);
    }
    static DravonGoToDestination& Destination(Agent& agent, const char* name)
    {
        return *GetGoToDestinationVariable(agent.Blackboard(), name);
    }
    // As text, the three coordinates fit into one comparison and a failure prints them all.
    // to_string keeps six decimals, so smaller differences are not seen.
    static std::string Point(const DravonGoToDestination& destination)
    {
        const Vector& p = destination.transform[3];
        return std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z);
    }
    static std::string Point(const Vector& p)
    {
        return std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z);
    }
    // The switches are off by default, so a gate reacts to the link kinds named here and to no
    // others.
    static void TurnOn(Gate& gate, const std::vector<const char*>& switches)
    {
        for (const char* name : switches)
            Set(gate, name, "1");
    }

    DravonScene* m_scene = nullptr;
    DangerModuleWorld m_world;
    DangerPathAnswer* m_path = nullptr;
};

class DangerModuleOnTheRealMovement : public RealMovementTaskFixture
{
};

// Used where the answer must be "no danger" for another reason, so that a switch left off cannot
// be what caused it.
const std::vector<const char*> kEveryDangerSwitch = {"Is Stairs Danger",     "Is Edge left Danger",
                                                     "Is Edge right Danger", "Is Hole Danger",
                                                     "Is Ladder Danger",     "Is Long Ladder Danger"};
} // namespace

TEST_F(DangerModuleTasks, TheClassIsMadeByNameWithItsVersionedParametersInOrder)
{
    // Called before the lookups by name, so that the task classes are there to be found in the
    // registry and the factory.
    LinkGameTaskClasses();
    const char* className = "BTTaskDravonEntityIsDangerModuleOnMyPathDecorator";
    const RTTIClass* record = RTTIClassRegistry::GetInstance().FindClass(className);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetVersion(), 2u);
    ASSERT_NE(FindDravonTaskClass(className), nullptr);
    EXPECT_NE(FindDravonTaskClass(className)->helpText, nullptr);
    struct Parameter
    {
        const char* name;
        const char* defaultText;
        u32 since;
        bool helpText;
    };
    // The loop compares by index, so a parameter that is moved, added or removed fails here. Only
    // the long ladder switch came with version 2, the current one; the rest have been there since
    // version 0.
    const std::vector<Parameter> expected = {
        {"SaveModuleAsTargetAndPosition", "0", 0, false},
        {"DistanceFromModuleToDweller", "2.000000", 0, true},
        {"InvertCondition", "0", 0, true},
        {"Is Stairs Danger", "0", 0, true},
        {"Is Edge left Danger", "0", 0, true},
        {"Is Edge right Danger", "0", 0, true},
        {"Is Hole Danger", "0", 0, true},
        {"Is Ladder Danger", "0", 0, true},
        {"Is Long Ladder Danger", "0", 2, true},
    };
    const Dynarray<RTTIProperty*>& properties = record->GetProperties();
    // An ASSERT, because the loop below indexes the properties up to the expected number.
    ASSERT_EQ(properties.Size(), static_cast<i32>(expected.size()));
    std::unique_ptr<RTTIPolyBaseClass> made(ClassFactory::Create(className));
    ASSERT_NE(made, nullptr);
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const RTTIProperty* property = properties[static_cast<i32>(i)];
        SCOPED_TRACE(expected[i].name);
        EXPECT_STREQ(property->GetName(), expected[i].name);
        EXPECT_EQ(property->GetFlags(), 0u);
        EXPECT_EQ(property->GetSinceVersion(), expected[i].since);
        EXPECT_EQ(property->GetHelpText() != nullptr, expected[i].helpText);
        // The default is read back from a freshly made object, so it is the value a new task
        // really starts with.
        EXPECT_STREQ(made->GetPropertyValueAsString(expected[i].name), expected[i].defaultText);
    }
}

TEST_F(DangerModuleTasks, LinkKindsAndDwellersNearTheModuleMakeItDangerous)
{
    // The module's centre stands on level 2 (z 8 to 12).
    const Vector centre(10.0f, 0.0f, 9.0f, 1.0f);
    // Half a unit from the centre and on the same level, so cases that use it can fail only
    // through the link kind or the cover.
    const Vector near(10.5f, 0.0f, 9.0f, 1.0f);
    struct DangerCase
    {
        const char* name;
        i32 linkType;
        std::vector<const char*> switches;
        // The level cases allow a distance of 10, so distance does not decide them: a dweller at
        // height 17 is about 8.1 away. The module is on level 2; 13 and 5 lie on levels 3 and 1
        // and count, 17 and 1 lie on levels 4 and 0 and do not. Height 15.6 is still level 3, but
        // half a unit up it is 16.1 and so level 4. Outside the floor areas no level is known, and
        // the dweller counts.
        Vector dweller;
        DangerCover cover;
        // Text, because it is set as a property. The distance has to be smaller than this: 1.9
        // counts for "2", exactly 2.0 does not. The dweller 2.1 above the centre stands at 11.1,
        // still on level 2, so distance alone rules it out, while 30 units of depth change
        // nothing.
        const char* distance;
        // Not inverted; inverted it is the other way round.
        i32 expected;
    };
    const std::vector<const char*> stairs = {"Is Stairs Danger"};
    // The module, the path and, for the link kinds, the dweller stay the same, so a case differs
    // from its neighbours in one respect. The kinds that never count run with all the switches on;
    // the ladder case has its neighbours on, to show that the two ladder kinds have separate
    // switches.
    const std::vector<DangerCase> cases = {
        // ---- Link kinds ----
        {"every switch off", DRAVON_LINKKIND_STAIRS, {}, near, DangerCover::None, "2", 1},
        {"stairs", DRAVON_LINKKIND_STAIRS, stairs, near, DangerCover::None, "2", 0},
        {"ladder", DRAVON_LINKKIND_LADDER, {"Is Ladder Danger"}, near, DangerCover::None, "2", 0},
        {"long ladder",
         DRAVON_LINKKIND_LADDERLONG,
         {"Is Long Ladder Danger"},
         near,
         DangerCover::None,
         "2",
         0},
        {"left edge", DRAVON_LINKKIND_EDGELEFT, {"Is Edge left Danger"}, near, DangerCover::None, "2", 0},
        {"right edge", DRAVON_LINKKIND_EDGERIGHT, {"Is Edge right Danger"}, near, DangerCover::None, "2", 0},
        {"hole", DRAVON_LINKKIND_HOLE, {"Is Hole Danger"}, near, DangerCover::None, "2", 0},
        {"a ladder with only other kinds on",
         DRAVON_LINKKIND_LADDER,
         {"Is Stairs Danger", "Is Long Ladder Danger"},
         near,
         DangerCover::None,
         "2",
         1},
        {"a plain walk never counts", DRAVON_LINKKIND_SIMPLE, kEveryDangerSwitch, near, DangerCover::None,
         "2", 1},
        {"a door never counts", DRAVON_LINKKIND_DOORIN, kEveryDangerSwitch, near, DangerCover::None, "2", 1},
        {"a non-stop link never counts", DRAVON_LINKKIND_SIMPLENONSTOP, kEveryDangerSwitch, near,
         DangerCover::None, "2", 1},
        // ---- Levels (within reach in the x-z plane) ----
        {"one level up", DRAVON_LINKKIND_STAIRS, stairs, Vector(11.0f, 0.0f, 13.0f, 1.0f), DangerCover::None,
         "10", 0},
        {"one level down", DRAVON_LINKKIND_STAIRS, stairs, Vector(11.0f, 0.0f, 5.0f, 1.0f), DangerCover::None,
         "10", 0},
        {"two levels up", DRAVON_LINKKIND_STAIRS, stairs, Vector(11.0f, 0.0f, 17.0f, 1.0f), DangerCover::None,
         "10", 1},
        {"two levels down", DRAVON_LINKKIND_STAIRS, stairs, Vector(11.0f, 0.0f, 1.0f, 1.0f),
         DangerCover::None, "10", 1},
        {"feet just below the floor two levels up: half a unit up it counts", DRAVON_LINKKIND_STAIRS, stairs,
         Vector(11.0f, 0.0f, 15.6f, 1.0f), DangerCover::None, "10", 1},
        {"two levels down outside every floor area", DRAVON_LINKKIND_STAIRS, stairs,
         Vector(11.0f, 5.0f, 1.0f, 1.0f), DangerCover::None, "10", 0},
        // ---- Distance in the x-z plane ----
        {"1.9 from the centre", DRAVON_LINKKIND_STAIRS, stairs, Vector(11.9f, 0.0f, 9.0f, 1.0f),
         DangerCover::None, "2", 0},
        {"exactly the distance from the centre", DRAVON_LINKKIND_STAIRS, stairs,
         Vector(12.0f, 0.0f, 9.0f, 1.0f), DangerCover::None, "2", 1},
        {"2.1 above the centre", DRAVON_LINKKIND_STAIRS, stairs, Vector(10.0f, 0.0f, 11.1f, 1.0f),
         DangerCover::None, "2", 1},
        {"far in depth, near in x and z", DRAVON_LINKKIND_STAIRS, stairs, Vector(10.5f, 30.0f, 9.0f, 1.0f),
         DangerCover::None, "2", 0},
        // ---- Cover ----
        {"crouching behind a both-sided cover", DRAVON_LINKKIND_STAIRS, stairs, near, DangerCover::BothSided,
         "2", 1},
        {"crouching behind a one-sided cover", DRAVON_LINKKIND_STAIRS, stairs, near, DangerCover::OneSided,
         "2", 0},
    };
    for (const DangerCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Gate* gate = nullptr;
        Agent& agent = GateAgent(gate);
        TurnOn(*gate, c.switches);
        Set(*gate, "DistanceFromModuleToDweller", c.distance);
        // Modules of earlier cases remain at the same place, but the new path refers to this set
        // alone.
        const i32 set = m_world.AddModule(*m_scene, centre);
        // The link under test is the middle one, between two plain walks of no room, so the gate
        // has to look past the first point.
        AddPoint(8.0f, 9.0f, DRAVON_LINKKIND_SIMPLE, -1);
        AddPoint(10.0f, 9.0f, c.linkType, set);
        AddPoint(12.0f, 9.0f, DRAVON_LINKKIND_SIMPLE, -1);
        DravonGameEntity& dweller = m_world.AddDweller(*m_scene, c.dweller, c.cover);

        EXPECT_EQ(Evaluate(agent), c.expected);
        // The switch is changed on the same gate without a new agent, so the second evaluation
        // must read it afresh and turn the same finding round.
        Set(*gate, "InvertCondition", "1");
        EXPECT_EQ(Evaluate(agent), 1 - c.expected);
        // All the modules stand at one spot, so a dweller left behind would endanger the next
        // case's module too.
        m_scene->RemoveDweller(&dweller);
    }
}

TEST_F(DangerModuleTasks, NothingCountsWithoutAPathAModuleOrADwellerOtherThanTheAgent)
{
    const Vector centre(10.0f, 0.0f, 9.0f, 1.0f);
    struct NothingCase
    {
        const char* name;
        std::function<void(Agent&, DangerModuleWorld&)> setUp;
    };
    // Each case takes away one thing that danger needs and leaves the rest as far as it can. In
    // the third the agent is the only dweller, half a unit from the centre, and must not count
    // against itself. In the last the link set still exists but its room pointer has become null,
    // which has to read as no module.
    const std::vector<NothingCase> cases = {
        {"nobody answers for the path",
         [&](Agent& agent, DangerModuleWorld&) { agent.entity->RemoveAllComponents(); }},
        {"an empty path", [](Agent&, DangerModuleWorld&) {}},
        {"the agent itself stands by the module",
         [&](Agent& agent, DangerModuleWorld& world)
         {
             AddPoint(10.0f, 9.0f, DRAVON_LINKKIND_STAIRS, world.AddModule(*m_scene, centre));
             agent.entity->SetGlobalPosition(Vector(10.5f, 0.0f, 9.0f, 1.0f));
             m_scene->AddDweller(agent.entity.get());
         }},
        {"a link of no room",
         [&](Agent&, DangerModuleWorld& world)
         {
             AddPoint(10.0f, 9.0f, DRAVON_LINKKIND_STAIRS, -1);
             world.AddDweller(*m_scene, Vector(10.5f, 0.0f, 9.0f, 1.0f), DangerCover::None);
         }},
        {"the module's room gone",
         [&](Agent&, DangerModuleWorld& world)
         {
             AddPoint(10.0f, 9.0f, DRAVON_LINKKIND_STAIRS, world.AddModule(*m_scene, centre));
             world.m_modules.clear();
             world.AddDweller(*m_scene, Vector(10.5f, 0.0f, 9.0f, 1.0f), DangerCover::None);
         }},
    };
    for (const NothingCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Owned by a single round, so its rooms and dwellers end with it; the scene lives on
        // across the rounds.
        DangerModuleWorld world;
        Gate* gate = nullptr;
        Agent& agent = GateAgent(gate);
        TurnOn(*gate, kEveryDangerSwitch);
        c.setUp(agent, world);
        EXPECT_EQ(Evaluate(agent), 1);
        Set(*gate, "InvertCondition", "1");
        // Finding nothing counts as "no danger" for the inverted gate as well, so it passes even
        // when there is no path to look at.
        EXPECT_EQ(Evaluate(agent), 0);
        // Must run before the round's world and its dwellers are destroyed, since the scene holds
        // raw pointers. It goes from the back so that removing one does not shift those still to
        // come.
        for (i32 i = m_scene->GetDwellerCount() - 1; i >= 0; --i)
            m_scene->RemoveDweller(m_scene->GetDweller(i));
    }

    // Between scenes nothing is dangerous.
    Gate* gate = nullptr;
    Agent& agent = GateAgent(gate);
    TurnOn(*gate, kEveryDangerSwitch);
    AddPoint(10.0f, 9.0f, DRAVON_LINKKIND_STAIRS, m_world.AddModule(*m_scene, centre));
    m_world.AddDweller(*m_scene, Vector(10.5f, 0.0f, 9.0f, 1.0f), DangerCover::None);
    // The same set-up is shown to be dangerous first, so the failure after the scene is gone can
    // only come from its absence.
    EXPECT_EQ(Evaluate(agent), 0);
    DravonScene::DestroyRunning();
    EXPECT_EQ(Evaluate(agent), 1);
}

TEST_F(DangerModuleTasks, TheFirstDangerousModuleAlongThePathIsHandedOverWhenTheBranchStarts)
{
    DravonRoomEntity* calm = nullptr;
    DravonRoomEntity* first = nullptr;
    DravonRoomEntity* second = nullptr;
    const Vector calmCentre(-20.0f, 0.0f, 1.0f, 1.0f);
    const Vector firstCentre(10.0f, 0.0f, 9.0f, 1.0f);
    const Vector secondCentre(20.0f, 0.0f, 9.0f, 1.0f);
    // The calm module comes first on the path and is reached by a ladder, whose switch is on. The
    // nearest dweller is some 30 units away, so the gate must go on to the next module instead of
    // stopping there.
    const i32 calmSet = m_world.AddModule(*m_scene, calmCentre, &calm);
    const i32 firstSet = m_world.AddModule(*m_scene, firstCentre, &first);
    const i32 secondSet = m_world.AddModule(*m_scene, secondCentre, &second);
    // Dwellers by the second module (listed first) and by the first.
    m_world.AddDweller(*m_scene, Vector(20.5f, 0.0f, 9.0f, 1.0f), DangerCover::None);
    // A search that went through the dwellers first would arrive at the second module. Going along
    // the path gives the first.
    m_world.AddDweller(*m_scene, Vector(10.5f, 0.0f, 9.0f, 1.0f), DangerCover::None);

    Gate* gate = nullptr;
    Agent& agent = GateAgent(gate);
    TurnOn(*gate, {"Is Stairs Danger", "Is Ladder Danger"});
    Set(*gate, "SaveModuleAsTargetAndPosition", "1");
    AddPoint(-20.0f, 1.0f, DRAVON_LINKKIND_LADDER, calmSet);
    AddPoint(10.0f, 8.0f, DRAVON_LINKKIND_STAIRS, firstSet);
    AddPoint(10.0f, 9.0f, DRAVON_LINKKIND_STAIRS, firstSet);
    AddPoint(20.0f, 9.0f, DRAVON_LINKKIND_LADDER, secondSet);

    // What the condition and run sets hold before.
    DravonGameEntity before;
    DravonItemEntity item;
    VCDravonItemAction* action = item.AddAction("UseAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
    SetVariable(agent, "ConditionAttackTarget", &before);
    // Both sets start out with an action, an item, a place and an animation, so it shows for each
    // field whether a phase wrote, cleared or kept it.
    for (const char* name : {"ConditionGoToDestination", "GoToDestination"})
    {
        DravonGoToDestination& destination = Destination(agent, name);
        destination.action = action;
        destination.item = &item;
        destination.transform.LoadTranslation(1.0f, 2.0f, 3.0f);
        destination.overrideAnimation = NameString("Wave");
    }

    // Evaluated: proposed in the condition set only.
    EXPECT_EQ(Evaluate(agent), 0);
    EXPECT_EQ(Variable(agent, "ConditionAttackTarget"), first);
    const DravonGoToDestination& proposed = Destination(agent, "ConditionGoToDestination");
    EXPECT_EQ(Point(proposed), Point(firstCentre));
    // The proposal is a bare place, so the old action and item have to go; left in, they would
    // point to a use of an item somewhere else.
    EXPECT_EQ(proposed.action, nullptr);
    EXPECT_EQ(proposed.item, nullptr);
    EXPECT_EQ(proposed.overrideAnimation, NameString("Wave"));
    // The evaluation may still be discarded, so the run variables must not have changed yet.
    EXPECT_EQ(Variable(agent, "AttackTarget"), nullptr);
    EXPECT_EQ(Point(Destination(agent, "GoToDestination")), Point(Vector(1.0f, 2.0f, 3.0f, 1.0f)));

    // Started in the same update: both sets, and the child runs.
    ScriptedTaskLog::Take();
    EXPECT_EQ(Tick(agent), 2);
    // There is no "child:Condition", as the log was emptied after the evaluation and a tick does
    // not evaluate again.
    EXPECT_EQ(ScriptedTaskLog::Take(), "child:Start child:Execute");
    EXPECT_EQ(Variable(agent, "AttackTarget"), first);
    EXPECT_EQ(Variable(agent, "ConditionAttackTarget"), first);
    const DravonGoToDestination& run = Destination(agent, "GoToDestination");
    EXPECT_EQ(Point(run), Point(firstCentre));
    EXPECT_EQ(run.action, nullptr);
    EXPECT_EQ(run.item, nullptr);
    // The start clears the animation in the run set, while the condition set keeps "Wave", as
    // checked below.
    EXPECT_TRUE(run.overrideAnimation.IsEmpty());
    EXPECT_EQ(Point(Destination(agent, "ConditionGoToDestination")), Point(firstCentre));
    EXPECT_EQ(Destination(agent, "ConditionGoToDestination").overrideAnimation, NameString("Wave"));
}

TEST_F(DangerModuleTasks, AFailedChildEvaluationPutsTheReplacedConditionValuesBack)
{
    const Vector centre(10.0f, 0.0f, 9.0f, 1.0f);
    m_world.AddDweller(*m_scene, Vector(10.5f, 0.0f, 9.0f, 1.0f), DangerCover::None);
    DravonGameEntity other;
    // The cast gives both list elements the same pointer type, which the braced list needs. The
    // null round checks that having had no target is restored as well, and not mistaken for
    // nothing to restore.
    for (DravonGameEntity* previous : {&other, static_cast<DravonGameEntity*>(nullptr)})
    {
        SCOPED_TRACE(previous != nullptr ? "a target before" : "no target before");
        Gate* gate = nullptr;
        // The child's evaluation answers 1, so the gate finds its module, proposes it and then
        // fails because of the child.
        Agent& agent = GateAgent(gate, "1");
        TurnOn(*gate, {"Is Stairs Danger"});
        Set(*gate, "SaveModuleAsTargetAndPosition", "1");
        AddPoint(10.0f, 9.0f, DRAVON_LINKKIND_STAIRS, m_world.AddModule(*m_scene, centre));
        SetVariable(agent, "ConditionAttackTarget", previous);
        DravonGoToDestination& destination = Destination(agent, "ConditionGoToDestination");
        destination.transform.LoadTranslation(1.0f, 2.0f, 3.0f);
        destination.overrideAnimation = NameString("Wave");

        // The dweller is half a unit from the module, so the gate's own test succeeds; the 1 comes
        // from the child.
        EXPECT_EQ(Evaluate(agent), 1);
        EXPECT_EQ(Variable(agent, "ConditionAttackTarget"), previous);
        EXPECT_EQ(Point(destination), Point(Vector(1.0f, 2.0f, 3.0f, 1.0f)));
        EXPECT_EQ(destination.overrideAnimation, NameString("Wave"));
        // Nothing is left to start with.
        EXPECT_EQ(Tick(agent), 1);
    }
}

TEST_F(DangerModuleTasks, InvertedADangerousModuleFailsTheGateAndNothingIsHandedOver)
{
    const Vector centre(10.0f, 0.0f, 9.0f, 1.0f);
    Gate* gate = nullptr;
    Agent& agent = GateAgent(gate);
    TurnOn(*gate, {"Is Stairs Danger"});
    Set(*gate, "SaveModuleAsTargetAndPosition", "1");
    Set(*gate, "InvertCondition", "1");
    AddPoint(10.0f, 9.0f, DRAVON_LINKKIND_STAIRS, m_world.AddModule(*m_scene, centre));
    DravonGameEntity& dweller =
        m_world.AddDweller(*m_scene, Vector(10.5f, 0.0f, 9.0f, 1.0f), DangerCover::None);
    Destination(agent, "ConditionGoToDestination").transform.LoadTranslation(1.0f, 2.0f, 3.0f);

    // The module is found, but inverted this means failure, and the proposal must not be written
    // on the way.
    EXPECT_EQ(Evaluate(agent), 1);
    EXPECT_EQ(Variable(agent, "ConditionAttackTarget"), nullptr);
    EXPECT_EQ(Point(Destination(agent, "ConditionGoToDestination")), Point(Vector(1.0f, 2.0f, 3.0f, 1.0f)));

    // Once the dweller has gone the gate passes and starts its child,
    // handing nothing over.
    m_scene->RemoveDweller(&dweller);
    ScriptedTaskLog::Take();
    // Step evaluates and then ticks, as the log below shows. The start succeeds without a module
    // although saving is switched on: inverted, passing means that there is none to hand over.
    EXPECT_EQ(Step(agent), 2);
    EXPECT_EQ(ScriptedTaskLog::Take(), "child:Condition child:Start child:Execute");
    EXPECT_EQ(Variable(agent, "ConditionAttackTarget"), nullptr);
    EXPECT_EQ(Variable(agent, "AttackTarget"), nullptr);
    EXPECT_EQ(Point(Destination(agent, "ConditionGoToDestination")), Point(Vector(1.0f, 2.0f, 3.0f, 1.0f)));
}

TEST_F(DangerModuleTasks, AStartWithoutAModuleFromItsOwnUpdatesEvaluationFailsAndWritesNothing)
{
    const Vector centre(10.0f, 0.0f, 9.0f, 1.0f);
    struct StartCase
    {
        const char* name;
        // What happens between the set-up and the start (evaluating or not).
        std::function<void(Agent&)> before;
        i32 expected;
    };
    // A start must use a module that was found in its own update and still exists. Advance moves
    // on to the next update, which makes the earlier finding too old. In the fourth case a later
    // evaluation finds an empty path, and the older success must not be used in its place. The
    // last case shows that the same set-up does start when nothing intervenes.
    const std::vector<StartCase> cases = {
        {"never evaluated", [](Agent&) {}, 1},
        {"evaluated in an earlier update",
         [](Agent& agent)
         {
             EXPECT_EQ(Evaluate(agent), 0);
             Advance(kStep);
         },
         1},
        {"the module destroyed after the evaluation",
         [this](Agent& agent)
         {
             EXPECT_EQ(Evaluate(agent), 0);
             m_world.m_modules.clear();
         },
         1},
        {"the last evaluation found nothing",
         [this](Agent& agent)
         {
             EXPECT_EQ(Evaluate(agent), 0);
             Advance(kStep);
             m_path->m_route.Clear();
             EXPECT_EQ(Evaluate(agent), 1);
         },
         1},
        {"evaluated in this update", [](Agent& agent) { EXPECT_EQ(Evaluate(agent), 0); }, 2},
    };
    m_world.AddDweller(*m_scene, Vector(10.5f, 0.0f, 9.0f, 1.0f), DangerCover::None);
    DravonGameEntity runTarget;
    for (const StartCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Gate* gate = nullptr;
        Agent& agent = GateAgent(gate);
        TurnOn(*gate, {"Is Stairs Danger"});
        Set(*gate, "SaveModuleAsTargetAndPosition", "1");
        AddPoint(10.0f, 9.0f, DRAVON_LINKKIND_STAIRS, m_world.AddModule(*m_scene, centre));
        SetVariable(agent, "AttackTarget", &runTarget);
        Destination(agent, "GoToDestination").transform.LoadTranslation(1.0f, 2.0f, 3.0f);
        c.before(agent);
        // Taken after the case's own steps, because a successful evaluation has already written
        // the condition set. The failed start must leave it as it is at this point, not as it was
        // at the beginning.
        DravonGameEntity* conditionTarget = Variable(agent, "ConditionAttackTarget");
        const std::string conditionPoint = Point(Destination(agent, "ConditionGoToDestination"));
        ScriptedTaskLog::Take();
        // Cleared so that the message looked for below can only come from this start.
        m_log.Clear();

        EXPECT_EQ(Tick(agent), c.expected);
        if (c.expected == 2)
        {
            // The run target has been replaced. That the module is what replaces it is checked in
            // the hand-over test.
            EXPECT_NE(Variable(agent, "AttackTarget"), &runTarget);
            continue;
        }
        // An empty log means that the gate failed before its child was started.
        EXPECT_EQ(ScriptedTaskLog::Take(), "");
        EXPECT_NE(m_log.All().find("no module found by this update's evaluation"), std::string::npos);
        EXPECT_EQ(Variable(agent, "AttackTarget"), &runTarget);
        EXPECT_EQ(Point(Destination(agent, "GoToDestination")), Point(Vector(1.0f, 2.0f, 3.0f, 1.0f)));
        EXPECT_EQ(Variable(agent, "ConditionAttackTarget"), conditionTarget);
        EXPECT_EQ(Point(Destination(agent, "ConditionGoToDestination")), conditionPoint);
    }

    // With nothing to hand over, the start needs no module.
    Gate* gate = nullptr;
    Agent& agent = GateAgent(gate);
    TurnOn(*gate, {"Is Stairs Danger"});
    // Saving is off by default, so the start goes ahead even though no evaluation took place.
    EXPECT_EQ(Tick(agent), 2);
}

TEST_F(DangerModuleOnTheRealMovement, TheModuleOnTheDwellersRouteIsFoundThroughItsMovement)
{
    DangerModuleWorld world;
    world.BuildFloors(*m_scene);
    DravonRoomEntity* ladder = nullptr;
    const i32 set = world.AddModule(*m_scene, Vector(4.0f, 1.0f, 5.0f, 1.0f), &ladder);
    // The route's middle point is reached by the module's ladder.
    SetRoute({{3, DRAVON_LINKKIND_SIMPLE}, {4, DRAVON_LINKKIND_LADDER}, {5, DRAVON_LINKKIND_SIMPLE}});
    // The link set is written into the route of the real movement, at index 1, the point with the
    // ladder. It has to follow SetRoute, which lays out the points.
    Access::route(*m_movement)[1].EvaluatorList = set;
    auto* gate = new BTTaskDravonEntityIsDangerModuleOnMyPathDecorator();
    Tree& tree = RunByTheDweller(gate);
    Set(*gate, "Is Ladder Danger", "1");
    Set(*gate, "SaveModuleAsTargetAndPosition", "1");
    // The ladder and its module are already in place, so this first answer shows that without
    // another dweller nearby there is no danger.
    EXPECT_EQ(Evaluate(tree), 1);

    world.AddDweller(*m_scene, Vector(4.5f, 1.0f, 5.0f, 1.0f), DangerCover::None);
    EXPECT_EQ(Evaluate(tree), 0);
    // The room came by way of the movement's own route this time, with no DangerPathAnswer taking
    // part.
    EXPECT_EQ(GetEntityVariable(m_dweller->GetAIBlackboard(), "ConditionAttackTarget")->entity.Get(), ladder);
    EXPECT_EQ(tree.root->Tick(*tree.instance, 0), 2);
    EXPECT_EQ(GetEntityVariable(m_dweller->GetAIBlackboard(), "AttackTarget")->entity.Get(), ladder);
    // The local world owns the added dweller and ends with this function, before the fixture's
    // TearDown, so the scene's list is emptied here.
    for (i32 i = m_scene->GetDwellerCount() - 1; i >= 0; --i)
        m_scene->RemoveDweller(m_scene->GetDweller(i));
}
