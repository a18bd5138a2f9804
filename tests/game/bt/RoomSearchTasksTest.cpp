// The room-by-room search in a running scene whose storeys and rooms the
// scene builds itself from floor slabs, walls and a walking graph laid by
// hand: by default three levels of three rooms 10 wide (x 0-30), each
// level's nodes in a chain and stairs at its right end (x 30) to the next.
// Searchers share the scene's first group; rooms are chosen by walking
// cost, level by level, turning back at the end of the building; range and
// trigger rule rooms out; the group ends with its last searcher, with the
// building or with the scene.
#include "game/bt/tasks/RoomSearchTasks.h"
#include "GameTaskFixture.h"
#include "core/math/Matrix.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonCellDescriptor.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/DravonSearchGroup.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "scene/EntityManager.h"
#include "scene/templates/MeshTemplate.h"
#include "scene/templates/TriggerTemplate.h"
#include "scene/triggers/TriggerEntity.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace roomsearchtest
{
class RoomSearch : public GameTaskFixture
{
protected:
    static constexpr float kRoomWidth = 10.0f;
    static constexpr float kLevelHeight = 4.0f;

    void SetUp() override
    {
        GameTaskFixture::SetUp();
        ASSERT_TRUE(GetEntityManager().Init(Vector(-1000.0f, -50.0f, -1000.0f, 1.0f),
                                            Vector(1000.0f, 50.0f, 1000.0f, 1.0f), 8.0f));
        m_collider.SetTypeId(ENTITY_MESH);
        m_collider.GetRTTIClass()->FindProperty("Player collision type")->FromString(&m_collider, "1");
        NewScene();
    }
    void TearDown() override
    {
        GameTaskFixture::TearDown();
        DravonScene::DestroyRunning();
        GetEntityManager().Close();
    }

    // A fresh running scene with an empty one-cell walking graph.
    void NewScene()
    {
        m_scene = &DravonScene::StartNew();
        Dravon& world = *m_scene->GetDravonObject();
        world.Columns = 1;
        world.Rows = 1;
        world.Origin = Vector(-1000.0f, 0.0f, -1000.0f, 1.0f);
        world.Bounds =
            BoundingBox4{Vector(-1000.0f, -1000.0f, -1000.0f, 1.0f), Vector(1000.0f, 1000.0f, 1000.0f, 1.0f)};
        world.Cells.Add(new DravonCellDescriptor());
        world.ResetGraphStorage();
    }

    // A box-collision rectangle of the scene (x and z; depth -0.1 to 0.1).
    void AddRect(float minX, float minZ, float maxX, float maxZ)
    {
        Entity* entity = m_collider.CreateEntity();
        entity->InitFromTemplate(&m_collider, 0);
        entity->SetParent(GetEntityManager().GetRootEntity());
        entity->SetLocalBoundingBox(
            BoundingBox4{Vector(minX, -0.1f, minZ, 1.0f), Vector(maxX, 0.1f, maxZ, 1.0f)});
        entity->SetGlobalLocationMatrix(Matrix::ONE);
        m_scene->AddMeshOccluders(entity);
    }

    void Link(i32 a, i32 b)
    {
        Dravon& world = *m_scene->GetDravonObject();
        for (const i32 from : {a, b})
        {
            DravonWalkingNode& node = *world.GetNode(from);
            ASSERT_LT(node.LinkCount, DravonWalkingNode::kMaxLinks);
            DravonWalkingLink& link = node.Links[node.LinkCount++];
            link = DravonWalkingLink();
            link.Target = from == a ? b : a;
            link.Type = DRAVON_LINKKIND_SIMPLE;
            link.LinkId = m_nextLinkId;
        }
        ++m_nextLinkId;
    }

    // `levels` storeys of `rooms` rooms each: a floor slab whose top is the
    // walking height 4 k, walls between the rooms, nodes at 1, 5 and 9 into
    // each room (`sparse`: at 5 only, within the graph's node pool) and at
    // the building's ends, in a chain, and stairs joining each level's last
    // node to the next level's. Then the scene builds its levels and floor
    // areas.
    void BuildHouse(i32 levels, i32 rooms, bool sparse = false)
    {
        Dravon& world = *m_scene->GetDravonObject();
        const float width = kRoomWidth * static_cast<float>(rooms);
        i32 below = -1;
        for (i32 k = 0; k < levels; ++k)
        {
            const float z = kLevelHeight * static_cast<float>(k);
            AddRect(-1.0f, z - 0.2f, width + 1.0f, z);
            for (i32 i = 1; i < rooms; ++i)
            {
                const float x = kRoomWidth * static_cast<float>(i);
                AddRect(x - 0.05f, z, x + 0.05f, z + 3.0f);
            }
            std::vector<float> xs;
            for (i32 i = 0; i < rooms; ++i)
            {
                const float left = kRoomWidth * static_cast<float>(i);
                if (sparse)
                    xs.push_back(left + 5.0f);
                else
                    xs.insert(xs.end(), {left + 1.0f, left + 5.0f, left + 9.0f});
            }
            if (sparse)
            {
                xs.insert(xs.begin(), 0.0f);
                xs.push_back(width);
            }
            xs.front() = 0.0f;
            xs.back() = width;
            i32 previous = -1;
            for (const float x : xs)
            {
                const i32 node = world.FindOrCreateNode(x, 0.0f, z);
                ASSERT_GE(node, 0);
                if (previous >= 0)
                    Link(previous, node);
                previous = node;
            }
            if (below >= 0)
                Link(below, previous);
            below = previous;
        }
        m_scene->BuildFloorAreas();
        ASSERT_EQ(m_scene->GetLevelCount(), static_cast<u32>(levels));
        for (i32 k = 0; k < levels; ++k)
            ASSERT_EQ(m_scene->GetLevelFloorAreaCount(static_cast<u32>(k)), rooms);
    }

    // A searcher standing in room `room` of `level` (at 5 into it, on the
    // floor), running the search decorator over a leaf that keeps running.
    Agent& MakeSearcher(i32 level, i32 room, const char* name = "Raider")
    {
        auto* decorator = new BTTaskDravonEntityLookForEnemyDecorator();
        decorator->AddChild(MakeScripted<ScriptedGameAction>("walk", "", "2"));
        Agent& agent = MakeAgent(Own(decorator));
        agent.entity->SetName(name);
        MoveTo(agent, level, room);
        return agent;
    }
    static void MoveTo(Agent& agent, i32 level, i32 room, float into = 5.0f)
    {
        agent.entity->SetGlobalPosition(Vector(kRoomWidth * static_cast<float>(room) + into, 0.0f,
                                               kLevelHeight * static_cast<float>(level), 1.0f));
    }

    i32 StartSearch(Agent& agent)
    {
        BTTaskDravonEntityLookForEnemyGetFirstLevelAndRoom first;
        return first.Start(*agent.instance, 0);
    }

    // One next-room step of `next` for `agent`: "L<level>R<room>" of the
    // room chosen (checking that both destinations are its centre, 1.32
    // below), "over" when the search ended, "?" for a destination elsewhere.
    std::string NextRoom(Agent& agent, BTTaskDravonEntityLookForEnemyGetNextRoomAtLevel& next)
    {
        if (next.Start(*agent.instance, 0) == 0)
            return "over";
        const DravonLevelData& data = *GetLevelDataVariable(agent.Blackboard());
        const Vector expected(kRoomWidth * static_cast<float>(data.room) + 5.0f, 0.0f,
                              kLevelHeight * static_cast<float>(data.level) + 1.9f - 1.32f, 1.0f);
        for (const char* name : {kBlackboardGoToDestination, kBlackboardConditionGoToDestination})
        {
            const Vector& at = GetGoToDestinationVariable(agent.Blackboard(), name)->transform[3];
            if (std::fabs(at.x - expected.x) > 1e-4f || std::fabs(at.z - expected.z) > 1e-4f || at.y != 0.0f)
                return "?";
        }
        char text[32];
        std::snprintf(text, sizeof(text), "L%dR%d", data.level, data.room);
        return text;
    }
    // Steps until the search is over (at most `limit`), space-separated.
    std::string Walk(Agent& agent, BTTaskDravonEntityLookForEnemyGetNextRoomAtLevel& next, int limit = 40)
    {
        std::string text;
        for (int i = 0; i < limit; ++i)
        {
            const std::string room = NextRoom(agent, next);
            text += (text.empty() ? "" : " ") + room;
            if (room == "over")
                break;
        }
        return text;
    }

    DravonSearchGroupRegistry& Groups() { return m_scene->GetSearchGroups(); }
    DravonSearchGroup* GroupOf(Agent& agent)
    {
        return Groups().Find(GetLevelDataVariable(agent.Blackboard())->groupId);
    }

    // Declared before the scene's entities are made, gone after them.
    MeshTemplate m_collider;
    TriggerTemplate m_triggerTemplate;
    DravonScene* m_scene = nullptr;
    i32 m_nextLinkId = 0;
};

TEST_F(RoomSearch, AStartRecordsTheLevelAndRoomMarksThemAndSendsTheAgentWhereItStands)
{
    BuildHouse(3, 3);
    Agent& agent = MakeSearcher(1, 2);
    GetGoToDestinationVariable(agent.Blackboard(), kBlackboardGoToDestination)->overrideAnimation =
        NameString("Sit");
    ASSERT_EQ(StartSearch(agent), 0);

    ASSERT_EQ(Groups().GetCount(), 1u);
    DravonSearchGroup& group = *Groups().Get(0);
    EXPECT_EQ(group.GetOrigin(), Vector(25.0f, 0.0f, 4.5f, 1.0f)) << "raised by 0.5";
    EXPECT_NE(group.GetId(), 0) << "a never-written search state names no group";
    EXPECT_TRUE(group.IsSearcher(agent.entity.get()));
    const DravonLevelData& data = *GetLevelDataVariable(agent.Blackboard());
    EXPECT_EQ(data.level, 1);
    EXPECT_EQ(data.room, 2);
    EXPECT_EQ(data.startLevel, 1);
    EXPECT_EQ(data.startRoom, 2);
    EXPECT_EQ(data.direction, 1);
    EXPECT_EQ(data.groupId, group.GetId());
    EXPECT_TRUE(group.IsLevelExhausted(1));
    EXPECT_TRUE(group.IsRoomSearched(1, 2));
    EXPECT_FALSE(group.IsRoomSearched(1, 1));
    const DravonGoToDestination& destination =
        *GetGoToDestinationVariable(agent.Blackboard(), kBlackboardGoToDestination);
    EXPECT_EQ(destination.transform[3], Vector(25.0f, 0.0f, 4.5f, 1.0f));
    EXPECT_TRUE(destination.overrideAnimation.IsEmpty());

    // The start level's own rooms are still searched first, nearest first.
    BTTaskDravonEntityLookForEnemyGetNextRoomAtLevel next;
    EXPECT_EQ(NextRoom(agent, next), "L1R1");

    // A start outside every room (left of the house) records no room, and
    // marks none of the level's: not the room of an earlier search either.
    Agent& outside = MakeSearcher(0, 0, "Outside");
    outside.entity->SetGlobalPosition(Vector(-5.0f, 0.0f, 0.0f, 1.0f));
    GetLevelDataVariable(outside.Blackboard())->room = 2;
    ASSERT_EQ(StartSearch(outside), 0);
    EXPECT_EQ(GetLevelDataVariable(outside.Blackboard())->room, -1);
    EXPECT_EQ(GetLevelDataVariable(outside.Blackboard())->startRoom, -1);
    EXPECT_TRUE(group.IsLevelExhausted(0));
    for (i32 room = 0; room < 3; ++room)
        EXPECT_FALSE(group.IsRoomSearched(0, room)) << room;
}

TEST_F(RoomSearch, TwoSearchersShareTheFirstGroupAndSkipWhatTheOtherSearched)
{
    BuildHouse(3, 3);
    Agent& first = MakeSearcher(0, 0, "First");
    Agent& second = MakeSearcher(0, 2, "Second");
    ASSERT_EQ(StartSearch(first), 0);
    // The first walks into the middle room; its decorator marks it.
    MoveTo(first, 0, 1);
    EXPECT_EQ(Step(first), 2);
    ASSERT_EQ(StartSearch(second), 0);
    EXPECT_EQ(Step(second), 2);
    ASSERT_EQ(Groups().GetCount(), 1u) << "the second joins the first's group";
    DravonSearchGroup* group = GroupOf(first);
    ASSERT_EQ(GroupOf(second), group);
    EXPECT_TRUE(group->HasJoined(second.entity.get()));

    // Level 0 is done: both go up by the stairs at the right end, each to
    // the rooms the other has not taken.
    BTTaskDravonEntityLookForEnemyGetNextRoomAtLevel next;
    EXPECT_EQ(NextRoom(second, next), "L1R2");
    EXPECT_EQ(NextRoom(first, next), "L1R1");
    EXPECT_EQ(NextRoom(second, next), "L1R0");
    EXPECT_EQ(NextRoom(first, next), "L2R2");

    // The first leaves (its tree is let go): the group stays for the
    // second, and goes with the second's decorator.
    Release(first);
    EXPECT_EQ(Groups().GetCount(), 1u);
    EXPECT_TRUE(group->IsSearcher(second.entity.get()));
    Release(second);
    EXPECT_EQ(Groups().GetCount(), 0u);
}

TEST_F(RoomSearch, EqualCostsGoToTheLowerRoomAndTheExhaustedBuildingEndsTheGroup)
{
    BuildHouse(1, 3);
    Agent& agent = MakeSearcher(0, 1);
    ASSERT_EQ(StartSearch(agent), 0);
    BTTaskDravonEntityLookForEnemyGetNextRoomAtLevel next;
    EXPECT_EQ(Walk(agent, next), "L0R0 L0R2 over");
    EXPECT_EQ(Groups().GetCount(), 0u);
    EXPECT_EQ(NextRoom(agent, next), "over") << "its group is gone";
}

TEST_F(RoomSearch, ATargetAboveStartsTheWalkUpwardsAndTheTopLevelTurnsItBack)
{
    BuildHouse(3, 3);
    struct Case
    {
        const char* what;
        i32 level;
        float targetZ; // no target when negative
        i32 direction;
        const char* walk;
    };
    const std::vector<Case> cases = {
        {"a target above", 1, 8.0f, 1, "L1R1 L1R0 L2R2 L2R1 L2R0 L0R2 L0R1 L0R0 over"},
        {"a target below", 1, 0.0f, -1, "L1R1 L1R0 L0R2 L0R1 L0R0 L2R2 L2R1 L2R0 over"},
        {"no target: upwards", 1, -1.0f, 1, "L1R1 L1R0 L2R2 L2R1 L2R0 L0R2 L0R1 L0R0 over"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Agent& agent = MakeSearcher(c.level, 2);
        DravonGameEntity target;
        target.SetGlobalPosition(Vector(5.0f, 0.0f, c.targetZ, 1.0f));
        if (c.targetZ >= 0.0f)
            GetEntityVariable(agent.Blackboard(), kBlackboardAttackTarget)->entity =
                SafePointer<DravonGameEntity>(&target);
        ASSERT_EQ(StartSearch(agent), 0);
        EXPECT_EQ(GetLevelDataVariable(agent.Blackboard())->direction, c.direction);
        // The searcher walks to each room it chose; the walk turns back
        // once, when the far end is exhausted (the fifth room chosen).
        BTTaskDravonEntityLookForEnemyGetNextRoomAtLevel next;
        std::string walk;
        for (int i = 0; i < 12; ++i)
        {
            const std::string room = NextRoom(agent, next);
            walk += (walk.empty() ? "" : " ") + room;
            if (room == "over")
                break;
            const DravonLevelData& data = *GetLevelDataVariable(agent.Blackboard());
            EXPECT_EQ(data.direction, i < 5 ? c.direction : -c.direction) << room;
            MoveTo(agent, data.level, data.room);
        }
        EXPECT_EQ(walk, c.walk);
        Release(agent);
    }
}

TEST_F(RoomSearch, FloorLimitsKeepTheSearchWithinThemAndEndItThere)
{
    BuildHouse(3, 3);
    struct Case
    {
        const char* up;
        const char* down;
        const char* walk;
    };
    const std::vector<Case> cases = {
        {"0", "0", "L1R1 L1R0 over"},
        {"1", "0", "L1R1 L1R0 L2R2 L2R1 L2R0 over"},
        {"0", "1", "L1R1 L1R0 L0R2 L0R1 L0R0 over"},
        {"-1", "-1", "L1R1 L1R0 L2R2 L2R1 L2R0 L0R2 L0R1 L0R0 over"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("up ") + c.up + " down " + c.down);
        Agent& agent = MakeSearcher(1, 2);
        ASSERT_EQ(StartSearch(agent), 0);
        BTTaskDravonEntityLookForEnemyGetNextRoomAtLevel next;
        Set(next, "FloorsLimitUp", c.up);
        Set(next, "FloorsLimitDown", c.down);
        std::string walk;
        for (int i = 0; i < 12; ++i)
        {
            const std::string room = NextRoom(agent, next);
            walk += (walk.empty() ? "" : " ") + room;
            if (room == "over")
                break;
            MoveTo(agent, GetLevelDataVariable(agent.Blackboard())->level,
                   GetLevelDataVariable(agent.Blackboard())->room);
        }
        EXPECT_EQ(walk, c.walk);
        EXPECT_EQ(Groups().GetCount(), 0u) << "dissolved at the end";
        Release(agent);
    }
}

TEST_F(RoomSearch, RangeAndTriggerRuleRoomsOutForGood)
{
    BuildHouse(3, 3);
    // A box trigger over x 0-20 of the two lower levels.
    auto* porch = static_cast<TriggerEntity*>(m_triggerTemplate.CreateEntity());
    porch->InitFromTemplate(&m_triggerTemplate, 0);
    porch->SetName("Porch");
    porch->SetParent(GetEntityManager().GetRootEntity());
    porch->SetLocalBoundingBox(
        BoundingBox4{Vector(0.0f, -1.0f, -1.0f, 1.0f), Vector(20.0f, 1.0f, 7.0f, 1.0f)});
    porch->SetGlobalLocationMatrix(Matrix::ONE);
    auto* notATrigger = new DravonGameEntity();
    notATrigger->SetName("Shed");
    notATrigger->SetParent(GetEntityManager().GetRootEntity());

    struct Case
    {
        const char* what;
        const char* range;
        const char* trigger;
        const char* walk;
    };
    // From room 0 of level 0; the origin is (5, 0.5). Range 11 keeps the
    // centres (15, 1.9), (5, 5.9) and (5, 9.9).
    const std::vector<Case> cases = {
        {"no limits", "-1", "", "L0R1 L0R2 L1R2 L1R1 L1R0 L2R2 L2R1 L2R0 over"},
        {"range 11", "11", "", "L0R1 L1R0 L2R0 over"},
        {"range 0: only a room centred on the origin", "0", "", "over"},
        {"inside the trigger", "-1", "Porch", "L0R1 L1R1 L1R0 over"},
        {"a name of no trigger limits nothing", "-1", "Shed", "L0R1 L0R2 L1R2 L1R1 L1R0 L2R2 L2R1 L2R0 over"},
        {"a name of nothing limits nothing", "-1", "Nowhere", "L0R1 L0R2 L1R2 L1R1 L1R0 L2R2 L2R1 L2R0 over"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Agent& agent = MakeSearcher(0, 0);
        ASSERT_EQ(StartSearch(agent), 0);
        DravonSearchGroup* group = GroupOf(agent);
        BTTaskDravonEntityLookForEnemyGetNextRoomAtLevel next;
        Set(next, "MaxRange", c.range);
        Set(next, "RangeTriggerName", c.trigger);
        // The first step rules out what lies out of bounds on level 0.
        const std::string first = NextRoom(agent, next);
        if (first != "over")
        {
            EXPECT_EQ(group->IsRoomSearched(0, 2), std::string(c.walk).find("L0R2") == std::string::npos)
                << "a room out of bounds is marked searched";
        }
        std::string walk = first;
        if (first != "over")
            walk += " " + Walk(agent, next);
        EXPECT_EQ(walk, c.walk);
        Release(agent);
    }
}

TEST_F(RoomSearch, AHouseLargerThanTwentyLevelsAndRoomsIsSearchedThroughout)
{
    BuildHouse(21, 21, true);
    // From the top level's last room, down one level only.
    Agent& agent = MakeSearcher(20, 20);
    ASSERT_EQ(StartSearch(agent), 0);
    DravonSearchGroup& group = *GroupOf(agent);
    EXPECT_EQ(group.GetLevelCount(), 21u);
    EXPECT_TRUE(group.IsRoomSearched(20, 20));
    BTTaskDravonEntityLookForEnemyGetNextRoomAtLevel next;
    Set(next, "FloorsLimitDown", "1");
    std::string walk = Walk(agent, next, 50);
    // Level 20's rooms from 19 down to 0, then level 19's from 20 down.
    std::string expected;
    for (i32 room = 19; room >= 0; --room)
        expected += "L20R" + std::to_string(room) + " ";
    for (i32 room = 20; room >= 0; --room)
        expected += "L19R" + std::to_string(room) + " ";
    EXPECT_EQ(walk, expected + "over");
    EXPECT_FALSE(m_log.Contains("outside the scene's levels and rooms")) << m_log.All();
}

TEST_F(RoomSearch, LevelsAndRoomsBuiltAfterTheGroupOpenedCountAsSearchedLoggedOnce)
{
    BuildHouse(2, 2);
    Agent& agent = MakeSearcher(0, 0);
    ASSERT_EQ(StartSearch(agent), 0);
    // The floors are rebuilt with a level and a room more.
    m_scene->GetDravonObject()->ResetGraphStorage();
    BuildHouse(3, 3);
    BTTaskDravonEntityLookForEnemyGetNextRoomAtLevel next;
    EXPECT_EQ(Walk(agent, next), "L0R1 L1R1 L1R0 over");
    EXPECT_EQ(m_log.Count("outside the scene's levels and rooms; counted as searched"), 1) << m_log.All();
}

TEST_F(RoomSearch, ASearchNeedsALevelAndAGroup)
{
    BTTaskDravonEntityLookForEnemyGetNextRoomAtLevel next;
    {
        SCOPED_TRACE("a scene without floors: no level to stand on");
        Agent& agent = MakeSearcher(0, 0);
        EXPECT_EQ(StartSearch(agent), 1);
        EXPECT_EQ(Groups().GetCount(), 0u);
        EXPECT_TRUE(m_log.Contains("stands on no level of the scene")) << m_log.All();
        EXPECT_EQ(NextRoom(agent, next), "over") << "a never-written search state has no group";
    }
    BuildHouse(2, 2);
    {
        SCOPED_TRACE("a search level the scene does not have");
        Agent& agent = MakeSearcher(0, 0);
        ASSERT_EQ(StartSearch(agent), 0);
        GetLevelDataVariable(agent.Blackboard())->level = 7;
        EXPECT_EQ(NextRoom(agent, next), "over");
        EXPECT_EQ(Groups().GetCount(), 0u) << "its only searcher left";
    }
}

TEST_F(RoomSearch, GoneMembersDropOutAndTheSceneTakesItsGroupsAlong)
{
    BuildHouse(2, 2);
    Agent& agent = MakeSearcher(0, 0);
    ASSERT_EQ(StartSearch(agent), 0);
    EXPECT_EQ(Step(agent), 2);
    DravonSearchGroup* group = GroupOf(agent);
    {
        DravonGameEntity passerBy;
        group->AddSearcher(&passerBy);
        EXPECT_TRUE(group->IsSearcher(&passerBy));
    }
    // The gone member holds nothing up: the agent's leaving ends the group.
    Release(agent);
    EXPECT_EQ(Groups().GetCount(), 0u);

    Agent& searcher = MakeSearcher(0, 1);
    ASSERT_EQ(StartSearch(searcher), 0);
    const i32 oldId = GetLevelDataVariable(searcher.Blackboard())->groupId;
    ASSERT_EQ(Groups().GetCount(), 1u);
    // A scene switch: the new scene has no groups, the old id names none,
    // and the next group gets a new id.
    NewScene();
    BuildHouse(2, 2);
    EXPECT_EQ(Groups().GetCount(), 0u);
    BTTaskDravonEntityLookForEnemyGetNextRoomAtLevel next;
    EXPECT_EQ(NextRoom(searcher, next), "over");
    ASSERT_EQ(StartSearch(searcher), 0);
    EXPECT_NE(GetLevelDataVariable(searcher.Blackboard())->groupId, oldId);
}
} // namespace roomsearchtest
