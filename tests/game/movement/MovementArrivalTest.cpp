#include "game/movement/RouteWalkFixture.h"

#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonMovementState.h"
#include "script/LuaWrapper.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

// The end of a real walk through the host's go-to: the line the log shows
// at the arrival, a walk to an item action that ends in the action (no
// longer "during movement"), and the request an action interrupted walked
// again after its exit.

namespace
{
namespace S = DravonMovementState;

class MovementArrival : public RouteWalkFixture
{
protected:
    void TearDown() override
    {
        RouteWalkFixture::TearDown();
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
        g_luaWrapper.RegisterClass("MovementArrivalAction", VCDravonItemAction::kRTTIClassName);
        EXPECT_TRUE(
            g_luaWrapper.ExecuteString("function MovementArrivalAction:IsEnabled(user) return true end"));
        DravonItemEntity* owner =
            DravonItemEntity::From(Manager.CreateEntityInGame("Props/SupplyBarrel", nullptr, Matrix::ONE, 0));
        EXPECT_NE(owner, nullptr) << m_log.All();
        return owner != nullptr ? owner->AddAction("MovementArrivalAction", Vector(0.0f, 0.0f, 0.0f, 0.0f))
                                : nullptr;
    }

    // Frames until the character no longer moves (as a go-to task asks it).
    bool WalkUntilStill(const Walker& walker)
    {
        return StepUntil([&walker] { return !walker.entity->IsDuringMovement(); }, 1800);
    }

    static std::string ArrivalLine(const Walker& walker, const char* action)
    {
        const Vector at = walker.entity->GetGlobalPosition();
        char line[256];
        std::snprintf(line, sizeof(line), "%s arrived at %.2f %.2f %.2f (%s)",
                      walker.entity->GetName().c_str(), static_cast<double>(at.x), static_cast<double>(at.y),
                      static_cast<double>(at.z), action);
        return line;
    }

    bool m_closeScripts = false;
};
} // namespace

TEST_F(MovementArrival, AWalkUpTheStairsEndsWithOneArrivalLineWhereTheCharacterStands)
{
    const Walker walker = SpawnAtNode(G[6]);
    ASSERT_NE(walker.movement, nullptr);
    ASSERT_TRUE(SendGoTo(walker, U[11]));
    ASSERT_TRUE(walker.entity->IsDuringMovement());
    EXPECT_EQ(m_log.Count("arrived at"), 0);

    ASSERT_TRUE(WalkUntilStill(walker));
    EXPECT_NEAR((walker.entity->GetGlobalPosition() - PositionOf(U[11])).XYZ0().Length3(), 0.0f, 0.01f);
    EXPECT_EQ(StateOf(walker), S::Idle);
    EXPECT_EQ(m_log.Count("arrived at"), 1) << m_log.All();
    EXPECT_TRUE(m_log.Contains(ArrivalLine(walker, "no action"))) << m_log.All();
}

TEST_F(MovementArrival, AWalkToAnActionEndsInTheActionWithItsReservationKept)
{
    VCDravonItemAction* action = NewAction();
    ASSERT_NE(action, nullptr);
    const Walker walker = SpawnAtNode(G[6]);
    ASSERT_NE(walker.movement, nullptr);
    DravonMoveRequest request = RequestTo(U[11]);
    request.TargetItemAction = action;
    request.ReserveAction = true;
    ASSERT_TRUE(SendGoTo(walker, request));
    ASSERT_EQ(Access::pendingAction(*walker.movement).Get(), action);
    EXPECT_EQ(action->GetReservations().Size(), 1);

    // The arrival takes the action over: the character performs it in its
    // idle loop, still holding the one reservation.
    ASSERT_TRUE(WalkUntilStill(walker)) << "state " << StateOf(walker);
    EXPECT_TRUE(m_log.Contains(ArrivalLine(walker, "MovementArrivalAction"))) << m_log.All();
    EXPECT_NEAR((walker.entity->GetGlobalPosition() - PositionOf(U[11])).XYZ0().Length3(), 0.0f, 0.01f);
    EXPECT_EQ(StateOf(walker), S::ActionIdle);
    EXPECT_EQ(Access::pendingAction(*walker.movement).Get(), nullptr);
    EXPECT_EQ(Access::currentAction(*walker.movement).Get(), action);
    EXPECT_TRUE(Access::actionReserved(*walker.movement));
    EXPECT_EQ(action->GetReservations().Size(), 1);
    EXPECT_TRUE(action->GetIsRunning());
}

TEST_F(MovementArrival, AStoredRequestIsWalkedAgainAfterTheExitOfTheActionThatInterruptedIt)
{
    // A door on the way was unlocked through its action: its exit has just
    // ended, and the request it interrupted was stored.
    VCDravonItemAction* unlock = NewAction();
    ASSERT_NE(unlock, nullptr);
    const Walker walker = SpawnAtNode(G[6]);
    ASSERT_NE(walker.movement, nullptr);
    ASSERT_TRUE(unlock->Begin(walker.entity));
    Access::currentAction(*walker.movement) = unlock;
    Access::requestStored(*walker.movement) = true;
    Access::currentMoveRequest(*walker.movement) = RequestTo(U[11]);
    Access::movementState(*walker.movement) = S::ActionExit;
    Access::animationEvents(*walker.movement).MarkFinishedWithoutAnimation();

    Access::ExecuteState(*walker.movement, kFrame);
    EXPECT_NE(StateOf(walker), S::ActionExit);
    EXPECT_FALSE(Access::route(*walker.movement).IsEmpty());
    EXPECT_GE(Access::routeIndex(*walker.movement), 0) << "its first link started";
    EXPECT_EQ(Access::currentAction(*walker.movement).Get(), nullptr);
    EXPECT_FALSE(unlock->GetIsRunning());
    ASSERT_TRUE(WalkUntilStill(walker)) << "state " << StateOf(walker);
    EXPECT_NEAR((walker.entity->GetGlobalPosition() - PositionOf(U[11])).XYZ0().Length3(), 0.0f, 0.01f);
}
