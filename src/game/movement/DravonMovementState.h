#pragma once
#include "platform/Types.h"

// The states of a character's movement component, by the numbers scripts,
// saved requests and the other movement operations compare with. The
// component keeps its state as an i32; these constants convert to it.
// None stands for "no state" and is only ever kept in the pending state and
// the state after a reposition; 3, 10 and 48 to 53 are never entered.
namespace DravonMovementState
{
enum Value : i32
{
    Idle = 0,
    RouteStart = 1,
    Walk = 2,
    LinkTurn = 4,
    LinkSpecialAnimation = 5,
    LinkSounds = 6,
    LinkQuickTurn = 7,
    LinkAnimationStart = 8,
    LinkAnimationWait = 9,
    TurnInPlace = 11,
    WaitForLink = 12,
    ActionApproach = 13,
    ActionAlign = 14,
    ActionEnter = 15,
    ActionIdleStart = 16,
    ActionIdle = 17,
    ActionAttackEnter = 18,
    ActionAttackStart = 19,
    ActionAttack = 20,
    ActionAttackIdle = 21,
    ActionAttackIdleStart = 22,
    ActionAttackEnd = 23,
    ActionAttackBegin = 24,
    ActionAttackReady = 25,
    ActionExitStart = 26,
    ActionExitFast = 27,
    ActionExit = 28,
    ActionExtraAnimation = 29,
    ShotReaction = 30,
    SimpleAnimation = 31,
    SimpleAnimationChain = 32,
    Attack = 33,
    AttackStart = 34,
    DoorApproach = 35,
    DoorOpening = 36,
    DoorUse = 37,
    Dying = 38,
    SufferTimed = 39,
    Suffer = 40,
    FreeFly = 41,
    CloseCombatStart = 42,
    CloseCombatApproach = 43,
    CloseCombatRecover = 44,
    CloseCombatAttack = 45,
    CloseCombatRetreat = 46,
    CloseCombatPush = 47,
    RunStart = 54,
    RunStartTurn = 55,
    RunStartAlt = 56,
    RunStop = 57,
    RunStopSlide = 58,
    ShotPushback = 59,
    RunKickDoor = 60,
    LeaveLevel = 61,
    Reposition = 62,
    None = 63,
};
} // namespace DravonMovementState

// The kinds of locomotion a character is in (the movement component's
// Locomotion): which speed, footstep sound and stamina cost apply.
namespace DravonLocomotion
{
enum Value : i32
{
    None = 0,
    Walk = 1,
    SlowWalk = 2,
    Run = 3,
};
} // namespace DravonLocomotion
