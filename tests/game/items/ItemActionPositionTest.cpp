#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/Dravon.h"
#include "game/movement/GraphRoomFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// Where the user of an item action stands: the owner's transform, its stop
// children, the range band along x with the walking-graph search and its
// fallback. No script runs here, so the script's local offset is zero.
// Without a world object in the running scene there are no walking nodes;
// the search over a graph is shown on a world object of its own.
namespace standpositiontest
{
const char* const kFallbackLine =
    "VCDravonItemAction::FindBestPositionInRange defaulting to legacy algorithm, ignore walking nodes";

Vector At(float x, float y, float z)
{
    return Vector(x, y, z, 1.0f);
}

void AddChild(Entity& parent, const char* name, const Vector& localPosition)
{
    Entity* child = new Entity();
    child->SetName(name);
    Matrix local;
    local.LoadTranslation(localPosition);
    child->SetLocalLocationMatrix(local);
    child->SetParent(&parent);
}

// The owner stands at (50, 0, 3), unrotated. Its stop children in world
// space: "~DwellerStop" at x 49 and at x 51.5, "~OskelStop" 0.5, 1 and 1.5
// deep ("~OskelStop", "2", "3"), "Seat" at (52, 0, 4).
void AddStopChildren(DravonItemEntity& owner)
{
    AddChild(owner, "~DwellerStop", At(-1.0f, 0, 0));
    AddChild(owner, "~OskelStop", At(0, 0.5f, 0));
    AddChild(owner, "~DwellerStop", At(1.5f, 0, 0));
    AddChild(owner, "~OskelStop2", At(0, 1.0f, 0));
    AddChild(owner, "~OskelStop3", At(0, 1.5f, 0));
    AddChild(owner, "Seat", At(2.0f, 0, 1.0f));
}

enum class Graph
{
    // A(20) - B(44) - C(50) - D(56) - E(80), all at depth 0 and height 3.
    Corridor,
    // One node at x 64, 14 from the owner.
    OutsideTheBand,
    // B(44) and D(56) only, both disabled.
    DisabledInTheBand,
    // A(20) - N(43) - C(50): N lies a metre from the candidate at 44.
    BesideACandidate,
};

// A link each way between two nodes.
void LinkNodes(Dravon& world, i32 a, i32 b)
{
    for (const i32 from : {a, b})
    {
        DravonWalkingNode& node = *world.GetNode(from);
        DravonWalkingLink& link = node.Links[node.LinkCount++];
        link = DravonWalkingLink();
        link.Target = from == a ? b : a;
    }
}

// The nodes of `kind` on a world object over one room 100 wide and 6 tall.
void LayOut(Dravon& world, Graph kind)
{
    auto node = [&world](float x) { return world.FindOrCreateNode(x, 0, 3); };
    switch (kind)
    {
    case Graph::Corridor:
    {
        i32 nodes[5];
        const float xs[] = {20.0f, 44.0f, 50.0f, 56.0f, 80.0f};
        for (i32 i = 0; i < 5; ++i)
            nodes[i] = node(xs[i]);
        for (i32 i = 0; i + 1 < 5; ++i)
            LinkNodes(world, nodes[i], nodes[i + 1]);
        break;
    }
    case Graph::OutsideTheBand:
        node(64);
        break;
    case Graph::DisabledInTheBand:
        world.GetNode(node(44))->DisableCount = 1;
        world.GetNode(node(56))->DisableCount = 1;
        break;
    case Graph::BesideACandidate:
    {
        const i32 a = node(20);
        const i32 n = node(43);
        const i32 c = node(50);
        LinkNodes(world, a, n);
        LinkNodes(world, n, c);
        break;
    }
    }
}

class ItemActionStandPosition : public graphfixture::GraphRoomTest
{
};

TEST_F(ItemActionStandPosition, FollowsTheStopChildrenTheTagsAndTheRangeBand)
{
    struct Case
    {
        const char* name;
        bool stopChildren;
        const char* tag;
        const char* childName;
        bool hasUser;
        Vector user;
        float minRange;
        float maxRange;
        Vector expected;
        bool fallback;
    };
    const Case cases[] = {
        // Stop children.
        {"no stop children and no band: the owner", false, nullptr, nullptr, true, At(0, 0, 3), 0, 0,
         At(50, 0, 3), false},
        {"the dweller stop nearest a user on the left", true, nullptr, nullptr, true, At(0, 0, 3), 0, 0,
         At(49, 0, 3), false},
        {"the dweller stop nearest a user on the right", true, nullptr, nullptr, true, At(80, 0, 3), 0, 0,
         At(51.5f, 0, 3), false},
        {"of two stops equally near the first", true, nullptr, nullptr, true, At(50.25f, 0, 3), 0, 0,
         At(49, 0, 3), false},
        {"without a user the stop nearest the owner", true, nullptr, nullptr, false, At(0, 0, 0), 0, 0,
         At(49, 0, 3), false},
        {"the named child", true, nullptr, "Seat", true, At(0, 0, 3), 0, 0, At(52, 0, 4), false},
        {"a name no child has: the dweller stop", true, nullptr, "Missing", true, At(0, 0, 3), 0, 0,
         At(49, 0, 3), false},
        {"\"Base\" without such a child: the owner", true, nullptr, "Base", true, At(0, 0, 3), 0, 0,
         At(50, 0, 3), false},
        {"UseOskelStop", true, "UseOskelStop", nullptr, true, At(0, 0, 3), 0, 0, At(50, 0.5f, 3), false},
        {"UseOskelStop2", true, "UseOskelStop2", nullptr, true, At(0, 0, 3), 0, 0, At(50, 1.0f, 3), false},
        {"UseOskelStop3", true, "UseOskelStop3", nullptr, true, At(0, 0, 3), 0, 0, At(50, 1.5f, 3), false},
        {"IgnoreDwellerStop: the owner", true, "IgnoreDwellerStop", nullptr, true, At(0, 0, 3), 0, 0,
         At(50, 0, 3), false},
        {"IgnoreDwellerStop still takes the named child", true, "IgnoreDwellerStop", "Seat", true,
         At(0, 0, 3), 0, 0, At(52, 0, 4), false},
        {"IgnoreZ: the owner's height", true, "IgnoreZ", "Seat", true, At(0, 0, 3), 0, 0, At(52, 0, 3),
         false},
        // The band 1 to 2 without walking nodes: the band's edge on the
        // user's side.
        {"user far left: the far edge", false, nullptr, nullptr, true, At(40, 0, 3), 1, 2, At(48, 0, 3),
         true},
        {"user far right: the far edge", false, nullptr, nullptr, true, At(60, 0, 3), 1, 2, At(52, 0, 3),
         true},
        {"user too near on the right: the near edge", false, nullptr, nullptr, true, At(50.5f, 0, 3), 1, 2,
         At(51, 0, 3), true},
        {"user too near on the left: the near edge", false, nullptr, nullptr, true, At(49.75f, 0, 3), 1, 2,
         At(49, 0, 3), true},
        {"the band around the chosen stop", true, nullptr, nullptr, true, At(40, 0, 3), 1, 2, At(47, 0, 3),
         true},
        {"a user inside the band keeps his position", false, nullptr, nullptr, true, At(51.5f, 0.25f, 3.5f),
         1, 2, At(51.5f, 0.25f, 3.5f), false},
        {"a range below 0.1 is no band", false, nullptr, nullptr, true, At(40, 0, 3), 0.05f, 2, At(50, 0, 3),
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DravonItemEntity owner;
        owner.SetGlobalPosition(At(50, 0, 3));
        if (c.stopChildren)
            AddStopChildren(owner);
        DravonGameEntity user;
        user.SetGlobalPosition(c.user);
        VCDravonItemAction* action = owner.AddAction("StandTestAction", Vector());
        ASSERT_NE(action, nullptr);
        if (c.tag != nullptr)
            action->AddTag(NameString(c.tag));
        action->m_actionMinRange = c.minRange;
        action->m_actionMaxRange = c.maxRange;

        LogCapture log;
        const Matrix stand = action->GetActionPosition(c.hasUser ? &user : nullptr, c.childName);
        EXPECT_NEAR(stand[3].x, c.expected.x, 1e-4f);
        EXPECT_NEAR(stand[3].y, c.expected.y, 1e-4f);
        EXPECT_NEAR(stand[3].z, c.expected.z, 1e-4f);
        EXPECT_EQ(stand[3].w, 1.0f);
        EXPECT_EQ(log.Count(kFallbackLine), c.fallback ? 1 : 0) << log.All();
        for (const LogCapture::Line& line : log.Lines())
        {
            if (line.text == kFallbackLine)
            {
                EXPECT_EQ(line.severity, 0);
                EXPECT_EQ(line.channel, 0);
            }
        }
    }
}

// The band 6 to 12 over the walking graph of a world object: candidates 6,
// 12, 18 and 24 either side of the target's x; only nodes B (44) and D
// (56) lie near one and inside the band around the owner at x 50.
TEST_F(ItemActionStandPosition, OverTheWalkingGraphTheCheapestStandInTheBandIsTaken)
{
    struct Case
    {
        const char* name;
        Vector user;
        Vector target;
        Graph graph;
        Vector expected;
        bool fallback;
    };
    const Case cases[] = {
        {"the cheaper walk for a user on the left", At(20, 0, 3), At(50, 0, 3), Graph::Corridor, At(44, 0, 3),
         false},
        {"the cheaper walk for a user on the right", At(80, 0, 3), At(50, 0, 3), Graph::Corridor,
         At(56, 0, 3), false},
        {"of equal walks the second kept candidate", At(50, 0, 3), At(50, 0, 3), Graph::Corridor,
         At(56, 0, 3), false},
        {"the stand moves onto its walking node", At(20, 0, 3), At(50, 0, 3), Graph::BesideACandidate,
         At(43, 0, 3), false},
        {"a stand off the owner's floor ignores the nodes", At(20, 0, 3), At(52, 0, 4), Graph::Corridor,
         At(40, 0, 4), true},
        {"a node outside the band is not taken", At(20, 0, 3), At(50, 0, 3), Graph::OutsideTheBand,
         At(38, 0, 3), true},
        {"disabled nodes are not taken", At(80, 0, 3), At(50, 0, 3), Graph::DisabledInTheBand, At(62, 0, 3),
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AddRoom("Hall", graphfixture::WorldBox(0, -1, 0, 100, 1, 6));
        Dravon& world = Build();
        LayOut(world, c.graph);
        DravonItemEntity owner;
        owner.SetGlobalPosition(At(50, 0, 3));
        VCDravonItemAction* action = owner.AddAction("StandTestAction", Vector());
        ASSERT_NE(action, nullptr);
        action->m_actionMinRange = 6;
        action->m_actionMaxRange = 12;

        LogCapture log;
        const Vector stand = action->FindBestPositionInRange(c.user, c.target, &world);
        EXPECT_NEAR(stand.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(stand.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(stand.z, c.expected.z, 1e-4f);
        EXPECT_EQ(log.Count(kFallbackLine), c.fallback ? 1 : 0) << log.All();
        TearDown();
        SetUp();
    }
}

Matrix TurnedOwner(float zDegrees)
{
    Matrix world;
    world.LoadComplexTransformation(At(50, 0, 3), Vector(0, 0, zDegrees, 1.0f), Vector(1, 1, 1, 1));
    return world;
}

TEST_F(ItemActionStandPosition, WithoutStopChildrenTheOwnersWholeTransformIsKept)
{
    DravonItemEntity owner;
    owner.SetGlobalLocationMatrix(TurnedOwner(120.0f));
    DravonGameEntity user;
    user.SetGlobalPosition(At(0, 0, 3));
    VCDravonItemAction* action = owner.AddAction("StandTestAction", Vector());
    ASSERT_NE(action, nullptr);
    action->AddTag(NameString("ForcePositionInXZPlane"));

    const Matrix stand = action->GetActionPosition(&user, nullptr);
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
            EXPECT_FLOAT_EQ(stand[row][column], owner.GetGlobalLocationMatrix()[row][column])
                << row << column;
    }
}

// A stop one metre along the owner's x axis. Forced into the x/z plane the
// owner turns to face along the building: 180 degrees about z when it was
// turned by 90 to 270, else 0; the stop then lies one metre behind or ahead
// of it with that facing.
TEST_F(ItemActionStandPosition, ForcedIntoTheXZPlaneTheStopFacesAlongTheBuilding)
{
    struct Case
    {
        float ownerDegrees;
        bool forced;
        float expectedX;
        float expectedAxisX;
    };
    const Case cases[] = {
        {30.0f, true, 51.0f, 1.0f},
        {80.0f, true, 51.0f, 1.0f},
        {100.0f, true, 49.0f, -1.0f},
        {200.0f, true, 49.0f, -1.0f},
        {260.0f, true, 49.0f, -1.0f},
        {280.0f, true, 51.0f, 1.0f},
        {330.0f, true, 51.0f, 1.0f},
        // Unforced: the stop's own world transform, turned with the owner.
        {120.0f, false, 49.5f, -0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.ownerDegrees) + (c.forced ? " forced" : " free"));
        DravonItemEntity owner;
        owner.SetGlobalLocationMatrix(TurnedOwner(c.ownerDegrees));
        AddChild(owner, "~DwellerStop", At(1, 0, 0));
        DravonGameEntity user;
        user.SetGlobalPosition(At(0, 0, 3));
        VCDravonItemAction* action = owner.AddAction("StandTestAction", Vector());
        ASSERT_NE(action, nullptr);
        if (c.forced)
            action->AddTag(NameString("ForcePositionInXZPlane"));

        const Matrix stand = action->GetActionPosition(&user, nullptr);
        EXPECT_NEAR(stand[3].x, c.expectedX, 1e-4f);
        EXPECT_NEAR(stand[3].z, 3.0f, 1e-4f);
        EXPECT_NEAR(stand[0].x, c.expectedAxisX, 1e-4f);
        EXPECT_NEAR(stand[2].z, 1.0f, 1e-4f);
        if (c.forced)
        {
            EXPECT_NEAR(stand[3].y, 0.0f, 1e-4f);
            EXPECT_NEAR(stand[0].y, 0.0f, 1e-4f);
        }
        else
        {
            EXPECT_NEAR(std::fabs(stand[3].y), std::sqrt(3.0f) / 2.0f, 1e-4f);
        }
    }
}
} // namespace standpositiontest
