/*
 * Calls StopWhenPossible and GetNextStopIndex directly on a walker's movement component and
 * compares what they leave behind. Each turn builds its situation by hand: it resets the walker,
 * lays a route, places the character, writes the route index, state and flags through Access, and
 * only then makes the call. No frame runs between the call and the checks, so the expected state
 * and route are the call's immediate result. The first suite covers stops that change the state or
 * shorten the laid route. The second covers stops that put a new route in its place, so there only
 * the last point is compared.
 */
#include "game/movement/RouteStopFixture.h"

#include "game/movement/DravonMovementState.h"
#include "game/movement/DravonStopMovementRecord.h"
#include "game/movement/DravonWalkingGraphRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A stop asked from outside, state by state, on routes laid over the
// two-storey graph: where the character may stand it stops at once; on the
// stairs, a ladder or a door it walks on to the next place it may stand; in
// an action it leaves the action.

namespace
{
namespace S = DravonMovementState;
using graphfixture::At;

class MovementStopWhenPossible : public RouteStopFixture
{
};
} // namespace

// Three outcomes have to be told apart for a row: the answer in the record, the state and route
// left over, and whether the request is remembered in stopRequested. They vary independently: in
// cover the record says stopped though the state stays ActionIdle, while leaving an action neither
// stops nor remembers the request.
TEST_F(MovementStopWhenPossible, EveryStateStopsOrWalksOnToWhereStandingIsAllowed)
{
    const std::vector<i32> upper = {U[5], U[6], U[7], U[8]};
    // The third coordinate is the height, 0 on the ground floor and 4 on the upper one. The stairs
    // rise as fast as they run, so x 10.8 at height 2.8 is past their middle and counts as nearer
    // the head.
    const std::vector<i32> upStairs = {G[7], G[8], S[1], S[2], S[3], U[12], U[11], U[10]};
    const std::vector<i32> upLadder = {G[1], G[2], U[2], U[3]};
    // Both door rows keep the route up to G[6], whether the index is 1 or 2. Ending at the node
    // currently headed for would be too early here.
    const std::vector<i32> throughDoor = {G[3], G[4], G[5], G[6], G[7]};
    const std::vector<i32> none;
    // One row holds the situation first and the expected answers after it. For the run start,
    // index 1 on U[5], U[6], U[7], U[8] means heading for U[6], so the route is cut behind it to
    // U[5], U[6].
    const struct
    {
        const char* what;
        i32 state;
        bool following;
        std::vector<i32> route;
        // Names the route point being walked to, not the one last passed; -1 means there is none.
        i32 routeIndex;
        Vector position;
        // False passes a null record, which the call has to accept; the answer then shows only in
        // state and route.
        bool withRecord;
        bool blocked;
        bool cover;
        // The answers.
        bool stopped;
        i32 stateAfter;
        // Points already passed stay in the list, because a cut removes only the tail and the
        // route index must keep its meaning.
        std::vector<i32> routeAfter;
        bool stopAsked;
    } cases[] = {
        {"blocked: ignored", S::Walk, true, upper, 2, At(6.5f, 1, 4), true, true, false, false, S::Walk,
         upper, false},
        {"walking a plain stretch stops at once", S::Walk, true, upper, 2, At(6.5f, 1, 4), true, false, false,
         true, S::Idle, none, true},
        {"and so without a record", S::Walk, true, upper, 2, At(6.5f, 1, 4), false, false, false, true,
         S::Idle, none, true},
        {"up the stairs, nearer their head, it finishes them",
         S::Walk,
         true,
         upStairs,
         4,
         At(10.8f, 1, 2.8f),
         true,
         false,
         false,
         false,
         S::Walk,
         {G[7], G[8], S[1], S[2], S[3], U[12]},
         true},
        {"just off the stairs it walks on to the next plain link",
         S::Walk,
         true,
         upStairs,
         6,
         At(11.5f, 1, 4),
         true,
         false,
         false,
         false,
         S::Walk,
         {G[7], G[8], S[1], S[2], S[3], U[12], U[11]},
         true},
        {"starting a route it walks to the next plain link",
         S::RouteStart,
         true,
         upper,
         0,
         At(5, 1, 4),
         true,
         false,
         false,
         false,
         S::RouteStart,
         {U[5]},
         true},
        {"starting without a route it stops at once", S::RouteStart, true, none, -1, At(5, 1, 4), true, false,
         false, true, S::Idle, none, true},
        {"a run start walks on like a route start",
         S::RunStart,
         true,
         upper,
         1,
         At(5.5f, 1, 4),
         true,
         false,
         false,
         false,
         S::RunStart,
         {U[5], U[6]},
         true},
        {"a run stop too",
         S::RunStopSlide,
         true,
         upper,
         2,
         At(6.5f, 1, 4),
         true,
         false,
         false,
         false,
         S::RunStopSlide,
         {U[5], U[6], U[7]},
         true},
        {"a link animation without a route point forgets the route", S::LinkAnimationWait, true, upper, -1,
         At(5, 1, 4), true, false, false, true, S::LinkAnimationWait, none, true},
        {"up a ladder, nearer its top, it climbs on",
         S::LinkAnimationWait,
         true,
         upLadder,
         2,
         At(2, 1, 3.5f),
         true,
         false,
         false,
         false,
         S::LinkAnimationWait,
         {G[1], G[2], U[2]},
         true},
        {"link sounds on a plain stretch walk on to its end",
         S::LinkSounds,
         true,
         upper,
         1,
         At(5.5f, 1, 4),
         true,
         false,
         false,
         false,
         S::LinkSounds,
         {U[5], U[6]},
         true},
        {"turning in place stops at once", S::TurnInPlace, true, upper, 0, At(5, 1, 4), true, false, false,
         true, S::Idle, none, true},
        {"in an action it leaves the action", S::ActionIdle, false, none, -1, At(5, 1, 4), true, false, false,
         false, S::ActionExitStart, none, true},
        {"approaching an action too", S::ActionApproach, false, none, -1, At(5, 1, 4), true, false, false,
         false, S::ActionExitStart, none, true},
        {"an extra animation in an action too", S::ActionExtraAnimation, false, none, -1, At(5, 1, 4), true,
         false, false, false, S::ActionExitStart, none, true},
        {"in cover it stays", S::ActionIdle, false, none, -1, At(5, 1, 4), true, false, true, true,
         S::ActionIdle, none, true},
        {"leaving an action goes on as it was", S::ActionExit, false, none, -1, At(5, 1, 4), true, false,
         false, false, S::ActionExit, none, false},
        {"a simple animation goes on as it was", S::SimpleAnimation, false, none, -1, At(5, 1, 4), true,
         false, false, false, S::SimpleAnimation, none, false},
        {"at a door it walks on past the door",
         S::DoorApproach,
         true,
         throughDoor,
         1,
         At(3.5f, 1, 0),
         true,
         false,
         false,
         false,
         S::DoorApproach,
         {G[3], G[4], G[5], G[6]},
         true},
        {"kicking a door too",
         S::RunKickDoor,
         true,
         throughDoor,
         2,
         At(4.5f, 1, 0),
         true,
         false,
         false,
         false,
         S::RunKickDoor,
         {G[3], G[4], G[5], G[6]},
         true},
        {"any other state on a route stops at once", S::LinkTurn, true, upper, 1, At(5.5f, 1, 4), true, false,
         false, true, S::Idle, none, true},
        {"off a route nothing stops", S::ShotReaction, false, upper, 1, At(5.5f, 1, 4), true, false, false,
         true, S::ShotReaction, upper, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Clears what the previous row left, since all rows share one walker. Without it a
        // shortened route or an action exit would leak into the next situation.
        Access::StopMovement(M(), false, false, false, true);
        SetRouteThrough(c.route);
        PlaceAt(c.position);
        // Index, state and flags are written after the route is laid and the walker placed, so the
        // row's own values are the ones the call sees.
        Access::routeIndex(M()) = c.routeIndex;
        Access::movementState(M()) = c.state;
        Access::isFollowingRoute(M()) = c.following;
        Access::movementBlocked(M()) = c.blocked;
        Access::actionIsCover(M()) = c.cover;
        // Lowered for each row, so that a raised flag afterwards can only come from this call. The
        // blocked row depends on it, as it expects the flag to stay down.
        Access::stopRequested(M()) = false;
        // The last place before a link it may not stop on: the stairs' and
        // the ladder's foot.
        Access::lastStopPoint(M()) = c.route == upLadder ? PositionOf(G[2]) : PositionOf(G[8]);

        DravonStopMovementRecord record;
        // Starts from a known answer, so a true found later was written by the call.
        record.Stopped = false;
        Access::StopWhenPossible(M(), c.withRecord ? &record : nullptr);
        if (c.withRecord)
            EXPECT_EQ(record.Stopped, c.stopped);
        EXPECT_EQ(StateOf(m_walker), c.stateAfter);
        EXPECT_EQ(RouteNodesOf(m_walker), c.routeAfter);
        EXPECT_EQ(Access::stopRequested(M()), c.stopAsked);
        // Lowered again so that the next row's StopMovement and route laying don't run on a
        // blocked character or one in cover.
        Access::movementBlocked(M()) = false;
        Access::actionIsCover(M()) = false;
    }
}

TEST_F(MovementStopWhenPossible, OnTheStairsNearnessToTheTargetDecidesWhenAsked)
{
    // The character is near the stairs' foot, the target near their head:
    // pushing on to the target it finishes the stairs.
    DravonGameEntity* target = SpawnDweller(PositionOf(U[11]));
    ASSERT_NE(target, nullptr);
    SetRouteThrough({G[7], G[8], S[1], S[2], S[3], U[12], U[11], U[10]});
    // Only 0.6 of the 4 units up the stairs. By the character's own position this would lead back
    // to the foot, so finishing the climb can come only from the target.
    PlaceAt(At(8.6f, 1, 0.6f));
    Access::routeIndex(M()) = 2;
    Access::movementState(M()) = S::Walk;
    Access::isFollowingRoute(M()) = true;
    Access::lastStopPoint(M()) = PositionOf(G[8]);

    DravonStopMovementRecord record;
    record.PushToTarget = true;
    record.Target = target;
    Access::StopWhenPossible(M(), &record);
    EXPECT_FALSE(record.Stopped);
    // The cut falls at the stairs' head, index 5, and not at the target, which stands one node
    // further on at U[11].
    EXPECT_EQ(RouteNodesOf(m_walker), (std::vector<i32>{G[7], G[8], S[1], S[2], S[3], U[12]}));
    EXPECT_EQ(StateOf(m_walker), S::Walk);
}

TEST_F(MovementStopWhenPossible, TheNextStopIndexIsTheFirstPointReachedByALinkToStopOn)
{
    SetRouteThrough({G[7], G[8], S[1], S[2], S[3], U[12], U[11]});
    // The search begins behind the given index: from -1 it finds point 0. From 1 it passes over
    // S[1], S[2], S[3] and also U[12], which is still reached by a stairs link, and gives 6. With
    // nothing left it gives the route's size, 7, and an index beyond the end, such as 9, gives 7
    // as well.
    for (const auto& [index, next] : {std::pair<i32, i32>{-1, 0}, {0, 1}, {1, 6}, {4, 6}, {6, 7}, {9, 7}})
        EXPECT_EQ(Access::GetNextStopIndex(M(), index), next) << index;
}

// The stops that walk on or back to a stop point do it by a walking go-to
// of their own, which the go-to's path search plans over the graph.
namespace
{
class MovementStopWhenPossibleWithGoTo : public RouteStopFixture
{
};
} // namespace

// Expects a replaced route, not a shortened one, so the check is where the new route ends. Stopped
// is false in every row, as the character still has to walk there.
TEST_F(MovementStopWhenPossibleWithGoTo, StopsOnStairsLaddersAndTakenNodesWalkToTheirStopPoint)
{
    // Stands on the ground floor before the stairs, so pushing on to it means going down even from
    // near the head.
    DravonGameEntity* target = SpawnDweller(PositionOf(G[7]));
    ASSERT_NE(target, nullptr);
    const std::vector<i32> upStairs = {G[7], G[8], S[1], S[2], S[3], U[12], U[11], U[10]};
    const std::vector<i32> upLadder = {G[1], G[2], U[2], U[3]};
    const std::vector<i32> upper = {U[5], U[6], U[7], U[8]};
    const struct
    {
        const char* what;
        i32 state;
        std::vector<i32> route;
        i32 routeIndex;
        Vector position;
        bool pushToTarget;
        // Overrides nearness: at height 0.5 the ladder's foot is closer, yet with this set the
        // climb goes on to U[2]. The row after it differs in this flag and ends at G[2].
        bool finishClimb;
        // Makes a node taken by someone else unfit to stop on, which turns the immediate stop on a
        // plain stretch into a step to the neighbouring node.
        bool respectReservations;
        // The stop point walked to.
        Vector to;
    } cases[] = {
        {"up the stairs, nearer their foot, it walks back down", S::Walk, upStairs, 2, At(8.3f, 1, 0.3f),
         false, false, false, PositionOf(G[8])},
        {"nearer the head but pushing on to a target below, it walks back", S::Walk, upStairs, 4,
         At(10.8f, 1, 2.8f), true, false, false, PositionOf(G[8])},
        {"on a ladder, finishing the climb, it climbs to the end", S::LinkAnimationWait, upLadder, 2,
         At(2, 1, 0.5f), false, true, false, PositionOf(U[2])},
        {"on a ladder, nearer its foot, it climbs back", S::LinkSounds, upLadder, 2, At(2, 1, 0.5f), false,
         false, false, PositionOf(G[2])},
        {"on a plain stretch, its node taken, it steps off", S::Walk, upper, 2, PositionOf(U[7]), false,
         false, true, PositionOf(U[6])},
        {"turning in place, its node taken, it steps off", S::TurnInPlace, upper, 2, PositionOf(U[7]), false,
         false, true, PositionOf(U[6])},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Its own destination far off, on the ground floor.
        PlaceAt(PositionOf(G[0]));
        // Done while the walker stands at G[0], so that its own claim isn't on U[7] when that node
        // is taken for the row.
        Access::StopMovement(M(), false, false, false, true);
        if (c.respectReservations)
            TakeDestination(U[7]);
        SetRouteThrough(c.route);
        PlaceAt(c.position);
        Access::routeIndex(M()) = c.routeIndex;
        Access::movementState(M()) = c.state;
        Access::isFollowingRoute(M()) = true;
        // The routes are compared by content. On the upper stretch this point is G[8] too, but the
        // rows there end at U[6], so stepping off a taken node doesn't go by it.
        Access::lastStopPoint(M()) = c.route == upLadder ? PositionOf(G[2]) : PositionOf(G[8]);

        DravonStopMovementRecord record;
        record.PushToTarget = c.pushToTarget;
        record.Target = c.pushToTarget ? target : nullptr;
        record.FinishClimb = c.finishClimb;
        record.RespectReservations = c.respectReservations;
        Access::StopWhenPossible(M(), &record);
        EXPECT_FALSE(record.Stopped);
        // Guards the line below, where Size() - 1 would index before the start of an empty route.
        ASSERT_FALSE(RouteOf(m_walker).IsEmpty());
        const Vector end = RouteOf(m_walker)[RouteOf(m_walker).Size() - 1].Position;
        EXPECT_NEAR(end.x, c.to.x, 0.05f);
        // The height is what separates the two ends of the ladder, since both share the same x.
        EXPECT_NEAR(end.z, c.to.z, 0.05f);
        if (c.respectReservations)
            DravonMovementOccupancy::RemoveDestination(U[7]);
    }
}
