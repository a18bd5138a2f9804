// Characters that crowd one walking node: who counts as crowding whom, who
// keeps the node, and which free node the one that steps aside is given,
// over hand-built graphs and characters that answer the two questions the
// search asks them.
#include "core/math/Matrix.h"
#include "core/random/RandomMWC.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/movement/GraphRoomFixture.h"
#include "game/movement/PositionConflict.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace conflicttest
{
using graphfixture::At;
using graphfixture::WorldBox;

// Answers the walking node it stands on and its conflict priority; a node
// below 0 leaves the question unanswered.
class SpotAnswer : public DravonComponent
{
public:
    SpotAnswer(i32 node, u32 priority) : m_node(node), m_priority(priority)
    {
        SubscribeTo(DRAVON_EVENT_GETOCCUPIEDWALKINGNODE);
        SubscribeTo(DRAVON_EVENT_GETCONCLICTRESOLUTIONPRIORITY);
    }
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        if (eventId == DRAVON_EVENT_GETOCCUPIEDWALKINGNODE && m_node >= 0)
            *static_cast<i32*>(payload) = m_node;
        if (eventId == DRAVON_EVENT_GETCONCLICTRESOLUTIONPRIORITY)
            *static_cast<u32*>(payload) = m_priority;
    }

private:
    i32 m_node;
    u32 m_priority;
};

// A yard (x 0 to 620, z 0 to 10, depth 0 to 2) whose nodes the tests lay
// by hand, and the characters standing on them.
class PositionConflicts : public graphfixture::GraphRoomTest
{
protected:
    void SetUp() override
    {
        GraphRoomTest::SetUp();
        AddRoom("Yard", WorldBox(0, 0, 0, 620, 2, 10));
        World = &Build();
    }
    void TearDown() override
    {
        Characters.Clear();
        m_characters.clear();
        GraphRoomTest::TearDown();
    }

    i32 Node(float x, float z) { return World->FindOrCreateNode(x, 1.0f, z); }

    void Link(i32 a, i32 b, u32 type = DRAVON_LINKKIND_SIMPLE)
    {
        for (const auto& [from, to] : {std::pair<i32, i32>{a, b}, std::pair<i32, i32>{b, a}})
        {
            DravonWalkingNode& node = *World->GetNode(from);
            ASSERT_LT(node.LinkCount, DravonWalkingNode::kMaxLinks);
            DravonWalkingLink& link = node.Links[node.LinkCount++];
            link = DravonWalkingLink();
            link.Target = to;
            link.Type = type;
        }
    }

    // A character at (x, depth, z) saying it stands on `node`, listed in
    // Characters; it takes part in every call unless told otherwise.
    DravonGameEntity* AddCharacter(float x, float z, i32 node, u32 priority = 0, float depth = 1.0f)
    {
        m_characters.push_back(std::make_unique<DravonGameEntity>());
        DravonGameEntity* character = m_characters.back().get();
        character->SetName(("Character" + std::to_string(m_characters.size() - 1)).c_str());
        Matrix place = Matrix::ONE;
        place[3] = At(x, depth, z);
        character->SetGlobalLocationMatrix(place);
        character->AddComponent(new SpotAnswer(node, priority));
        character->SetResolvePositionConflicts(true);
        Characters.Add(SafePointer<DravonGameEntity>(character));
        return character;
    }

    // "mover@contested>chosen" per record, ", "-separated, the movers
    // named by their index in Characters.
    std::string Resolve(bool all = true)
    {
        DynarraySafe<PositionConflict> conflicts;
        World->ResolvePositionConflicts(Characters, conflicts, all);
        std::string text;
        for (const PositionConflict& conflict : conflicts)
        {
            i32 mover = -1;
            for (i32 c = 0; c < Characters.Size(); ++c)
                mover = Characters[c].Get() == conflict.Character.Get() ? c : mover;
            if (!text.empty())
                text += ", ";
            text += std::to_string(mover) + "@" + std::to_string(conflict.ContestedNode) + ">" +
                    std::to_string(conflict.ChosenNode);
            if (conflict.ChosenNode >= 0)
            {
                const DravonWalkingNode& chosen = *World->GetNode(conflict.ChosenNode);
                EXPECT_EQ(conflict.ChosenPosition,
                          At(chosen.Position[0], chosen.Position[1], chosen.Position[2]))
                    << "the chosen position is the chosen node's";
            }
        }
        return text;
    }

    Dravon* World = nullptr;
    DynarraySafe<SafePointer<DravonGameEntity>> Characters;

private:
    std::vector<std::unique_ptr<DravonGameEntity>> m_characters;
};

std::string Expect(i32 mover, i32 contested, i32 chosen)
{
    return std::to_string(mover) + "@" + std::to_string(contested) + ">" + std::to_string(chosen);
}

// A row free - near - far (x 8.5, 10, 11.5): a conflict only when the two
// stand closer than 1 in x/z, on one node or on neighbours, whatever their
// depths. The earlier character steps aside (the tie goes to the later).
TEST_F(PositionConflicts, OnlyCharactersCloserThanOneInTheFloorPlaneCrowdEachOther)
{
    enum Spot
    {
        Free,
        Near,
        Far,
        Nothing,
    };
    struct Case
    {
        const char* what;
        Spot firstNode;
        float firstX;
        Spot secondNode;
        float secondX;
        float secondZ;
        float secondDepth;
        // Where the earlier one is sent; Nothing for no conflict.
        Spot chosen;
    };
    const Case cases[] = {
        {"neighbouring nodes 1.5 apart", Near, 10.0f, Far, 11.5f, 1.0f, 1.0f, Nothing},
        {"0.8 apart on neighbouring nodes", Near, 10.0f, Far, 10.8f, 1.0f, 1.0f, Free},
        {"exactly 1 apart on neighbouring nodes", Near, 10.0f, Far, 11.0f, 1.0f, 1.0f, Nothing},
        {"0.6 apart in x and 0.6 in z", Near, 10.0f, Far, 10.6f, 1.6f, 1.0f, Free},
        {"one node, 0.5 apart", Far, 11.5f, Far, 12.0f, 1.0f, 1.0f, Near},
        {"one node, 1.2 apart", Far, 11.5f, Far, 12.7f, 1.0f, 1.0f, Nothing},
        {"one spot, far apart in depth", Far, 11.5f, Far, 11.5f, 1.0f, 40.0f, Near},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const i32 nodes[] = {Node(8.5f, 1), Node(10, 1), Node(11.5f, 1)};
        Link(nodes[Free], nodes[Near]);
        Link(nodes[Near], nodes[Far]);
        AddCharacter(c.firstX, 1, nodes[c.firstNode]);
        AddCharacter(c.secondX, c.secondZ, nodes[c.secondNode], 0, c.secondDepth);
        EXPECT_EQ(Resolve(), c.chosen == Nothing ? "" : Expect(0, nodes[c.secondNode], nodes[c.chosen]));
        TearDown();
        SetUp();
    }
}

// The later character's priority against the earlier's: at least as high
// keeps it the node and moves the earlier one, lower moves itself. Both
// search from the later one's node.
TEST_F(PositionConflicts, TheHigherPriorityKeepsTheNodeAndATieGoesToTheLaterCharacter)
{
    struct Case
    {
        u32 earlier;
        u32 later;
        i32 mover;
    };
    const Case cases[] = {{0, 0, 0}, {7, 7, 0}, {3, 9, 0}, {9, 3, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.earlier) + " against " + std::to_string(c.later));
        const i32 spot = Node(10, 1), free = Node(12, 1);
        Link(spot, free);
        AddCharacter(10, 1, spot, c.earlier);
        AddCharacter(10.2f, 1, spot, c.later);
        EXPECT_EQ(Resolve(), Expect(c.mover, spot, free));
        TearDown();
        SetUp();
    }
}

// Of several holders crowding a newcomer, the last met is its rival: the
// node itself first, then the neighbours in slot order. The holders stand
// far enough from each other; the newcomer is within 1 of all three.
TEST_F(PositionConflicts, TheLastCrowdingHolderMetIsTheRival)
{
    const i32 left = Node(9.4f, 1), spot = Node(10, 1), right = Node(10.6f, 1), far = Node(13, 1);
    Link(spot, left);
    Link(spot, right);
    Link(right, far);
    AddCharacter(10, 0.3f, spot, 1);
    AddCharacter(9.4f, 1.8f, left, 2);
    AddCharacter(10.6f, 1.8f, right, 9);
    // Priority 4 beats the first two holders, not the right's: the newcomer
    // steps aside, past the held neighbours to the far node.
    AddCharacter(10, 1.2f, spot, 4);
    EXPECT_EQ(Resolve(), Expect(3, spot, far));
}

// Who takes part: live characters that answer with a node of the graph,
// and without "all" only those whose flag is on.
TEST_F(PositionConflicts, OnlyLiveCharactersOnAKnownNodeTakePart)
{
    struct Case
    {
        const char* what;
        bool all;
        int change;
        bool conflict;
    };
    enum Change
    {
        None,
        Dead,
        FlagOff,
        NoNode,
        NodeOutsideThePool,
        Gone,
    };
    const Case cases[] = {
        {"both take part", false, None, true},
        {"one dead", true, Dead, false},
        {"one without the flag", false, FlagOff, false},
        {"one without the flag, all asked", true, FlagOff, true},
        {"one answering no node", true, NoNode, false},
        {"one naming a node outside the pool", true, NodeOutsideThePool, false},
        {"one gone", true, Gone, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const i32 spot = Node(10, 1), free = Node(12, 1);
        Link(spot, free);
        AddCharacter(10, 1, spot);
        const i32 node = c.change == NoNode ? -1 : c.change == NodeOutsideThePool ? Dravon::kNodeCount : spot;
        DravonGameEntity* second = AddCharacter(10.3f, 1, node);
        if (c.change == Dead)
            second->SilentDie();
        if (c.change == FlagOff)
            second->SetResolvePositionConflicts(false);
        if (c.change == Gone)
            Characters[1] = SafePointer<DravonGameEntity>();
        EXPECT_EQ(Resolve(c.all), c.conflict ? Expect(0, spot, free) : "");
        TearDown();
        SetUp();
    }
}

// The mover's search: breadth-first over "Simple" and "DoorOut" links,
// passing held and disabled nodes and nodes whose neighbour's holder stands
// within 1 of them.
TEST_F(PositionConflicts, TheFreeNodeIsTheNearestUnheldEnabledNodeWithRoomAround)
{
    // spot - a - b - c in a row 2 apart, then d 0.9 past c and e 2 above c.
    const i32 spot = Node(10, 1), a = Node(12, 1), b = Node(14, 1), c = Node(16, 1), d = Node(16.9f, 1),
              e = Node(16, 3);
    Link(spot, a);
    Link(a, b);
    Link(b, c);
    Link(c, d);
    Link(c, e);
    World->GetNode(b)->DisableCount = 1;
    AddCharacter(10, 1, spot);
    AddCharacter(10.1f, 1, spot);
    AddCharacter(12, 1, a);
    AddCharacter(16.9f, 1, d);
    // a is held, b disabled (passed, yet searched on from), c has d's holder
    // 0.9 away, d is held; e's only neighbour c is free.
    EXPECT_EQ(Resolve(), Expect(0, spot, e));
}

TEST_F(PositionConflicts, OnlySimpleAndDoorOutLinksAreFollowed)
{
    struct Case
    {
        const char* what;
        u32 type;
        bool found;
    };
    const Case cases[] = {
        {"Simple", DRAVON_LINKKIND_SIMPLE, true},  {"DoorOut", DRAVON_LINKKIND_DOOROUT, true},
        {"Stairs", DRAVON_LINKKIND_STAIRS, false}, {"Ladder", DRAVON_LINKKIND_LADDER, false},
        {"DoorIn", DRAVON_LINKKIND_DOORIN, false}, {"SimpleNonStop", DRAVON_LINKKIND_SIMPLENONSTOP, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const i32 spot = Node(10, 1), free = Node(12, 5);
        Link(spot, free, c.type);
        AddCharacter(10, 1, spot);
        AddCharacter(10.2f, 1, spot);
        EXPECT_EQ(Resolve(), c.found ? Expect(0, spot, free) : "");
        TearDown();
        SetUp();
    }
}

// A mover surrounded only by stairs finds nothing: its record goes, the last
// record moving into its place and being searched in turn.
TEST_F(PositionConflicts, AMoverAmongStairsOnlyLosesItsRecordAndTheLastTakesItsPlace)
{
    const i32 stairFoot = Node(10, 1), upstairs = Node(12, 5), hall = Node(20, 1), hallFree = Node(22, 1),
              yard = Node(30, 1), yardFree = Node(32, 1);
    Link(stairFoot, upstairs, DRAVON_LINKKIND_STAIRS);
    Link(hall, hallFree);
    Link(yard, yardFree);
    for (const i32 node : {stairFoot, hall, yard})
    {
        const float x = World->GetNode(node)->Position[0];
        AddCharacter(x, 1, node);
        AddCharacter(x + 0.1f, 1, node);
    }
    EXPECT_EQ(Resolve(), Expect(4, yard, yardFree) + ", " + Expect(2, hall, hallFree));
}

// Each expanded node draws one bit: its links are followed in slot order or
// in reverse, so of two free neighbours either may be chosen.
TEST_F(PositionConflicts, OneRandomBitPerExpandedNodeOrdersItsLinks)
{
    bool seen[2] = {false, false};
    for (u32 seed = 1; seed <= 8; ++seed)
    {
        SCOPED_TRACE(seed);
        const i32 spot = Node(10, 1), first = Node(12, 1), second = Node(8, 1);
        Link(spot, first);
        Link(spot, second);
        AddCharacter(10, 1, spot);
        AddCharacter(10.1f, 1, spot);
        const u32 w = seed * 0x9E3779B9u;
        SeedRandomMWC(seed, w);
        const bool reverse = (RandomMWC() & 1u) != 0;
        const u32 nextDraw = RandomMWC();
        SeedRandomMWC(seed, w);
        EXPECT_EQ(Resolve(), Expect(0, spot, reverse ? second : first));
        EXPECT_EQ(RandomMWC(), nextDraw) << "one draw for the one node expanded";
        seen[reverse ? 1 : 0] = true;
        TearDown();
        SetUp();
    }
    EXPECT_TRUE(seen[0] && seen[1]) << "the seeds gave both orders";
}

// Chosen nodes are not held afterwards: two movers may get the same one.
TEST_F(PositionConflicts, TwoMoversMayChooseTheSameFreeNode)
{
    const i32 left = Node(10, 1), free = Node(12, 1), right = Node(14, 1);
    Link(left, free);
    Link(free, right);
    // Each pair 2 from the free node, so no holder crowds it.
    AddCharacter(10, 1, left);
    AddCharacter(10.1f, 1, left);
    AddCharacter(14, 1, right);
    AddCharacter(14.1f, 1, right);
    EXPECT_EQ(Resolve(), Expect(0, left, free) + ", " + Expect(2, right, free));
}

// Three hundred characters, in pairs on every fourth node of a long row:
// every pair is a conflict, including those past the 255th character, and
// every earlier one of a pair steps aside to the free node before it.
TEST_F(PositionConflicts, ListsOfMoreThan255CharactersAreResolvedWhole)
{
    constexpr i32 kPairs = 150;
    std::vector<i32> row;
    for (i32 k = 0; k < kPairs * 4 + 1; ++k)
    {
        row.push_back(Node(static_cast<float>(k) + 2.0f, 1));
        if (k > 0)
            Link(row[k - 1], row[k]);
    }
    for (i32 p = 0; p < kPairs; ++p)
    {
        const i32 at = 4 * p + 2;
        AddCharacter(static_cast<float>(at) + 2.0f, 1, row[at]);
        AddCharacter(static_cast<float>(at) + 2.2f, 1, row[at]);
    }
    ASSERT_GT(Characters.Size(), 255);
    DynarraySafe<PositionConflict> conflicts;
    World->ResolvePositionConflicts(Characters, conflicts, true);
    ASSERT_EQ(conflicts.Size(), kPairs);
    for (i32 p = 0; p < kPairs; ++p)
    {
        SCOPED_TRACE(p);
        const i32 at = 4 * p + 2;
        EXPECT_EQ(conflicts[p].Character.Get(), Characters[2 * p].Get());
        EXPECT_EQ(conflicts[p].ContestedNode, row[at]);
        // The node past the pair's spot has the keeper 0.8 away.
        EXPECT_EQ(conflicts[p].ChosenNode, row[at - 1]);
    }
}
} // namespace conflicttest
