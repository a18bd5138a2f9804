// The walking graph built from rooms made in code: the pieces, nodes and
// link ids of walk links, the node pool's order, the ninth link, disable
// points, the build's order over rooms and the pools running out.
#include "game/entities/DravonGameEvents.h"
#include "game/entities/RecordingComponent.h"
#include "game/movement/GraphRoomFixture.h"
#include "game/movement/VCDravonWalkingLinkEvaluator.h"
#include "game/script/GameScriptPackage.h"
#include "script/LuaScriptCalls.h"
#include "script/LuaWrapper.h"
#include "script/ScriptCallInterface.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace walkinggraphbuildtest
{
using graphfixture::At;
using graphfixture::DescribeGraph;
using graphfixture::DisablePoint;
using graphfixture::WalkLink;
using graphfixture::WorldBox;

const char* const kTooManyEdges = "Too many edges in a single graph node";

struct RoomCase
{
    BoundingBox4 box;
    std::vector<DravonRoomWalkLink> links;
};

class WalkingGraphBuild : public graphfixture::GraphRoomTest
{
};

// Rooms 2 deep (y 0 to 2): links at y fraction 0.5 lie at depth 1. Nodes
// come from the front of the pool with the last moving in, so 0, 1023,
// 1022, ...; a simple link takes a fresh id for each piece from the end of
// the ids, both directions of a piece sharing it.
TEST_F(WalkingGraphBuild, WalkLinksBecomePiecesNodesAndLinkIds)
{
    struct Case
    {
        const char* name;
        std::vector<RoomCase> rooms;
        const char* expected;
    };
    const Vector left(0, 0.5f, 0, 1);
    const Vector right(1, 0.5f, 0, 1);
    const Case cases[] = {
        {"d.x 2.4: two pieces, the last node at +2",
         {{WorldBox(0, 0, 0, 2.4f, 2, 2), {WalkLink(left, right)}}},
         "0 (0,1,0) > 1023#8191 | 1022 (2,1,0) > 1023#8190 | 1023 (1,1,0) > 0#8191 1022#8190"},
        {"d.x 2.5: a half goes up to three pieces",
         {{WorldBox(0, 0, 0, 2.5f, 2, 2), {WalkLink(left, right)}}},
         "0 (0,1,0) > 1023#8191 | 1021 (3,1,0) > 1022#8189 | 1022 (2,1,0) > 1023#8190 1021#8189 | "
         "1023 (1,1,0) > 0#8191 1022#8190"},
        {"right to left steps down x",
         {{WorldBox(0, 0, 0, 2, 2, 2), {WalkLink(right, left)}}},
         "0 (2,1,0) > 1023#8191 | 1022 (0,1,0) > 1023#8190 | 1023 (1,1,0) > 0#8191 1022#8190"},
        {"a vertical ladder is one piece",
         {{WorldBox(0, 0, 0, 1, 2, 4),
           {WalkLink(At(0.5f, 0.5f, 0), At(0.5f, 0.5f, 1), DRAVON_LINKKIND_LADDER)}}},
         "0 (0.5,1,0) > 1023#8191 | 1023 (0.5,1,4) > 0#8191"},
        {"a stair climbs z per piece and shares one id",
         {{WorldBox(0, 0, 0, 2, 2, 4), {WalkLink(At(0, 0.5f, 0), At(1, 0.5f, 1), DRAVON_LINKKIND_STAIRS)}}},
         "0 (0,1,0) > 1023#8191 | 1022 (2,1,4) > 1023#8191 | 1023 (1,1,2) > 0#8191 1022#8191"},
        {"consecutive stairs keep the id; a simple link after them takes fresh ones",
         {{WorldBox(0, 0, 0, 1, 2, 4),
           {WalkLink(At(0, 0.5f, 0), At(1, 0.5f, 0.5f), DRAVON_LINKKIND_STAIRS),
            WalkLink(At(1, 0.5f, 0.5f), At(0, 0.5f, 1), DRAVON_LINKKIND_STAIRS),
            WalkLink(At(0, 0.5f, 1), At(1, 0.5f, 1))}}},
         "0 (0,1,0) > 1023#8191 | 1021 (1,1,4) > 1022#8190 | 1022 (0,1,4) > 1023#8191 1021#8190 | "
         "1023 (1,1,2) > 0#8191 1022#8191"},
        {"a stair after a simple link shares the simple link's last id",
         {{WorldBox(0, 0, 0, 1, 2, 4),
           {WalkLink(At(0, 0.5f, 0), At(1, 0.5f, 0)),
            WalkLink(At(1, 0.5f, 0), At(0, 0.5f, 1), DRAVON_LINKKIND_STAIRS)}}},
         "0 (0,1,0) > 1023#8191 | 1022 (0,1,4) > 1023#8191 | 1023 (1,1,0) > 0#8191 1022#8191"},
        {"two rooms share the node their links end on",
         {{WorldBox(0, 0, 0, 1, 2, 2), {WalkLink(left, right)}},
          {WorldBox(1, 0, 0, 2, 2, 2), {WalkLink(left, right)}}},
         "0 (0,1,0) > 1023#8191 | 1022 (2,1,0) > 1023#8190 | 1023 (1,1,0) > 0#8191 1022#8190"},
        {"an end within squared 0.1 of a node shares it, one further off does not",
         {{WorldBox(0, 0, 0, 1, 2, 2), {WalkLink(left, right)}},
          {WorldBox(1.3f, 0, 0, 2.3f, 2, 2), {WalkLink(left, right)}},
          {WorldBox(-0.35f, 0, 0, 0.65f, 2, 2), {WalkLink(right, left)}}},
         "0 (0,1,0) > 1023#8191 | 1020 (-0.35,1,0) > 1021#8189 | 1021 (0.65,1,0) > 1020#8189 | "
         "1022 (2.3,1,0) > 1023#8190 | 1023 (1,1,0) > 0#8191 1022#8190"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (size_t r = 0; r < c.rooms.size(); ++r)
        {
            DravonRoomEntity* room = AddRoom(("Room" + std::to_string(r)).c_str(), c.rooms[r].box);
            for (const DravonRoomWalkLink& link : c.rooms[r].links)
                Template(room).m_roomWalkLinks.Add(link);
        }
        const Dravon& world = Build();
        EXPECT_EQ(DescribeGraph(world), c.expected);
        TearDown();
        SetUp();
    }
}

TEST_F(WalkingGraphBuild, LinksCarryTheWalkLinksKindMaskMandatoryAndAnEvaluatorSetOfTheirRoom)
{
    DravonRoomEntity* hall = AddRoom("Hall", WorldBox(0, 0, 0, 1, 2, 4));
    Template(hall).m_roomWalkLinks.Add(
        WalkLink(At(0.5f, 0.5f, 0), At(0.5f, 0.5f, 1), DRAVON_LINKKIND_LADDER, 0x14, true));
    Template(hall).m_roomWalkLinks.Add(WalkLink(At(0, 0.5f, 1), At(1, 0.5f, 1)));
    const Dravon& world = Build();

    const DravonWalkingLink& up = world.GetNode(0)->Links[0];
    EXPECT_EQ(up.Target, 1023);
    EXPECT_EQ(up.Type, DRAVON_LINKKIND_LADDER);
    EXPECT_EQ(up.Mask, 0x14u);
    EXPECT_EQ(up.Mandatory, 1);
    EXPECT_FLOAT_EQ(up.CostFactor, 1.0f);
    const DravonWalkingLink& down = world.GetNode(1023)->Links[0];
    EXPECT_EQ(down.Type, DRAVON_LINKKIND_LADDER);
    EXPECT_EQ(down.Mask, 0x14u);
    EXPECT_EQ(down.Mandatory, 1);
    EXPECT_EQ(world.GetNode(1022)->Links[0].Mandatory, 0);

    // Every link has a set of its own, naming the room, empty without a
    // script class.
    ASSERT_EQ(world.EvaluatorSets.Size(), 4);
    std::vector<bool> seen(4, false);
    for (const i32 node : {0, 1023, 1022, 1021})
    {
        for (u16 l = 0; l < world.GetNode(node)->LinkCount; ++l)
        {
            const DravonLinkEvaluatorSet* set =
                world.GetEvaluatorSet(world.GetNode(node)->Links[l].EvaluatorSet);
            ASSERT_NE(set, nullptr);
            EXPECT_EQ(set->Room.Get(), hall);
            EXPECT_TRUE(set->Evaluators.IsEmpty());
            EXPECT_FALSE(seen[world.GetNode(node)->Links[l].EvaluatorSet]);
            seen[world.GetNode(node)->Links[l].EvaluatorSet] = true;
        }
    }
    EXPECT_EQ(world.GetEvaluatorSet(4), nullptr);
    EXPECT_EQ(world.GetEvaluatorSet(-1), nullptr);
}

// A walk link's script classes through the real script host: the forward
// class gates the links from LinkFrom's end, the backward class the links
// back; each link's own set holds its one evaluator.
TEST_F(WalkingGraphBuild, AWalkLinksScriptClassesGateItsLinksOneEvaluatorEach)
{
    // The host closes, and the previous calls return, however the test ends;
    // the world's evaluators are released first.
    struct GraphScriptHost
    {
        std::unique_ptr<Dravon>& world;
        ScriptCallInterface* previousCalls = ScriptCallInterface::GetInstalled();
        ~GraphScriptHost()
        {
            world.reset();
            g_luaWrapper.Close();
            ScriptCallInterface::Install(previousCalls);
        }
    } host{m_world};
    ScriptCallInterface::Install(&GetLuaScriptCalls());
    ASSERT_TRUE(g_luaWrapper.Init());
    OpenGameScriptPackage(g_luaWrapper.GetState());
    for (const char* name : {"GraphGateForth", "GraphGateBack"})
        g_luaWrapper.RegisterClass(name, VCDravonWalkingLinkEvaluator::kRTTIClassName);

    DravonRoomEntity* hall = AddRoom("Hall", WorldBox(0, 0, 0, 2, 2, 2));
    DravonRoomWalkLink gated = WalkLink(At(0, 0.5f, 0), At(1, 0.5f, 0));
    gated.m_forwardEvaluationScript = NameString("GraphGateForth");
    gated.m_backwardEvaluationScript = NameString("GraphGateBack");
    Template(hall).m_roomWalkLinks.Add(gated);
    const Dravon& world = Build();

    // Nodes 0 (x 0), 1023 (x 1), 1022 (x 2): forth is towards x 2.
    auto classOf = [&world](i32 node, i32 slot) -> std::string
    {
        const DravonLinkEvaluatorSet* set =
            world.GetEvaluatorSet(world.GetNode(node)->Links[slot].EvaluatorSet);
        if (set == nullptr || set->Evaluators.Size() != 1 || set->Evaluators[0].Get() == nullptr)
            return "-";
        return set->Evaluators[0].Get()->GetLuaClassName();
    };
    EXPECT_EQ(classOf(0, 0), "GraphGateForth");
    EXPECT_EQ(classOf(1023, 0), "GraphGateBack");
    EXPECT_EQ(classOf(1023, 1), "GraphGateForth");
    EXPECT_EQ(classOf(1022, 0), "GraphGateBack");
    EXPECT_EQ(world.OwnedEvaluators.Size(), 4);
}

// The storage after a reset, and again on a world that had nodes.
TEST_F(WalkingGraphBuild, ResetGivesTheFullPoolsInOrder)
{
    Dravon world;
    world.Nodes.SetSize(2000);
    world.ResetGraphStorage();
    ASSERT_EQ(world.GetNodeCount(), Dravon::kNodeCount);
    ASSERT_EQ(world.FreeNodes.Size(), Dravon::kNodeCount);
    ASSERT_EQ(world.FreeLinkIds.Size(), Dravon::kLinkIdCount);
    for (i32 i = 0; i < Dravon::kNodeCount; ++i)
    {
        ASSERT_EQ(world.FreeNodes[i], i);
        ASSERT_EQ(world.GetNode(i)->LinkCount, 0);
        ASSERT_EQ(world.GetNode(i)->SpecialIndex, -1);
        ASSERT_EQ(world.GetNode(i)->DisableCount, 0);
    }
    for (i32 i = 0; i < Dravon::kLinkIdCount; ++i)
        ASSERT_EQ(world.FreeLinkIds[i], i);
    EXPECT_EQ(world.GetNode(Dravon::kNodeCount), nullptr);
}

// Nine ladders from one foot: the ninth link out of it is dropped with an
// error, its way back is still added.
TEST_F(WalkingGraphBuild, ANinthLinkOfANodeIsDroppedTheOtherDirectionKept)
{
    DravonRoomEntity* tower = AddRoom("Tower", WorldBox(0, 0, 0, 1, 2, 9));
    for (int k = 1; k <= 9; ++k)
        Template(tower).m_roomWalkLinks.Add(
            WalkLink(At(0.5f, 0.5f, 0), At(0.5f, 0.5f, k / 9.0f), DRAVON_LINKKIND_LADDER));
    LogCapture log;
    const Dravon& world = Build();
    EXPECT_EQ(log.Count(kTooManyEdges), 1) << log.All();
    const DravonWalkingNode& foot = *world.GetNode(0);
    ASSERT_EQ(foot.LinkCount, DravonWalkingNode::kMaxLinks);
    EXPECT_FLOAT_EQ(world.GetNode(foot.Links[7].Target)->Position[2], 8.0f);
    const i32 ninth = world.FindClosestWalkingNode(0.5f, 1, 9, false);
    ASSERT_GE(ninth, 0);
    ASSERT_EQ(world.GetNode(ninth)->LinkCount, 1);
    EXPECT_EQ(world.GetNode(ninth)->Links[0].Target, 0);
}

TEST_F(WalkingGraphBuild, DisablePointsCountAndTheScriptReEnables)
{
    DravonRoomEntity* hall = AddRoom("Hall", WorldBox(0, 0, 0, 2, 2, 2));
    Template(hall).m_roomWalkLinks.Add(WalkLink(At(0, 0.5f, 0), At(1, 0.5f, 0)));
    // Twice on the middle node, once where no link runs.
    Template(hall).m_roomDisablePoints.Add(DisablePoint(At(0.5f, 0.5f, 0)));
    Template(hall).m_roomDisablePoints.Add(DisablePoint(At(0.5f, 0.5f, 0)));
    Template(hall).m_roomDisablePoints.Add(DisablePoint(At(0.5f, 0.5f, 1)));
    Dravon& world = Build();

    const i32 middle = world.FindClosestWalkingNode(1, 1, 0, false);
    ASSERT_EQ(middle, 1023);
    EXPECT_EQ(world.GetNode(middle)->DisableCount, 2);
    EXPECT_EQ(world.GetNode(0)->DisableCount, 0);
    const i32 lone = world.FindClosestWalkingNode(1, 1, 2, false);
    ASSERT_EQ(lone, 1021) << "a disable point off the links makes a node of its own";
    EXPECT_EQ(world.GetNode(lone)->DisableCount, 1);
    EXPECT_EQ(world.GetNode(lone)->LinkCount, 0);

    EXPECT_EQ(world.FindClosestWalkingNode(1, 1, 0, true), 0) << "disabled nodes are skipped when asked";
    EXPECT_FALSE(world.IsClosestWalkingNodeEnabled(1, 0));
    world.EnableClosestWalkingNode(1, 0, true);
    EXPECT_EQ(world.GetNode(middle)->DisableCount, 0);
    EXPECT_TRUE(world.IsClosestWalkingNodeEnabled(1, 0));
    world.EnableClosestWalkingNode(1, 0, false);
    EXPECT_EQ(world.GetNode(middle)->DisableCount, 1);
}

TEST_F(WalkingGraphBuild, TheCraftingDebugSwitchLogsEachDisabledNode)
{
    for (const bool on : {false, true})
    {
        SCOPED_TRACE(on ? "on" : "off");
        DravonRoomEntity* workshop = AddRoom("Workshop", WorldBox(0, 0, 0, 2, 2, 2));
        Template(workshop).m_roomWalkLinks.Add(WalkLink(At(0, 0.5f, 0), At(1, 0.5f, 0)));
        Template(workshop).m_roomDisablePoints.Add(DisablePoint(At(0.5f, 0.5f, 0)));
        GetDravonMainParams().m_debugLogsCrafingLocations = on;
        LogCapture log;
        Build();
        const char* const line =
            "DebugLogsCrafingLocations Disabling walking node 1023 due to RoomDisablePoint in Workshop";
        ASSERT_EQ(log.Count(line), on ? 1 : 0) << log.All();
        for (const LogCapture::Line& logged : log.Lines())
        {
            if (logged.text == line)
            {
                EXPECT_EQ(logged.severity, 0);
                EXPECT_EQ(logged.channel, 0);
            }
        }
        TearDown();
        SetUp();
    }
}

// A room that records its Init and the events it hears, and what the world
// held when it heard them.
class GraphRecordingRoom : public DravonRoomEntity
{
public:
    void Init() override
    {
        (*Calls).push_back(std::string(GetName().c_str()) + ":Init");
        DravonRoomEntity::Init();
    }
    std::vector<std::string>* Calls = nullptr;
};

TEST_F(WalkingGraphBuild, EveryRoomIsInitialisedBeforeAnyBuildAndHearsEventThreeAfterItsOwn)
{
    std::vector<std::string> calls;
    GraphRecordingRoom* rooms[2] = {AddRoom<GraphRecordingRoom>("Hall", WorldBox(0, 0, 0, 1, 2, 2)),
                                    AddRoom<GraphRecordingRoom>("Store", WorldBox(1, 0, 0, 3, 2, 2))};
    for (GraphRecordingRoom* room : rooms)
    {
        room->Calls = &calls;
        Template(room).m_roomWalkLinks.Add(WalkLink(At(0, 0.5f, 0), At(1, 0.5f, 0)));
    }
    Build();
    // The components come with Init; hook the event listeners on now and
    // build again on a fresh world.
    calls.clear();
    for (GraphRecordingRoom* room : rooms)
    {
        auto* recorder = new RecordingComponent(calls, room->GetName().c_str(), {DRAVON_EVENT_ONADDTODRAVON});
        recorder->m_onEvent = [this, &calls](DravonComponentHost&, i32, void* payload)
        {
            calls.push_back("payload " + std::to_string(*static_cast<u8*>(payload)) + ", nodes " +
                            std::to_string(Dravon::kNodeCount - m_world->FreeNodes.Size()));
        };
        room->AddComponent(recorder);
    }
    Build();
    const std::vector<std::string> expected = {"Hall:Init",          "Store:Init", "Hall:3",
                                               "payload 0, nodes 2", "Store:3",    "payload 0, nodes 4"};
    EXPECT_EQ(calls, expected);
}

TEST_F(WalkingGraphBuild, WithoutRoomsTheGraphIsResetAndEmpty)
{
    const Dravon& world = Build();
    EXPECT_EQ(world.GetNodeCount(), Dravon::kNodeCount);
    EXPECT_EQ(world.FreeNodes.Size(), Dravon::kNodeCount);
    EXPECT_EQ(world.FindClosestWalkingNode(0, 0, 0, false), -1);
    EXPECT_EQ(world.FindClosestWalkingNode2D(0, 0, false), -1);
}

// 1,100 nodes asked for by one room: the pool's 1,024 are handed out, the
// room is named once, and no link leads to a node that was not made.
TEST_F(WalkingGraphBuild, AnExhaustedNodePoolIsReportedOnceAndItsLinksLeftOut)
{
    DravonRoomEntity* hall = AddRoom("LongHall", WorldBox(0, 0, 0, 600, 2, 4));
    Template(hall).m_roomWalkLinks.Add(WalkLink(At(0, 0.5f, 0), At(1, 0.5f, 0)));
    Template(hall).m_roomWalkLinks.Add(WalkLink(At(0, 0.5f, 1), At(1, 0.5f, 1)));
    Template(hall).m_roomDisablePoints.Add(DisablePoint(At(0.5f, 0.5f, 0.5f)));
    LogCapture log;
    const Dravon& world = Build();
    EXPECT_TRUE(world.FreeNodes.IsEmpty());
    EXPECT_EQ(log.Count("LongHall"), 1) << log.All();
    EXPECT_EQ(log.Count("[ERROR] [Dravon]"), 1) << log.All();
    for (i32 i = 0; i < world.GetNodeCount(); ++i)
    {
        const DravonWalkingNode& node = *world.GetNode(i);
        for (u16 l = 0; l < node.LinkCount; ++l)
            ASSERT_NE(world.GetNode(node.Links[l].Target), nullptr);
    }
    // The upper storey got the 1,024 - 601 nodes left, x 0 to 422; the
    // last one made (index 1) keeps only its link back.
    EXPECT_EQ(world.FindClosestWalkingNode(422, 1, 4, false), 1);
    EXPECT_EQ(world.GetNode(1)->LinkCount, 1);
    EXPECT_EQ(world.FindClosestWalkingNode(423, 1, 4, false), 1);
}

// Hostile room data: points that are not finite and a link of a billion
// pieces are left out with one error naming the room; the rest is built.
TEST_F(WalkingGraphBuild, WalkLinksAndDisablePointsThatAreNotFiniteOrTooLongAreLeftOut)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    DravonRoomEntity* hall = AddRoom("OddHall", WorldBox(0, 0, 0, 1, 2, 2));
    Template(hall).m_roomWalkLinks.Add(WalkLink(At(0, nan, 0), At(1, 0.5f, 0)));
    Template(hall).m_roomWalkLinks.Add(WalkLink(At(0, 0.5f, 0), At(1e9f, 0.5f, 0)));
    Template(hall).m_roomWalkLinks.Add(
        WalkLink(At(0, 0.5f, 0), At(std::numeric_limits<float>::infinity(), 0.5f, 0)));
    Template(hall).m_roomWalkLinks.Add(WalkLink(At(0, 0.5f, 0), At(1, 0.5f, 0)));
    Template(hall).m_roomDisablePoints.Add(DisablePoint(At(nan, 0.5f, 0)));
    LogCapture log;
    const Dravon& world = Build();
    EXPECT_EQ(log.Count("[ERROR] [Dravon] Room OddHall"), 1) << log.All();
    EXPECT_EQ(DescribeGraph(world), "0 (0,1,0) > 1023#8191 | 1023 (1,1,0) > 0#8191");
}

TEST_F(WalkingGraphBuild, ExhaustedLinkIdsAndEvaluatorSetsRefuseTheirLinksNamingTheRoomOnce)
{
    DravonRoomEntity* hall = AddRoom("Hall", WorldBox(0, 0, 0, 3, 2, 2));
    Template(hall).m_roomWalkLinks.Add(WalkLink(At(0, 0.5f, 0), At(1, 0.5f, 0)));
    // The grid of the room, then its graph built again over pools cut
    // short by hand.
    DynarraySafe<SafePointer<DravonRoomEntity>> rooms;
    rooms.Add(SafePointer<DravonRoomEntity>(hall));
    Dravon ids;
    ids.RecalculateWalkingGraph(rooms);
    ids.ResetGraphStorage();
    for (i32 i = 0; i < ids.Cells.Size(); ++i)
        ids.Cells[i]->NodeList.Clear();
    ids.EvaluatorSets.Clear();
    // One link id left: the first piece only.
    ids.FreeLinkIds.SetSize(1);
    LogCapture log;
    ids.BuildWalkingGraph(*hall);
    EXPECT_EQ(log.Count("[ERROR] [Dravon]"), 1) << log.All();
    EXPECT_EQ(log.Count("Hall"), 1) << log.All();
    EXPECT_EQ(DescribeGraph(ids),
              "0 (0,1,0) > 1023#0 | 1021 (3,1,0) > | 1022 (2,1,0) > | 1023 (1,1,0) > 0#0");

    Dravon sets;
    sets.RecalculateWalkingGraph(rooms);
    sets.ResetGraphStorage();
    for (i32 i = 0; i < sets.Cells.Size(); ++i)
        sets.Cells[i]->NodeList.Clear();
    sets.EvaluatorSets.Clear();
    // Room for one set: the first link only.
    ASSERT_TRUE(sets.EvaluatorSets.SetSize(Dravon::kMaxExtraRecords - 1));
    LogCapture setLog;
    sets.BuildWalkingGraph(*hall);
    EXPECT_EQ(setLog.Count("[ERROR] [Dravon]"), 1) << setLog.All();
    EXPECT_EQ(setLog.Count("Hall"), 1) << setLog.All();
    EXPECT_EQ(sets.EvaluatorSets.Size(), Dravon::kMaxExtraRecords);
    EXPECT_EQ(DescribeGraph(sets),
              "0 (0,1,0) > 1023#8191 | 1021 (3,1,0) > | 1022 (2,1,0) > | 1023 (1,1,0) >");
}
} // namespace walkinggraphbuildtest
