#include "game/movement/RouteStopFixture.h"

#include "game/characters/DravonSensorQueries.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/RecordingComponent.h"
#include "game/movement/DravonMovementState.h"
#include "game/movement/DravonStopMovementRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Moving a route's end off a node another character has taken, on the
// upper floor of the two-storey graph (plain links one unit apart): up to
// four single steps to either side, the nearer free node winning. The
// steps are the walkable-steps check of the route following.

namespace
{
namespace S = DravonMovementState;
using graphfixture::At;

class MovementOccupiedDestinationWithSteps : public RouteStopFixture
{
};
} // namespace

TEST_F(MovementOccupiedDestinationWithSteps, TheNearerFreeSideWinsATieGoesLeftAndWithoutOneNothingChanges)
{
    const struct
    {
        const char* what;
        std::vector<i32> taken;
        std::vector<i32> routeAfter;
    } cases[] = {
        {"free on both sides: a tie goes left, back over the route", {U[7]}, {U[5], U[6]}},
        {"nearer to the right", {U[7], U[6]}, {U[5], U[6], U[7], U[8]}},
        {"nearer to the left", {U[7], U[8], U[9]}, {U[5], U[6]}},
        {"farther left, nearer than the right", {U[7], U[6], U[8], U[9], U[10]}, {U[5]}},
        {"nothing free within four steps",
         {U[3], U[4], U[5], U[6], U[7], U[8], U[9], U[10], U[11]},
         {U[5], U[6], U[7]}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        DravonMovementOccupancy::Clear();
        for (const i32 node : c.taken)
            TakeDestination(node);
        SetRouteThrough({U[5], U[6], U[7]});
        PlaceAt(At(4.0f, 1.0f, 4.0f));
        Access::routeIndex(M()) = 0;
        Access::AvoidOccupiedDestination(M(), nullptr);
        EXPECT_EQ(RouteNodesOf(m_walker), c.routeAfter);
        // A new end lies on its node and keeps the link that reaches it.
        const DravonRoutePoint& end = RouteOf(m_walker)[RouteOf(m_walker).Size() - 1];
        EXPECT_EQ(end.Position, PositionOf(c.routeAfter.back()));
    }
}

TEST_F(MovementOccupiedDestinationWithSteps, AnotherCharactersStopTakesTheNodeAndTheRouteEndSideStepsIt)
{
    // The other character stops on U7: that is its destination now.
    Walker other = SpawnAtNode(U[7]);
    ASSERT_NE(other.movement, nullptr);
    Access::StopMovement(*other.movement, false, false, false, true);
    SetRouteThrough({U[5], U[6], U[7]});
    Access::routeIndex(M()) = 0;
    EXPECT_TRUE(Access::IsDestinationOccupied(M(), U[7]));
    EXPECT_FALSE(Access::IsDestinationOccupied(*other.movement, U[7])) << "its own";
    Access::AvoidOccupiedDestination(M(), nullptr);
    EXPECT_EQ(RouteNodesOf(m_walker), (std::vector<i32>{U[5], U[6]}));
}

TEST_F(MovementOccupiedDestinationWithSteps,
       AContextEntityKeepsTheNewEndInItsRangeAndAsksWhetherItCanBeSeenThere)
{
    DravonGameEntity* context = SpawnDweller(PositionOf(U[10]));
    ASSERT_NE(context, nullptr);
    std::vector<std::string> calls;
    std::vector<Vector> probes;
    float seenBelowX = 100.0f;
    auto* sensor = new RecordingComponent(calls, "sensor", {DRAVON_EVENT_CANBEINRANGE});
    sensor->m_onEvent = [&](DravonComponentHost&, i32, void* payload)
    {
        auto& query = *static_cast<DravonCanBeInRangeQuery*>(payload);
        EXPECT_EQ(query.Subject, context);
        EXPECT_EQ(query.Range, -1.0f);
        probes.push_back(query.FromPoint);
        query.Answer = query.FromPoint.x < seenBelowX;
    };
    m_walker.entity->AddComponent(sensor);
    // The walker's own destination lies far off, on the ground floor.
    PlaceAt(PositionOf(G[0]));
    Access::StopMovement(M(), false, false, false, true);

    // Seen everywhere: the nearer right side, asked from a step farther out
    // and 2 higher.
    TakeDestination(U[7]);
    TakeDestination(U[6]);
    SetRouteThrough({U[5], U[6], U[7]});
    Access::AvoidOccupiedDestination(M(), context);
    EXPECT_EQ(RouteNodesOf(m_walker), (std::vector<i32>{U[5], U[6], U[7], U[8]}));
    ASSERT_FALSE(probes.empty());
    EXPECT_FLOAT_EQ(probes[0].x, 6.0f);
    EXPECT_FLOAT_EQ(probes[0].z, 6.0f);

    // Not seen to the right: the left side, though farther.
    seenBelowX = 7.5f;
    SetRouteThrough({U[5], U[6], U[7]});
    Access::AvoidOccupiedDestination(M(), context);
    EXPECT_EQ(RouteNodesOf(m_walker), (std::vector<i32>{U[5]}));

    // The context entity 2.5 away: no new end farther from the old one than
    // that, so the left side's third step is not taken.
    seenBelowX = 100.0f;
    context->SetGlobalPosition(At(9.5f, 1.0f, 4.0f));
    for (const i32 node : {U[5], U[4], U[8], U[9], U[10], U[11]})
        TakeDestination(node);
    SetRouteThrough({U[5], U[6], U[7]});
    Access::AvoidOccupiedDestination(M(), context);
    EXPECT_EQ(RouteNodesOf(m_walker), (std::vector<i32>{U[5], U[6], U[7]}));
    // Without the context entity the third step finds U3.
    SetRouteThrough({U[5], U[6], U[7]});
    Access::AvoidOccupiedDestination(M(), nullptr);
    EXPECT_EQ(RouteNodesOf(m_walker), (std::vector<i32>{U[5], U[4], U[3]}));
}

TEST_F(MovementOccupiedDestinationWithSteps, AStopWhenPossibleWithReservationsEndsTheCutRouteOffTakenNodes)
{
    // Walking up the stairs, the head U12 taken: the route ends beside it.
    TakeDestination(U[12]);
    SetRouteThrough({G[7], G[8], S[1], S[2], S[3], U[12], U[11], U[10]});
    PlaceAt(At(10.8f, 1.0f, 2.8f));
    Access::routeIndex(M()) = 4;
    Access::movementState(M()) = S::Walk;
    Access::isFollowingRoute(M()) = true;
    Access::lastStopPoint(M()) = PositionOf(G[8]);
    DravonStopMovementRecord record;
    record.RespectReservations = true;
    Access::StopWhenPossible(M(), &record);
    EXPECT_FALSE(record.Stopped);
    EXPECT_EQ(RouteNodesOf(m_walker), (std::vector<i32>{G[7], G[8], S[1], S[2], S[3], U[12], U[11]}));
}
