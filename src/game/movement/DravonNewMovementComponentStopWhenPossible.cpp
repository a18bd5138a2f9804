/*
 * Answers a stop request according to the state the character is in. It stops on the spot where
 * that is allowed; otherwise it shortens the route at the next permitted point, walks to a chosen
 * stop point or starts the exit of an action. The record brings the wishes in and takes the answer
 * out: Stopped is false while the character still has something to finish. After that the pending
 * action is dropped, except where an exit or simple animation is already playing.
 */
#include "game/movement/DravonNewMovementComponent.h"

#include "game/entities/DravonGameEntity.h"
#include "game/movement/DravonPathLinkTypes.h"
#include "game/movement/DravonStopMovementRecord.h"

// A stop asked from outside: a character on a link it may not stand on
// walks on, or back, to the nearest place it may.

namespace
{
// The defaults are what a request without a record gets: no entity to be near, reservations
// ignored and the yaw reset.
struct StopRequestOptions
{
    const DravonGameEntity* nearEntity = nullptr;
    bool respectReservations = false;
    bool finishClimb = false;
    Entity* reservationContext = nullptr;
    bool resetYaw = true;
};

StopRequestOptions ReadStopRequest(const DravonStopMovementRecord* record)
{
    StopRequestOptions options;
    if (record == nullptr)
        return options;
    // Nearness to the target counts only when there is one to be near.
    options.nearEntity = record->PushToTarget ? record->Target : nullptr;
    options.respectReservations = record->RespectReservations;
    options.finishClimb = record->FinishClimb;
    options.reservationContext = record->ReservationTarget;
    options.resetYaw = record->StopOrder;
    return options;
}

// Squares are enough for comparing. Height counts here, unlike in StopMovement's distance test,
// because the two ends of a stair or ladder may differ mostly in height.
float StopSquaredDistance(const Vector& a, const Vector& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

// Whether `back` (the last place before the link) is chosen over `ahead`
// (the place past it): when nearer to the near entity, a tie going back;
// without one when nearer to `own`, a tie going ahead.
bool StopChoosesBack(const StopRequestOptions& options, const Vector& own, const Vector& back,
                     const Vector& ahead)
{
    if (options.nearEntity != nullptr)
    {
        const Vector near = options.nearEntity->GetGlobalPosition();
        return StopSquaredDistance(near, back) <= StopSquaredDistance(near, ahead);
    }
    return StopSquaredDistance(own, back) < StopSquaredDistance(own, ahead);
}

bool StopIsLadder(i32 linkType)
{
    return linkType == DRAVON_LINKKIND_LADDER || linkType == DRAVON_LINKKIND_LADDERLONG;
}
} // namespace

void DravonNewMovementComponent::StopWhenPossible(DravonStopMovementRecord* record)
{
    // The request goes unanswered here: record->Stopped keeps the caller's value and the pending
    // action stays.
    if (m_movementBlocked)
        return;
    const StopRequestOptions options = ReadStopRequest(record);
    // Stays true for a state that no branch below takes up, as there is nothing to bring to an
    // end.
    bool stopped = true;
    bool clearPending = true;
    // State and link type are read once, before any branch can change the state or the route.
    const i32 state = m_movementState;
    const bool onRoutePoint = m_routeIndex >= 0 && m_routeIndex < m_route.Size();
    const i32 currentLinkType = onRoutePoint ? m_route[m_routeIndex].LinkType : -1;
    namespace State = DravonMovementState;

    if (state == State::RouteStart || state == State::Walk ||
        (state >= State::RunStart && state <= State::RunStopSlide))
    {
        bool walksBack = false;
        if (state == State::Walk && currentLinkType == DRAVON_LINKKIND_STAIRS && !m_route.IsEmpty())
        {
            stopped = false;
            // With no permitted point ahead the result is the route's size, so it is brought back
            // to the last point: 5 becomes 4 in a route of 5. The route is known not to be empty,
            // so this cannot go below 0.
            i32 head = GetNextStopIndex(m_routeIndex);
            if (head > m_route.Size() - 1)
                head = m_route.Size() - 1;
            const Vector ahead = m_route[head].Position;
            const Vector back = m_lastStopPoint;
            if (StopChoosesBack(options, GetOwnPosition(), back, ahead))
            {
                GoToStopPoint(back, record);
                walksBack = true;
            }
        }
        if (!walksBack)
        {
            // Stopping on the spot needs the Walk state and links that may end a path at the
            // current point and the two before it. Index 5 tests 3, 4 and 5, index 1 tests 0 and
            // 1, and -1 tests 0. In a run or at the route's start the flag is false from the
            // outset, and a route that is not empty is cut further ahead.
            bool standsOnPlainLinks = state == State::Walk;
            for (i32 i = m_routeIndex - 2 < 0 ? 0 : m_routeIndex - 2;
                 standsOnPlainLinks && i <= (m_routeIndex < 0 ? 0 : m_routeIndex) && i < m_route.Size(); ++i)
            {
                standsOnPlainLinks = m_route[i].LinkType >= 0 &&
                                     DravonPathLinkTypes::CanEndPath(static_cast<u32>(m_route[i].LinkType));
            }
            // With no points there is nothing to cut, so the character stops here in whichever of
            // these states it is.
            if (m_route.IsEmpty())
            {
                StopMovement(false, false, false, options.resetYaw);
            }
            else if (standsOnPlainLinks)
            {
                if (options.respectReservations && IsDestinationOccupied(FindStopNode()))
                {
                    GoToStopPoint(GetOwnPosition(), record);
                    stopped = false;
                }
                else
                {
                    StopMovement(false, false, false, options.resetYaw);
                }
            }
            else
            {
                stopped = false;
                CutRouteAtNextStop(options.respectReservations, options.reservationContext);
            }
        }
    }
    else if (state == State::LinkSounds || state == State::LinkAnimationWait)
    {
        if (m_routeIndex < 0)
        {
            ClearRoute();
            m_route.Free();
        }
        else
        {
            stopped = false;
            const i32 next = GetNextStopIndex(m_routeIndex);
            bool walksOff = false;
            if (StopIsLadder(currentLinkType) && next > 0)
            {
                // The climb is taken to end at the point before the next permitted one. If that is
                // 5, the character heads for point 4; if none is found, `next` is the route's size
                // and this is the last point.
                const Vector climbEnd = m_route[next - 1].Position;
                if (options.finishClimb)
                {
                    GoToStopPoint(climbEnd, record);
                    walksOff = true;
                }
                else if (StopChoosesBack(options, GetOwnPosition(), m_lastStopPoint, climbEnd))
                {
                    GoToStopPoint(m_lastStopPoint, record);
                    walksOff = true;
                }
            }
            // Also taken on a ladder when the far end wins: the climb goes on along the same
            // route, now shortened.
            if (!walksOff)
                CutRouteAtNextStop(options.respectReservations, options.reservationContext);
        }
    }
    else if (state == State::TurnInPlace)
    {
        stopped = StopHereOrStepOff(record, options.respectReservations, options.resetYaw);
    }
    else if ((state >= State::ActionApproach && state <= State::ActionIdle) ||
             state == State::ActionExtraAnimation)
    {
        // A cover is kept; only what was to come next is dropped.
        if (!m_actionIsCover)
        {
            // The action plays its exit first, run by ExecuteChoreographyState. A cover skips
            // this, so its stop is reported as done.
            stopped = false;
            SetMovementState(State::ActionExitStart);
        }
    }
    else if (state == State::SimpleAnimation ||
             (state >= State::ActionExitStart && state <= State::ActionExit))
    {
        // Already on the way out: what comes next stays as it was.
        stopped = false;
        // Also makes the function return before m_stopRequested is set.
        clearPending = false;
    }
    else if ((state >= State::DoorApproach && state <= State::DoorUse) || state == State::RunKickDoor)
    {
        // The state is left alone, so the door is still dealt with while the route is shortened
        // behind it.
        CutRoute(GetNextStopIndex(m_routeIndex));
        if (!m_route.IsEmpty() && record != nullptr && options.respectReservations &&
            IsDestinationOccupied(m_route.Last().Node))
            AvoidOccupiedDestination(options.reservationContext);
        stopped = false;
    }
    else if (m_isFollowingRoute)
    {
        stopped = StopHereOrStepOff(record, options.respectReservations, options.resetYaw);
    }

    if (record != nullptr)
        record->Stopped = stopped;
    if (!clearPending)
        return;
    m_stopRequested = true;
    SetPendingAction(nullptr, true, true, NameString());
}

// The result goes into the caller's `stopped`: false means that the nearest node is held by
// someone else and a new walk was requested from the character's own position, with the
// reservation wishes passed on.
bool DravonNewMovementComponent::StopHereOrStepOff(const DravonStopMovementRecord* record,
                                                   bool respectReservations, bool resetYaw)
{
    if (respectReservations && IsDestinationOccupied(FindStopNode()))
    {
        GoToStopPoint(GetOwnPosition(), record);
        return false;
    }
    StopMovement(false, false, false, resetYaw);
    return true;
}

void DravonNewMovementComponent::CutRouteAtNextStop(bool respectReservations, Entity* reservationContext)
{
    CutRoute(GetNextStopIndex(m_routeIndex));
    // Tested after the cut, because only then is the last point the new destination. Last() needs
    // a route that is not empty.
    if (respectReservations && !m_route.IsEmpty() && IsDestinationOccupied(m_route.Last().Node))
        AvoidOccupiedDestination(reservationContext);
}

void DravonNewMovementComponent::GoToStopPoint(const Vector& position, const DravonStopMovementRecord* record)
{
    DravonMoveRequest request;
    request.DestinationTransform = Matrix::ONE;
    // The position is copied before GoTo runs, so a caller may pass a reference to a member such
    // as m_lastStopPoint. Row 3 holds the translation; the rest stays identity.
    request.DestinationTransform[3] = Vector(position.x, position.y, position.z, 1.0f);
    request.GoToMode = DravonGoToMode::WALK;
    if (record != nullptr)
    {
        request.RespectReservations = record->RespectReservations;
        request.ReservationTarget = record->ReservationTarget;
    }
    GoTo(request);
}
