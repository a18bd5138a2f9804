// The scripts a character meets on its route, through the real script
// host: the evaluators of the links it walks (a gate class whose answers
// the test sets, "RouteGate", attached to the links into a node of the
// two-storey graph), the item action it may be on its way to, and the
// actions of the doors it passes.
//
// The tests of RouteLinkEvaluatorsWithGoToAndStop read a route point's
// evaluators through the go-to's evaluator lookup and see the walk stop
// through the stop operation: they need both to be in place.
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/RouteLinkFixture.h"
#include "game/movement/VCDravonWalkingLinkEvaluator.h"
#include "game/script/GameScriptPackage.h"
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
        OpenGameScriptPackage(g_luaWrapper.GetState());
        g_luaWrapper.RegisterClass("RouteGate", VCDravonWalkingLinkEvaluator::kRTTIClassName);
        g_luaWrapper.RegisterClass(VCDravonItemAction::kRTTIClassName, nullptr);
        g_luaWrapper.RegisterClass("RouteAction", VCDravonItemAction::kRTTIClassName);
        ASSERT_TRUE(g_luaWrapper.ExecuteString(kRouteGateScript));
        RouteLinkFixture::SetUp();
    }

    void TearDown() override
    {
        m_owner.reset();
        m_itemDoor.reset();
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

    // An item door with an action to open it ("ToggleDoor") and one to
    // unlock it ("UnlockAction"), standing on the door node G5 in place of
    // the graph's own door.
    DravonItemEntity* PutItemDoorOnG5()
    {
        m_itemDoor = std::make_unique<DravonItemEntity>();
        m_itemDoor->SetName("ItemDoor");
        m_itemDoor->SetGlobalPosition(PositionOf(G[5]));
        m_toggle = m_itemDoor->AddAction("RouteAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
        m_unlock = m_itemDoor->AddAction("RouteAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_NE(m_toggle, nullptr);
        EXPECT_NE(m_unlock, nullptr);
        if (m_toggle != nullptr)
            m_toggle->AddTag(NameString("ToggleDoor"));
        if (m_unlock != nullptr)
            m_unlock->AddTag(NameString("UnlockAction"));
        DravonSpecialNodeRecord* record = World().GetSpecialNodeRecord(G[5], false);
        EXPECT_NE(record, nullptr);
        if (record != nullptr)
            record->Door = m_itemDoor.get();
        return m_itemDoor.get();
    }
    // The door with just `tag` of "Closed" and "Locked" (none for null).
    void SetDoorTag(const char* tag)
    {
        for (const char* each : {"Closed", "Locked"})
            m_itemDoor->RemoveTag(NameString(each));
        if (tag != nullptr)
            m_itemDoor->AddTag(NameString(tag));
    }

    std::unique_ptr<DravonItemEntity> m_owner;
    std::unique_ptr<DravonItemEntity> m_itemDoor;
    VCDravonItemAction* m_toggle = nullptr;
    VCDravonItemAction* m_unlock = nullptr;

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
    EXPECT_TRUE(
        Access::CountWalkableSteps(*walker.movement, 3, plusX, nullptr, &stepsDone, nullptr, nullptr));
    EXPECT_EQ(stepsDone, 3);
    EXPECT_EQ(Heard(), "Evaluate true");
    SetAnswers(false, true);
    EXPECT_FALSE(
        Access::CountWalkableSteps(*walker.movement, 3, plusX, nullptr, &stepsDone, nullptr, nullptr));
    EXPECT_EQ(stepsDone, 1);
}

TEST_F(RouteScriptEvaluators, AClosedOrLockedDoorIsApproachedWithItsActionWhenTheCharacterMayUseIt)
{
    enum Action
    {
        kNone,
        kToggle,
        kUnlock
    };
    const struct
    {
        const char* name;
        const char* doorTag;
        bool mayOpenDoors;
        bool key;
        i32 doorMode;
        Action action;
        i32 doorState;
    } cases[] = {
        {"closed", "Closed", true, false, 7, kToggle, 2},
        {"closed, not to be opened", "Closed", false, false, 7, kNone, 2},
        {"locked, with the key", "Locked", true, true, 7, kUnlock, 3},
        {"locked, sent to unlock doors", "Locked", true, false, 0x200 | 7, kUnlock, 3},
        {"locked, without the key", "Locked", true, false, 7, kNone, 3},
        {"locked, with the key but not to be opened", "Locked", false, true, 7, kNone, 3},
    };
    DravonItemEntity* door = PutItemDoorOnG5();
    const Walker walker = SpawnAtNode(G[4]);
    ASSERT_NE(walker.movement, nullptr);
    Movement& movement = *walker.movement;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetDoorTag(c.doorTag);
        walker.entity->RemoveTag(NameString("Key"));
        if (c.key)
            walker.entity->AddTag(NameString("Key"));
        RouteAlong(walker, {G[5], G[6]});
        Access::mayOpenDoors(movement) = c.mayOpenDoors;
        Access::doorMode(movement) = c.doorMode;
        Access::doorAction(movement) = m_unlock;
        Access::SetLocomotion(movement, DravonLocomotion::Walk);

        StartLink(walker);
        VCDravonItemAction* expected =
            c.action == kToggle ? m_toggle : (c.action == kUnlock ? m_unlock : nullptr);
        EXPECT_EQ(Access::doorAction(movement).Get(), expected);
        EXPECT_EQ(Access::doorState(movement), c.doorState);
        EXPECT_EQ(Access::blockedDoor(movement).Get(), door);
        EXPECT_EQ(StateOf(walker), expected != nullptr ? State::DoorApproach : State::Idle);
        if (expected != nullptr)
        {
            // It stands at the door, idle, until the door is open.
            EXPECT_EQ(Access::locomotion(movement), DravonLocomotion::None);
            EXPECT_EQ(NewestRootAnimationId(*walker.entity->GetCollidableChild()),
                      static_cast<i32>(Movement::kAnimIdle));
        }
    }
}

using RouteLinkEvaluatorsWithGoToAndStop = RouteScriptEvaluators;

TEST_F(RouteLinkEvaluatorsWithGoToAndStop,
       AShutDoorThatIsTheActionsOwnerHasItsActionPerformedWhereTheCharacterStands)
{
    PutItemDoorOnG5();
    SetDoorTag("Closed");
    const Walker walker = SpawnAtNode(G[4]);
    ASSERT_NE(walker.movement, nullptr);
    Movement& movement = *walker.movement;
    RouteAlong(walker, {G[5], G[6]});
    // Sent to open the door from afar: the action's start lies beyond it.
    Access::SetPendingAction(movement, m_toggle, false, true, NameString());
    Access::actionStartPosition(movement) = PositionOf(G[6]);
    Access::exactActionPosition(movement) = true;
    PlaceAt(walker, PositionOf(G[4]) + Vector(0.4f, 0.0f, 0.0f, 0.0f));

    StartLink(walker);
    EXPECT_EQ(Access::actionStartPosition(movement).x, PositionOf(G[4]).x + 0.4f);
    EXPECT_EQ(StateOf(walker), State::ActionApproach);
    EXPECT_EQ(Access::pendingAction(movement).Get(), m_toggle);
    EXPECT_EQ(Access::doorAction(movement).Get(), nullptr);
}

TEST_F(RouteLinkEvaluatorsWithGoToAndStop,
       ARefusedLinkStopsTheWalkAndPerformsThePendingActionOnlyWhenItsGateSays)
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
    // The look-ahead asks first (along the route, then the walkable steps
    // forwards); the snapped point's own question comes last.
    EXPECT_EQ(Heard(), "Evaluate false, Evaluate true, Evaluate false");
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
