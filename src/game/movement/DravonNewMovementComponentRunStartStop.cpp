#include "game/movement/DravonNewMovementComponent.h"

#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "scene/MeshEntity.h"
#include "scene/animation/AnimationParams.h"

#include <cmath>

// Run starts from a standstill and run stops before the destination.

namespace
{
namespace RunState = DravonMovementState;

constexpr const char* kRunRootNode = "root";
constexpr const char* kRunStartAnimation = "Run-start";
constexpr const char* kRunStopLeftAnimation = "Run-stop-left";
constexpr const char* kRunStopRightAnimation = "Run-stop-right";
constexpr const char* kRunUseEntranceTag = "UseEntrance";
constexpr const char* kRunDefectiveTag = "Defective";
// The kind bit of the run start animation.
constexpr u32 kRunStartKindBit = 8192;
constexpr float kRunStartAutoFinishTime = 0.1f;
constexpr float kRunStopBlendTime = 0.2f;
// A run start needs a standstill: no faster than this.
constexpr float kRunStartMaximumSpeed = 0.1f;
constexpr i32 kRunStartMinimumPoints = 3;
constexpr i32 kRunStartMinimumPlainPoints = 3;
// A run that started less than this far (footsteps) from where the
// character stood, and ends within the stop window, is walked.
constexpr float kShortRunFootsteps = 2.0f;
constexpr i32 kShortRunLastIndex = 2;
// Facing the route point at least this well (dot product) lets it stop.
constexpr float kRunStopFacingDot = 0.9f;
// A character tagged "Defective" stops only this close.
constexpr float kDefectiveRunStopDistance = 0.1f;
// Closer than this to the stop point at the end, it is placed there.
constexpr float kRunStopSnapDistance = 0.7f;
// Closer than this to the action's start, the saved action begins.
constexpr float kRunStopActionReach = 0.01f;

// The distance between two points ignoring depth (y).
float DistanceIgnoringDepth(const Vector& a, const Vector& b)
{
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// The "root" animations keep playing but no longer move the character.
void ReleaseRunRootHolds(MeshEntity* mesh)
{
    if (mesh != nullptr)
        mesh->StopAnimationDrive(kRunRootNode, true);
}
} // namespace

bool DravonNewMovementComponent::TryRunStart()
{
    const i32 previous = m_previousMovementState;
    if (!(m_currentSpeed <= kRunStartMaximumSpeed) || m_goToMode != DravonGoToMode::RUN ||
        m_previousLinkType == DRAVON_LINKKIND_STAIRS || m_previousLinkType == DRAVON_LINKKIND_DOOROUT ||
        m_route.Size() < kRunStartMinimumPoints || previous == RunState::ActionExit ||
        previous == RunState::RunStartTurn || previous == RunState::RunStopSlide)
        return true;
    if (m_aheadPlainPoints >= kRunStartMinimumPlainPoints)
    {
        ReleaseRunRootHolds(GetMesh());
        SetMovementState(RunState::RunStartAlt);
        AnimationParams params;
        LoadFreshAnimationParams(params);
        params.Flags |= ANIMFLAG_POSITIONDRIVE | ANIMFLAG_ROTATIONDRIVE;
        params.Id = static_cast<i32>(kAnimRunStart);
        params.CoexistMask = kRunStartKindBit;
        params.AutoFinishTime = kRunStartAutoFinishTime;
        const float multiplier = GetDravonMainParams().m_gamepadRotationTimeMultiplier;
        if (m_gamepadRequest && multiplier > 0.0f)
            params.SpeedMultiplier /= multiplier;
        PlayAnimation(kRunStartAnimation, params, true, nullptr, nullptr);
        return false;
    }
    // Too short a run for a run start: it walks, and runs again later on
    // the route.
    m_runStartPlayed = true;
    if (m_savedGoToMode == -1)
        m_savedGoToMode = DravonGoToMode::RUN;
    LowerRunToWalkAtOnce();
    return true;
}

bool DravonNewMovementComponent::CheckRunStop(float minimumDistance, float maximumDistance, bool stopAfter)
{
    ComputeRunStopPoint(stopAfter);
    const Vector position = GetOwnPosition();
    float distance = DistanceIgnoringDepth(position, m_runStopPosition);

    VCDravonItemAction* action = m_pendingAction.Get();
    if (action != nullptr && !action->HasTag(kRunUseEntranceTag))
    {
        // The run stops at the action rather than beyond it.
        const float toStart = DistanceIgnoringDepth(position, m_actionStartPosition);
        const Vector actionPosition = m_actionTransform[3];
        const float toAction = DistanceIgnoringDepth(position, actionPosition);
        if (distance > toStart)
        {
            m_runStopPosition = m_actionStartPosition;
            distance = toStart;
        }
        else if (distance > toAction)
        {
            m_runStopPosition = actionPosition;
            distance = toAction;
        }
    }
    else if (m_footstepDistance < kShortRunFootsteps && distance < maximumDistance &&
             m_routeIndex <= kShortRunLastIndex && m_savedGoToMode == -1)
    {
        // A run that ends almost where it began is walked. Like a run too
        // short for its start, it stays walked until a special link is
        // done: the walk would otherwise put the saved run back at once.
        m_runStartPlayed = true;
        m_savedGoToMode = m_goToMode;
        LowerRunToWalkAtOnce();
        return true;
    }

    const bool valid = m_routeIndex >= 0 && m_routeIndex < m_route.Size();
    const bool entrance = valid && m_route[m_routeIndex].LinkType == DRAVON_LINKKIND_SIMPLENONSTOP;
    const bool lastPoint = valid && m_routeIndex == m_route.Size() - 1;
    bool facing = false;
    if (valid)
    {
        Vector toPoint = (m_route[m_routeIndex].Position - position).XYZ0();
        const float length = toPoint.Length3();
        if (length > 1e-6f)
            facing = Vector::Dot3(GetHorizontalForward(), toPoint * (1.0f / length)) > kRunStopFacingDot;
    }
    if (entrance || !facing)
    {
        // An entrance point is run through: it only marks that the entrance
        // has begun once it is the route's end.
        if (entrance && lastPoint)
            m_entranceStarted = true;
        return true;
    }

    const DravonGameEntity* entity = GetEntity();
    bool wanted = false;
    if (entity != nullptr && entity->HasTag(kRunDefectiveTag))
        wanted = distance > 0.0f && distance <= kDefectiveRunStopDistance;
    else
        wanted = distance > minimumDistance && distance <= maximumDistance;
    if (!wanted || (action != nullptr && action->m_isCover))
        return true;
    m_savedPendingAction = m_pendingAction.Get();
    m_entranceTransform = m_actionTransform;
    ReleaseRunRootHolds(GetMesh());
    SetMovementState(RunState::RunStop);
    m_stopAfterRunStop = stopAfter;
    return false;
}

float DravonNewMovementComponent::ExecuteRunStart(float slice)
{
    (void)slice;
    const bool finished = m_animationEvents.IsFinished();
    const bool endEarly = m_animationEvents.IsEndEarly() && !m_animationEvents.IsWaitingForStart();
    if (!finished && !endEarly)
        return 0.0f;
    // The request to cut this one short is used up.
    m_animationEvents.SetEndEarly(false);
    const i32 state = m_movementState;
    SnapRouteIndex(true);
    StartNextRouteLink(IsRoutePointReached());
    m_rotationSetExternally = false;
    const bool onRoute = m_routeIndex >= 0 && m_routeIndex < m_route.Size();
    switch (state)
    {
    case RunState::RunStart:
        if (m_movementState == RunState::RunStart)
            SetMovementState(RunState::Walk);
        if (onRoute)
        {
            AdjustGoToModeForLink();
            StartWalkAnimation();
        }
        if (DravonGameEntity* entity = GetEntity())
            m_yawInterpolator.SetCurrentValue(entity->GetGlobalRotation().z);
        break;
    case RunState::RunStartTurn:
        if (finished)
            SetSpeedRampAtOnce(GetLocomotionSpeed(m_locomotion));
        if (onRoute)
            StartWalkAnimation();
        break;
    default:
        SetSpeedRampAtOnce(GetLocomotionSpeed(m_locomotion));
        m_currentSpeed = GetLocomotionSpeed(m_locomotion);
        break;
    }
    return 0.0f;
}

float DravonNewMovementComponent::ExecuteRunStopBegin(float slice)
{
    (void)slice;
    const Vector position = GetOwnPosition();
    m_forceTurnCheck = true;
    m_savedPendingAction = m_pendingAction.Get();
    m_entranceTransform = m_actionTransform;
    m_runStopLastPosition = position;
    m_runStopDistance = std::fabs(m_runStopPosition.x - position.x);
    m_runStopSliding = true;

    // The foot the run stops on follows the run cycle: read before the run
    // is stopped.
    MeshEntity* mesh = GetMesh();
    const bool secondHalf = mesh != nullptr && mesh->GetAnimationProgress(static_cast<i32>(kAnimRun)) > 0.5f;
    if (mesh != nullptr)
        mesh->StopAllAnimations(kRunRootNode, kRunStopBlendTime);
    AnimationParams params;
    LoadFreshAnimationParams(params);
    params.Flags |= ANIMFLAG_POSITIONDRIVE;
    params.Id = static_cast<i32>(kAnimRunStop);
    params.AttackTime = kRunStopBlendTime;
    params.AutoFinishTime = kRunStopBlendTime;
    PlayAnimation(secondHalf ? kRunStopLeftAnimation : kRunStopRightAnimation, params, true, nullptr,
                  nullptr);
    SetMovementState(RunState::RunStopSlide);
    return 0.0f;
}

float DravonNewMovementComponent::ExecuteRunStopSlide(float slice)
{
    (void)slice;
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return 0.0f;
    if (!m_animationEvents.IsFinished())
    {
        const bool cutShort = m_animationEvents.IsEndEarly() || m_savedPendingAction.Get() != nullptr;
        if (cutShort && !m_animationEvents.IsWaitingForStart() && !m_runStopSliding)
        {
            EndRunStop();
            return 0.0f;
        }
        if (m_runStopSliding)
        {
            const Vector position = GetOwnPosition();
            m_runStopDistance -= std::fabs(position.x - m_runStopLastPosition.x);
            if (m_runStopDistance > 0.0f)
                m_runStopLastPosition = position;
            else
            {
                // Slid far enough: the animation no longer moves the
                // character, and an overshoot is taken back.
                ReleaseRunRootHolds(GetMesh());
                m_runStopSliding = false;
                if (m_savedPendingAction.Get() == nullptr)
                {
                    Vector back = position;
                    back.x += static_cast<float>(m_facingSign) * m_runStopDistance;
                    entity->SetGlobalPosition(back);
                }
            }
        }
        return 0.0f;
    }
    if (m_stopAfterRunStop)
    {
        m_stopAfterRunStop = false;
        m_animationEvents.SetEndEarly(false);
        SnapRouteIndex(false);
        StopMovement(false, false, false, true);
        return 0.0f;
    }
    const Vector position = GetOwnPosition();
    if ((m_runStopPosition - position).XYZ0().Length3() <= kRunStopSnapDistance)
        entity->SetGlobalPosition(
            Vector(m_runStopPosition.x, m_runStopPosition.y, m_runStopPosition.z, 1.0f));
    EndRunStop();
    return 0.0f;
}

void DravonNewMovementComponent::EndRunStop()
{
    m_animationEvents.SetEndEarly(false);
    SnapRouteIndex(false);
    StartNextRouteLink(IsRoutePointReached());
    if (VCDravonItemAction* saved = m_savedPendingAction.Get())
    {
        // The action the run stopped for is pending again: it begins when
        // the character stands at it, else its go-to is asked again.
        m_pendingAction = saved;
        m_actionTransform = m_entranceTransform;
        m_savedPendingAction = nullptr;
        m_entranceTransform = Matrix::ONE;
        const bool atAction =
            (m_actionStartPosition - GetOwnPosition()).XYZ0().Length3() <= kRunStopActionReach;
        StopMovement(atAction, false, true, true);
        return;
    }
    // At the route's end the stop is the walk's end, once the character
    // stands on the last point: a stop that slid short of it (an animation
    // that does not carry the character, or none) walks the rest.
    if (m_routeIndex >= 0 && m_routeIndex >= m_route.Size() - 1 &&
        (m_routeIndex >= m_route.Size() || IsRoutePointReached()))
        StopMovement(false, false, false, true);
}
