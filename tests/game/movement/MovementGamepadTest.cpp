// Gamepad movement on the two-storey graph: the walk-or-run choice of the
// stick on both clocks, what the survey finds around the character, the
// node the stick sends it to, when a go-to is issued and when letting the
// stick go stops the walk.
#include "game/characters/DravonDwellerOrderVariables.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonGamepadMoveRecord.h"
#include "game/movement/RouteWalkFixture.h"
#include "scene/CompoundEntity.h"
#include "scene/EntityManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using State = DravonMovementState::Value;
using GoToMode = DravonGoToMode::Value;

class GamepadMove : public RouteWalkFixture
{
protected:
    using Survey = DravonNewMovementComponentTestAccess::GamepadSurvey;

    // A dweller on `node` that the player may move.
    Walker SpawnMover(i32 node)
    {
        Walker walker = SpawnAtNode(node);
        if (walker.entity != nullptr)
            walker.entity->AddTag(NameString("CanBeMoved"));
        return walker;
    }

    // One event of the pad with the stick at (x, y); answers the record.
    static DravonGamepadMoveRecord Push(const Walker& walker, float x, float y)
    {
        DravonGamepadMoveRecord record;
        record.Stick = Vector(x, y, 0.0f, 0.0f);
        record.GoToMode = 7;
        walker.entity->SendGameEvent(DRAVON_EVENT_MOVEWITHGAMEPAD, &record, true);
        return record;
    }

    static DravonMoveRequest& Forced(const Walker& walker)
    {
        return *GetForcedDestinationVariable(walker.entity->GetAIBlackboard());
    }

    static Survey SurveyOf(const Walker& walker, i32 mode = GoToMode::WALK)
    {
        Survey survey;
        Access::SurveyGamepadNeighbourhood(*walker.movement, mode, survey);
        return survey;
    }

    // A climbable item standing at (x, z) in the running scene.
    void AddClimbableItemAt(float x, float z)
    {
        m_climbableTemplate.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
        m_climbableTemplate.m_climbable = true;
        auto* item = new DravonItemEntity();
        item->InitFromTemplate(&m_climbableTemplate, CompoundEntity::kCreationFlagNoParts);
        item->SetParent(GetEntityManager().GetRootEntity());
        item->SetGlobalPosition(Vector(x, 1.0f, z, 1.0f));
        m_scene->AddItemEntity(item);
    }

    // One link from `from` to `to` (one direction only).
    void AddLink(i32 from, i32 to, u32 type)
    {
        DravonWalkingNode& node = *World().GetNode(from);
        ASSERT_LT(node.LinkCount, DravonWalkingNode::kMaxLinks);
        DravonWalkingLink& link = node.Links[node.LinkCount++];
        link = DravonWalkingLink();
        link.Target = to;
        link.Type = type;
        link.LinkId = 700 + from;
    }

    // The walker's route through `nodes`, by the graph's links, from its
    // first point.
    void SetRouteThrough(const Walker& walker, const std::vector<i32>& nodes)
    {
        LayRoute(walker, nodes);
        Access::routeIndex(*walker.movement) = 0;
    }

    static i32 LastRouteNode(const Walker& walker)
    {
        const Dynarray<DravonRoutePoint>& route = RouteOf(walker);
        return route.IsEmpty() ? -1 : route[route.Size() - 1].Node;
    }

    void AdvanceSystemOnly(float seconds) { m_systemTimer.Tick(seconds); }
    void AdvanceGameplayOnly(float seconds) { m_gameplayTimer.Tick(seconds); }

    DravonItemEntityTemplate m_climbableTemplate;
};

// ---- Walk or run ----

TEST_F(GamepadMove, RunsAboveADeflectionOfNineTenthsUnlessForcedToWalk)
{
    const Walker walker = SpawnMover(G[0]);
    ASSERT_NE(walker.movement, nullptr);
    const struct
    {
        float x;
        float y;
        bool forceWalk;
        i32 mode;
    } cases[] = {
        {0.9f, 0.0f, false, GoToMode::WALK},   {0.0f, -0.9f, false, GoToMode::WALK},
        {0.9001f, 0.0f, false, GoToMode::RUN}, {0.7f, 0.7f, false, GoToMode::RUN},
        {1.0f, 0.0f, true, GoToMode::WALK},    {0.5f, 0.0f, false, GoToMode::WALK},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "stick " << c.x << ", " << c.y << (c.forceWalk ? " ForceWalk" : ""));
        Access::gamepadGoToMode(*walker.movement) = GoToMode::WALK;
        if (c.forceWalk)
            walker.entity->AddTag(NameString("ForceWalk"));
        else
            walker.entity->RemoveTag(NameString("ForceWalk"));
        // The record's mode is the answer, whatever the sender put there;
        // z and w of the stick are not read.
        DravonGamepadMoveRecord record;
        record.Stick = Vector(c.x, c.y, 5.0f, 5.0f);
        record.GoToMode = 7;
        walker.entity->SendGameEvent(DRAVON_EVENT_MOVEWITHGAMEPAD, &record, true);
        EXPECT_EQ(record.GoToMode, c.mode);
    }
}

TEST_F(GamepadMove, EasingOffARunWaitsHalfASecondOfGameplayTimeAndARunStartsAtOnce)
{
    const Walker walker = SpawnMover(G[0]);
    ASSERT_NE(walker.movement, nullptr);
    Movement& m = *walker.movement;
    const Vector walk(0.5f, 0.0f, 0.0f, 0.0f);
    const Vector run(1.0f, 0.0f, 0.0f, 0.0f);

    Access::gamepadGoToMode(m) = GoToMode::RUN;
    EXPECT_EQ(Access::ChooseGamepadGoToMode(m, walk), GoToMode::RUN) << "the first ask only starts the wait";
    EXPECT_EQ(Access::gamepadPendingMode(m), GoToMode::WALK);
    // System time does not count.
    AdvanceSystemOnly(2.0f);
    EXPECT_EQ(Access::ChooseGamepadGoToMode(m, walk), GoToMode::RUN);
    AdvanceGameplayOnly(0.45f);
    EXPECT_EQ(Access::ChooseGamepadGoToMode(m, walk), GoToMode::RUN);
    AdvanceGameplayOnly(0.1f);
    EXPECT_EQ(Access::ChooseGamepadGoToMode(m, walk), GoToMode::WALK);

    // Pushing hard again in between starts the wait afresh.
    Access::ChooseGamepadGoToMode(m, run);
    EXPECT_EQ(Access::gamepadPendingMode(m), -1);
    AdvanceGameplayOnly(0.3f);
    EXPECT_EQ(Access::ChooseGamepadGoToMode(m, walk), GoToMode::RUN);
    AdvanceGameplayOnly(0.3f);
    EXPECT_EQ(Access::ChooseGamepadGoToMode(m, walk), GoToMode::RUN);
    AdvanceGameplayOnly(0.25f);
    EXPECT_EQ(Access::ChooseGamepadGoToMode(m, walk), GoToMode::WALK);

    // From walking, running counts at once.
    Access::gamepadGoToMode(m) = GoToMode::WALK;
    EXPECT_EQ(Access::ChooseGamepadGoToMode(m, run), GoToMode::RUN);
    EXPECT_EQ(Access::gamepadPendingMode(m), -1);
}

TEST_F(GamepadMove, SpeedRanksTellSlowingDownFromSpeedingUp)
{
    const struct
    {
        i32 mode;
        i32 rank;
    } ranks[] = {{GoToMode::WALK, 1},     {GoToMode::RUN, 2},         {GoToMode::SLOWWALK, 0},
                 {GoToMode::WALK_UP, 1},  {GoToMode::WALK_DOWN, 1},   {GoToMode::RUN_UP, 2},
                 {GoToMode::RUN_DOWN, 2}, {GoToMode::SLOWWALK_UP, 0}, {GoToMode::SLOWWALK_DOWN, 0}};
    for (const auto& r : ranks)
        EXPECT_EQ(Access::GetGoToModeSpeedRank(r.mode), r.rank) << "mode " << r.mode;
}

// ---- The survey ----

TEST_F(GamepadMove, TheSurveyFindsNeighboursDoorsAndTheNearestWaysUpAndDown)
{
    // Edge and hole links laid on top of the graph: a wall edge from G3 up
    // to U3 and back, and a hole from U6 down to G6.
    AddLink(G[3], U[3], DRAVON_LINKKIND_EDGELEFT);
    AddLink(U[3], G[3], DRAVON_LINKKIND_EDGERIGHT);
    AddLink(U[6], G[6], DRAVON_LINKKIND_HOLE);
    const struct
    {
        const char* name;
        i32 node;
        i32 mode;
        bool climbableItem;
        i32 left, right, leftDoor, rightDoor;
        i32 up, upStart, down, downStart;
        i32 hole, holeSide;
        float holeDistance;
        bool stairsSide;
    } cases[] = {
        // The stairs from G8 lead up; their exit is the first node reached by
        // a link a path may end on (U12's plain link to U11).
        {"before the stairs", G[7], GoToMode::WALK, false, G[6], G[8], -1, -1, U[11], G[8], -1, -1, -1, 0,
         0.0f, false},
        {"above the stairs", U[11], GoToMode::WALK, false, U[10], U[12], -1, -1, -1, -1, G[7], U[12], -1, 0,
         0.0f, false},
        // Next to the door: its far side instead of a neighbour.
        {"beside the door", G[6], GoToMode::WALK, false, -1, G[7], G[4], -1, U[11], G[8], -1, -1, -1, 0, 0.0f,
         false},
        // The ladder and the stairs lie equally far: the first found stays.
        {"in the door", G[5], GoToMode::WALK, false, -1, -1, G[4], G[6], U[2], G[2], -1, -1, -1, 0, 0.0f,
         false},
        // Running, a door a step further on replaces both neighbours.
        {"running two steps from the door", G[7], GoToMode::RUN, false, -1, -1, G[4], -1, U[11], G[8], -1, -1,
         -1, 0, 0.0f, false},
        {"at the ladder's foot", G[2], GoToMode::WALK, false, G[1], G[3], -1, -1, U[2], G[2], -1, -1, -1, 0,
         0.0f, false},
        // The wall edge up needs a climbable item beside it; without one the
        // ladder a step away is the way up.
        {"below the edge", G[3], GoToMode::WALK, false, G[2], G[4], -1, -1, U[2], G[2], -1, -1, -1, 0, 0.0f,
         false},
        {"below the edge with a box", G[3], GoToMode::WALK, true, G[2], G[4], -1, -1, U[3], G[3], -1, -1, -1,
         0, 0.0f, false},
        {"above the edge", U[3], GoToMode::WALK, true, U[2], U[4], -1, -1, -1, -1, G[3], U[3], G[6], 1, 9.0f,
         false},
        {"at the hole", U[6], GoToMode::WALK, true, U[5], U[7], -1, -1, -1, -1, G[3], U[3], G[6], 1, 0.0f,
         false},
    };
    bool itemPlaced = false;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.climbableItem && !itemPlaced)
        {
            AddClimbableItemAt(3.0f, 0.0f);
            itemPlaced = true;
        }
        const Walker walker = SpawnAtNode(c.node);
        ASSERT_NE(walker.movement, nullptr);
        const Survey s = SurveyOf(walker, c.mode);
        EXPECT_EQ(s.LeftNeighbour, c.left);
        EXPECT_EQ(s.RightNeighbour, c.right);
        EXPECT_EQ(s.LeftBeyondDoor, c.leftDoor);
        EXPECT_EQ(s.RightBeyondDoor, c.rightDoor);
        EXPECT_EQ(s.UpTarget, c.up);
        EXPECT_EQ(s.UpStart, c.upStart);
        EXPECT_EQ(s.DownTarget, c.down);
        EXPECT_EQ(s.DownStart, c.downStart);
        EXPECT_EQ(s.Hole, c.hole);
        if (c.hole >= 0)
        {
            EXPECT_EQ(s.HoleSide, c.holeSide);
            EXPECT_NEAR(s.HoleDistance, c.holeDistance, 0.001f);
        }
        EXPECT_EQ(s.StairsSide, c.stairsSide);
        EXPECT_FALSE(s.OnLadder);
        walker.entity->SetGlobalPosition(Vector(-50.0f, 1.0f, 50.0f, 1.0f));
    }
}

TEST_F(GamepadMove, OnALadderItsEndsAreTheOnlyWays)
{
    const Walker walker = SpawnAtNode(G[2]);
    ASSERT_NE(walker.movement, nullptr);
    Movement& m = *walker.movement;
    Access::movementState(m) = State::LinkSpecialAnimation;
    Access::linkIsLadder(m) = true;
    for (const bool climbingUp : {true, false})
    {
        SCOPED_TRACE(climbingUp ? "climbing up" : "climbing down");
        Access::occupiedNode(m) = climbingUp ? U[2] : G[2];
        Access::previousNode(m) = climbingUp ? G[2] : U[2];
        const Survey s = SurveyOf(walker);
        EXPECT_TRUE(s.OnLadder);
        EXPECT_EQ(s.UpTarget, U[2]);
        EXPECT_EQ(s.DownTarget, G[2]);
        EXPECT_EQ(s.LeftNeighbour, -1) << "nothing else is looked for";
        EXPECT_EQ(s.UpStart, -1);
    }
    Access::previousNode(m) = -1;
    const Survey none = SurveyOf(walker);
    EXPECT_EQ(none.UpTarget, -1);
    EXPECT_EQ(none.DownTarget, -1);
    // Off the link states the ladder flag alone means nothing.
    Access::movementState(m) = State::Idle;
    EXPECT_EQ(SurveyOf(walker).UpTarget, U[2]);
    EXPECT_FALSE(SurveyOf(walker).OnLadder);
}

TEST_F(GamepadMove, StairsWithoutAnExitAreDroppedInsteadOfWalkedForever)
{
    // Two dead ends off G0: one stairs node linked only back to G0, and a
    // stairs pair whose links lead only to each other and back.
    const i32 deadEnd = World().FindOrCreateNode(-1.0f, 1.0f, 1.0f);
    const i32 loopA = World().FindOrCreateNode(0.0f, 1.0f, 1.0f);
    const i32 loopB = World().FindOrCreateNode(1.0f, 1.0f, 2.0f);
    twostoreygraph::LinkBothWays(World(), G[0], deadEnd, DRAVON_LINKKIND_STAIRS, 800);
    twostoreygraph::LinkBothWays(World(), G[0], loopA, DRAVON_LINKKIND_STAIRS, 801);
    twostoreygraph::LinkBothWays(World(), loopA, loopB, DRAVON_LINKKIND_STAIRS, 801);
    const Walker walker = SpawnAtNode(G[0]);
    ASSERT_NE(walker.movement, nullptr);
    const Survey s = SurveyOf(walker);
    // Both candidates are dropped; the ladder two steps on is the way up.
    EXPECT_EQ(s.UpTarget, U[2]);
    EXPECT_EQ(s.UpStart, G[2]);
    EXPECT_EQ(s.DownTarget, -1);
    EXPECT_EQ(s.RightNeighbour, G[1]);
}

TEST_F(GamepadMove, WithoutAGraphOrANodeNearbyNothingIsFound)
{
    const Walker walker = SpawnAtNode(G[4]);
    ASSERT_NE(walker.movement, nullptr);
    walker.entity->SetGlobalPosition(Vector(-50.0f, 1.0f, 50.0f, 1.0f));
    const Survey far = SurveyOf(walker);
    EXPECT_EQ(far.LeftNeighbour, -1);
    EXPECT_EQ(far.UpTarget, -1);
    EXPECT_EQ(far.Hole, -1);
    // Pushing finds nothing either, and issues nothing.
    walker.entity->AddTag(NameString("CanBeMoved"));
    const u32 counter = Forced(walker).ChangeCounter;
    Push(walker, 1.0f, 0.0f);
    Push(walker, 0.0f, 1.0f);
    EXPECT_EQ(Forced(walker).ChangeCounter, counter);
    EXPECT_TRUE(RouteOf(walker).IsEmpty());
}

// ---- Where the stick sends the character ----

TEST_F(GamepadMove, TheStickChoosesItsTargetNodeAndMode)
{
    const struct
    {
        const char* name;
        i32 node;
        float x, y;
        bool doorOpen;
        i32 target;
        i32 mode;
    } cases[] = {
        {"walking right", G[7], 0.5f, 0.0f, false, G[8], GoToMode::WALK},
        {"walking left", G[3], -0.5f, 0.0f, false, G[2], GoToMode::WALK},
        // Running needs three steps on the floor, else it walks one.
        {"running left", G[3], -1.0f, 0.0f, false, G[0], GoToMode::RUN},
        {"running right before the stairs", G[7], 1.0f, 0.0f, false, G[8], GoToMode::WALK},
        // Beside a door its far side is the target; running on past it only
        // when the door lets the probe through.
        {"walking to the door", G[6], -0.5f, 0.0f, false, G[4], GoToMode::WALK},
        {"running at a closed door", G[6], -1.0f, 0.0f, false, G[4], GoToMode::WALK},
        {"running through an open door", G[6], -1.0f, 0.0f, true, G[3], GoToMode::RUN},
        {"up the ladder", G[2], 0.0f, 0.5f, false, U[2], GoToMode::WALK},
        {"down the ladder", U[2], 0.1f, -0.5f, false, G[2], GoToMode::WALK},
        {"up the stairs from a step away", G[7], 0.2f, 0.6f, false, U[11], GoToMode::WALK},
        {"down the stairs from above", U[11], 0.0f, -1.0f, false, G[7], GoToMode::RUN},
        // At the end of the floor the last node, when it lies that way.
        {"right at the floor's end", U[12], 0.5f, 0.0f, false, -1, GoToMode::WALK},
    };
    DravonGameEntity* door = World().GetSpecialNodeRecord(G[5], false)->Door.Get();
    ASSERT_NE(door, nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.doorOpen)
            door->AddTag(NameString("Open"));
        else
            door->RemoveTag(NameString("Open"));
        const Walker walker = SpawnMover(c.node);
        ASSERT_NE(walker.movement, nullptr);
        const u32 counter = Forced(walker).ChangeCounter;
        Push(walker, c.x, c.y);
        if (c.target < 0)
        {
            EXPECT_EQ(Forced(walker).ChangeCounter, counter) << "nothing issued";
            EXPECT_TRUE(RouteOf(walker).IsEmpty());
        }
        else
        {
            const DravonMoveRequest& forced = Forced(walker);
            EXPECT_EQ(forced.ChangeCounter, counter + 1);
            EXPECT_EQ(forced.DestinationNode, c.target);
            EXPECT_EQ(forced.GoToMode, c.mode);
            EXPECT_TRUE(forced.GamepadRequest);
            EXPECT_TRUE(forced.OnlySimpleLinks);
            EXPECT_TRUE(forced.KeepRunOnShortPath);
            EXPECT_FLOAT_EQ(forced.DestinationTransform[3].x, PositionOf(c.target).x);
            EXPECT_FLOAT_EQ(forced.DestinationTransform[3].z, PositionOf(c.target).z);
            EXPECT_EQ(Access::gamepadGoToMode(*walker.movement), c.mode);
            EXPECT_EQ(LastRouteNode(walker), c.target);
            EXPECT_TRUE(Access::gamepadRequest(*walker.movement));
        }
        walker.entity->SetGlobalPosition(Vector(-50.0f, 1.0f, 50.0f, 1.0f));
        Access::StopMovement(*walker.movement, false, false, false, true);
    }
}

TEST_F(GamepadMove, AHoleIsTakenFromItsEdgeWhenTheStickPointsToItsSide)
{
    AddLink(U[6], G[6], DRAVON_LINKKIND_HOLE);
    const Walker walker = SpawnMover(U[6]);
    ASSERT_NE(walker.movement, nullptr);
    // The hole lies on the right (its x is not below the character's):
    // left walks on along the floor.
    Push(walker, -0.5f, 0.0f);
    EXPECT_EQ(Forced(walker).DestinationNode, U[5]);
    Access::StopMovement(*walker.movement, false, false, false, true);
    Push(walker, 0.5f, 0.0f);
    EXPECT_EQ(Forced(walker).DestinationNode, G[6]);
    // Standing on the stairs, the hole rule is skipped.
    Access::StopMovement(*walker.movement, false, false, false, true);
    Access::onStairs(*walker.movement) = true;
    Push(walker, 0.5f, 0.0f);
    EXPECT_EQ(Forced(walker).DestinationNode, U[7]);
}

TEST_F(GamepadMove, OnALadderPushingUpGoesToTheUpperEndAtTheFloorsDepthWithoutANode)
{
    const Walker walker = SpawnMover(G[2]);
    ASSERT_NE(walker.movement, nullptr);
    Movement& m = *walker.movement;
    Access::movementState(m) = State::LinkSpecialAnimation;
    Access::linkIsLadder(m) = true;
    Access::occupiedNode(m) = U[2];
    Access::previousNode(m) = G[2];
    // The ladder's end lies at another depth than the floor's.
    World().GetNode(U[2])->Position[1] = 3.0f;
    const u32 counter = Forced(walker).ChangeCounter;
    Push(walker, 0.0f, 0.8f);
    const DravonMoveRequest& forced = Forced(walker);
    EXPECT_EQ(forced.ChangeCounter, counter + 1);
    EXPECT_EQ(forced.DestinationNode, -1);
    EXPECT_FLOAT_EQ(forced.DestinationTransform[3].x, 2.0f);
    EXPECT_FLOAT_EQ(forced.DestinationTransform[3].y, 1.0f);
    EXPECT_FLOAT_EQ(forced.DestinationTransform[3].z, 4.0f);
    // Sideways does nothing in the middle of the link.
    Push(walker, 1.0f, 0.0f);
    EXPECT_EQ(Forced(walker).ChangeCounter, counter + 1);
}

TEST_F(GamepadMove, WalkingTowardsStairsTheStickTurnsAlongThemOrNotAtAll)
{
    const Walker walker = SpawnMover(G[7]);
    ASSERT_NE(walker.movement, nullptr);
    // A route onto the stairs: up along them to the right, the stairs side
    // flag clear (they start to the right of the character).
    const struct
    {
        const char* name;
        float x, y;
        bool issued;
    } cases[] = {
        {"right goes up", 1.0f, 0.0f, true},
        {"right and a little down still goes up", 0.9f, -0.1f, true},
        {"right and far down does not", 0.1f, -0.99f, false},
        {"left has no way down", -1.0f, 0.0f, false},
        {"straight up points nowhere along them", 0.0f, 1.0f, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetRouteThrough(walker, {G[7], G[8], S[1]});
        const u32 counter = Forced(walker).ChangeCounter;
        Push(walker, c.x, c.y);
        EXPECT_EQ(Forced(walker).ChangeCounter, c.issued ? counter + 1 : counter);
        if (c.issued)
            EXPECT_EQ(Forced(walker).DestinationNode, U[11]);
        Access::StopMovement(*walker.movement, false, false, false, true);
    }
}

// ---- Issuing the go-to ----

TEST_F(GamepadMove, TheGoToIsIssuedOnlyWhenTheCharacterMayGoAndIsNotAlreadyGoing)
{
    const Walker walker = SpawnMover(G[3]);
    ASSERT_NE(walker.movement, nullptr);
    Movement& m = *walker.movement;
    Push(walker, 0.5f, 0.0f);
    const u32 first = Forced(walker).ChangeCounter;
    ASSERT_EQ(Forced(walker).DestinationNode, G[4]);
    // The same node in the same mode: nothing more.
    Push(walker, 0.5f, 0.0f);
    EXPECT_EQ(Forced(walker).ChangeCounter, first);
    // The same node in another mode is a new go-to.
    Access::gamepadGoToMode(m) = GoToMode::SLOWWALK;
    Push(walker, 0.5f, 0.0f);
    EXPECT_EQ(Forced(walker).ChangeCounter, first + 1);

    // Without "CanBeMoved" nothing is issued.
    Access::StopMovement(m, false, false, false, true);
    walker.entity->RemoveTag(NameString("CanBeMoved"));
    Push(walker, -0.5f, 0.0f);
    EXPECT_EQ(Forced(walker).ChangeCounter, first + 1);
    EXPECT_TRUE(RouteOf(walker).IsEmpty());
    walker.entity->AddTag(NameString("CanBeMoved"));

    // An order with an action holds the stick off while the movement may
    // not be broken off for it.
    DravonItemEntity owner;
    VCDravonItemAction action(&owner, "BedAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
    Forced(walker).TargetItemAction = &action;
    Access::canBreakMovementToAction(m) = false;
    Push(walker, -0.5f, 0.0f);
    EXPECT_EQ(Forced(walker).ChangeCounter, first + 1);
    // So does an action the character itself reports.
    Forced(walker).TargetItemAction = nullptr;
    Access::pendingAction(m) = SafePointer<VCDravonItemAction>(&action);
    Push(walker, -0.5f, 0.0f);
    EXPECT_EQ(Forced(walker).ChangeCounter, first + 1);
    Access::pendingAction(m) = SafePointer<VCDravonItemAction>();
    Forced(walker).TargetItemAction = &action;
    Access::canBreakMovementToAction(m) = true;
    Push(walker, -0.5f, 0.0f);
    EXPECT_EQ(Forced(walker).ChangeCounter, first + 2);
    EXPECT_EQ(Forced(walker).TargetItemAction, nullptr) << "the copy takes the request's fields";
    EXPECT_EQ(Forced(walker).DestinationNode, G[2]);
}

TEST_F(GamepadMove, AGoToEndsTheCloseCombatOrderAndTheAttackTag)
{
    const Walker walker = SpawnMover(G[3]);
    ASSERT_NE(walker.movement, nullptr);
    AIBlackboard& blackboard = walker.entity->GetAIBlackboard();
    DravonTargetOrder* order = GetForcedCloseCombatTargetVariable(blackboard);
    ASSERT_NE(order, nullptr);
    order->entity = SafePointer<DravonGameEntity>(walker.entity);
    MeshEntity* body = walker.entity->GetCollidableChild();
    ASSERT_NE(body, nullptr);
    body->AddAnimationTag(NameString("Attack"));
    Push(walker, 0.5f, 0.0f);
    EXPECT_EQ(GetForcedCloseCombatTargetVariable(blackboard)->entity.Get(), nullptr);
    EXPECT_FALSE(body->HasAnimationTag(NameString("Attack")));
}

TEST_F(GamepadMove, ACloseCombatOrderOfAnotherTypeIsReportedAndTheGoToStillIssued)
{
    const Walker walker = SpawnMover(G[3]);
    ASSERT_NE(walker.movement, nullptr);
    walker.entity->GetAIBlackboard().SetBool(kBlackboardForcedCloseCombatTarget, true);
    m_log.Clear();
    Push(walker, 0.5f, 0.0f);
    EXPECT_TRUE(m_log.Contains("AI blackboard type inconsistency for variable ForcedCloseCombatTarget"))
        << m_log.All();
    EXPECT_EQ(Forced(walker).DestinationNode, G[4]);
    EXPECT_EQ(LastRouteNode(walker), G[4]);
}

// ---- Letting the stick go ----

TEST_F(GamepadMove, LettingGoStopsAGamepadWalkAfterAFifthOfASecondOfSystemTime)
{
    const Walker walker = SpawnMover(G[4]);
    ASSERT_NE(walker.movement, nullptr);
    Movement& m = *walker.movement;
    Push(walker, -0.5f, 0.0f);
    ASSERT_EQ(LastRouteNode(walker), G[3]);
    ASSERT_TRUE(Access::gamepadRequest(m));
    Access::canBreakMovementToAction(m) = false;

    // A deflection of exactly 0.1 counts as let go; soon after the push
    // nothing stops, and gameplay time does not count.
    AdvanceGameplayOnly(1.0f);
    AdvanceSystemOnly(0.15f);
    Push(walker, 0.1f, 0.0f);
    EXPECT_EQ(LastRouteNode(walker), G[3]);
    EXPECT_TRUE(Access::canBreakMovementToAction(m)) << "set again on every release";

    AdvanceSystemOnly(0.1f);
    Push(walker, 0.0f, 0.0f);
    EXPECT_TRUE(RouteOf(walker).IsEmpty()) << "stopped where it stands";
}

TEST_F(GamepadMove, LettingGoStopsNothingButAGamepadWalkOnPlainGround)
{
    const struct
    {
        const char* name;
        bool gamepadWalk;
        bool climbAhead;
        bool prologueGettingUp;
        bool stops;
    } cases[] = {
        {"a gamepad walk", true, false, false, true},
        {"a walk of a click", false, false, false, false},
        {"a ladder ahead", true, true, false, false},
        {"the prologue's character getting up", true, false, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Walker walker = SpawnMover(G[4]);
        ASSERT_NE(walker.movement, nullptr);
        if (c.gamepadWalk)
        {
            Push(walker, -0.5f, 0.0f);
        }
        else
        {
            DravonMoveRequest request = RequestTo(G[3]);
            ASSERT_TRUE(SendGoTo(walker, request));
        }
        if (c.climbAhead)
            SetRouteThrough(walker, {G[4], G[3], G[2], U[2]});
        if (c.prologueGettingUp)
        {
            walker.entity->AddTag(NameString(Access::kPrologueCharacterTag));
            walker.entity->AddTag(NameString("GetUp"));
        }
        ASSERT_FALSE(RouteOf(walker).IsEmpty());
        AdvanceSystemOnly(0.5f);
        Push(walker, 0.0f, 0.0f);
        EXPECT_EQ(RouteOf(walker).IsEmpty(), c.stops);
        walker.entity->SetGlobalPosition(Vector(-50.0f, 1.0f, 50.0f, 1.0f));
        Access::StopMovement(*walker.movement, false, false, false, true);
    }
}

TEST_F(GamepadMove, LettingGoOfARunAsksForARunStopFirst)
{
    // Just started, a run stop lowers the run to a walk at once (the run
    // is too short to slide out of); a walk or a run through a door's
    // entry is stopped without it.
    const struct
    {
        const char* name;
        float push;
        bool throughDoor;
        bool runStop;
    } cases[] = {
        {"running", 1.0f, false, true},
        {"walking", 0.5f, false, false},
        {"running into a door", 1.0f, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Walker walker = SpawnMover(G[0]);
        ASSERT_NE(walker.movement, nullptr);
        Movement& m = *walker.movement;
        Push(walker, c.push, 0.0f);
        ASSERT_FALSE(RouteOf(walker).IsEmpty());
        Step();
        ASSERT_GE(RouteIndexOf(walker), 0);
        if (c.throughDoor)
        {
            SetRouteThrough(walker, {G[0], G[1], G[2]});
            Access::route(m)[0].LinkType = DRAVON_LINKKIND_DOORIN;
        }
        const i32 mode = Access::goToMode(m);
        ASSERT_EQ(mode, c.push > 0.9f ? GoToMode::RUN : GoToMode::WALK);
        AdvanceSystemOnly(0.5f);
        Push(walker, 0.0f, 0.0f);
        EXPECT_EQ(Access::savedGoToMode(m), c.runStop ? GoToMode::RUN : -1);
        walker.entity->SetGlobalPosition(Vector(-50.0f, 1.0f, 50.0f, 1.0f));
        Access::StopMovement(m, false, false, false, true);
    }
}

// ---- The event ----

TEST_F(GamepadMove, TheEventAnswersWhereTheNearestClimbsBeginAndNeedsItsRecord)
{
    const Walker walker = SpawnMover(G[7]);
    ASSERT_NE(walker.movement, nullptr);
    DravonGamepadMoveRecord record = Push(walker, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(record.UpStairsStart.x, 8.0f);
    EXPECT_FLOAT_EQ(record.UpStairsStart.z, 0.0f);
    EXPECT_FLOAT_EQ(record.UpStairsStart.w, 1.0f);
    // No way down: the sender's value stays.
    EXPECT_FLOAT_EQ(record.DownStairsStart.x, 0.0f);
    EXPECT_FLOAT_EQ(record.DownStairsStart.w, 1.0f);
    EXPECT_EQ(record.GoToMode, GoToMode::WALK);

    m_log.Clear();
    walker.entity->SendGameEvent(DRAVON_EVENT_MOVEWITHGAMEPAD, nullptr, true);
    EXPECT_TRUE(m_log.Contains("DRAVON_EVENT_MOVEWITHGAMEPAD came without its record")) << m_log.All();
    EXPECT_TRUE(RouteOf(walker).IsEmpty());
}
} // namespace
