// Reading and marking the walking graph: the nearest-node searches over the
// grid's cells, doors, special types and the script methods.
#include "game/entities/DravonGameEntity.h"
#include "game/movement/GraphRoomFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace walkinggraphtest
{
using graphfixture::At;
using graphfixture::WalkLink;
using graphfixture::WorldBox;

// A link each way between two nodes, as the build lays them (hand-made
// layouts the walk links could not give).
void LinkBoth(Dravon& world, i32 a, i32 b, u32 type = DRAVON_LINKKIND_SIMPLE)
{
    // Runs twice with the ends swapped, so each node gets a link record of its own; the evaluator
    // set and other fields not set below stay at their defaults.
    for (const auto& [from, to] : {std::pair<i32, i32>{a, b}, std::pair<i32, i32>{b, a}})
    {
        DravonWalkingNode& node = *world.GetNode(from);
        // Checked before the slot is taken, because Links holds kMaxLinks entries. A failing
        // ASSERT leaves only this helper, so the calling test would carry on with the link
        // missing.
        ASSERT_LT(node.LinkCount, DravonWalkingNode::kMaxLinks);
        DravonWalkingLink& link = node.Links[node.LinkCount++];
        // The slot is reset first so that the mask starts at 0, which the mask test relies on.
        link = DravonWalkingLink();
        link.Target = to;
        link.Type = type;
    }
}

// A world over one room without walk links (x and z 0 to 10, depth 0 to
// 2): cells of 1 with their borders on whole numbers, no nodes yet.
class WalkingGraphQueries : public graphfixture::GraphRoomTest
{
protected:
    Dravon& EmptyWorld()
    {
        // The room is there only to give the world a grid: without one FindOrCreateNode returns
        // -1.
        AddRoom("Yard", WorldBox(0, 0, 0, 10, 2, 10));
        return Build();
    }
};

// The point (1.5, 1, 2.5) lies in the cell x [1, 2), z [2, 3): the search
// sees x [0, 3) and z [1, 4), columns outer and rows inner, each cell's
// nodes in the order they were made.
TEST_F(WalkingGraphQueries, TheClosestNodeIsTheNearestInTheNineCellsTheFirstFoundOnTies)
{
    // Both disabled and expected are positions in nodes, not node ids; an expected of -1 means
    // nothing is found.
    struct Case
    {
        const char* name;
        std::vector<Vector> nodes;
        std::vector<int> disabled;
        bool skipDisabled;
        bool flat;
        int expected;
    };
    // Nodes within a case are at least 0.5 apart (squared 0.25), beyond the squared 0.1 at which
    // FindOrCreateNode would reuse one. Depth example: the nodes are 1 and 0.7 away in 3D, so the
    // second wins; in 2D the first is at distance 0 and wins. In the sight case, x 3.1 and z 0.9
    // both fall just outside the nine cells.
    const Case cases[] = {
        {"the nearer of two", {At(0.2f, 1, 1.2f), At(1.8f, 1, 2.2f)}, {}, false, false, 1},
        {"a tie goes to the column further left, made later",
         {At(2.5f, 1, 2.5f), At(0.5f, 1, 2.5f)},
         {},
         false,
         false,
         1},
        {"a tie in one column goes to the lower row, made later",
         {At(1.5f, 1, 3.5f), At(1.5f, 1, 1.5f)},
         {},
         false,
         false,
         1},
        {"a tie in one cell goes to the one made first",
         {At(1.25f, 1, 2.5f), At(1.75f, 1, 2.5f)},
         {},
         false,
         false,
         0},
        {"two cells away is out of sight", {At(3.1f, 1, 2.5f), At(1.5f, 1, 0.9f)}, {}, false, false, -1},
        {"depth counts in 3D", {At(1.5f, 2, 2.5f), At(2.2f, 1, 2.5f)}, {}, false, false, 1},
        {"depth does not count in 2D", {At(1.5f, 2, 2.5f), At(2.2f, 1, 2.5f)}, {}, false, true, 0},
        {"a disabled node is seen unless skipped",
         {At(1.5f, 1, 2.5f), At(2.5f, 1, 2.5f)},
         {0},
         false,
         false,
         0},
        {"a disabled node skipped", {At(1.5f, 1, 2.5f), At(2.5f, 1, 2.5f)}, {0}, true, false, 1},
        {"a disabled node skipped in 2D", {At(1.5f, 1, 2.5f), At(2.5f, 1, 2.5f)}, {0}, true, true, 1},
        {"only disabled nodes near", {At(1.5f, 1, 2.5f)}, {0}, true, false, -1},
        {"no nodes", {}, {}, false, false, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Dravon& world = EmptyWorld();
        // Ids come from the pool as 0, 1023, 1022 and so on, so they are kept here to translate a
        // case's positions.
        std::vector<i32> made;
        for (const Vector& node : c.nodes)
            made.push_back(world.FindOrCreateNode(node.x, node.y, node.z));
        for (const int index : c.disabled)
            world.GetNode(made[index])->DisableCount = 1;
        // The 2D search takes x and z, so 2.5 is the height here and the depth of 1 is dropped.
        const i32 found = c.flat ? world.FindClosestWalkingNode2D(1.5f, 2.5f, c.skipDisabled)
                                 : world.FindClosestWalkingNode(1.5f, 1, 2.5f, c.skipDisabled);
        EXPECT_EQ(found, c.expected < 0 ? -1 : made[c.expected]);
        // A fresh fixture for the next case, so no nodes or disable counts carry over. SetUp must
        // come last, as gtest calls TearDown once more after the test body.
        TearDown();
        SetUp();
    }
}

// Points outside the grid are looked up in the border cells.
TEST_F(WalkingGraphQueries, PointsOutsideTheGridSearchTheBorderCells)
{
    Dravon& world = EmptyWorld();
    // Read from the world instead of assumed to be the room's edge; half a cell further in is then
    // the first column.
    const float left = world.GetBoundingBox().min.x;
    const i32 node = world.FindOrCreateNode(left + 0.5f, 1, 5);
    ASSERT_GE(node, 0);
    EXPECT_EQ(world.FindOrCreateNode(left + 0.5f, 1, 5), node) << "a node at the same place is found again";
    // A column computed from this x would be far below zero; the search has to fall back to the
    // first column to see the node.
    EXPECT_EQ(world.FindClosestWalkingNode(left - 1000.0f, 1, 5, false), node);
}

// Hall floor from x 0 to 3 (nodes 0, 1023, 1022, 1021 at x 0, 1, 2, 3);
// the door on the node at x 1.
class WalkingGraphDoors : public graphfixture::GraphRoomTest
{
protected:
    Dravon& HallWithFloor(bool ladderAtTheDoor)
    {
        DravonRoomEntity* hall = AddRoom("Hall", WorldBox(0, 0, 0, 3, 2, 4));
        Template(hall).m_roomWalkLinks.Add(WalkLink(At(0, 0.5f, 0), At(1, 0.5f, 0)));
        // One third of the width of 3 is x 1, so the ladder's foot lands on the floor's node 1023.
        // Added after the floor, it takes that node's third slot, behind the two simple links.
        if (ladderAtTheDoor)
            Template(hall).m_roomWalkLinks.Add(
                WalkLink(At(1.0f / 3.0f, 0.5f, 0), At(1.0f / 3.0f, 0.5f, 1), DRAVON_LINKKIND_LADDER));
        return Build();
    }

    // Writes each link as target:type/mask/mandatory and a space, in slot order, so the
    // expectations pin the order too. A node without links gives an empty string.
    static std::string Links(const Dravon& world, i32 node)
    {
        std::string text;
        const DravonWalkingNode& walkingNode = *world.GetNode(node);
        for (u16 l = 0; l < walkingNode.LinkCount; ++l)
        {
            const DravonWalkingLink& link = walkingNode.Links[l];
            text += std::to_string(link.Target) + ":" + std::to_string(link.Type) + "/" +
                    std::to_string(link.Mask) + "/" + std::to_string(link.Mandatory) + " ";
        }
        return text;
    }
};

TEST_F(WalkingGraphDoors, ADoorNodeLeadsOutThroughDoorOutAndIsEnteredThroughDoorIn)
{
    Dravon& world = HallWithFloor(false);
    DravonGameEntity door;
    door.SetName("HallDoor");
    LogCapture log;
    world.AssignDoorsToNodes(1023, &door);
    EXPECT_TRUE(log.Lines().empty()) << log.All();
    // Links leaving the door node turn to type 8 and those coming in to type 7, all with mask 128
    // and mandatory. The link between 1022 and 1021 does not touch the door and keeps 0/0/0.
    EXPECT_EQ(Links(world, 1023), "0:8/128/1 1022:8/128/1 ");
    EXPECT_EQ(Links(world, 0), "1023:7/128/1 ");
    EXPECT_EQ(Links(world, 1022), "1023:7/128/1 1021:0/0/0 ");
    EXPECT_EQ(Links(world, 1021), "1022:0/0/0 ");
    const DravonSpecialNodeRecord* record = world.GetSpecialNodeRecord(*world.GetNode(1023));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Door.Get(), &door);
    EXPECT_EQ(record->SpecialType, DRAVON_SPECIALNODETYPE_NONE);

    // A second door: an error, the first stays, the links untouched.
    DravonGameEntity second;
    second.SetName("SideDoor");
    // Cleared by hand as a marker: converting the links again would put 128 back, so the 0
    // expected below proves the second call left them alone.
    world.GetNode(1023)->Links[0].Mask = 0;
    world.AssignDoorsToNodes(1023, &second);
    EXPECT_EQ(
        log.Count("Multiple door entities found at 1.000000,0.000000. First: SideDoor, second: HallDoor"), 1)
        << log.All();
    EXPECT_EQ(record->Door.Get(), &door);
    EXPECT_EQ(Links(world, 1023), "0:8/0/1 1022:8/128/1 ");
}

TEST_F(WalkingGraphDoors, ADoorBesideALadderConvertsOnlyItsSimpleLinks)
{
    Dravon& world = HallWithFloor(true);
    // Looked up by position, since the top's id depends on how many nodes the floor took first.
    const i32 top = world.FindClosestWalkingNode(1, 1, 4, false);
    ASSERT_EQ(Links(world, 1023), "0:0/0/0 1022:0/0/0 " + std::to_string(top) + ":2/0/0 ");
    DravonGameEntity door;
    door.SetName("LadderDoor");
    LogCapture log;
    world.AssignDoorsToNodes(1023, &door);
    EXPECT_EQ(
        log.Count("Door LadderDoor is leading directly to a non-simple movement node. Door should never be "
                  "located next to stairs, ladders and stuff like that."),
        1)
        << log.All();
    EXPECT_EQ(Links(world, 1023), "0:8/128/1 1022:8/128/1 " + std::to_string(top) + ":2/0/0 ");
    // The ladder keeps its type, mask and mandatory flag in both directions, while the simple
    // links on either side of the door are converted.
    EXPECT_EQ(Links(world, top), "1023:2/0/0 ");
    EXPECT_EQ(Links(world, 0), "1023:7/128/1 ");
}

TEST_F(WalkingGraphQueries, ScriptsMarkTheNearestNodeAndACallFindingNoneDoesNothing)
{
    Dravon& world = EmptyWorld();
    const i32 low = world.FindOrCreateNode(2, 0, 5);
    const i32 deep = world.FindOrCreateNode(2, 1, 6);
    const i32 other = world.FindOrCreateNode(3, 0, 5);
    LinkBoth(world, low, other);
    LinkBoth(world, deep, other);

    // The mask goes onto the links leading away from the node only.
    world.AddMaskToClosestWalkingNode(2, 5.4f, 0x300);
    // Masks add up: 0x300 and then 0x5 give 0x305, where overwriting would leave 0x5.
    world.AddMaskToClosestWalkingNode(2, 5.4f, 0x5);
    EXPECT_EQ(world.GetNode(low)->Links[0].Mask, 0x305u);
    EXPECT_EQ(world.GetNode(other)->Links[0].Mask, 0u);
    EXPECT_EQ(world.GetNode(deep)->Links[0].Mask, 0u);

    // The special type looks at depth 1, where the deep node is the
    // nearer; at depth 0 low would be.
    EXPECT_EQ(world.GetSpecialNodeRecord(low, false), nullptr);
    // Seen from depth 1, deep is at squared distance 0.16 and low at 1.36; from depth 0 it would
    // be 1.16 against 0.36.
    world.SetSpecialNodeType(2, 5.6f, DRAVON_SPECIALNODETYPE_CRATE);
    ASSERT_NE(world.GetSpecialNodeRecord(deep, false), nullptr);
    EXPECT_EQ(world.GetSpecialNodeRecord(deep, false)->SpecialType, DRAVON_SPECIALNODETYPE_CRATE);
    EXPECT_EQ(world.GetSpecialNodeRecord(low, false), nullptr);
    world.SetSpecialNodeType(2, 5.6f, DRAVON_SPECIALNODETYPE_RUBBLE);
    // Marking the same node again changes its record in place instead of adding a second.
    EXPECT_EQ(world.SpecialRecords.Size(), 1);
    EXPECT_EQ(world.GetSpecialNodeRecord(deep, false)->SpecialType, DRAVON_SPECIALNODETYPE_RUBBLE);
    // Ids just outside the pool give null even when asked to create; the record count checked
    // further down shows that nothing was added.
    EXPECT_EQ(world.GetSpecialNodeRecord(-1, true), nullptr);
    EXPECT_EQ(world.GetSpecialNodeRecord(Dravon::kNodeCount, true), nullptr);

    // Nothing near: nothing happens.
    EXPECT_FALSE(world.IsClosestWalkingNodeEnabled(9, 9));
    world.EnableClosestWalkingNode(9, 9, false);
    world.AddMaskToClosestWalkingNode(9, 9, 1);
    world.SetSpecialNodeType(9, 9, DRAVON_SPECIALNODETYPE_CRATE);
    EXPECT_EQ(world.SpecialRecords.Size(), 1);
    for (const i32 node : {low, deep, other})
        EXPECT_EQ(world.GetNode(node)->DisableCount, 0);

    Dravon empty;
    empty.EnableClosestWalkingNode(0, 0, false);
    empty.SetSpecialNodeType(0, 0, DRAVON_SPECIALNODETYPE_CRATE);
    empty.AddMaskToClosestWalkingNode(0, 0, 1);
    EXPECT_FALSE(empty.IsClosestWalkingNodeEnabled(0, 0));
    EXPECT_EQ(empty.FindOrCreateNode(0, 0, 0), -1) << "a world without a grid makes no nodes";
}

TEST_F(WalkingGraphQueries, AFullSpecialRecordTableRefusesNewRecordsReportingOnce)
{
    Dravon& world = EmptyWorld();
    const i32 kept = world.FindOrCreateNode(2, 1, 2);
    const i32 refused = world.FindOrCreateNode(5, 1, 5);
    world.SetSpecialNodeType(2, 2, DRAVON_SPECIALNODETYPE_CRATE);
    // Filled to the limit after the first node got its record, so that record stays valid while no
    // further one fits.
    ASSERT_TRUE(world.SpecialRecords.SetSize(Dravon::kMaxExtraRecords));
    LogCapture log;
    EXPECT_EQ(world.GetSpecialNodeRecord(refused, true), nullptr);
    // The second refusal for this node, after the direct request above; the two together may log
    // one error only.
    world.SetSpecialNodeType(5, 5, DRAVON_SPECIALNODETYPE_RUBBLE);
    // An index of -1 means no record, so the refused node must not point into the table.
    EXPECT_EQ(world.GetNode(refused)->SpecialIndex, -1);
    EXPECT_EQ(log.Count("[ERROR] [Dravon]"), 1) << log.All();
    // An existing record is still there.
    world.SetSpecialNodeType(2, 2, DRAVON_SPECIALNODETYPE_RUBBLE);
    EXPECT_EQ(world.GetSpecialNodeRecord(kept, false)->SpecialType, DRAVON_SPECIALNODETYPE_RUBBLE);
}
} // namespace walkinggraphtest
