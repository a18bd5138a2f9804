#include "game/movement/MovementComponentFixture.h"

#include "game/config/DravonMainParams.h"
#include "game/flow/DravonFocusData.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonMovementState.h"
#include "game/shelter/DravonSoundEntry.h"
#include "game/story/ambience/DravonSoundParams.h"
#include "game/ui/input/DravonInputController.h"
#include "scene/animation/AnimationParams.h"
#include "scene/animation/BaseAnimation.h"
#include "scene/animation/MeshHierarchyInstance.h"

#include <gtest/gtest.h>

// The animation markers the movement hears (the end of suffering, of a
// simple animation's loop and of its exit), suffering's ends, the receiver
// of the movement's own animations, and the sounds it plays.

namespace
{
namespace S = DravonMovementState;
using Access = DravonNewMovementComponentTestAccess;
using Movement = DravonNewMovementComponent;

class MovementMarkers : public MovementDwellerFixture
{
protected:
    // Whether an animation on the body's "root" still drives the
    // character's position or rotation.
    bool RootStillDrives() const
    {
        const MeshHierarchyInstance* instance = m_body->GetHierarchyInstance();
        return instance != nullptr &&
               (instance->GetPositionDriveCount() > 0 || instance->GetRotationDriveCount() > 0);
    }

    // Starts `name` on the body's "root" with `id` (and `flags`), reporting
    // to the movement's marker receiver.
    void StartMarkedAnimation(const char* name, u32 id, u32 flags = ANIMFLAG_SOUNDS)
    {
        AnimationParams params;
        params.Id = static_cast<i32>(id);
        params.Flags = flags;
        params.CallbackObject = &Access::systemAnimationEvents(*m_movement);
        ASSERT_TRUE(m_body->StartAnimation("root", name, &params)) << m_log.All();
    }
};
} // namespace

TEST_F(MovementMarkers, TheSufferingMarkerEndsSufferingInBothSufferStatesOnly)
{
    const struct
    {
        const char* name;
        i32 state;
        i32 stateAfter;
        i32 sufferStateAfter;
        float timerAfter;
    } cases[] = {
        // Suffering ends for good: the state after suffering, no stop.
        {"suffering", S::Suffer, S::Walk, Movement::kSufferEnded, -1.0f},
        // Without an animation queue timed suffering ends the same way.
        {"timed suffering without a queue", S::SufferTimed, S::Walk, Movement::kSufferEnded, -1.0f},
        {"not suffering", S::Idle, S::Idle, Movement::kSuffering, 3.0f},
        {"a simple animation", S::SimpleAnimation, S::SimpleAnimation, Movement::kSuffering, 3.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Access::movementState(*m_movement) = c.state;
        Access::stateAfterSuffer(*m_movement) = S::Walk;
        Access::sufferState(*m_movement) = Movement::kSuffering;
        Access::sufferTimer(*m_movement) = 3.0f;
        StartMarkedAnimation("walk", 0, ANIMFLAG_POSITIONDRIVE | ANIMFLAG_ROTATIONDRIVE);
        ASSERT_TRUE(RootStillDrives());
        // A stop would end following the route.
        Access::isFollowingRoute(*m_movement) = true;
        Access::OnAnimationMarker(*m_movement, Movement::kAnimSufferEnd);
        EXPECT_EQ(Access::movementState(*m_movement), c.stateAfter);
        EXPECT_EQ(Access::sufferState(*m_movement), c.sufferStateAfter);
        EXPECT_EQ(Access::sufferTimer(*m_movement), c.timerAfter);
        EXPECT_TRUE(Access::isFollowingRoute(*m_movement)) << "ending suffering never stops the movement";
        Access::isFollowingRoute(*m_movement) = false;
        const bool ended = c.stateAfter != c.state;
        // The end of suffering idles, and the marker lets go of the root
        // animations last.
        EXPECT_EQ(NewestRootAnimationId(*m_body), ended ? static_cast<i32>(Movement::kAnimIdle) : 0);
        EXPECT_EQ(RootStillDrives(), !ended);
    }
}

TEST_F(MovementMarkers, TimedSufferingWithAQueueMovesOnToSuffering)
{
    // A queue of two entries, its first playing.
    AnimationParams queue;
    AnimationParams entry;
    entry.Flags |= ANIMFLAG_QUEUE;
    entry.Id = 1;
    queue.AddFollowUp(NameString("idle"), entry);
    entry.Id = 2;
    queue.AddFollowUp(NameString("walk"), entry);
    ASSERT_TRUE(Access::PlayAnimationQueue(*m_movement, queue, false, nullptr, nullptr)) << m_log.All();

    Access::movementState(*m_movement) = S::SufferTimed;
    Access::sufferState(*m_movement) = Movement::kSuffering;
    Access::sufferTimer(*m_movement) = 3.0f;
    Access::EndSuffering(*m_movement);
    EXPECT_EQ(Access::movementState(*m_movement), S::Suffer);
    EXPECT_EQ(Access::previousMovementState(*m_movement), S::SufferTimed);
    // Just above 0: the timer runs out at the next slice.
    EXPECT_GT(Access::sufferTimer(*m_movement), 0.0f);
    EXPECT_LT(Access::sufferTimer(*m_movement), 1e-6f);
    EXPECT_EQ(Access::sufferState(*m_movement), Movement::kSuffering);
    EXPECT_EQ(NewestRootAnimationId(*m_body), 2) << "the queue moved on to its next entry";
}

TEST_F(MovementMarkers, TheForcedEndOfSufferingIdlesAndLetsTheActionsScriptRunAgain)
{
    DravonItemEntity* owner =
        DravonItemEntity::From(Manager.CreateEntityInGame("Props/SupplyBarrel", nullptr, Matrix::ONE, 0));
    ASSERT_NE(owner, nullptr) << m_log.All();
    VCDravonItemAction* action = owner->AddAction("MovementSufferAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
    ASSERT_NE(action, nullptr);
    action->SetPaused(true);
    Access::currentAction(*m_movement) = action;
    Access::movementState(*m_movement) = S::Suffer;
    Access::stateAfterSuffer(*m_movement) = S::ActionIdle;
    Access::sufferState(*m_movement) = Movement::kSuffering;
    Access::sufferTimer(*m_movement) = 2.0f;
    StartMarkedAnimation("walk", 0);
    // A stop would end following the route.
    Access::isFollowingRoute(*m_movement) = true;

    Access::ForceEndSuffering(*m_movement);
    EXPECT_EQ(Access::movementState(*m_movement), S::ActionIdle);
    EXPECT_EQ(Access::previousMovementState(*m_movement), S::Suffer);
    EXPECT_EQ(Access::sufferState(*m_movement), Movement::kSufferEnded);
    EXPECT_EQ(Access::sufferTimer(*m_movement), -1.0f);
    EXPECT_FALSE(action->IsPaused());
    EXPECT_EQ(NewestRootAnimationId(*m_body), static_cast<i32>(Movement::kAnimIdle));
    EXPECT_TRUE(Access::isFollowingRoute(*m_movement)) << "no stop";
    Access::isFollowingRoute(*m_movement) = false;
}

TEST_F(MovementMarkers, TheLoopMarkerOfASimpleAnimationMovesItToItsEndOnlyWhileItPlays)
{
    for (const i32 state : {static_cast<i32>(S::SimpleAnimation), static_cast<i32>(S::Idle),
                            static_cast<i32>(S::SimpleAnimationChain)})
    {
        SCOPED_TRACE(state);
        Access::movementState(*m_movement) = state;
        Access::simpleAnimationEnding(*m_movement) = false;
        // Delivered by the animation system: the loop part ends when the
        // animation is replaced.
        StartMarkedAnimation("walk", Movement::kAnimSimpleIdle);
        StartMarkedAnimation("idle", 0);
        const bool playing = state == S::SimpleAnimation;
        EXPECT_EQ(Access::movementState(*m_movement), playing ? S::SimpleAnimationChain : state);
        EXPECT_EQ(Access::simpleAnimationEnding(*m_movement), playing);
    }
}

TEST_F(MovementMarkers, TheExitMarkerOfASimpleAnimationGoesOnAlongTheRouteStopsOrWalksBack)
{
    const struct
    {
        const char* name;
        i32 state;
        float timer;
        bool route;
        i32 pending;
        bool stopsRoute;
        float depth;
        i32 stateAfter;
        bool idles;
        bool startsLink;
        i32 stops;
        i32 returns;
        float timerAfter;
        bool rotationKept;
    } cases[] = {
        // Going on starts the link to the route's point: a walk to it.
        {"with a route it goes on", S::SimpleAnimation, -1.0f, true, S::None, false, 0.0f, S::Walk, true,
         true, 0, 0, -1.0f, false},
        {"from the chain too", S::SimpleAnimationChain, 0.0f, true, S::None, false, 0.0f, S::Walk, true, true,
         0, 0, -1.0f, false},
        {"without a route at the walking depth it stops", S::SimpleAnimation, -1.0f, false, S::None, false,
         0.05f, S::Idle, true, false, 1, 0, -1.0f, false},
        {"off the walking depth it walks back", S::SimpleAnimation, -1.0f, false, S::None, false, 0.5f,
         S::Idle, true, false, 0, 1, -1.0f, false},
        {"a stopping animation stops anywhere", S::SimpleAnimation, -1.0f, false, S::None, true, 0.5f,
         S::Idle, true, false, 1, 0, -1.0f, false},
        {"a pending state starts the route", S::SimpleAnimation, -1.0f, false, S::Walk, false, 0.0f,
         S::RouteStart, true, false, 0, 0, -1.0f, false},
        // A timed simple animation still running: with a route only the
        // rotation is let go.
        {"still timed, with a route", S::SimpleAnimation, 2.0f, true, S::None, false, 0.0f,
         S::SimpleAnimation, false, false, 0, 0, 2.0f, false},
        {"still timed, without one", S::SimpleAnimation, 2.0f, false, S::None, false, 0.0f,
         S::SimpleAnimation, false, false, 0, 0, 2.0f, true},
        {"another state, without a route", S::Walk, -1.0f, false, S::None, false, 0.0f, S::Walk, false, false,
         0, 0, -1.0f, true},
    };
    const float walkingDepth = GetDravonMainParams().m_depthOfMovement;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Access::movementState(*m_movement) = c.state;
        Access::simpleAnimationTimer(*m_movement) = c.timer;
        // A route of one point ahead of the character, whose link starts
        // when the character goes on.
        const Vector ahead = m_dweller->GetGlobalPosition() + Vector(3.0f, 0.0f, 0.0f, 0.0f);
        Access::route(*m_movement).Clear();
        if (c.route)
        {
            DravonRoutePoint point;
            point.Position = ahead;
            Access::route(*m_movement).Add(point);
        }
        Access::currentTargetPoint(*m_movement) = Vector(0.0f, 0.0f, 0.0f, 0.0f);
        Access::routeIndex(*m_movement) = c.route ? 0 : -1;
        Access::pendingMovementState(*m_movement) = c.pending;
        Access::simpleAnimationStopsRoute(*m_movement) = c.stopsRoute;
        Access::rotationSetExternally(*m_movement) = true;
        Vector position = m_dweller->GetGlobalPosition();
        position.y = walkingDepth + c.depth;
        m_dweller->SetGlobalPosition(position);
        StartMarkedAnimation("walk", 0, ANIMFLAG_POSITIONDRIVE | ANIMFLAG_ROTATIONDRIVE);
        // A stop, or a plain link started, takes the character off the
        // stairs (the walk back's go-to, finding no graph here, does not).
        Access::onStairs(*m_movement) = true;
        // The walk back is a go-to of a plain request: the first thing it
        // does is take the request's gamepad flag.
        Access::gamepadRequest(*m_movement) = true;
        ASSERT_TRUE(RootStillDrives());

        Access::OnAnimationMarker(*m_movement, Movement::kAnimSimpleExit);
        EXPECT_EQ(Access::movementState(*m_movement), c.stateAfter);
        EXPECT_EQ(NewestRootAnimationId(*m_body), c.idles ? static_cast<i32>(Movement::kAnimIdle) : 0);
        EXPECT_EQ(Access::currentTargetPoint(*m_movement).x, c.startsLink ? ahead.x : 0.0f);
        EXPECT_EQ(!Access::onStairs(*m_movement), c.stops != 0 || c.startsLink) << "stopped";
        Access::onStairs(*m_movement) = false;
        EXPECT_EQ(!Access::gamepadRequest(*m_movement), c.returns == 1);
        EXPECT_EQ(Access::simpleAnimationTimer(*m_movement), c.timerAfter);
        EXPECT_EQ(Access::rotationSetExternally(*m_movement), c.rotationKept);
        // Whatever the marker did, it let go of the root animations last.
        EXPECT_EQ(RootStillDrives(), c.rotationKept);
    }
}

TEST_F(MovementMarkers, TheMovementsAnimationFinishesOnlyOnceItHasStarted)
{
    DravonNewMovementComponentAnimationCallbackObject& events = Access::animationEvents(*m_movement);
    AnimationParams walk;
    walk.Id = static_cast<i32>(Movement::kAnimWalk);
    walk.CallbackObject = &events;
    ASSERT_TRUE(m_body->StartAnimation("root", "walk", &walk));
    events.OnAnimationStopped();

    // A new animation about to be played: the end of the one it replaces,
    // reported while it starts, is not its own end.
    events.Reset();
    AnimationParams idle;
    idle.Id = static_cast<i32>(Movement::kAnimIdle);
    idle.CallbackObject = &events;
    ASSERT_TRUE(m_body->StartAnimation("root", "idle", &idle));
    EXPECT_TRUE(events.IsEventReceived());
    EXPECT_EQ(events.GetLastEvent(), static_cast<u32>(Movement::kAnimWalk));
    EXPECT_FALSE(events.IsFinished());

    // Started: its end is.
    events.OnAnimationStopped();
    EXPECT_FALSE(events.IsWaitingForStart());
    m_body->StopAnimation("root", static_cast<i32>(Movement::kAnimIdle), 0.0f);
    EXPECT_TRUE(events.IsFinished());
    EXPECT_EQ(events.GetLastEvent(), static_cast<u32>(Movement::kAnimIdle));

    // An animation that could not be played counts as ended.
    events.Reset();
    events.MarkFinishedWithoutAnimation();
    EXPECT_TRUE(events.IsFinished());
    EXPECT_TRUE(events.IsEventReceived());
    EXPECT_FALSE(events.IsWaitingForStart());
}

TEST_F(MovementMarkers, ASoundPlaysAtTheCharacterAndTheSelectedDwellersFallRumblesThePad)
{
    ASSERT_TRUE(GetDravonSoundParams().Load()) << m_log.All();
    DravonGameDelegate& delegate = GetDravonGameDelegate();
    MovementTestGameState state;
    ASSERT_NE(state.GetInputController(), nullptr);
    m_dweller->SetGlobalPosition(Vector(2.0f, 0.0f, 4.0f, 1.0f));

    m_movement->PlaySound(NameString("Fall"));
    ASSERT_EQ(m_scene->GetGameplaySounds().Size(), 1);
    const DravonSoundEntry* fall = m_scene->GetGameplaySounds()[0];
    EXPECT_STREQ(fall->Name.c_str(), "Fall");
    EXPECT_EQ(fall->Source.Get(), m_dweller);
    // The Civilian has no "being" node: the sound plays at the entity.
    EXPECT_FLOAT_EQ(fall->Position.x, 2.0f);
    EXPECT_FLOAT_EQ(fall->Position.z, 4.0f);
    EXPECT_EQ(state.GetInputController()->GetLastVibration().seconds, 0.0f) << "not selected: no rumble";

    delegate.GetFocusData().SetFocusedDweller(m_dweller);
    ASSERT_EQ(delegate.GetFocusData().GetFocusedDweller(), m_dweller);
    m_movement->PlaySound(NameString("Fall"));
    const DravonMainParams& params = GetDravonMainParams();
    const DravonInputController::VibrationValues& rumble = state.GetInputController()->GetLastVibration();
    EXPECT_EQ(rumble.left, params.m_gamepadVibrationDwellerFallStrength);
    EXPECT_EQ(rumble.right, params.m_gamepadVibrationDwellerFallStrength);
    EXPECT_EQ(rumble.third, 0.0f);
    EXPECT_EQ(rumble.seconds, params.m_gamepadVibrationDwellerFallDuration);

    delegate.GetFocusData().SetFocusedDweller(nullptr);
    GetDravonSoundParams().Reset();
}
