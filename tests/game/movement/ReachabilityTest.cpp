// Which nodes, and which floor areas, a walker can reach from a point, over a
// hand-built two-storey graph: a hall with a door, stairs and a ladder up,
// and a disabled node upstairs; the running scene's floor areas name the
// rooms in the debug lines.
#include "game/movement/DravonEdgeEvaluator.h"
#include "game/movement/DravonNewMovementComponentEdgeEvaluator.h"
#include "game/movement/DravonNodeSet.h"
#include "game/movement/GraphRoomFixture.h"
#include "game/shelter/DravonScene.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace reachtest
{
using graphfixture::At;
using graphfixture::WorldBox;

// Bits the links carry: every link 0x100, the stairs 0x2, the ladder 0x4,
// the links into and out of the door node the door bit.
constexpr u32 kEveryLinkBit = 0x100;
constexpr u32 kStairsBit = 0x2;
constexpr u32 kLadderBit = 0x4;

// Refuses the links of the listed kinds, counting every question.
class KindRefuser : public DravonEdgeEvaluator
{
public:
    explicit KindRefuser(std::set<u32> refused) : m_refused(std::move(refused)) {}
    bool CanPass(const DravonWalkingLink& link, const DravonWalkingNode&, const DravonWalkingNode&) override
    {
        ++Asked;
        return m_refused.count(link.Type) == 0;
    }
    float GetCostMultiplier(const DravonWalkingLink&, const DravonWalkingNode&,
                            const DravonWalkingNode&) override
    {
        return 1.0f;
    }
    int Asked = 0;

private:
    std::set<u32> m_refused;
};

// Ground floor (z 1): A - B - C (the door) - D - E along x 1 to 5; stairs
// from E up to F (7, 5); upstairs F - G - H (disabled) - I along x 7, 6, 5,
// 3.9; a ladder from A up to J (1, 5). Floor areas: 0 the ground floor, 1
// upstairs (seen only when asked).
class Reachability : public graphfixture::GraphRoomTest
{
protected:
    void SetUp() override
    {
        GraphRoomTest::SetUp();
        AddRoom("Hall", WorldBox(0, 0, 0, 60, 2, 10));
        World = &Build();
        for (const char* name : {"A", "B", "C", "D", "E"})
            N[name] = World->FindOrCreateNode(static_cast<float>(name[0] - 'A' + 1), 1, 1);
        N["F"] = World->FindOrCreateNode(7, 1, 5);
        N["G"] = World->FindOrCreateNode(6, 1, 5);
        N["H"] = World->FindOrCreateNode(5, 1, 5);
        N["I"] = World->FindOrCreateNode(3.9f, 1, 5);
        N["J"] = World->FindOrCreateNode(1, 1, 5);
        Link("A", "B");
        Link("B", "C", DRAVON_LINKKIND_DOORIN, DRAVON_LINKKIND_DOOROUT, DravonWalkingLink::kDoorMask);
        Link("C", "D", DRAVON_LINKKIND_DOOROUT, DRAVON_LINKKIND_DOORIN, DravonWalkingLink::kDoorMask);
        Link("D", "E");
        Link("E", "F", DRAVON_LINKKIND_STAIRS, DRAVON_LINKKIND_STAIRS, kStairsBit);
        Link("F", "G");
        Link("G", "H");
        Link("H", "I");
        Link("A", "J", DRAVON_LINKKIND_LADDER, DRAVON_LINKKIND_LADDER, kLadderBit);
        World->GetNode(N["H"])->DisableCount = 1;

        Scene = &DravonScene::StartNew();
        Scene->AddFloorArea(FloorArea(Box(0, 0, 10, 4), 0));
        Scene->AddFloorArea(FloorArea(Box(0, 4, 10, 8), 1));
        Scene->GetFloorAreas()[0].Seen = true;
    }
    void TearDown() override
    {
        DravonScene::DestroyRunning();
        N.clear();
        GraphRoomTest::TearDown();
    }

    static BoundingBox4 Box(float minX, float minZ, float maxX, float maxZ)
    {
        return WorldBox(minX, -2, minZ, maxX, 2, maxZ);
    }

    void Link(const char* a, const char* b, u32 forwards = DRAVON_LINKKIND_SIMPLE,
              u32 backwards = DRAVON_LINKKIND_SIMPLE, u32 mask = 0)
    {
        const std::pair<i32, i32> ends[] = {{N[a], N[b]}, {N[b], N[a]}};
        for (int d = 0; d < 2; ++d)
        {
            DravonWalkingNode& node = *World->GetNode(ends[d].first);
            ASSERT_LT(node.LinkCount, DravonWalkingNode::kMaxLinks);
            DravonWalkingLink& link = node.Links[node.LinkCount++];
            link = DravonWalkingLink();
            link.Target = ends[d].second;
            link.Type = d == 0 ? forwards : backwards;
            link.Mask = mask | kEveryLinkBit;
        }
    }

    // The reachable nodes by name, in name order ("" for none).
    std::string Names(const DravonNodeSet& set)
    {
        std::string text;
        for (const auto& [name, index] : N)
            text += set.Contains(index) ? name : "";
        EXPECT_EQ(set.Count(), static_cast<i32>(text.size())) << "no node outside the graph's";
        return text;
    }

    std::string Reach(float x, float z, u32 mask, DravonEdgeEvaluator* evaluator = nullptr)
    {
        DravonNodeSet set;
        World->CollectReachableNodes(x, z, mask, evaluator, set);
        EXPECT_EQ(set.GetCapacity(), World->GetNodeCount()) << "one mark per node of the pool";
        return Names(set);
    }

    Dravon* World = nullptr;
    DravonScene* Scene = nullptr;
    std::map<std::string, i32> N;
};

TEST_F(Reachability, MasksCloseLinksAndDisabledNodesAreReachedButLeadNowhere)
{
    struct Case
    {
        const char* what;
        float x, z;
        u32 mask;
        const char* reached;
    };
    const Case cases[] = {
        {"everything but past the disabled node", 1, 1, 0, "ABCDEFGHJ"},
        {"doors closed", 1, 1, DravonWalkingLink::kDoorMask, "ABJ"},
        {"stairs closed", 1, 1, kStairsBit, "ABCDEJ"},
        {"stairs and ladder closed", 1, 1, kStairsBit | kLadderBit, "ABCDE"},
        {"a mask meeting every link: the start alone", 1, 1, kEveryLinkBit, "A"},
        {"from upstairs", 7, 5, kLadderBit, "ABCDEFGH"},
        {"the node nearest is disabled: the nearest enabled instead", 4.6f, 5, 0, "HI"},
        {"no node near", 50, 9, 0, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Reach(c.x, c.z, c.mask), c.reached);
    }
}

TEST_F(Reachability, AnEvaluatorIsAskedForEveryOpenLinkOfEveryEnabledNodeAndMayRefuse)
{
    KindRefuser refuseClimbing({DRAVON_LINKKIND_STAIRS, DRAVON_LINKKIND_LADDER});
    EXPECT_EQ(Reach(1, 1, 0, &refuseClimbing), "ABCDE");
    // A 2 links, B 2, C 2, D 2, E 2: links back to marked nodes are asked
    // too; the unexpanded are not.
    EXPECT_EQ(refuseClimbing.Asked, 10);

    KindRefuser refuseNothing({});
    EXPECT_EQ(Reach(1, 1, kStairsBit, &refuseNothing), "ABCDEJ");
    EXPECT_EQ(refuseNothing.Asked, 10) << "masked links are not asked about (E's stairs), J's ladder is";

    KindRefuser refuseAll({DRAVON_LINKKIND_SIMPLE, DRAVON_LINKKIND_LADDER});
    EXPECT_EQ(Reach(1, 1, 0, &refuseAll), "A");
}

// The game's own rules: a walker that keeps to known ground does not climb
// to the storey nobody has seen.
TEST_F(Reachability, TheGamesWalkingRulesKeepAWalkerToKnownGround)
{
    DravonNewMovementComponentEdgeEvaluator rules;
    rules.RevealedAreasOnly = true;
    EXPECT_EQ(Reach(1, 1, 0, &rules), "ABCDE");
    Scene->GetFloorAreas()[1].Lit = true;
    DravonNewMovementComponentEdgeEvaluator lit;
    lit.RevealedAreasOnly = true;
    EXPECT_EQ(Reach(1, 1, 0, &lit), "ABCDEFGHJ");
}

// With "DebugLogsCrafingLocations" every refusal is logged at the lowest
// severity on channel 0, named by the floor area under the node it leads
// from; a disabled node once per link it has.
TEST_F(Reachability, TheDebugSwitchLogsEveryDisabledNodeMaskedAndRefusedLink)
{
    KindRefuser refuseLadder({DRAVON_LINKKIND_LADDER});
    {
        LogCapture quiet;
        Reach(1, 1, DravonWalkingLink::kDoorMask, &refuseLadder);
        EXPECT_FALSE(quiet.Contains("DebugLogsCrafingLocations")) << "nothing without the switch";
    }

    GetDravonMainParams().m_debugLogsCrafingLocations = true;
    struct Case
    {
        const char* what;
        float x, z;
        u32 mask;
        std::vector<std::string> lines;
    };
    const std::string a = std::to_string(N["A"]), b = std::to_string(N["B"]), h = std::to_string(N["H"]);
    const std::string disabledH = "DebugLogsCrafingLocations Room 1 unreachable because node " + h +
                                  " (at 5.000000, 1.000000, 5.000000) is disabled";
    const Case cases[] = {
        {"the door masked, the ladder refused",
         1,
         1,
         DravonWalkingLink::kDoorMask,
         {"DebugLogsCrafingLocations Room 0 unreachable because node " + a + " does not evaulate as allowed",
          "DebugLogsCrafingLocations Room 0 unreachable because node " + b + " is masked"}},
        {"the stairs masked, the disabled node reached from upstairs",
         7,
         5,
         kStairsBit,
         {"DebugLogsCrafingLocations Room 1 unreachable because node " + std::to_string(N["F"]) +
              " is masked",
          disabledH, disabledH}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LogCapture log;
        Reach(c.x, c.z, c.mask, &refuseLadder);
        std::vector<std::string> lines;
        for (const LogCapture::Line& line : log.Lines())
        {
            if (line.text.find("DebugLogsCrafingLocations") == std::string::npos)
                continue;
            EXPECT_EQ(line.severity, kLogDefault);
            EXPECT_EQ(line.channel, kChannelGeneral);
            lines.push_back(line.text);
        }
        EXPECT_EQ(lines, c.lines);
    }
}

// The floor areas' probes: the ground's middle (5, 0, 1) finds the link E -
// D, upstairs (5, 0, 5) the link H - G. An area counts when one of those
// two nodes is reachable; the areas come in the order of those nodes'
// indices (the pool hands out 0, 1023, 1022, ...: H before D).
TEST_F(Reachability, AFloorAreaIsReachableWhenAnEndOfTheLinkAtItsMiddleIs)
{
    struct Case
    {
        const char* what;
        float x, z;
        u32 mask;
        std::vector<i32> before;
        std::vector<i32> after;
    };
    const Case cases[] = {
        {"both storeys", 1, 1, 0, {}, {1, 0}},
        {"the ground alone", 1, 1, kStairsBit | kLadderBit, {}, {0}},
        {"upstairs alone", 7, 5, kStairsBit, {}, {1}},
        {"upstairs by way of its disabled node", 4.6f, 5, 0, {}, {1}},
        {"up the ladder, nowhere near the middle's link", 1, 5, kLadderBit, {}, {}},
        {"an area listed already is not added twice", 1, 1, 0, {0}, {0, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Dynarray<i32> areas;
        for (const i32 area : c.before)
            areas.Add(area);
        World->CollectReachableFloorAreas(c.x, c.z, c.mask, areas, nullptr);
        EXPECT_EQ(std::vector<i32>(areas.begin(), areas.end()), c.after);
    }
}

TEST_F(Reachability, TheEvaluatorDecidesTheFloorAreasToo)
{
    DravonNewMovementComponentEdgeEvaluator rules;
    rules.RevealedAreasOnly = true;
    Dynarray<i32> areas;
    World->CollectReachableFloorAreas(1, 1, 0, areas, &rules);
    EXPECT_EQ(std::vector<i32>(areas.begin(), areas.end()), std::vector<i32>{0}) << "upstairs is unseen";
}

TEST_F(Reachability, WithoutARunningSceneThereAreNoFloorAreas)
{
    DravonScene::DestroyRunning();
    Dynarray<i32> areas;
    World->CollectReachableFloorAreas(1, 1, 0, areas, nullptr);
    EXPECT_TRUE(areas.IsEmpty());
}

// Under the debug switch an area with reachable nodes that did not count is
// named once, with the ends of the link its probe found; an area reached
// through a later node is not.
TEST_F(Reachability, TheDebugSwitchNamesEachFloorAreaLeftOutOnce)
{
    GetDravonMainParams().m_debugLogsCrafingLocations = true;
    const std::string upstairsLeftOut =
        "DebugLogsCrafingLocations Room 1 is not reachable; closest walking links are " +
        std::to_string(N["H"]) + " and " + std::to_string(N["G"]);
    // A landing K beside the ladder's top J.
    N["K"] = World->FindOrCreateNode(2, 1, 5);
    Link("J", "K");
    {
        LogCapture log;
        Dynarray<i32> areas;
        // J and K reached upstairs, neither an end of the middle's link.
        World->CollectReachableFloorAreas(1, 5, kLadderBit, areas, nullptr);
        EXPECT_TRUE(areas.IsEmpty());
        EXPECT_EQ(log.Count(upstairsLeftOut), 1);
        EXPECT_EQ(log.Count("is not reachable"), 1);
    }
    {
        LogCapture log;
        Dynarray<i32> areas;
        // A and J come before the ends D and H: both areas count in the end.
        World->CollectReachableFloorAreas(1, 1, 0, areas, nullptr);
        EXPECT_EQ(areas.Size(), 2);
        EXPECT_EQ(log.Count("is not reachable"), 0);
    }
}
} // namespace reachtest
