/*
 * Fits a freshly searched route to what the character is doing and sets it going. GoTo runs the
 * steps in order: trim the head, merge holes, start by movement state, cut at the stop distance,
 * install. They all edit m_route in place and share m_routeIndex, where -1 means that no point is
 * being followed yet. Installation then settles reservation, speed mode and action end, and may
 * lengthen the route through an entrance or past a door. The queries at the end read the finished
 * route.
 */
#include "game/movement/DravonNewMovementComponent.h"

#include "game/characters/DravonWalkerConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonPathLinkTypes.h"
#include "game/movement/DravonPathSearch.h"
#include "game/shelter/DravonScene.h"
#include "scene/MeshEntity.h"
#include "scene/animation/BaseAnimation.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

// The go-to's route after the search: the ladder reversal and the dropped
// start point, merged holes, the start by state, the stop-distance cut, and
// the route's installation with its reservation, modes, stored request and
// the pending action's end point. Also the route queries of the go-to.

namespace
{
// DoorMode bits 6 to 8: the request is kept to walk again after an action.
constexpr u32 kGoToStoreRequestBits = 0x1C0;
// A route shorter than this from a standstill is walked, not run.
constexpr float kGoToShortPathLength = 3.0f;
// A route whose end lies this close to the start (x-z) keeps only its end.
constexpr float kGoToBesideStartDistance = 0.3f;
// A stop-distance cut moves the stop point only along a segment level
// within this height.
constexpr float kGoToLevelHeight = 0.1f;
// An entrance's route runs out this many points, one unit apart.
constexpr i32 kGoToEntranceRunOutPoints = 15;
// Together with the count above, the run-out reaches 15 units past the route's end.
constexpr float kGoToEntranceRunOutStep = 1.0f;
// "CheckPath": a route ending this close (x-z) past its last door runs on
// beyond the door.
constexpr float kGoToDoorExtensionReach = 1.25f;
// Blend value for stopping the root animations when a go-to breaks off an attack.
constexpr float kGoToRootStopBlend = 0.2f;

// The sign test comes first because -1 stands for no link and would turn into a huge value when
// cast to unsigned.
bool GoToIsPlain(i32 linkType)
{
    return linkType >= 0 && DravonPathLinkTypes::CanStartPath(static_cast<u32>(linkType));
}

bool GoToIsStoppable(i32 linkType)
{
    return linkType >= 0 && DravonPathLinkTypes::CanEndPath(static_cast<u32>(linkType));
}

bool GoToIsDoorLink(i32 linkType)
{
    return linkType == DRAVON_LINKKIND_DOORIN || linkType == DRAVON_LINKKIND_DOOROUT;
}

// Leaves out y, the depth, so points at different depths can count as the same place.
float GoToDistanceXZ(const Vector& a, const Vector& b)
{
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Equal positions give 0, which matches neither direction; the callers rely on that to treat a
// segment without x movement as not heading their way.
i32 GoToSign(float value)
{
    return value > 0.0f ? 1 : (value < 0.0f ? -1 : 0);
}

const Dravon* GoToWorld()
{
    const DravonScene* scene = GetRunningDravonScene();
    return scene != nullptr ? scene->GetDravonObject() : nullptr;
}
} // namespace

// Null at any missing link of the chain: no running scene, no such node, no special record, or no
// door in it.
DravonGameEntity* DravonNewMovementComponent::GetNodeDoor(i32 node)
{
    const Dravon* world = GoToWorld();
    const DravonWalkingNode* record = world != nullptr ? world->GetNode(node) : nullptr;
    const DravonSpecialNodeRecord* special =
        record != nullptr ? world->GetSpecialNodeRecord(*record) : nullptr;
    return special != nullptr ? special->Door.Get() : nullptr;
}

// Reports a ladder reversal without removing its points, since only StartGoToByState knows whether
// the climb can turn. The trim of the start node, in contrast, is done here.
DravonNewMovementComponent::GoToLadderReversal DravonNewMovementComponent::TrimRouteStart(i32 startNode)
{
    GoToLadderReversal reversal;
    if (m_route.IsEmpty())
        return reversal;
    const bool two = m_route.Size() > 1;
    // A climber sent back the way it came turns on the ladder.
    if (m_linkIsLadder && m_previousNode >= 0)
    {
        // Climbing from node 5 to node 7 with a new route 7, 5, 3: the character aims at 5 at
        // once, and both 7 and 5 are to be dropped, leaving 3.
        if (two && m_route[0].Node == m_occupiedNode && m_route[1].Node == m_previousNode)
        {
            reversal.Reversing = true;
            reversal.Point = m_route[1].Position;
            reversal.DropCount = 2;
            return reversal;
        }
        // With a route 5, 3 the first point is itself the turning goal, so one drop is enough.
        if (m_route[0].Node == m_previousNode || (two && m_route[1].Node == m_previousNode))
        {
            reversal.Reversing = true;
            reversal.Point = m_route[0].Position;
            reversal.DropCount = 1;
            return reversal;
        }
    }
    // The node the character stands on is not walked to again.
    if (two && startNode >= 0 && m_route[0].Node == startNode && GoToIsPlain(m_route[0].LinkType) &&
        GoToIsPlain(m_route[1].LinkType) && !GoToIsDoorLink(m_route[0].LinkType))
        m_route.RemoveAt(0);
    // The trim above needs a second point, so it cannot empty the route, and a first point reached
    // by a door or special link is kept.
    return reversal;
}

void DravonNewMovementComponent::MergeHoleRuns()
{
    // One jump over a run of holes: only the run's last point stays.
    for (i32 i = 1; i < m_route.Size();)
    {
        // The index stays put after a removal so that the next pair is compared too: hole, hole,
        // hole, simple shrinks to hole, simple.
        if (m_route[i - 1].LinkType == DRAVON_LINKKIND_HOLE && m_route[i].LinkType == DRAVON_LINKKIND_HOLE)
            m_route.RemoveAt(i - 1);
        else
            ++i;
    }
}

// Hooks the new route into the current movement state: some states restart, others play on and
// pick the route up later. False makes GoTo return at once, without cutting or installing the
// route.
bool DravonNewMovementComponent::StartGoToByState(const GoToLadderReversal& reversal, bool& startedLink)
{
    using State = DravonMovementState::Value;
    startedLink = false;
    m_routeIndex = -1;
    switch (m_movementState)
    {
    case State::Idle:
    case State::Walk:
    case State::SimpleAnimation:
        // No index is set here; the RouteStart state is entered with the route still to be begun.
        SetMovementState(State::RouteStart);
        m_rotationSetExternally = false;
        return true;
    case State::RouteStart:
        // Already in RouteStart, so the first link is started directly. Without locomotion nothing
        // starts and startedLink stays false.
        if (!m_route.IsEmpty() && m_locomotion != DravonLocomotion::None)
        {
            m_previousLinkType = -1;
            m_routeIndex = 0;
            StartNextRouteLink(false);
            startedLink = true;
        }
        return true;
    case State::LinkSounds:
    case State::LinkAnimationWait:
    {
        const MeshEntity* body = GetMesh();
        // The mask asks for attached and finishing, while the test below wants attached alone: an
        // animation that is already finishing is too late to turn round. Without a body the bits
        // are 0.
        const u32 rootState =
            body != nullptr
                ? body->GetAnimationStateBits("root", kAnimLinkSpecial,
                                              BaseAnimation::kStateAttached | BaseAnimation::kStateFinishing)
                : 0;
        const bool linkAnimationRuns =
            !m_animationEvents.IsFinished() && rootState == BaseAnimation::kStateAttached;
        if (reversal.Reversing && linkAnimationRuns)
        {
            // The climb turns round where it is: no new link starts.
            m_currentTargetPoint = reversal.Point;
            // The ends of the ladder change roles: occupied 7 and previous 5 become occupied 5 and
            // previous 7, so a further reversal is recognised from the right side.
            std::swap(m_occupiedNode, m_previousNode);
            SetMovementState(m_movementState == State::LinkSounds ? State::LinkAnimationWait
                                                                  : State::LinkSounds);
            // The turned climb itself covers these points. If none is left after that, GoTo finds
            // an empty route and stops the movement.
            m_route.RemoveAt(0);
            if (reversal.DropCount > 1)
                m_route.RemoveAt(0);
            return true;
        }
        // Without a reversal the link's animation plays on, and the new route waits at its first
        // point.
        m_routeIndex = 0;
        m_previousLinkType = -1;
        return true;
    }
    case State::ActionAlign:
    case State::ActionEnter:
    case State::ActionIdle:
        if (!m_route.IsEmpty())
        {
            m_previousLinkType = -1;
            m_routeIndex = 0;
        }
        return true;
    case State::SimpleAnimationChain:
        // The index stays -1; ChooseGoToStart has already marked the chain as ending.
        m_previousLinkType = -1;
        return true;
    case State::Attack:
    case State::AttackStart:
        if (MeshEntity* body = GetMesh())
            body->StopAllAnimations("root", kGoToRootStopBlend);
        // The attack is given up in favour of the walk, unlike suffering below, which is ended
        // early only if it may be interrupted.
        m_routeIndex = -1;
        SetMovementState(State::RouteStart);
        return true;
    case State::SufferTimed:
        // Set before the forced end, so that suffering ended on the spot already has RouteStart as
        // its next state.
        m_stateAfterSuffer = State::RouteStart;
        if (m_sufferInterruptible)
            ForceEndSuffering();
        return true;
    case State::LinkTurn:
    case State::LinkSpecialAnimation:
    case State::LinkQuickTurn:
    case State::LinkAnimationStart:
        // The link under way is left alone, with the index still at -1 from the reset above.
        return true;
    case State::RunStart:
    case State::RunStartTurn:
    case State::RunStartAlt:
    case State::RunStop:
    case State::RunStopSlide:
        // Two cases: an animation still waiting for its start can be judged against the new route,
        // while one past that point is replaced by a fresh RouteStart.
        if (m_animationEvents.IsWaitingForStart())
        {
            m_routeIndex = 0;
            SnapRouteIndex(false);
            // A negative index after snapping returns false; one past the end returns true but
            // skips the direction test.
            if (m_routeIndex < 0 || m_routeIndex >= m_route.Size())
                return m_routeIndex >= 0;
            // A run animation heading away from the new route is cut short.
            const i32 side = GoToSign(m_route[m_routeIndex].Position.x - GetOwnPosition().x);
            // At x = 6 with the next point at x = 4 the side is -1, so a character facing +1 ends
            // the animation early. A point at the same x gives 0 and does so too.
            if (side != m_facingSign)
                m_animationEvents.SetEndEarly(true);
        }
        else
        {
            // Turning resumes from the rotation the entity really has, not from an older
            // interpolated value.
            if (DravonGameEntity* entity = GetEntity())
                m_yawInterpolator.SetCurrentValue(entity->GetGlobalRotation().z);
            SetMovementState(State::RouteStart);
            m_speedInterpolator.SetCurrentValue(GetLocomotionSpeed(m_locomotion));
            m_rotationSetExternally = false;
        }
        return true;
    default:
        m_routeIndex = 0;
        m_previousLinkType = -1;
        return true;
    }
}

// Shortens the route to end m_stopDistance before its destination. The first point nearer than
// that, and whose link a path may end on, becomes the last; later points go.
void DravonNewMovementComponent::CutRouteAtStopDistance(bool onLink)
{
    // On a link the single point left is kept, however near the destination is.
    if (onLink && m_route.Size() == 1)
        return;
    i32 k = -1;
    for (i32 i = 0; i < m_route.Size(); ++i)
    {
        if (m_route[i].RemainingLength < m_stopDistance && GoToIsStoppable(m_route[i].LinkType))
        {
            k = i;
            break;
        }
    }
    if (k < 0)
        return;
    // Already close enough at the first point: the empty route makes GoTo stop the character.
    if (k == 0)
    {
        m_route.Clear();
        return;
    }
    m_route.SetSize(k + 1);
    // On a level segment the stop point moves back along it to lie the stop
    // distance before the destination.
    const Vector from = k == 1 ? GetOwnPosition() : m_route[k - 1].Position;
    // A reference into the route, so the assignment below moves the stored point itself.
    Vector& to = m_route[k].Position;
    const float length = GoToDistanceXZ(to, from);
    // A sloping segment keeps its end point, and a zero length must not reach the division below.
    if (std::fabs(to.z - from.z) >= kGoToLevelHeight || length <= 0.0f)
        return;
    // Segment from x = 0 to 4, 6 units remaining at its start, stop distance 3: along is 3, t is
    // 0.75, and the stop point lands at x = 3. The clamp keeps it within the segment.
    const float along = std::min(std::max(m_route[k - 1].RemainingLength - m_stopDistance, 0.0f), length);
    const float t = along / length;
    to = Vector(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t,
                1.0f);
}

// Makes the prepared route the current one. The order counts: the action's end is set before
// simplification, and the door extension follows it, so the added point is not part of what gets
// simplified.
void DravonNewMovementComponent::InstallGoToRoute(DravonMoveRequest& request, const Vector& start,
                                                  i32 oldRouteLength)
{
    m_stopRequested = false;
    VCDravonItemAction* action = request.TargetItemAction;

    // A walk without an action ends on a node this character reserves.
    if (action == nullptr)
    {
        // Avoiding an occupied end may change the route, even empty it, which is why emptiness is
        // tested again below.
        if (request.RespectReservations && !m_route.IsEmpty() && IsDestinationOccupied(m_route.Last().Node))
            AvoidOccupiedDestination(request.ReservationTarget);
        ReserveDestinationNode(m_route.IsEmpty() ? -1 : m_route.Last().Node);
    }
    if (m_route.IsEmpty())
    {
        StopMovement(false, false, false, true);
        return;
    }

    // The current action survives if the request continues it, keeps it, or targets that very
    // action.
    if (!request.ContinueAction && m_currentAction && m_currentAction.Get() != action &&
        !request.KeepCurrentAction)
        SetCurrentAction(nullptr);

    m_isFollowingRoute = true;
    m_previousGoToMode = m_goToMode;
    m_goToMode = request.GoToMode;

    // A short way from a standstill is walked: there is no room to run up.
    const bool coverAction = action != nullptr && action->HasTag("Cover");
    // A 2.5 unit route from a standstill is walked, but the same route given while another was
    // under way may still run. A character without a run speed walks in every case.
    if (GetWalkerConfig().m_runSpeed <= 0.0f ||
        (!request.KeepRunOnShortPath && !coverAction && m_route[0].RemainingLength < kGoToShortPathLength &&
         oldRouteLength == 0))
    {
        if (DravonGoToMode::Runs(m_goToMode))
            m_speedInterpolator.SetCurrentValue(GetLocomotionSpeed(m_locomotion));
        // Running up or down turns into a plain walk here as well. The request keeps the mode that
        // was asked for, which IssueGamepadRequest remembers to recognise a repeated order.
        SetGoToMode(DravonGoToMode::Runs(request.GoToMode) ? DravonGoToMode::WALK : request.GoToMode);
    }

    m_doorMode = static_cast<i32>(request.DoorMode);
    const DravonGameEntity* entity = GetEntity();
    // A copy of the whole request is kept for these door modes and for entities tagged "Key".
    if ((request.DoorMode & kGoToStoreRequestBits) != 0 || (entity != nullptr && entity->HasTag("Key")))
    {
        m_requestStored = true;
        m_currentMoveRequest = request;
    }
    m_mayOpenDoors = request.MayOpenDoors;

    // An action already under way needs no new end point.
    if (action != nullptr && action != m_currentAction.Get())
        SetUpPendingActionEnd(request);
    // Applied after the action's end, so an exact destination has the last word on where the route
    // stops.
    if (request.ExactDestination)
        m_route.Last().Position = request.DestinationTransform[3];

    if (const Dravon* world = GoToWorld())
        DravonPathSearch::SimplifyPath(*world, m_route);
    VCDravonItemAction* pending = m_pendingAction.Get();
    if ((m_route.Last().Flags & kRoutePointLeadsToAction) != 0 && pending != nullptr &&
        pending->HasTag("CheckPath"))
        ExtendPastDoor();

    if (m_route.Size() > 1 && GoToDistanceXZ(m_route.Last().Position, start) < kGoToBesideStartDistance)
    {
        // Copied by value, because the clear would destroy the point it came from.
        const DravonRoutePoint last = m_route.Last();
        m_route.Clear();
        m_route.Add(last);
    }
    if (request.KeepCurrentAction)
        SetMovementState(DravonMovementState::RouteStart);
}

// Makes the requested action pending and ties the route's last point to it.
void DravonNewMovementComponent::SetUpPendingActionEnd(const DravonMoveRequest& request)
{
    // While this is false, IssueGamepadRequest refuses to pull a character away from an action it
    // is busy with.
    m_canBreakMovementToAction = false;
    VCDravonItemAction* pending = SetPendingAction(request.TargetItemAction, request.ReserveAction, true,
                                                   request.ActionAnimationOverride);
    if (pending == nullptr)
        return;
    const bool entrance = pending->HasTag("UseEntrance");
    if (entrance)
        RunOutThroughEntrance(*pending);
    m_exactActionPosition = !pending->HasTag("NoExactPositionRequired");
    m_actionTransform = request.DestinationTransform;
    // The run-out's end is where an entrance is used: an exact position
    // would pull the route's end back to the entrance.
    if (m_exactActionPosition && !entrance)
        m_route.Last().Position = request.DestinationTransform[3];
    // Read after both possible moves of the end, by the run-out and by the exact position.
    m_actionStartPosition = m_route.Last().Position;
    // Set last: the run-out copies the end point with its flags, so an earlier mark would appear
    // on every added point.
    m_route.Last().Flags |= kRoutePointLeadsToAction;
}

void DravonNewMovementComponent::RunOutThroughEntrance(const VCDravonItemAction& action)
{
    const DravonScene* scene = GetRunningDravonScene();
    const DravonItemEntity* owner = action.GetOwner();
    // Without an owner the route's end decides the side. An owner exactly at the centre counts as
    // left.
    const float ownerX = owner != nullptr ? owner->GetGlobalPosition().x : m_route.Last().Position.x;
    const float centreX = scene != nullptr ? scene->GetSceneCenter().x : 0.0f;
    // Out on the owner's side of the scene.
    const i32 outward = centreX >= ownerX ? -1 : 1;
    // Drops end segments that do not head outward. With outward +1 and x values 2, 5, 4 the point
    // at 4 goes, leaving 2, 5. One point always remains.
    while (m_route.Size() > 1 &&
           GoToSign(m_route.Last().Position.x - m_route[m_route.Size() - 2].Position.x) != outward)
        m_route.RemoveAt(m_route.Size() - 1);
    const Vector own = GetOwnPosition();
    // A lone point on the inward side is pulled to the character's x, so the run-out does not
    // begin with a step back.
    if (m_route.Size() == 1 && GoToSign(m_route[0].Position.x - own.x) != outward)
        m_route[0].Position.x = own.x;
    for (i32 i = 0; i < kGoToEntranceRunOutPoints; ++i)
    {
        // Each point copies the one before it, so the steps add up: from x = 5 outward +1 they run
        // 6, 7 and on to 20.
        DravonRoutePoint point = m_route.Last();
        point.Position.x += static_cast<float>(outward) * kGoToEntranceRunOutStep;
        m_route.Add(point);
    }
}

void DravonNewMovementComponent::ExtendPastDoor()
{
    if (m_route.IsEmpty())
        return;
    const DravonGameEntity* door = nullptr;
    // Starts at the point being followed, or at 0 when there is none, and keeps the last door
    // found.
    for (i32 i = std::max(m_routeIndex, 0); i < m_route.Size(); ++i)
    {
        if (const DravonGameEntity* found = GetNodeDoor(m_route[i].Node))
            door = found;
    }
    if (door == nullptr)
        return;
    const Vector doorPosition = door->GetGlobalPosition();
    DravonRoutePoint point = m_route.Last();
    if (GoToDistanceXZ(point.Position, doorPosition) >= kGoToDoorExtensionReach)
        return;
    // Mirrors the door's distance beyond the end: a door at x = 10 and an end at 10.8 give a new
    // point at 11.6.
    point.Position.x += point.Position.x - doorPosition.x;
    m_route.Add(point);
    // The action's stored position and start must follow the new end, or they would still name the
    // old one.
    m_actionTransform[3] = point.Position;
    m_actionStartPosition = point.Position;
}

const DravonLinkEvaluatorSet* DravonNewMovementComponent::GetLinkEvaluators(i32 routeIndex) const
{
    if (routeIndex < 0 || routeIndex >= m_route.Size())
        return nullptr;
    const Dravon* world = GoToWorld();
    const DravonLinkEvaluatorSet* set =
        world != nullptr ? world->GetEvaluatorSet(m_route[routeIndex].EvaluatorList) : nullptr;
    // An empty set is reported as null, so a non-null result holds at least one evaluator.
    return set != nullptr && !set->Evaluators.IsEmpty() ? set : nullptr;
}

// Distance per axis, without sign, to where the next link of this type begins. Zero means that the
// current link is of that type; FLT_MAX in x means that none lies ahead.
Vector DravonNewMovementComponent::GetOffsetToLinkType(i32 linkType) const
{
    const i32 first = std::max(m_routeIndex, 0);
    for (i32 i = first; i < m_route.Size(); ++i)
    {
        if (m_route[i].LinkType != linkType)
            continue;
        if (i == first)
            return Vector(0.0f, 0.0f, 0.0f, 0.0f);
        // A link begins at the point before its own: standing at x = 2 with that point at x = 5
        // gives 3.
        const Vector offset = GetOwnPosition() - m_route[i - 1].Position;
        return Vector(std::fabs(offset.x), std::fabs(offset.y), std::fabs(offset.z), 0.0f);
    }
    return Vector(FLT_MAX, 0.0f, 0.0f, 0.0f);
}
