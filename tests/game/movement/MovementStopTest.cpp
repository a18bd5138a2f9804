#include "game/movement/RouteStopFixture.h"

#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonMovementOccupancy.h"
#include "game/movement/DravonMovementState.h"
#include "game/movement/DravonStopMovementRecord.h"
#include "game/movement/DravonWalkingGraphRecords.h"
#include "script/LuaWrapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Ending a walk: the stop itself (what it resets, the node it takes, the
// states it keeps, whether the pending action begins), the destination
// counts the stops keep, and the route editing they use.

namespace
{
namespace S = DravonMovementState;
using graphfixture::At;

class MovementStop : public RouteStopFixture
{
protected:
    void TearDown() override
    {
        RouteStopFixture::TearDown();
        if (m_closeScripts)
            g_luaWrapper.Close();
    }

    // An item action anybody may use, on a barrel of the sample data.
    VCDravonItemAction* NewAction()
    {
        if (!g_luaWrapper.IsOpen())
        {
            EXPECT_TRUE(g_luaWrapper.Init());
            m_closeScripts = true;
        }
        g_luaWrapper.RegisterClass("MovementStopAction", VCDravonItemAction::kRTTIClassName);
        EXPECT_TRUE(
            g_luaWrapper.ExecuteString("function MovementStopAction:IsEnabled(user) return true end"));
        if (m_owner == nullptr)
            m_owner = DravonItemEntity::From(
                Manager.CreateEntityInGame("Props/SupplyBarrel", nullptr, Matrix::ONE, 0));
        EXPECT_NE(m_owner, nullptr) << m_log.All();
        return m_owner != nullptr ? m_owner->AddAction("MovementStopAction", Vector(0.0f, 0.0f, 0.0f, 0.0f))
                                  : nullptr;
    }

    DravonItemEntity* m_owner = nullptr;
    bool m_closeScripts = false;
};
} // namespace

TEST_F(MovementStop, APlainStopEndsTheWalkStandsIdleAndTakesTheNodeStoodOn)
{
    SetRouteThrough({U[5], U[6], U[7], U[8]});
    PlaceAt(At(7.1f, 1.0f, 4.0f));
    Access::routeIndex(M()) = 2;
    Access::previousLinkType(M()) = DRAVON_LINKKIND_SIMPLE;
    Access::isFollowingRoute(M()) = true;
    Access::onStairs(M()) = true;
    Access::SetLocomotion(M(), DravonLocomotion::Walk);
    Access::currentSpeed(M()) = 1.5f;
    Access::speedInterpolator(M()).Set(true, 1.0f, 0.0f, 1.5f, Time::ZERO, 2.0f, 0.5f, INTERPOLATION_LINEAR);
    Access::yawInterpolator(M()).Set(true, 10.0f, 0.0f, 90.0f, Time::ZERO, 2.0f, 0.1f, INTERPOLATION_LINEAR);
    Access::ReserveLink(M(), 104);
    Access::linkEntryPoint(M()) = At(6.0f, 1.0f, 4.0f);
    Access::currentTargetPoint(M()) = At(7.0f, 1.0f, 4.0f);
    Access::movementState(M()) = S::Walk;

    Access::StopMovement(M(), false, false, false, true);
    EXPECT_EQ(StateOf(m_walker), S::Idle);
    EXPECT_TRUE(RouteOf(m_walker).IsEmpty());
    EXPECT_EQ(RouteIndexOf(m_walker), -1);
    EXPECT_EQ(Access::previousLinkType(M()), -1);
    EXPECT_FALSE(Access::isFollowingRoute(M()));
    EXPECT_FALSE(Access::onStairs(M()));
    EXPECT_EQ(Access::locomotion(M()), DravonLocomotion::None);
    EXPECT_EQ(Access::previousLocomotion(M()), DravonLocomotion::Walk);
    EXPECT_EQ(Access::currentSpeed(M()), 0.0f);
    EXPECT_FALSE(Access::speedInterpolator(M()).IsActive());
    EXPECT_EQ(Access::speedInterpolator(M()).GetCurrentValue(), 0.0f);
    // The yaw stands where the character faces.
    EXPECT_FALSE(Access::yawInterpolator(M()).IsActive());
    EXPECT_FLOAT_EQ(Access::yawInterpolator(M()).GetCurrentValue(), m_walker.entity->GetGlobalRotation().z);
    EXPECT_EQ(Access::reservedLinkIndex(M()), -1);
    EXPECT_FALSE(DravonMovementOccupancy::IsLinkOccupied(104));
    EXPECT_EQ(Access::linkEntryPoint(M()), Vector(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Access::currentTargetPoint(M()), Vector(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(NewestRootAnimationId(*m_walker.entity->GetCollidableChild()),
              static_cast<i32>(Movement::kAnimIdle));
    // The node it stands on is its destination now, counted once however
    // often it stops there.
    EXPECT_EQ(Access::reservedDestinationNode(M()), U[7]);
    EXPECT_EQ(CountOf(U[7]), 1);
    Access::StopMovement(M(), false, false, false, true);
    EXPECT_EQ(CountOf(U[7]), 1);
}

TEST_F(MovementStop, LeavingTheLevelAndCloseCombatKeepTheirStateAndADisposableLeaverIsRemoved)
{
    const struct
    {
        const char* what;
        i32 state;
        bool disposable;
        i32 stateAfter;
        bool removed;
    } cases[] = {
        {"walking", S::Walk, false, S::Idle, false},
        {"a disposable walker", S::Walk, true, S::Idle, false},
        {"leaving the level", S::LeaveLevel, false, S::LeaveLevel, false},
        {"a disposable leaving the level", S::LeaveLevel, true, S::LeaveLevel, true},
        {"close combat starting", S::CloseCombatStart, false, S::CloseCombatStart, false},
        {"close combat pushing", S::CloseCombatPush, true, S::CloseCombatPush, false},
        {"a shot reaction", S::ShotReaction, false, S::Idle, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Walker walker = SpawnAtNode(U[8]);
        ASSERT_NE(walker.movement, nullptr);
        if (c.disposable)
            walker.entity->AddTag(NameString("Disposable"));
        Access::movementState(*walker.movement) = c.state;
        Access::isFollowingRoute(*walker.movement) = true;
        Access::StopMovement(*walker.movement, false, false, false, true);
        EXPECT_EQ(StateOf(walker), c.stateAfter);
        EXPECT_FALSE(Access::isFollowingRoute(*walker.movement)) << "the walk ends in any case";
        EXPECT_EQ(m_scene->IsScheduledForKill(walker.entity), c.removed);
    }
    // The state itself removes a disposable leaver that still lives, each
    // update.
    Walker leaver = SpawnAtNode(U[9]);
    ASSERT_NE(leaver.movement, nullptr);
    Access::movementState(*leaver.movement) = S::LeaveLevel;
    Step();
    EXPECT_FALSE(m_scene->IsScheduledForKill(leaver.entity));
    leaver.entity->AddTag(NameString("Disposable"));
    Step();
    EXPECT_TRUE(m_scene->IsScheduledForKill(leaver.entity));
    EXPECT_EQ(StateOf(leaver), S::LeaveLevel);
}

TEST_F(MovementStop, ThePendingActionBeginsOnlyWhereTheCharacterMayPerformIt)
{
    const struct
    {
        const char* what;
        bool tryAction;
        bool noDistanceCheck;
        float offset;
        bool exact;
        bool retry;
        bool begins;
    } cases[] = {
        {"a plain stop never begins it", false, false, 0.0f, true, false, false},
        {"at its start position", true, false, 0.05f, true, false, true},
        {"0.2 away from an exact position", true, false, 0.2f, true, false, false},
        {"0.2 away from a loose position", true, false, 0.2f, false, false, true},
        {"anywhere, forced", true, true, 3.0f, true, false, true},
        {"0.2 away, asked again", true, false, 0.2f, true, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        VCDravonItemAction* action = NewAction();
        ASSERT_NE(action, nullptr);
        Access::movementState(M()) = S::Walk;
        Access::pendingAction(M()) = action;
        Access::requestStored(M()) = true;
        Access::exactActionPosition(M()) = c.exact;
        const Vector own = m_walker.entity->GetGlobalPosition();
        Access::actionStartPosition(M()) = Vector(own.x + c.offset, own.y + 5.0f, own.z, 1.0f);
        Access::actionTransform(M()) = Matrix::ONE;
        Access::actionTransform(M())[3] = Access::actionStartPosition(M());

        Access::StopMovement(M(), c.tryAction, c.noDistanceCheck, c.retry, true);
        EXPECT_EQ(StateOf(m_walker) == S::ActionApproach, c.begins);
        EXPECT_EQ(Access::requestStored(M()), !c.begins);
        // A stop that does not begin it gives it up, unless it asks for it
        // again (the new go-to decides about it then).
        if (!c.retry)
            EXPECT_EQ(Access::pendingAction(M()).Get() != nullptr, c.begins);
        Access::pendingAction(M()) = nullptr;
        Access::movementState(M()) = S::Idle;
    }
}

TEST_F(MovementStop, AStopOnTheWayInEndsTheRunAndAGuitarPlayerKeepsItsAnimation)
{
    MeshEntity& body = *m_walker.entity->GetCollidableChild();
    // On the way into an entrance the run stops at once, not into the idle.
    ASSERT_TRUE(body.StartAnimation("root", "walk", nullptr)) << m_log.All();
    const BaseAnimation* walk = NewestRootAnimation(body);
    Access::entranceStarted(M()) = true;
    Access::StopMovement(M(), false, false, false, true);
    EXPECT_FALSE(Access::entranceStarted(M()));
    EXPECT_NE(NewestRootAnimationId(body), static_cast<i32>(Movement::kAnimIdle));
    // The instant run stop plays (or, on a body without it, is missed).
    EXPECT_TRUE(NewestRootAnimation(body) != walk || m_log.Contains("Run-stop-instant")) << m_log.All();

    ASSERT_TRUE(body.StartAnimation("root", "walk", nullptr)) << m_log.All();
    m_walker.entity->AddTag(NameString("GuitarPlayer"));
    Access::StopMovement(M(), false, false, false, true);
    EXPECT_NE(NewestRootAnimationId(body), static_cast<i32>(Movement::kAnimIdle));
    EXPECT_EQ(StateOf(m_walker), S::Idle);
}

// ---- The destination counts ----

TEST_F(MovementStop, ACharacterHoldsOneDestinationCountAndGivesItBackWhenItMovesLeavesOrDies)
{
    // Stopping elsewhere moves the count.
    Access::StopMovement(M(), false, false, false, true);
    EXPECT_EQ(CountOf(U[5]), 1);
    PlaceAt(PositionOf(U[9]));
    Access::StopMovement(M(), false, false, false, true);
    EXPECT_EQ(CountOf(U[5]), 0);
    EXPECT_EQ(CountOf(U[9]), 1);

    // Two characters on one node count twice; one that leaves its host
    // gives its count back.
    Walker second = SpawnAtNode(U[9]);
    ASSERT_NE(second.movement, nullptr);
    Access::StopMovement(*second.movement, false, false, false, true);
    EXPECT_EQ(CountOf(U[9]), 2);
    m_walkers.pop_back();
    second.entity->RemoveAllComponents();
    EXPECT_EQ(CountOf(U[9]), 1);

    // A death gives it back, and the stop of the dying takes none.
    m_walker.entity->Die(NameString("Test"), 0, false, 0.0f);
    EXPECT_EQ(CountOf(U[9]), 0);
    EXPECT_EQ(Access::reservedDestinationNode(M()), -1);
    Access::StopMovement(M(), false, false, false, true);
    EXPECT_EQ(CountOf(U[9]), 0);
}

TEST_F(MovementStop, ARebuiltGraphStartsItsCountsAfreshAndOldReservationsLowerNoNewCount)
{
    Access::StopMovement(M(), false, false, false, true);
    ASSERT_EQ(CountOf(U[5]), 1);
    // A walking graph is built: node indices name other places now.
    {
        Dravon rebuilt;
        DynarraySafe<SafePointer<DravonRoomEntity>> noRooms;
        rebuilt.RecalculateWalkingGraph(noRooms);
    }
    EXPECT_EQ(CountOf(U[5]), 0);
    // Another character takes U5 on the new graph; the first walks off and
    // its old count is not taken from the new one.
    TakeDestination(U[5]);
    EXPECT_TRUE(Access::IsDestinationOccupied(M(), U[5])) << "the old reservation is not its own any more";
    PlaceAt(PositionOf(U[6]));
    Access::StopMovement(M(), false, false, false, true);
    EXPECT_EQ(CountOf(U[5]), 1);
    EXPECT_EQ(CountOf(U[6]), 1);
    // Standing on it again counts it anew.
    PlaceAt(PositionOf(U[5]));
    Access::StopMovement(M(), false, false, false, true);
    EXPECT_EQ(CountOf(U[5]), 2);
    EXPECT_EQ(CountOf(U[6]), 0);
    EXPECT_FALSE(Access::IsDestinationOccupied(M(), U[5])) << "its own count among them";
}

// ---- Route editing ----

TEST_F(MovementStop, RouteEditsLeaveTheFreedPointsReset)
{
    SetRouteThrough({U[3], U[4], U[5], U[6], U[7]});
    Dynarray<DravonRoutePoint>& route = Access::route(M());
    const auto nodes = [&] { return RouteNodesOf(m_walker); };
    const auto isReset = [](const DravonRoutePoint& point)
    {
        return point.Position == Vector() && point.Node == -1 && point.LinkType == 0 &&
               point.LinkIndex == -1 && point.RemainingLength == 0.0f && point.EvaluatorList == -1 &&
               point.LinkFlag == 0 && point.Flags == 0;
    };

    Access::RemoveRoutePoints(M(), 1, 2);
    EXPECT_EQ(nodes(), (std::vector<i32>{U[3], U[6], U[7]}));
    EXPECT_TRUE(isReset(route.Data[3]) && isReset(route.Data[4])) << "the freed tail";
    Access::RemoveRoutePoints(M(), 2, 9);
    EXPECT_EQ(nodes(), (std::vector<i32>{U[3], U[6]}));
    Access::RemoveRoutePoints(M(), 1, 0);
    EXPECT_EQ(nodes(), (std::vector<i32>{U[3], U[6]})) << "an empty range removes nothing";

    // Cutting longer grows the route by reset points; shorter resets the
    // rest; clearing keeps the storage.
    Access::CutRoute(M(), 4);
    ASSERT_EQ(route.Size(), 4);
    EXPECT_TRUE(isReset(route[2]) && isReset(route[3]));
    Access::CutRoute(M(), 1);
    EXPECT_EQ(nodes(), (std::vector<i32>{U[3]}));
    EXPECT_TRUE(isReset(route.Data[1]));
    const i32 capacity = route.MaxSize;
    Access::ClearRoute(M());
    EXPECT_TRUE(route.IsEmpty());
    EXPECT_TRUE(isReset(route.Data[0]));
    EXPECT_EQ(route.MaxSize, capacity);
    Access::CutRoute(M(), -3);
    EXPECT_TRUE(route.IsEmpty());
}
