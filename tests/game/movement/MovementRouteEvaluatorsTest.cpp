// The script evaluators of the links a character walks, through the real
// script host: a gate class whose answers the test sets ("RouteGate"),
// attached to the links into a node of the two-storey graph, and an item
// action the character may be on its way to.
//
// The tests of RouteLinkEvaluatorsWithGoToAndStop read a route point's
// evaluators through the go-to's evaluator lookup and see the walk stop
// through the stop operation: they need both to be in place.
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/RouteLinkFixture.h"
#include "game/movement/VCDravonWalkingLinkEvaluator.h"
#include "game/script/GameScriptClasses.h"
#include "script/LuaScriptCalls.h"
#include "script/LuaWrapper.h"
#include "script/ScriptCallInterface.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using State = DravonMovementState::Value;

constexpr const char* kRouteGateScript = R"(
heard = {}
gateAnswer = true
performAnswer = true
function RouteGate:Evaluate(walker, forwards)
  heard[#heard + 1] = 'Evaluate ' .. tostring(forwards)
  return gateAnswer
end
function RouteGate:ShouldPerformPendingAction(action)
  heard[#heard + 1] = 'ShouldPerformPendingAction'
  return performAnswer
end
function RouteAction:IsEnabled(user) return true end
)";

class RouteScriptEvaluators : public RouteLinkFixture
{
protected:
    void SetUp() override
    {
        VCDravonWalkingLinkEvaluator::ForgetScriptFailures();
        VCDravonItemAction::ForgetFailedHooks();
        m_previousCalls = ScriptCallInterface::GetInstalled();
        ScriptCallInterface::Install(&GetLuaScriptCalls());
        ASSERT_TRUE(g_luaWrapper.Init());
        RegisterGameScriptClasses();
        g_luaWrapper.RegisterClass("RouteGate", VCDravonWalkingLinkEvaluator::kRTTIClassName);
        g_luaWrapper.RegisterClass(VCDravonItemAction::kRTTIClassName, nullptr);
        g_luaWrapper.RegisterClass("RouteAction", VCDravonItemAction::kRTTIClassName);
        ASSERT_TRUE(g_luaWrapper.ExecuteString(kRouteGateScript));
        RouteLinkFixture::SetUp();
    }

    void TearDown() override
    {
        m_owner.reset();
        // The world releases its evaluators while the script host is open.
        RouteLinkFixture::TearDown();
        g_luaWrapper.Close();
        ScriptCallInterface::Install(m_previousCalls);
        VCDravonWalkingLinkEvaluator::ForgetScriptFailures();
        VCDravonItemAction::ForgetFailedHooks();
    }

    // A gate on every link into `node`.
    void GateLinksInto(i32 node)
    {
        const Vector position = PositionOf(node);
        ASSERT_NE(World().AddLinkEvaluator(position.x, position.z, NameString("RouteGate")), nullptr);
    }
    static void SetAnswers(bool gate, bool perform)
    {
        const std::string chunk = std::string("gateAnswer = ") + (gate ? "true" : "false") +
                                  " performAnswer = " + (perform ? "true" : "false");
        ASSERT_TRUE(g_luaWrapper.ExecuteString(chunk.c_str()));
    }
    // What the gates heard so far, ", "-separated; emptied.
    static std::string Heard()
    {
        if (!g_luaWrapper.ExecuteString("return table.concat(heard, ', ')", 1))
            return "(no transcript)";
        std::string text = g_luaWrapper.ToString(-1);
        g_luaWrapper.Pop(1);
        g_luaWrapper.ExecuteString("heard = {}");
        return text;
    }

    // An action on an owner item of the test, made the walker's pending
    // action with its start where the walker stands.
    VCDravonItemAction* GiveStandingAction(const Walker& walker)
    {
        m_owner = std::make_unique<DravonItemEntity>();
        VCDravonItemAction* action = m_owner->AddAction("RouteAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_NE(action, nullptr);
        Access::SetPendingAction(*walker.movement, action, false, true, NameString());
        Access::actionStartPosition(*walker.movement) = walker.entity->GetGlobalPosition();
        Access::exactActionPosition(*walker.movement) = true;
        return action;
    }

    std::unique_ptr<DravonItemEntity> m_owner;

private:
    ScriptCallInterface* m_previousCalls = nullptr;
};

TEST_F(RouteScriptEvaluators, WalkableStepsEndAtALinkWhoseGateRefusesAsThePathSearchAsks)
{
    GateLinksInto(G[2]);
    const Walker walker = SpawnAtNode(G[0]);
    ASSERT_NE(walker.movement, nullptr);
    const Vector plusX(1.0f, 0.0f, 0.0f, 0.0f);
    i32 stepsDone = -1;
    SetAnswers(true, true);
    EXPECT_TRUE(Access::CountWalkableSteps(*walker.movement, 3, plusX, nullptr, &stepsDone, nullptr, nullptr));
    EXPECT_EQ(stepsDone, 3);
    EXPECT_EQ(Heard(), "Evaluate true");
    SetAnswers(false, true);
    EXPECT_FALSE(Access::CountWalkableSteps(*walker.movement, 3, plusX, nullptr, &stepsDone, nullptr, nullptr));
    EXPECT_EQ(stepsDone, 1);
}

using RouteLinkEvaluatorsWithGoToAndStop = RouteScriptEvaluators;

TEST_F(RouteLinkEvaluatorsWithGoToAndStop, ARefusedLinkStopsTheWalkAndPerformsThePendingActionOnlyWhenItsGateSays)
{
    const struct
    {
        const char* name;
        bool gate;
        bool pendingAction;
        bool perform;
        i32 doorMode;
        bool ignoreDoors;
        i32 stateAfter;
        const char* heard;
    } cases[] = {
        {"let through", true, false, true, 7, false, State::Walk, "Evaluate false"},
        {"refused", false, false, true, 7, false, State::Idle, "Evaluate false"},
        // The pending action's own gate decides whether it is performed here.
        {"refused, the action performed", false, true, true, 7, false, State::ActionApproach,
         "Evaluate false, ShouldPerformPendingAction"},
        {"refused, the action not performed", false, true, false, 7, false, State::Idle,
         "Evaluate false, ShouldPerformPendingAction"},
        {"not asked when unlocking doors", false, false, true, 0x200 | 7, false, State::Walk, ""},
        {"not asked when ignoring doors", false, false, true, 7, true, State::Walk, ""},
    };
    GateLinksInto(G[1]);
    const Walker walker = SpawnAtNode(G[0]);
    ASSERT_NE(walker.movement, nullptr);
    Movement& movement = *walker.movement;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlaceAt(walker, PositionOf(G[0]));
        RouteAlong(walker, {G[1], G[2]});
        SetAnswers(c.gate, c.perform);
        Access::doorMode(movement) = c.doorMode;
        Access::ignoreDoors(movement) = c.ignoreDoors;
        VCDravonItemAction* action = c.pendingAction ? GiveStandingAction(walker) : nullptr;
        Heard();

        StartLink(walker);
        EXPECT_EQ(StateOf(walker), c.stateAfter);
        EXPECT_EQ(Heard(), c.heard);
        const bool walks = c.stateAfter == State::Walk;
        EXPECT_EQ(RouteOf(walker).Size(), walks ? 2 : 0) << "a stop empties the route";
        if (action != nullptr)
            EXPECT_EQ(Access::pendingAction(movement).Get(), c.perform ? action : nullptr);
        Access::SetPendingAction(movement, nullptr, false, true, NameString());
        Access::movementState(movement) = State::Idle;
    }
}

TEST_F(RouteLinkEvaluatorsWithGoToAndStop, ASnappedIndexOntoARefusedLinkStopsTheWalk)
{
    GateLinksInto(G[3]);
    const Walker walker = SpawnAtNode(G[2]);
    ASSERT_NE(walker.movement, nullptr);
    RouteAlong(walker, {G[2], G[3], G[4]});
    SetAnswers(false, true);
    // Just past G2, facing on: the index moves on to G3, whose link refuses.
    PlaceAt(walker, PositionOf(G[2]) + Vector(0.3f, 0.0f, 0.0f, 0.0f));
    Access::routeIndex(*walker.movement) = 0;
    Access::facingSign(*walker.movement) = 1;
    Heard();
    Access::SnapRouteIndex(*walker.movement, false);
    EXPECT_EQ(Heard(), "Evaluate false");
    EXPECT_EQ(RouteIndexOf(walker), -1);
    EXPECT_EQ(StateOf(walker), State::Idle);
}

TEST_F(RouteLinkEvaluatorsWithGoToAndStop, ARunStopsBeforeTheFirstLinkAGateRefuses)
{
    GateLinksInto(G[3]);
    GateLinksInto(G[5]);
    const Walker walker = SpawnAtNode(G[0]);
    ASSERT_NE(walker.movement, nullptr);
    RouteAlong(walker, {G[1], G[2], G[3], G[4], G[5], G[6]});
    Access::routeIndex(*walker.movement) = 0;
    SetAnswers(false, true);
    Access::ComputeRunStopPoint(*walker.movement, false);
    // Before G3: a run may not stop beyond a link the character cannot take.
    EXPECT_EQ(Access::runStopPosition(*walker.movement).x, PositionOf(G[2]).x);
    SetAnswers(true, true);
    Access::ComputeRunStopPoint(*walker.movement, false);
    EXPECT_EQ(Access::runStopPosition(*walker.movement).x, PositionOf(G[6]).x);
}
} // namespace
