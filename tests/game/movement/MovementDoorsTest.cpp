// Doors on the route, through the sample data's door: the entity of
// "Shelter/Door" with its script class and its three actions of the class
// "DoorAction" (the scripts of common/scripts, in the real script host),
// standing on the door node G5 of the two-storey graph in place of the
// graph's own door. The sample Civilian walks up to it, opens it by its
// side, kicks it open running, waits while it is unlocked, and locks or
// shuts it behind.
#include "bindings/EngineScriptBindings.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/flow/DravonFocusData.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/RouteLinkFixture.h"
#include "game/script/GameScriptPackage.h"
#include "game/ui/input/DravonInputController.h"
#include "scene/animation/BaseAnimation.h"
#include "script/LuaScriptCalls.h"
#include "script/LuaWrapper.h"
#include "script/ScriptCallInterface.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using State = DravonMovementState::Value;
// DoorState: how the door being passed was found.
constexpr i32 kFoundOpen = 1;
constexpr i32 kFoundClosed = 2;
constexpr i32 kFoundLocked = 3;
// The door mode of a default go-to request: doors are opened plainly and
// left as they are.
constexpr i32 kRequestDoorMode = 7;

class MovementDoors : public RouteLinkFixture
{
protected:
    void SetUp() override
    {
        VCDravonItemAction::ForgetFailedHooks();
        m_previousCalls = ScriptCallInterface::GetInstalled();
        ScriptCallInterface::Install(&GetLuaScriptCalls());
        g_luaWrapper.SetEngineBindings(&m_bindings);
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        RouteLinkFixture::SetUp();
        if (HasFatalFailure())
            return;
        for (const char* script : {"DoorAction", "ShelterDoor"})
            ASSERT_TRUE(g_luaWrapper.ExecuteFile(script, "common/scripts", true)) << script << m_log.All();
        Matrix placement = Matrix::ONE;
        placement[3] = PositionOf(G[5]);
        m_door = DravonItemEntity::From(Manager.CreateEntityInGame("Shelter/Door", nullptr, placement, 0));
        ASSERT_NE(m_door, nullptr) << m_log.All();
        // The running scene initialises it: its script class adds its
        // actions.
        m_scene->AddEntity(m_door);
        DravonSpecialNodeRecord* record = World().GetSpecialNodeRecord(G[5], false);
        ASSERT_NE(record, nullptr);
        record->Door = m_door;
        m_toggle = m_door->GetActionWithTag(NameString("ToggleDoor"));
        m_unlock = m_door->GetActionWithTag(NameString("UnlockAction"));
        m_lock = m_door->GetActionWithTag(NameString("LockDoor"));
        ASSERT_TRUE(m_toggle != nullptr && m_unlock != nullptr && m_lock != nullptr) << m_log.All();
        m_log.Clear();
    }

    void TearDown() override
    {
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(nullptr);
        GetDravonGameDelegate().SetScavengeForTesting(false);
        RouteLinkFixture::TearDown();
        g_luaWrapper.Close();
        g_luaWrapper.SetEngineBindings(nullptr);
        ScriptCallInterface::Install(m_previousCalls);
        VCDravonItemAction::ForgetFailedHooks();
    }

    // The door with just these of its state tags.
    void SetDoorTags(std::initializer_list<const char*> tags)
    {
        for (const char* tag : {"Closed", "Locked", "Open", "OPEN", "OpenedLeft", "OpenedRight",
                                "DoorToggling", "SkipAnimations", "ShelterExitDoor"})
            m_door->RemoveTag(NameString(tag));
        for (const char* tag : tags)
            m_door->AddTag(NameString(tag));
    }
    // The door's state tags present, in this order, space-separated.
    std::string DoorTags() const
    {
        std::string tags;
        for (const char* tag : {"Closed", "Locked", "Open", "OPEN", "OpenedLeft", "OpenedRight",
                                "DoorToggling", "SkipAnimations"})
        {
            if (m_door->HasTag(tag))
                tags += tags.empty() ? tag : std::string(" ") + tag;
        }
        return tags;
    }

    // A walker on `from`, its route along `nodes` (the first one `from`
    // itself, reached), the link to the second about to start, in the door
    // mode of a default request.
    Walker WalkerBeforeDoor(i32 from, std::initializer_list<i32> nodes, i32 goToMode = DravonGoToMode::WALK)
    {
        const Walker walker = SpawnAtNode(from);
        if (walker.movement == nullptr)
            return walker;
        FaceYaw(walker, PositionOf(*(nodes.begin() + 1)).x > PositionOf(from).x ? 0.0f : 180.0f);
        RouteAlong(walker, nodes);
        Access::routeIndex(*walker.movement) = 0;
        Access::goToMode(*walker.movement) = goToMode;
        Access::doorMode(*walker.movement) = kRequestDoorMode;
        return walker;
    }

    // The start request's animation index and Id of the newest animation
    // on the walker's body, and the index of `name` in its set.
    static bool PlaysAnimation(const Walker& walker, const char* name, u32 id)
    {
        MeshEntity& body = *walker.entity->GetCollidableChild();
        const BaseAnimation* animation = NewestRootAnimation(body);
        const i32 index = body.FindAnimationIndex(name, nullptr);
        return animation != nullptr && index >= 0 && animation->GetParams().AnimationIndex == index &&
               animation->GetParams().Id == static_cast<i32>(id);
    }

    // One frame: the walkers' updates, then their bodies' animations (the
    // scene's update, which animates them in the game, does not run).
    void Frame(float seconds = kFrame)
    {
        Step(seconds);
        for (const Walker& walker : m_walkers)
            walker.entity->GetCollidableChild()->Animate();
    }
    // Frames until `done` holds (asked before each frame), at most
    // `maxFrames`; answers whether it held.
    bool FramesUntil(const std::function<bool()>& done, i32 maxFrames)
    {
        for (i32 frame = 0; frame < maxFrames; ++frame)
        {
            if (done())
                return true;
            Frame();
        }
        return done();
    }

    // Frames until the walker walks again on a link past the door's node.
    bool StepPastDoor(const Walker& walker, i32 maxFrames = 120)
    {
        return FramesUntil(
            [&]
            {
                return StateOf(walker) == State::Walk && RouteIndexOf(walker) >= 2 &&
                       Access::locomotion(*walker.movement) != DravonLocomotion::None;
            },
            maxFrames);
    }

    EngineScriptBindings m_bindings{GetGame()};
    ScriptCallInterface* m_previousCalls = nullptr;
    DravonItemEntity* m_door = nullptr;
    VCDravonItemAction* m_toggle = nullptr;
    VCDravonItemAction* m_unlock = nullptr;
    VCDravonItemAction* m_lock = nullptr;
};

TEST_F(MovementDoors, AWalkerOpensAClosedDoorByItsSideAndWalksOnThroughIt)
{
    const struct
    {
        const char* name;
        i32 from;
        std::vector<i32> beyond;
        // Right of the door (greater x) the door is swung leftwards.
        const char* animation;
        const char* sideTag;
    } cases[] = {
        {"from the left", 4, {5, 6, 7}, "Door-Open-Right-WALK", "OpenedLeft"},
        {"from the right", 6, {5, 4, 3}, "Door-Open-Left-WALK", "OpenedRight"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetDoorTags({"Closed"});
        const Walker walker =
            WalkerBeforeDoor(G[c.from], {G[c.from], G[c.beyond[0]], G[c.beyond[1]], G[c.beyond[2]]});
        ASSERT_NE(walker.movement, nullptr);
        Movement& movement = *walker.movement;

        StartLink(walker);
        ASSERT_EQ(StateOf(walker), State::DoorApproach);
        EXPECT_EQ(Access::doorAction(movement).Get(), m_toggle);
        EXPECT_EQ(Access::doorState(movement), kFoundClosed);

        // The door is used once the turn to it is done: it opens as the
        // walker swings it, and stands open to the side it swung to.
        ASSERT_TRUE(FramesUntil([&] { return StateOf(walker) == State::DoorOpening; }, 10));
        EXPECT_TRUE(PlaysAnimation(walker, c.animation, Movement::kAnimActionIdle));
        EXPECT_EQ(DoorTags(), "Open OPEN DoorToggling");
        EXPECT_FALSE(m_toggle->HasTag("ToggleWhileMovement")) << "the tag lasts only while the action begins";

        // Passed when the animation (0.8 s) has ended.
        Frame(0.6f);
        EXPECT_EQ(StateOf(walker), State::DoorOpening);
        ASSERT_TRUE(StepPastDoor(walker)) << "state " << StateOf(walker);
        EXPECT_EQ(DoorTags(), std::string("Open OPEN ") + c.sideTag);
        EXPECT_EQ(Access::blockedDoor(movement).Get(), m_door);
        EXPECT_EQ(Access::doorAction(movement).Get(), nullptr);
        EXPECT_EQ(Access::locomotion(movement), DravonLocomotion::Walk);
        m_log.Clear();
    }
}

TEST_F(MovementDoors, TheWalkerTurnsToTheDoorActionsYawBeforeUsingIt)
{
    ASSERT_TRUE(g_luaWrapper.ExecuteString("function DoorAction:GetAnimRotation(user) return 90 end"));
    SetDoorTags({"Closed"});
    const Walker walker = WalkerBeforeDoor(G[4], {G[4], G[5], G[6], G[7]});
    ASSERT_NE(walker.movement, nullptr);
    StartLink(walker);
    Frame();
    // 90 degrees at 0.2 s per 180: the door is used when the turn is done.
    ASSERT_EQ(StateOf(walker), State::DoorUse);
    const InterpolatedFloat& yaw = Access::yawInterpolator(*walker.movement);
    EXPECT_TRUE(yaw.IsActive());
    EXPECT_FLOAT_EQ(yaw.GetTo(), 90.0f);
    EXPECT_FLOAT_EQ(yaw.GetDuration(), 0.1f);
    EXPECT_EQ(DoorTags(), "Closed");
    ASSERT_TRUE(FramesUntil([&] { return StateOf(walker) == State::DoorOpening; }, 10));
    EXPECT_FALSE(yaw.IsActive());
    EXPECT_EQ(DoorTags(), "Open OPEN DoorToggling");
}

TEST_F(MovementDoors, AWalkerWhoseRouteStartsAtTheDoorIsNotLeftStandingInTheDoorway)
{
    // No route point before the door: once the door is open the walker
    // starts the door's link again and walks it, rather than standing in
    // the door state for good.
    SetDoorTags({"Closed"});
    const Walker walker = SpawnAtNode(G[4]);
    ASSERT_NE(walker.movement, nullptr);
    RouteAlong(walker, {G[5], G[6]});
    StartLink(walker);
    ASSERT_EQ(StateOf(walker), State::DoorApproach);
    ASSERT_TRUE(FramesUntil([&] { return StateOf(walker) == State::Walk; }, 120))
        << "state " << StateOf(walker);
    EXPECT_EQ(RouteIndexOf(walker), 0);
    EXPECT_EQ(Access::doorState(*walker.movement), kFoundOpen);
    EXPECT_TRUE(FramesUntil([&] { return RouteIndexOf(walker) >= 1; }, 120));
}

TEST_F(MovementDoors, InOpenCloseModeAClosedDoorIsPassedAtAThirdOfItsAnimation)
{
    const struct
    {
        const char* name;
        i32 from;
        i32 step;
        const char* animation;
    } cases[] = {
        {"from the left", 4, 1, "action-Door-OpenClose-Right-idle"},
        {"from the right", 6, -1, "action-Door-OpenClose-Left-idle"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetDoorTags({"Closed"});
        const Walker walker = WalkerBeforeDoor(
            G[c.from], {G[c.from], G[c.from + c.step], G[c.from + 2 * c.step], G[c.from + 3 * c.step]});
        ASSERT_NE(walker.movement, nullptr);
        Access::doorMode(*walker.movement) = 0x38;
        StartLink(walker);
        ASSERT_TRUE(FramesUntil([&] { return StateOf(walker) == State::DoorOpening; }, 10));
        ASSERT_TRUE(PlaysAnimation(walker, c.animation, Movement::kAnimActionExtra));

        // The animation lasts 1 s: 0.3 s into it the door is still being
        // opened; the first update that finds it past 0.35 goes on, long
        // before its end.
        MeshEntity& body = *walker.entity->GetCollidableChild();
        const auto progress = [&]
        { return body.GetAnimationProgress(static_cast<i32>(Movement::kAnimActionExtra)); };
        Frame(0.3f);
        EXPECT_LE(progress(), 0.35f);
        Frame(0.1f);
        EXPECT_EQ(StateOf(walker), State::DoorOpening);
        EXPECT_GT(progress(), 0.35f);
        EXPECT_LT(progress(), 0.5f);
        Frame();
        EXPECT_NE(StateOf(walker), State::DoorOpening);
        EXPECT_TRUE(StepPastDoor(walker, 30));
    }
}

TEST_F(MovementDoors, ARunnerKicksTheDoorOpenKeepsItsSpeedAndRumblesThePadOnlyForTheSelectedScavenger)
{
    const struct
    {
        const char* name;
        bool selected;
        bool scavenging;
        bool rumbles;
    } cases[] = {
        {"the selected dweller scavenging", true, true, true},
        {"the selected dweller at home", true, false, false},
        {"another dweller scavenging", false, true, false},
    };
    MovementTestGameState state;
    ASSERT_NE(state.GetInputController(), nullptr);
    const DravonMainParams& params = GetDravonMainParams();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetDoorTags({"Closed"});
        state.GetInputController()->Vibrate(0.0f, 0.0f, 0.0f, 0.0f);
        const Walker walker = WalkerBeforeDoor(G[4], {G[4], G[5], G[6], G[7]}, DravonGoToMode::RUN);
        ASSERT_NE(walker.movement, nullptr);
        Movement& movement = *walker.movement;
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(c.selected ? walker.entity : nullptr);
        GetDravonGameDelegate().SetScavengeForTesting(c.scavenging);

        StartLink(walker);
        ASSERT_TRUE(FramesUntil([&] { return StateOf(walker) == State::RunKickDoor; }, 10));
        EXPECT_TRUE(PlaysAnimation(walker, "Run-kick", Movement::kAnimRunKick));
        EXPECT_FLOAT_EQ(Access::speedInterpolator(movement).GetCurrentValue(),
                        Access::GetLocomotionSpeed(movement, DravonLocomotion::Run));
        EXPECT_EQ(DoorTags(), "Open OPEN DoorToggling");
        const DravonInputController::VibrationValues& rumble = state.GetInputController()->GetLastVibration();
        if (c.rumbles)
        {
            EXPECT_EQ(rumble.left, params.m_gamepadVibrationDwellerSlamDoorStrength);
            EXPECT_EQ(rumble.right, params.m_gamepadVibrationDwellerSlamDoorStrength);
            EXPECT_EQ(rumble.seconds, params.m_gamepadVibrationDwellerSlamDoorDuration);
        }
        else
        {
            EXPECT_EQ(rumble.seconds, 0.0f);
        }

        ASSERT_TRUE(StepPastDoor(walker)) << "state " << StateOf(walker);
        EXPECT_EQ(Access::locomotion(movement), DravonLocomotion::Run);
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(nullptr);
    }
}

TEST_F(MovementDoors, ADoorInUseIsWaitedForAndADoorOpenedMeanwhileIsWalkedThroughUnused)
{
    SetDoorTags({"Closed"});
    const Walker walker = WalkerBeforeDoor(G[4], {G[4], G[5], G[6], G[7]});
    ASSERT_NE(walker.movement, nullptr);
    StartLink(walker);
    ASSERT_EQ(StateOf(walker), State::DoorApproach);

    // Someone on the other side is swinging it: the walker waits.
    m_toggle->AddTag(NameString("DoorToggling"));
    Frame();
    Frame();
    EXPECT_EQ(StateOf(walker), State::DoorApproach);
    m_toggle->RemoveTag(NameString("DoorToggling"));
    m_toggle->AddTag(NameString("Open"));
    Frame();
    EXPECT_EQ(StateOf(walker), State::DoorApproach) << "opening, to a side not yet known";

    // Now it stands open: nothing to use, the walker goes straight on.
    m_toggle->AddTag(NameString("OpenedRight"));
    SetDoorTags({"Open", "OPEN"});
    m_log.Clear();
    Frame();
    EXPECT_EQ(StateOf(walker), State::Walk);
    EXPECT_EQ(RouteIndexOf(walker), 2) << "on past the door's node";
    EXPECT_EQ(Access::doorAction(*walker.movement).Get(), nullptr);
    EXPECT_EQ(DoorTags(), "Open OPEN") << "nobody swung it";
}

TEST_F(MovementDoors, AnActionThatGoesOrRefusesEndsTheWalkBeforeTheDoor)
{
    const struct
    {
        const char* name;
        bool actionGone;
    } cases[] = {
        {"the door's action refuses: the door was locked meanwhile", false},
        {"the door's action is gone", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetDoorTags({"Closed"});
        const Walker walker = WalkerBeforeDoor(G[4], {G[4], G[5], G[6], G[7]});
        ASSERT_NE(walker.movement, nullptr);
        StartLink(walker);
        ASSERT_EQ(StateOf(walker), State::DoorApproach);
        if (c.actionGone)
            Access::doorAction(*walker.movement) = nullptr;
        else
            SetDoorTags({"Closed", "Locked"});
        Frame();
        Frame();
        EXPECT_EQ(StateOf(walker), State::Idle);
        EXPECT_TRUE(RouteOf(walker).IsEmpty());
        EXPECT_EQ(Access::locomotion(*walker.movement), DravonLocomotion::None);
        EXPECT_TRUE(m_door->HasTag("Closed")) << "nobody walked through a shut door";
    }
}

TEST_F(MovementDoors, ALockedDoorIsUnlockedWhileTheCharacterWaitsThenOpenedAndPassed)
{
    SetDoorTags({"Closed", "Locked"});
    const Walker walker = WalkerBeforeDoor(G[4], {G[4], G[5], G[6], G[7]});
    ASSERT_NE(walker.movement, nullptr);
    Movement& movement = *walker.movement;
    walker.entity->AddTag(NameString("Key"));
    m_unlock->m_animId = NameString("Door-Unlock");

    StartLink(walker);
    ASSERT_EQ(StateOf(walker), State::DoorApproach);
    EXPECT_EQ(Access::doorAction(movement).Get(), m_unlock);
    EXPECT_EQ(Access::doorState(movement), kFoundLocked);
    ASSERT_TRUE(FramesUntil([&] { return StateOf(walker) == State::DoorOpening; }, 10));
    EXPECT_TRUE(m_unlock->GetIsRunning());
    // The door action's own idle (Id 65551, looping), which the Civilian
    // does not have.
    EXPECT_TRUE(m_log.Contains("action-Door-Unlock-idle")) << m_log.All();

    // It waits as long as the unlocking takes.
    for (i32 frame = 0; frame < 10; ++frame)
        Frame();
    EXPECT_EQ(StateOf(walker), State::DoorOpening);
    EXPECT_EQ(DoorTags(), "Closed Locked");

    // The door's next update unlocks it: the shut door is opened next.
    m_unlock->Update();
    EXPECT_EQ(DoorTags(), "Closed");
    Frame();
    EXPECT_EQ(Access::doorAction(movement).Get(), m_toggle);
    ASSERT_TRUE(StepPastDoor(walker)) << "state " << StateOf(walker);
    EXPECT_EQ(DoorTags(), "Open OPEN OpenedLeft");
}

// The door just passed, dealt with as the next plain link starts.
class MovementDoorsBehind : public MovementDoors
{
protected:
    // The walker past the door (on G6, going on to G7) with the door
    // remembered as found in `doorState`.
    Walker WalkerPastDoor(i32 doorMode, i32 doorState, bool key)
    {
        const Walker walker = SpawnAtNode(G[6]);
        if (walker.movement == nullptr)
            return walker;
        RouteAlong(walker, {G[5], G[6], G[7]});
        Access::routeIndex(*walker.movement) = 1;
        Access::doorMode(*walker.movement) = doorMode;
        Access::blockedDoor(*walker.movement) = m_door;
        Access::doorState(*walker.movement) = doorState;
        if (key)
            walker.entity->AddTag(NameString("Key"));
        return walker;
    }
};

TEST_F(MovementDoorsBehind, AKeyLocksAClosedDoorAndClosesAnOpenOneFirstAsAnActionWhereItStands)
{
    const struct
    {
        const char* name;
        i32 doorState;
        std::initializer_list<const char*> tags;
        bool lockAction;
        const char* tagsAfter;
    } cases[] = {
        {"found closed: locked at once, without its animations",
         kFoundClosed,
         {"Open", "OPEN"},
         true,
         "Open OPEN SkipAnimations"},
        {"found open: closed, then locked", kFoundOpen, {"Open", "OPEN"}, false, "Open OPEN"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetDoorTags(c.tags);
        m_toggle->m_followingActionTag = NameString();
        const Walker walker = WalkerPastDoor(16, c.doorState, true);
        ASSERT_NE(walker.movement, nullptr);
        Movement& movement = *walker.movement;
        const Vector own = walker.entity->GetGlobalPosition();

        StartLink(walker);
        VCDravonItemAction* expected = c.lockAction ? m_lock : m_toggle;
        EXPECT_EQ(StateOf(walker), State::ActionApproach);
        EXPECT_TRUE(Access::duringSpecialMovement(movement));
        EXPECT_EQ(Access::pendingAction(movement).Get(), expected);
        EXPECT_EQ(m_toggle->m_followingActionTag, NameString(c.lockAction ? "" : "LockDoor"));
        EXPECT_EQ(Access::locomotion(movement), DravonLocomotion::None);
        // Performed where the character stands.
        EXPECT_EQ(Access::actionStartPosition(movement).x, own.x);
        EXPECT_EQ(Access::actionTransform(movement)[3].x, own.x);
        EXPECT_EQ(Access::actionTransform(movement)[3].z, own.z);
        EXPECT_EQ(Access::actionTransform(movement)[3].w, 1.0f);
        EXPECT_EQ(DoorTags(), c.tagsAfter);
        EXPECT_EQ(Access::blockedDoor(movement).Get(), nullptr);
        EXPECT_EQ(Access::doorState(movement), 0);
        EXPECT_FALSE(expected->GetIsRunning()) << "the action is the character's, not begun here";
    }
}

TEST_F(MovementDoorsBehind, DoorModesShutTheDoorAgainAtOnceOrLeaveIt)
{
    const struct
    {
        const char* name;
        i32 doorMode;
        i32 doorState;
        bool key;
        bool stopRequested;
        bool exitDoor;
        bool shut;
    } cases[] = {
        {"mode 16 shuts a door it found closed", 16, kFoundClosed, false, false, false, true},
        {"mode 528 likewise", 528, kFoundClosed, false, false, false, true},
        {"mode 16 leaves a door it found open", 16, kFoundOpen, false, false, false, false},
        {"mode 56 shuts a door it found open", 56, kFoundOpen, false, false, false, true},
        {"mode 568 likewise", 568, kFoundOpen, false, false, false, true},
        {"the request's mode 7 leaves it", 7, kFoundClosed, false, false, false, false},
        {"the shelter's exit door counts as mode 56", 7, kFoundOpen, false, false, true, true},
        {"a key in mode 7 locks nothing", 7, kFoundClosed, true, false, false, false},
        {"a key with a stop asked for shuts as mode 16 does", 16, kFoundClosed, true, true, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetDoorTags({"Open", "OPEN", "OpenedLeft"});
        if (c.exitDoor)
            m_door->AddTag(NameString("ShelterExitDoor"));
        m_toggle->m_followingActionTag = NameString();
        const Walker walker = WalkerPastDoor(c.doorMode, c.doorState, c.key);
        ASSERT_NE(walker.movement, nullptr);
        Access::stopRequested(*walker.movement) = c.stopRequested;
        m_log.Clear();

        StartLink(walker);
        EXPECT_EQ(StateOf(walker), State::Walk) << "the character walks on";
        EXPECT_FALSE(Access::duringSpecialMovement(*walker.movement));
        EXPECT_EQ(Access::pendingAction(*walker.movement).Get(), nullptr);
        EXPECT_EQ(DoorTags(), c.shut ? "Closed" : "Open OPEN OpenedLeft");
        EXPECT_FALSE(m_door->HasTag("Locked"));
        EXPECT_EQ(Access::blockedDoor(*walker.movement).Get(), nullptr);
    }
}

TEST_F(MovementDoorsBehind, NothingIsShutOrLockedWithTwoEnemiesInTheDoor)
{
    const struct
    {
        const char* name;
        i32 enemies;
        bool locks;
    } cases[] = {
        {"one enemy by the door", 1, true},
        {"two enemies by the door", 2, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetDoorTags({"Closed"});
        std::vector<Entity*> raiders;
        for (i32 i = 0; i < c.enemies; ++i)
        {
            Matrix placement = Matrix::ONE;
            placement[3] = PositionOf(G[5]) + Vector(0.3f * static_cast<float>(i), 0.0f, 0.0f, 0.0f);
            Entity* raider = Manager.CreateEntityInGame("Characters/RaiderEntity", nullptr, placement, 0);
            ASSERT_NE(raider, nullptr) << m_log.All();
            ASSERT_TRUE(raider->IsInGroups(DRAVON_GROUP_ENEMY));
            raiders.push_back(raider);
        }
        const Walker walker = WalkerPastDoor(16, kFoundClosed, true);
        ASSERT_NE(walker.movement, nullptr);

        StartLink(walker);
        EXPECT_EQ(StateOf(walker), c.locks ? State::ActionApproach : State::Walk);
        EXPECT_EQ(Access::pendingAction(*walker.movement).Get(), c.locks ? m_lock : nullptr);
        EXPECT_EQ(m_door->HasTag("SkipAnimations"), c.locks);
        EXPECT_EQ(Access::blockedDoor(*walker.movement).Get(), nullptr);
        EXPECT_EQ(Access::doorState(*walker.movement), 0);
        for (Entity* raider : raiders)
            raider->Release();
    }
}
} // namespace
