#include "game/movement/DravonNewMovementComponent.h"

#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonBodyForwardAxis.h"
#include "game/movement/DravonMovementOccupancy.h"
#include "game/movement/DravonRepositionRequest.h"
#include "game/movement/VCDravonWalkingLinkEvaluator.h"
#include "scene/MeshEntity.h"

// Following the route link by link: advancing to the next route point,
// the checks that may refuse the link, its reservation and its set-up.

namespace RouteLinkStart
{
// How long the turn to the facing asked for at the route's end takes.
constexpr float kTurnAtEndSeconds = 0.3f;
constexpr const char* kRootNode = "root";
// Door-mode bit 9: the character may unlock doors, and the links' script
// evaluators are not asked.
constexpr i32 kDoorModeUnlocks = 0x200;

// Whether a link type keeps one character at a time on its links (the
// walk-link kind table's exclusive flag).
bool IsExclusiveLinkType(i32 type)
{
    DravonWalkLinkKind kind;
    return type >= 0 && GetDravonMainParams().GetWalkLinkKind(static_cast<u32>(type), kind) &&
           kind.VerticalMove != 0;
}

// The route points whose position is no place to stop at: stairs, ladders
// and the non-stop links of entrances.
bool IsPassedWithoutStop(i32 type)
{
    return type == DRAVON_LINKKIND_STAIRS || type == DRAVON_LINKKIND_LADDER ||
           type == DRAVON_LINKKIND_LADDERLONG || type == DRAVON_LINKKIND_SIMPLENONSTOP;
}
} // namespace RouteLinkStart

void DravonNewMovementComponent::StartNextRouteLink(bool advance)
{
    const auto isValid = [this](i32 index) { return index >= 0 && index < m_route.Size(); };
    if (advance)
    {
        if (isValid(m_routeIndex))
            m_previousLinkType = m_route[m_routeIndex].LinkType;
        const i32 old = m_routeIndex;
        ++m_routeIndex;
        if (old >= 0 && isValid(m_routeIndex))
        {
            // Walking into an action's end point the character keeps the
            // depth it had where the link began.
            const bool intoAction = (m_route[m_routeIndex].Flags & kRoutePointLeadsToAction) != 0;
            m_linkEntryPoint =
                intoAction && m_route.Size() > 1 ? m_route[old].Position : Vector(0.0f, 0.0f, 0.0f, 0.0f);
        }
    }
    if (isValid(m_routeIndex) && !RouteLinkStart::IsPassedWithoutStop(m_route[m_routeIndex].LinkType))
        m_lastStopPoint = m_route[m_routeIndex].Position;

    if (!isValid(m_routeIndex))
    {
        FinishRoute();
        return;
    }

    DowngradeRunIfRefused(true);
    const i32 mode = m_goToMode;
    if ((mode == DravonGoToMode::WALK || mode == DravonGoToMode::SLOWWALK) && IsWalkRefused())
    {
        StopMovement(false, false, false, true);
        return;
    }

    if ((m_doorMode & RouteLinkStart::kDoorModeUnlocks) == 0 && !m_ignoreDoors)
    {
        SafePointer<VCDravonWalkingLinkEvaluator> refuser;
        if (!RouteLinkEvaluatorsAllow(m_routeIndex, false, &refuser))
        {
            VCDravonItemAction* pending = m_pendingAction.Get();
            VCDravonWalkingLinkEvaluator* gate = refuser.Get();
            const bool finishing =
                pending != nullptr && gate != nullptr && gate->ShouldPerformPendingAction(pending);
            StopMovement(finishing, false, false, true);
            return;
        }
        // A script may have ended the character or replaced its route.
        if (GetEntity() == nullptr || !isValid(m_routeIndex))
            return;
    }

    // The point is copied: stopping empties the route.
    const DravonRoutePoint point = m_route[m_routeIndex];
    m_currentTargetPoint = point.Position;
    if (point.LinkType != DRAVON_LINKKIND_SIMPLENONSTOP)
        m_onStairs = point.LinkType == DRAVON_LINKKIND_STAIRS;

    bool waitsForLink = false;
    if (!RouteLinkStart::IsExclusiveLinkType(point.LinkType) || !m_oneAtATime)
    {
        ReserveLink(-1);
    }
    else if (point.LinkIndex >= 0)
    {
        if (DravonMovementOccupancy::IsLinkOccupied(point.LinkIndex) &&
            point.LinkIndex != m_reservedLinkIndex)
        {
            // Someone else is on it: stand and wait, without restarting a
            // running idle.
            m_skipIdleRestart = true;
            PlayIdleAnimation(true, true);
            SetMovementState(DravonMovementState::WaitForLink);
            waitsForLink = true;
        }
        else
        {
            ReserveLink(point.LinkIndex);
        }
    }

    if (!waitsForLink)
    {
        if (!SetUpRouteLink(point))
            return;
        if (m_locomotion == DravonLocomotion::None)
            m_standingStart = true;
        else if (m_footstepDistance >= 0.1f)
            m_standingStart = false;
        const bool doorLink =
            point.LinkType == DRAVON_LINKKIND_DOORIN || point.LinkType == DRAVON_LINKKIND_DOOROUT;
        if (advance && !doorLink && m_blockedDoor.Get() != nullptr)
            LockDoorBehind();
    }

    // Walked links move with the locomotion of the go-to mode; special links
    // move by their animation, and waits stand.
    const bool walked = !waitsForLink && m_movementState == DravonMovementState::Walk;
    SetLocomotion(walked ? DravonGoToMode::LocomotionOf(m_goToMode) : DravonLocomotion::None);

    if (advance)
    {
        m_previousNode = m_occupiedNode == point.Node ? -1 : m_occupiedNode;
        m_occupiedNode = m_routeIndex >= 0 ? point.Node : -1;
    }

    m_curveParameter = 0.0f;
    m_curvePoints[1] = GetOwnPosition();
}

void DravonNewMovementComponent::FinishRoute()
{
    LogArrival();
    if (m_blockedDoor.Get() != nullptr)
        LockDoorBehind();
    StopMovement(true, false, false, true);
    if (m_pendingMovementState != DravonMovementState::None)
    {
        const i32 pending = m_pendingMovementState;
        m_pendingMovementState = DravonMovementState::None;
        SetMovementState(pending);
    }
    if (m_movementState != DravonMovementState::Idle)
        return;
    if (m_turnAtEnd)
    {
        m_turnAtEnd = false;
        TurnToDirection(m_finalFacing, RouteLinkStart::kTurnAtEndSeconds, INTERPOLATION_LINEAR, true, false);
        SetMovementState(DravonMovementState::TurnInPlace);
    }
    else if (m_repositionPending)
    {
        m_repositionPending = false;
        DravonRepositionRequest request;
        // The slide the walk was for, into the state it asked for.
        request.To = m_repositionTo;
        request.Facing = m_repositionFacing;
        request.State = m_stateAfterReposition;
        StartReposition(request);
    }
    else if (m_simpleAnimationQueued)
    {
        m_simpleAnimationQueued = false;
        PlaySimpleAnimation(m_simpleAnimation, true);
    }
}

bool DravonNewMovementComponent::RouteLinkEvaluatorsAllow(i32 routeIndex, bool directionFlag,
                                                          SafePointer<VCDravonWalkingLinkEvaluator>* refuser)
{
    if (refuser != nullptr)
        *refuser = SafePointer<VCDravonWalkingLinkEvaluator>();
    // By index, the set looked up again each time: an evaluator's script may
    // add evaluators or sets, which moves what a held reference points into.
    // Released evaluators read null and are skipped.
    for (i32 i = 0;; ++i)
    {
        const DravonLinkEvaluatorSet* set = GetLinkEvaluators(routeIndex);
        if (set == nullptr || i >= set->Evaluators.Size())
            return true;
        const SafePointer<VCDravonWalkingLinkEvaluator> evaluator = set->Evaluators[i];
        if (evaluator.Get() == nullptr)
            continue;
        if (!evaluator.Get()->Evaluate(GetEntity(), directionFlag))
        {
            if (refuser != nullptr)
                *refuser = evaluator;
            return false;
        }
        // An evaluator may end the character: nobody is left to walk.
        if (GetEntity() == nullptr)
            return false;
    }
}

i32 DravonNewMovementComponent::GetBodyFacingSign() const
{
    const MeshEntity* body = GetMesh();
    if (body == nullptr)
        return 0;
    const float forwardX = BodyForwardAxis(*body).x;
    return forwardX > 0.0f ? 1 : (forwardX < 0.0f ? -1 : 0);
}

void DravonNewMovementComponent::ResetRouteRootAnimation()
{
    if (MeshEntity* body = GetMesh())
        body->StopAnimationDrive(RouteLinkStart::kRootNode, true);
}
