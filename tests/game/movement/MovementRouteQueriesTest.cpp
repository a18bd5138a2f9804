// Where a character stands on its route and how far the ground goes on, on
// the two-storey graph: the walkable steps along a direction, the route
// index snapped to the character's position, the end of a special link and
// the point a run has to stop at.
#include "game/movement/DravonWalkablePathQuery.h"
#include "game/movement/RouteLinkFixture.h"
#include "scene/MeshEntity.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace
{
using State = DravonMovementState::Value;

// The walker stays at G[0] while the rows hand in their own start point, so one spawn serves the
// whole table. A walk ends before the first link that is no plain step, an unopened door or a
// disabled node, and the steps made up to there are still reported with the node reached.
TEST_F(RouteLinkFixture, WalkableStepsFollowSingleStepLinksAndOpenDoorsAlongTheDirection)
{
    const Vector plusX(1.0f, 0.0f, 0.0f, 0.0f);
    const Vector minusX(-1.0f, 0.0f, 0.0f, 0.0f);
    // The node index of the table's names, once the graph is laid.
    enum Name
    {
        // The values run from 0 in step with the indices of G, so G[c.from] needs no lookup. The
        // last one, none, is 9: as the disabled node it matches no x in the loop from 0 to 8, and
        // as the reached node it is tested before G would be indexed with it.
        g0,
        g1,
        g2,
        g3,
        g4,
        g5,
        g6,
        g7,
        g8,
        none
    };
    const struct
    {
        const char* name;
        Name from;
        // Added to the start node's position.
        Vector offset;
        i32 steps;
        // A link need not match the direction exactly. The vector (0.8, 0.6) in x and z lies about
        // 37 degrees off the x axis and finds no link, while (0.95, 0.3122) lies about 18 degrees
        // off and still takes the one to g1, so the limit is somewhere between the two.
        Vector direction;
        // The door is met on the link from g4 to g5. When it is open, three steps from g3 run over
        // g4, g5 and g6. Two steps would end on g5, in the door, so the walk stays at g4 and
        // counts 1. Going out from g5 to g6 works without the tag.
        bool doorOpen;
        Name disabled;
        // True in the rows where stepsDone equals steps, asking for 0 steps included. A walk cut
        // short answers false: 3 steps from g7 give 1 and g8, where the stairs begin.
        bool walked;
        i32 stepsDone;
        Name reached;
    } cases[] = {
        {"three plain steps", g0, Vector(), 3, plusX, false, none, true, 3, g3},
        {"back the other way", g3, Vector(), 2, minusX, false, none, true, 2, g1},
        {"no step asked", g0, Vector(), 0, plusX, false, none, true, 0, g0},
        {"a ladder is no step", g2, Vector(), 1, Vector(0.0f, 0.0f, 1.0f, 0.0f), false, none, false, 0, g2},
        {"nor are stairs", g7, Vector(), 3, plusX, false, none, false, 1, g8},
        {"into a door that is not open", g3, Vector(), 3, plusX, false, none, false, 1, g4},
        {"through an open door", g3, Vector(), 3, plusX, true, none, true, 3, g6},
        {"into an open door as the last step", g3, Vector(), 2, plusX, true, none, false, 1, g4},
        {"out of a door's node", g5, Vector(), 1, plusX, false, none, true, 1, g6},
        {"a disabled node ahead", g0, Vector(), 3, plusX, false, g2, false, 1, g1},
        {"from a disabled node", g0, Vector(), 3, plusX, false, g0, false, 0, g0},
        {"a direction off the links", g0, Vector(), 1, Vector(0.8f, 0.0f, 0.6f, 0.0f), false, none, false, 0,
         g0},
        {"a direction just along them", g0, Vector(), 1, Vector(0.95f, 0.0f, 0.3122f, 0.0f), false, none,
         true, 1, g1},
        // The node nearest the start must lie within 1.2 in x and in z
        // (nodes are looked for in the cells around it).
        {"a start just near enough", g4, Vector(0.0f, 0.0f, 1.19f, 0.0f), 1, minusX, false, none, true, 1,
         g3},
        {"a start too far in z", g4, Vector(0.0f, 0.0f, 1.2f, 0.0f), 1, minusX, false, none, false, 0, g4},
        {"no node near the start", g0, Vector(-1.5f, 0.0f, 0.0f, 0.0f), 1, plusX, false, none, false, 0,
         none},
    };
    const Walker walker = SpawnAtNode(G[0]);
    // A fatal check, because the walker's movement is dereferenced in every row below.
    ASSERT_NE(walker.movement, nullptr);
    DravonGameEntity* door = Door();
    ASSERT_NE(door, nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Taken off before the row decides, or a row with an unopened door would inherit the tag
        // from the one before it.
        door->RemoveTag(NameString("Open"));
        if (c.doorOpen)
            door->AddTag(NameString("Open"));
        // Writes the flag of all nine nodes, so the node disabled by an earlier row is enabled
        // again in the same pass.
        for (i32 x = 0; x <= 8; ++x)
            Disable(G[x], x == c.disabled);
        const Vector start = PositionOf(G[c.from]) + c.offset;
        DravonWalkingNode reached;
        // No row expects -1 steps or the index -2, so an answer the call leaves unwritten shows up
        // as a mismatch. The index could not start at -1, since that is the answer for no node.
        i32 stepsDone = -1;
        i32 reachedIndex = -2;
        const bool walked = Access::CountWalkableSteps(*walker.movement, c.steps, c.direction, &reached,
                                                       &stepsDone, &start, &reachedIndex);
        EXPECT_EQ(walked, c.walked);
        EXPECT_EQ(stepsDone, c.stepsDone);
        // A start 1.5 before g0 finds no node, so the index is -1 and the record keeps the 0 it
        // was built with. A start 1.2 off in z makes no step either, but g4 is still named, so
        // that row goes on to the checks after this block.
        if (c.reached == none)
        {
            EXPECT_EQ(reachedIndex, -1);
            EXPECT_EQ(reached.Position[0], 0.0f) << "no node record is written";
            continue;
        }
        EXPECT_EQ(reachedIndex, G[c.reached]);
        EXPECT_EQ(reached.Position[0], PositionOf(G[c.reached]).x);
    }
    // The calls below start from the walker at G[0] and need the plain graph. Without this they
    // would depend on which node the last row had disabled.
    for (i32 x = 0; x <= 8; ++x)
        Disable(G[x], false);
    // From where the character stands unless told, and every answer may be
    // left out.
    EXPECT_TRUE(Access::CountWalkableSteps(*walker.movement, 2, plusX, nullptr, nullptr, nullptr, nullptr));
    // There is no link towards -x from G[0], so the single step asked for fails with a count of 0,
    // even though the node and index answers are left out.
    i32 stepsDone = -1;
    EXPECT_FALSE(
        Access::CountWalkableSteps(*walker.movement, 1, minusX, nullptr, &stepsDone, nullptr, nullptr));
    EXPECT_EQ(stepsDone, 0);
}

TEST_F(RouteLinkFixture, AskedThroughItsHostACharacterMeasuresTheGroundAheadOfIt)
{
    const Walker walker = SpawnAtNode(G[1]);
    ASSERT_NE(walker.movement, nullptr);
    DravonWalkablePathQuery query;
    // The query carries the question in and the answer out: Steps and Direction are filled here,
    // StepsDone and Distance are read back after the event. No start is given, so the measure
    // begins at G[1], where the character was spawned.
    query.Steps = 3;
    query.Direction = Vector(1.0f, 0.0f, 0.0f, 0.0f);
    walker.entity->SendGameEvent(DRAVON_EVENT_CHECKIFWALKABLEPATHEXISTS, &query, true);
    // G2, G3 and G4, three units along x from where it stands.
    EXPECT_EQ(query.StepsDone, 3);
    EXPECT_EQ(query.Distance, 3.0f);
}

TEST_F(MovementDwellerFixture, WalkableStepsWithoutAWalkingGraphReachNoNode)
{
    // The fresh scene's world has no rooms and no nodes.
    DravonWalkingNode reached;
    // A value a graph at the origin could not produce by chance. It has to survive the call, which
    // shows that the record is left alone rather than cleared.
    reached.Position[0] = 7.0f;
    i32 stepsDone = -1;
    i32 reachedIndex = -2;
    EXPECT_FALSE(Access::CountWalkableSteps(*m_movement, 1, Vector(1.0f, 0.0f, 0.0f, 0.0f), &reached,
                                            &stepsDone, nullptr, &reachedIndex));
    EXPECT_EQ(stepsDone, 0);
    EXPECT_EQ(reachedIndex, -1);
    EXPECT_EQ(reached.Position[0], 7.0f) << "no node record is written";
}

TEST_F(RouteLinkFixture, TheRouteIndexSnapsToThePointBesideTheCharacterAndMovesOnPastOneBehindIt)
{
    // An initializer_list only refers to its elements, so these two named lists must live as long
    // as the table that copies them. Inside the table they would otherwise be repeated in most
    // rows.
    const std::initializer_list<i32> ground = {G[1], G[2], G[3]};
    const std::initializer_list<i32> toLadder = {G[1], G[2], U[2]};
    constexpr i32 run = DravonGoToMode::RUN;
    constexpr i32 slow = DravonGoToMode::SLOWWALK;
    enum Next
    {
        kPlain,
        kFlagged,
        kNonStop
    };
    const struct
    {
        const char* name;
        std::initializer_list<i32> nodes;
        // Where the character stands: by a route point, this far along x
        // and z from it.
        i32 beside;
        float dx;
        float dz;
        // Behind and ahead are judged by this sign together with dx. With dx 0.3 and sign 1 the
        // point lies at the character's back and the index goes on from 1 to 2; with dx -0.3 it
        // lies in front and stays 1, until the sign turns to -1 and makes it 2 again.
        i32 facingSign;
        Next next;
        i32 savedGoToMode;
        i32 index;
        // A reset means the mode WALK, the locomotion Walk and a speed of 0. It comes when the
        // point after the one passed starts a ladder or leads to an action, and when the route has
        // a single point. The index then stays on the point before the link.
        bool walkReset;
        // The mode to go back to after the reset. RUN is stored when the field holds -1, but a
        // mode already saved, such as SLOWWALK, is not overwritten. The single point row resets
        // the walk without saving anything.
        i32 savedAfter;
    } cases[] = {
        {"the nearest point is behind", ground, 1, 0.3f, 0.0f, 1, kPlain, -1, 2, false, -1},
        {"the nearest point is ahead", ground, 1, -0.3f, 0.0f, 1, kPlain, -1, 1, false, -1},
        {"facing -x the same point is behind", ground, 1, -0.3f, 0.0f, -1, kPlain, -1, 2, false, -1},
        {"on the point counts as ahead", ground, 1, 0.0f, 0.0f, 1, kPlain, -1, 1, false, -1},
        {"far from every point", ground, 1, 0.3f, 1.25f, 1, kPlain, -1, 1, false, -1},
        {"the last point", {G[1], G[2]}, 1, 0.3f, 0.0f, 1, kPlain, -1, 1, false, -1},
        {"a single point resets the walk", {G[2]}, 0, -0.3f, 0.0f, 1, kPlain, -1, 0, true, -1},
        {"before a ladder the walk is reset", toLadder, 1, 0.3f, 0.0f, 1, kPlain, -1, 1, true, run},
        {"before an action's end too", ground, 1, 0.3f, 0.0f, 1, kFlagged, -1, 1, true, run},
        {"a saved mode is kept", toLadder, 1, 0.3f, 0.0f, 1, kPlain, slow, 1, true, slow},
        {"before an entrance's non-stop link", ground, 1, 0.3f, 0.0f, 1, kNonStop, -1, 1, false, -1},
        // Past the stairs' first point the flight is never snapped into.
        {"on the stairs", {G[7], G[8], S[1], S[2], S[3], U[12]}, 3, 0.1f, 0.0f, 1, kPlain, -1, 2, false, -1},
    };
    const Walker walker = SpawnAtNode(G[0]);
    ASSERT_NE(walker.movement, nullptr);
    Movement& movement = *walker.movement;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        RouteAlong(walker, c.nodes);
        Dynarray<DravonRoutePoint>& route = Access::route(movement);
        // The mark goes on the point after the one the character stands by, so beside + 1 has to
        // exist. The rows that use it stand by point 1 of a route of three.
        if (c.next == kFlagged)
            route[c.beside + 1].Flags = Movement::kRoutePointLeadsToAction;
        if (c.next == kNonStop)
            route[c.beside + 1].LinkType = DRAVON_LINKKIND_SIMPLENONSTOP;
        PlaceAt(walker, route[c.beside].Position + Vector(c.dx, 0.0f, c.dz, 0.0f));
        // Back to a valid index for every row, since a snap with the index at -1 changes nothing.
        Access::routeIndex(movement) = 0;
        Access::facingSign(movement) = c.facingSign;
        Access::goToMode(movement) = DravonGoToMode::RUN;
        Access::savedGoToMode(movement) = c.savedGoToMode;
        Access::SetLocomotion(movement, DravonLocomotion::Run);
        // 6.5 stands for a run in progress: it must survive a plain snap and drop to 0 on a reset.
        Access::speedInterpolator(movement).SetCurrentValue(6.5f);

        Access::SnapRouteIndex(movement, false);
        EXPECT_EQ(RouteIndexOf(walker), c.index);
        EXPECT_EQ(Access::goToMode(movement), c.walkReset ? DravonGoToMode::WALK : DravonGoToMode::RUN);
        EXPECT_EQ(Access::locomotion(movement), c.walkReset ? DravonLocomotion::Walk : DravonLocomotion::Run);
        EXPECT_EQ(Access::speedInterpolator(movement).GetCurrentValue(), c.walkReset ? 0.0f : 6.5f);
        EXPECT_EQ(Access::savedGoToMode(movement), c.savedAfter);
        EXPECT_EQ(StateOf(walker), State::RouteStart) << "a snap starts no link";
    }

    // Without a route index nothing moves; a facing not yet known is taken
    // from the body.
    RouteAlong(walker, {G[1], G[2], G[3]});
    PlaceAt(walker, PositionOf(G[2]) + Vector(-0.3f, 0.0f, 0.0f, 0.0f));
    FaceYaw(walker, 180.0f);
    // 0 means that the facing is not known yet. While the index is -1 the snap does not even look
    // it up, so it is still 0 afterwards.
    Access::facingSign(movement) = 0;
    Access::SnapRouteIndex(movement, false);
    EXPECT_EQ(RouteIndexOf(walker), -1);
    EXPECT_EQ(Access::facingSign(movement), 0);
    Access::routeIndex(movement) = 0;
    Access::SnapRouteIndex(movement, true);
    EXPECT_EQ(Access::facingSign(movement), -1);
    // The body is turned by 180 degrees and stands 0.3 to the -x side of G[2], so that point is at
    // its back and the index moves on to 2.
    EXPECT_EQ(RouteIndexOf(walker), 2) << "facing -x, the point at its back lies at +x";
}

TEST_F(RouteLinkFixture, AFinishedSpecialLinkGoesOnAlongTheRouteAndWalksTheLastPoints)
{
    const struct
    {
        const char* name;
        std::initializer_list<i32> nodes;
        // Point 1 is the top of the ladder, so the next index is 2. In the route of five, two more
        // points follow and the run goes on. In the route of three, point 2 is the last one and is
        // walked. In the route of two there is no point 2, and the character stops.
        i32 indexAfter;
        i32 modeAfter;
        i32 locomotionAfter;
    } cases[] = {
        {"far from the end", {G[2], U[2], U[3], U[4], U[5]}, 2, DravonGoToMode::RUN, DravonLocomotion::Run},
        {"one of the last two points", {G[2], U[2], U[3]}, 2, DravonGoToMode::WALK, DravonLocomotion::Walk},
        // The route ended: the mode is lowered, the character stands.
        {"the last point", {G[2], U[2]}, 2, DravonGoToMode::WALK, DravonLocomotion::None},
    };
    const Walker walker = SpawnAtNode(G[2]);
    ASSERT_NE(walker.movement, nullptr);
    Movement& movement = *walker.movement;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // At the top of the ladder it climbed, climbing state done.
        RouteAlong(walker, c.nodes);
        PlaceAt(walker, PositionOf(U[2]));
        // From here on the fields are set to the opposite of what the finished link should leave,
        // so that a step skipped by OnLinkFinished fails its own check below.
        Access::routeIndex(movement) = 1;
        Access::movementState(movement) = State::LinkAnimationWait;
        Access::SetLocomotion(movement, DravonLocomotion::None);
        Access::goToMode(movement) = DravonGoToMode::RUN;
        Access::linkIsClimb(movement) = true;
        Access::forceTurnCheck(movement) = false;
        Access::runStartPlayed(movement) = true;
        Access::linkFinishSound(movement) = NameString("Fall");
        Access::linkFinishSound2(movement) = NameString("Fall");
        Access::speedInterpolator(movement).SetCurrentValue(3.0f);
        Access::facingSign(movement) = 0;

        Access::OnLinkFinished(movement);
        EXPECT_FALSE(Access::runStartPlayed(movement));
        EXPECT_TRUE(Access::forceTurnCheck(movement));
        EXPECT_EQ(Access::speedInterpolator(movement).GetCurrentValue(), 0.0f);
        EXPECT_TRUE(Access::linkFinishSound(movement).IsEmpty());
        EXPECT_TRUE(Access::linkFinishSound2(movement).IsEmpty());
        EXPECT_EQ(Access::facingSign(movement), 1) << "from the body, facing +x";
        // When the route has ended the index may already be gone, so a negative one is read as 2,
        // the position just past the last point.
        EXPECT_EQ(RouteIndexOf(walker) < 0 ? 2 : RouteIndexOf(walker), c.indexAfter);
        EXPECT_EQ(Access::goToMode(movement), c.modeAfter);
        EXPECT_EQ(Access::locomotion(movement), c.locomotionAfter);
        if (c.locomotionAfter != DravonLocomotion::None)
        {
            EXPECT_EQ(StateOf(walker), State::Walk);
            // Both routes that go on have U[3] as their point 2, the node the character now walks
            // to.
            EXPECT_EQ(Access::occupiedNode(movement), U[3]);
        }
    }
}

TEST_F(RouteLinkFixture, ARunStopsBeforeTheFirstClimbOrClosedDoorAhead)
{
    enum Point
    {
        // Outside the range of route indices, so it cannot be confused with a point to stop at.
        kBody = -1
    };
    const struct
    {
        const char* name;
        std::initializer_list<i32> nodes;
        // The search begins after this point: from index 1, the ladder leading to that very point
        // is already climbed and the stop is the route's end. At the last point nothing is left
        // ahead, and there its own link counts, so index 2 behind a ladder gives 1.
        i32 index;
        bool doorClosed;
        // Doors stop the run only when asked for. With the door between G[4] and G[5] closed, the
        // stop is point 1 with the check and point 3 without it.
        bool checkDoors;
        // The route point it stops at (kBody: where the body stands).
        i32 stopAt;
    } cases[] = {
        {"without a route, where it stands", {}, -1, false, false, kBody},
        {"a plain route's end", {G[3], G[4], G[5], G[6]}, 0, false, false, 3},
        {"before a ladder", {G[3], G[2], U[2], U[3]}, 0, false, false, 1},
        {"a ladder passed is not looked at", {G[2], U[2], U[3], U[4]}, 1, false, false, 3},
        // (Its first point laid as the top of a ladder.)
        {"the first point is never a stop", {U[2], U[3]}, -1, false, false, 1},
        {"from the last point itself", {G[3], G[2], U[2]}, 2, false, false, 1},
        {"before a closed door when doors count", {G[3], G[4], G[5], G[6]}, 0, true, true, 1},
        {"through it when they do not", {G[3], G[4], G[5], G[6]}, 0, true, false, 3},
        {"through an open door", {G[3], G[4], G[5], G[6]}, 0, false, true, 3},
    };
    const Walker walker = SpawnAtNode(G[3]);
    ASSERT_NE(walker.movement, nullptr);
    Movement& movement = *walker.movement;
    DravonGameEntity* door = Door();
    ASSERT_NE(door, nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The run looks for the tag Closed, while counting steps looks for Open. A door without
        // Closed lets the run through here.
        door->RemoveTag(NameString("Closed"));
        if (c.doorClosed)
            door->AddTag(NameString("Closed"));
        RouteAlong(walker, c.nodes);
        // Picks the row by the words in its name, so renaming that row would drop the ladder mark
        // from its first point and the row would no longer test anything.
        if (std::string(c.name).find("first point") != std::string::npos)
            Access::route(movement)[0].LinkType = DRAVON_LINKKIND_LADDER;
        Access::routeIndex(movement) = c.index;
        // Far from the nodes of the routes, so a stop position that was never written cannot pass.
        Access::runStopPosition(movement) = Vector(-99.0f, 0.0f, 0.0f, 0.0f);
        Access::ComputeRunStopPoint(movement, c.checkDoors);
        // The test for kBody has to come first, because -1 is no index into the route and that
        // row's route is empty.
        const Vector expected = c.stopAt == kBody ? walker.entity->GetCollidableChild()->GetGlobalPosition()
                                                  : Access::route(movement)[c.stopAt].Position;
        EXPECT_EQ(Access::runStopPosition(movement).x, expected.x);
        EXPECT_EQ(Access::runStopPosition(movement).z, expected.z);
    }
}
} // namespace
