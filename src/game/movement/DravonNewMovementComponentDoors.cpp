#include "game/movement/DravonNewMovementComponent.h"

#include "core/clock/InterpolatedFloat.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "scene/MeshEntity.h"
#include "scene/animation/AnimationParams.h"

#include <cstdio>

// Doors met on the route: a closed or locked door on a "DoorIn" link is
// waited for while someone else uses it, then turned to and used through
// its door action (DoorAction, chosen by the link's set-up). The character
// opens it by the side it stands on, kicks it open while running, or idles
// while a locked door is unlocked; once the door is passed the route goes
// on past the door node.

namespace DoorStates
{
constexpr const char* kRootNode = "root";
// A door turned to takes this long for each 180 degrees.
constexpr float kTurnTimePer180 = 0.2f;
// A closed door opened with the open-close animation is passed at this
// progress of it, without waiting for its end.
constexpr float kOpenClosePassProgress = 0.35f;
// The walk after a door starts at this phase of its cycle.
constexpr float kWalkPhaseAfterDoor = 0.45f;
constexpr float kDoorAnimationAutoFinish = 0.1f;
constexpr float kStopDoorAnimationsBlend = 0.2f;
// Names built from an action's animation id are held to 255 characters.
constexpr size_t kDoorAnimationNameSize = 256;

// The door action is busy: it runs, it is toggling the door, or it opens
// the door without knowing yet to which side.
bool IsDoorActionBusy(const VCDravonItemAction& action)
{
    if (action.GetIsRunning() || action.HasTag("DoorToggling"))
        return true;
    return action.HasTag("Open") && !action.HasTag("OpenedLeft") && !action.HasTag("OpenedRight");
}
} // namespace DoorStates

float DravonNewMovementComponent::ExecuteDoorState(float slice)
{
    // Every door state needs the door's action: without it there is nothing
    // to wait for or use, and the character stands where it is.
    if (m_doorAction.Get() == nullptr)
    {
        StopMovement(false, false, false, true);
        return 0.0f;
    }
    switch (m_movementState)
    {
    case DravonMovementState::DoorApproach:
        return ExecuteDoorApproach(slice);
    case DravonMovementState::DoorUse:
        return ExecuteDoorUse(slice);
    case DravonMovementState::DoorOpening:
        return ExecuteDoorOpening(slice);
    case DravonMovementState::RunKickDoor:
        return ExecuteRunKickDoor(slice);
    default:
        return 0.0f;
    }
}

i32 DravonNewMovementComponent::GetDoorMode(const DravonGameEntity* door) const
{
    return door != nullptr && door->HasTag(kShelterExitDoorTag) ? kShelterExitDoorMode : m_doorMode;
}

bool DravonNewMovementComponent::PassOpenDoor()
{
    const VCDravonItemAction* action = m_doorAction.Get();
    const DravonItemEntity* door = action != nullptr ? action->GetOwner() : nullptr;
    if (door == nullptr || !door->HasTag("OPEN"))
        return false;
    m_doorAction = nullptr;
    StartNextRouteLink(true);
    return true;
}

float DravonNewMovementComponent::ExecuteDoorApproach(float slice)
{
    VCDravonItemAction* action = m_doorAction.Get();
    if (DoorStates::IsDoorActionBusy(*action))
        return 0.0f;
    if (action->GetOwner() == nullptr)
    {
        StopMovement(false, false, false, true);
        return 0.0f;
    }
    if (PassOpenDoor())
        return slice;
    float yaw = action->GetAnimRotation(GetEntity());
    // The script's hook may have ended the door or the character.
    if (m_doorAction.Get() == nullptr || GetEntity() == nullptr)
        return 0.0f;
    if (yaw == kNoYaw)
        yaw = m_yawInterpolator.GetCurrentValue();
    TurnToYaw(yaw, DoorStates::kTurnTimePer180, INTERPOLATION_LINEAR, false, false);
    SetMovementState(DravonMovementState::DoorUse);
    return slice;
}

float DravonNewMovementComponent::ExecuteDoorUse(float slice)
{
    using namespace DoorStates;
    VCDravonItemAction* action = m_doorAction.Get();
    if (m_yawInterpolator.IsActive() || action->GetIsRunning())
        return 0.0f;
    if (PassOpenDoor())
        return slice;

    DravonGameEntity* entity = GetEntity();
    const NameString whileMoving("ToggleWhileMovement");
    action->AddTag(whileMoving);
    const bool begun = action->Begin(entity);
    action = m_doorAction.Get();
    if (action != nullptr)
        action->RemoveTag(whileMoving);
    // The hooks may have ended the door or the character. A door whose
    // action refuses this character cannot be gone through: the walk ends
    // before it, rather than through a door that stays shut.
    if (action == nullptr || GetEntity() == nullptr || !begun)
    {
        if (GetEntity() != nullptr)
            StopMovement(false, false, false, true);
        return 0.0f;
    }

    AnimationParams params;
    LoadFreshAnimationParams(params);
    if (m_doorState == kDoorLocked)
    {
        // Idle in the door action's own idle while it unlocks the door.
        char name[kDoorAnimationNameSize];
        std::snprintf(name, sizeof name, "action-%s-idle", action->m_animId.c_str());
        params.Id = static_cast<i32>(kAnimActionIdle);
        params.Flags |= ANIMFLAG_LOOP;
        PlayAnimation(name, params, false, nullptr, nullptr);
        SetMovementState(DravonMovementState::DoorOpening);
        return 0.0f;
    }
    if (m_goToMode == DravonGoToMode::RUN)
    {
        params.Id = static_cast<i32>(kAnimRunKick);
        params.Flags |= ANIMFLAG_POSITIONDRIVE;
        PlayAnimation("Run-kick", params, true, nullptr, nullptr);
        SetMovementState(DravonMovementState::RunKickDoor);
        SetSpeedRampAtOnce(GetLocomotionSpeed(DravonLocomotion::Run));
        DravonGameDelegate& delegate = GetDravonGameDelegate();
        if (entity->IsInGroups(DRAVON_GROUP_DWELLER) &&
            delegate.GetFocusData().GetFocusedDweller() == entity && delegate.IsScavenge())
        {
            const DravonMainParams& main = GetDravonMainParams();
            delegate.VibrateGamepad(main.m_gamepadVibrationDwellerSlamDoorStrength,
                                    main.m_gamepadVibrationDwellerSlamDoorStrength, 0.0f,
                                    main.m_gamepadVibrationDwellerSlamDoorDuration);
        }
        return 0.0f;
    }

    // The side the door opens to: a character right of where the door is
    // used (greater x) opens it leftwards.
    const Vector standing = action->GetActionPosition(entity, nullptr)[3];
    if (m_doorAction.Get() == nullptr || GetEntity() == nullptr)
        return 0.0f;
    const bool fromRight = GetOwnPosition().x > standing.x;
    const bool openClose = (GetDoorMode(m_doorAction.Get()->GetOwner()) & kDoorModeOpenClose) != 0;
    const char* name =
        openClose ? (fromRight ? "action-Door-OpenClose-Left-idle" : "action-Door-OpenClose-Right-idle")
                  : (fromRight ? "Door-Open-Left-WALK" : "Door-Open-Right-WALK");
    params.Id = static_cast<i32>(openClose ? kAnimActionExtra : kAnimActionIdle);
    params.AutoFinishTime = kDoorAnimationAutoFinish;
    params.Flags |= ANIMFLAG_POSITIONDRIVE | ANIMFLAG_ROTATIONDRIVE;
    PlayAnimation(name, params, true, nullptr, nullptr);
    SetMovementState(DravonMovementState::DoorOpening);
    return 0.0f;
}

float DravonNewMovementComponent::ExecuteDoorOpening(float slice)
{
    using namespace DoorStates;
    VCDravonItemAction* action = m_doorAction.Get();
    if (m_doorState == kDoorLocked)
    {
        // Unlocked once its action is over: the door's link starts again and
        // finds the door as the action left it.
        if (action->GetIsRunning())
            return 0.0f;
        StartNextRouteLink(false);
        return slice;
    }

    DravonItemEntity* door = action->GetOwner();
    MeshEntity* body = GetMesh();
    bool passed = m_animationEvents.IsFinished();
    if (!passed && m_doorState == kDoorClosed && (GetDoorMode(door) & kDoorModeOpenClose) != 0 &&
        body != nullptr)
        passed = body->GetAnimationProgress(static_cast<i32>(kAnimActionExtra)) > kOpenClosePassProgress;
    if (!passed)
        return 0.0f;

    m_currentTargetPoint = GetOwnPosition();
    if (body != nullptr)
        body->StopAllAnimations(kRootNode, kStopDoorAnimationsBlend);
    if (door != nullptr && door->HasTag("DoorToggling"))
    {
        door->RemoveTag(NameString("DoorToggling"));
        const bool right = GetOwnPosition().x >= door->GetGlobalPosition().x;
        door->AddTag(NameString(right ? "OpenedRight" : "OpenedLeft"));
    }
    SnapRouteIndex(false);
    const bool hasNext = m_routeIndex >= 0 && m_routeIndex + 1 < m_route.Size();
    if (hasNext && (IsRoutePointReached() || m_route[m_routeIndex].LinkType == DRAVON_LINKKIND_DOOROUT))
        StartNextRouteLink(true);
    // Short of its next point the character would stand in the doorway for
    // good: the link to the point it snapped to starts again instead.
    if (m_movementState == DravonMovementState::DoorOpening)
        StartNextRouteLink(false);
    m_walkAnimationStartPhase = kWalkPhaseAfterDoor;
    return slice;
}

float DravonNewMovementComponent::ExecuteRunKickDoor(float slice)
{
    if (!m_animationEvents.IsFinished())
        return 0.0f;
    SnapRouteIndex(false);
    StartNextRouteLink(false);
    return slice;
}
