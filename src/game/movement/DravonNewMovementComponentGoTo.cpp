/*
 * Turns a move request into a route under way and writes the outcome back into the same request.
 * GoTo first filters and adjusts the request, then picks a start point from the current movement
 * state, discards the old route, searches, and passes the new one through trimming, merging,
 * starting, cutting and installing. The steps that read the old route come before it is cleared,
 * because m_route and m_routeIndex are shared by all of them. GetOutOfLevel and
 * ReturnToOwnTransform build requests of their own and send them through GoTo as well.
 */
#include "game/movement/DravonNewMovementComponent.h"

#include "core/log/GameConsole.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/Dravon.h"
#include "game/shelter/DravonScene.h"
#include "scene/MeshEntity.h"

#include <cmath>

// The go-to request: what it is ignored for, where its search starts, and
// the order of its steps. The search is in …GoToSearch.cpp, the route's
// post-processing in …GoToRoute.cpp.

namespace
{
// How far GetOutOfLevel's points lie beyond the character: the first one,
// and the last one beyond the route's end.
constexpr float kLeaveLevelFirstStep = 5.0f;
// Added to the first point, not to the character: from x = 2 facing +1 the two points lie at 7 and
// 17.
constexpr float kLeaveLevelLastStep = 10.0f;
// On a special link the search starts from the link's target unless the
// character is this far from it in x; on a hole it then starts this far
// past the target in the facing direction.
constexpr float kGoToOnLinkReach = 0.25f;
constexpr float kGoToHoleStartOffset = 0.7f;

// Tells whether a request may keep ContinueAction although no route is being followed: the
// character is turning or somewhere between approaching an action and idling in it. A shot
// pushback counts only for the walking kind of push.
bool GoToStateKeepsAction(i32 state, i32 shotReactionKind, i32 walkingPush)
{
    switch (state)
    {
    case DravonMovementState::TurnInPlace:
    case DravonMovementState::ActionApproach:
    case DravonMovementState::ActionAlign:
    case DravonMovementState::ActionEnter:
    case DravonMovementState::ActionIdle:
        return true;
    case DravonMovementState::ShotPushback:
        return shotReactionKind == walkingPush;
    default:
        return false;
    }
}
} // namespace

// The request is input and output: its mode, action and ContinueAction may be lowered or dropped
// on the way, and PathFound and ResultPosition report the result. A caller that reuses the request
// sees those changes.
void DravonNewMovementComponent::GoTo(DravonMoveRequest& request)
{
    // Recorded before the ignore test, so even a request that is then ignored leaves its mark
    // here.
    m_gamepadRequest = request.GamepadRequest;
    if (IsGoToIgnored(request))
        return;
    LowerRunForHeritageCarrier(request);

    m_keepActionAfterRoute = false;
    if (!m_isFollowingRoute &&
        !GoToStateKeepsAction(m_movementState, m_shotReactionKind, kShotReactionWalkingPush))
        request.ContinueAction = false;

    // Both this call and ChooseGoToStart read the route point being followed, so they must run
    // before m_route is cleared. When ChooseGoToStart refuses, the old route stays in place.
    DropExitDoorAction(request);
    GoToStart start;
    if (!ChooseGoToStart(request, start))
        return;

    // The old route goes.
    m_repositionPending = false;
    // Taken before the clear: InstallGoToRoute reads a length of 0 as a start from standstill.
    const i32 oldRouteLength = m_route.Size();
    m_route.Clear();
    m_routeIndex = -1;
    m_previousLinkType = -1;
    SetPendingAction(nullptr, false, true, NameString());
    m_isFollowingRoute = false;
    m_duringSpecialMovement = false;

    // A failed search does not bring the old route back; the request then only reports PathFound
    // as false.
    const bool found = SearchGoToRoute(request, start.Position);
    if (found)
    {
        // The reversal describes points at the head of the route that StartGoToByState removes
        // only if the climb can really turn round.
        const GoToLadderReversal reversal = TrimRouteStart(start.Node);
        MergeHoleRuns();
        bool startedLink = false;
        if (!StartGoToByState(reversal, startedLink))
            return;
        // CutRouteAtStopDistance reads the member, not the request, so it is set first.
        m_stopDistance = request.StopDistance;
        CutRouteAtStopDistance(start.OnLink);

        // startedLink means the index was 0 when the first link was started; a negative index now
        // shows that this start did not hold, so movement stops instead of installing the route.
        if (!m_route.IsEmpty() && !(startedLink && m_routeIndex < 0))
            InstallGoToRoute(request, start.Position, oldRouteLength);
        else
            StopMovement(false, false, false, true);

        // The cut, the stop or the installation can each leave the route empty; the character then
        // ends where it stands.
        request.ResultPosition = m_route.IsEmpty() ? GetOwnPosition() : m_route.Last().Position;
        m_turnAtEnd = request.TurnAtEnd;
        if (m_turnAtEnd)
            m_finalFacing = request.DestinationTransform[2];
        // Evaluated after the installation, which may have ended the current action.
        m_keepActionAfterRoute = request.KeepCurrentAction && m_currentAction;
    }
    // Reports the search alone: a route cut to nothing because the goal was already within the
    // stop distance still counts as found.
    request.PathFound = found;
    m_previousAction = nullptr;
}

// Two grounds for ignoring: a dweller repeating the order it is carrying out, or a character that
// cannot walk now. A repeat needs the same action, door mode and go-to mode, so a request without
// an action is never one.
bool DravonNewMovementComponent::IsGoToIgnored(const DravonMoveRequest& request) const
{
    const DravonGameEntity* entity = GetEntity();
    if (entity != nullptr && entity->IsInGroups(DRAVON_GROUP_DWELLER) &&
        request.TargetItemAction != nullptr && m_currentAction.Get() == request.TargetItemAction &&
        m_doorMode == static_cast<i32>(request.DoorMode) && m_goToMode == request.GoToMode)
        return true;
    const DravonItemEntity* item = DravonItemEntity::From(entity);
    return (item != nullptr && !item->IsAbleToWalk()) || m_movementBlocked;
}

void DravonNewMovementComponent::LowerRunForHeritageCarrier(DravonMoveRequest& request) const
{
    const DravonGameEntity* entity = GetEntity();
    if (entity == nullptr || !entity->HasTag("HeritageCarrier") || !DravonGoToMode::Runs(request.GoToMode))
        return;
    // The label depends on the mode before it is lowered below; any running mode other than up or
    // down is reported as RUN.
    const char* change = request.GoToMode == DravonGoToMode::RUN_UP     ? "RUN_UP -> WALK_UP"
                         : request.GoToMode == DravonGoToMode::RUN_DOWN ? "RUN_DOWN -> WALK_DOWN"
                                                                        : "RUN -> WALK";
    GameConsole::PrintMessage(kLogInfo, kChannelGeneral, "[HeritageCarrier] overriding GOTOMODE %s for %s",
                              change, entity->GetName().c_str());
    request.GoToMode = DravonGoToMode::LowerRun(request.GoToMode);
}

// Takes a "ToggleDoor" action out of the request when the link being walked already leads through
// that same shelter exit door. The walk itself stays.
void DravonNewMovementComponent::DropExitDoorAction(DravonMoveRequest& request) const
{
    const VCDravonItemAction* action = request.TargetItemAction;
    if (!m_isFollowingRoute || action == nullptr || !action->HasTag("ToggleDoor") || m_routeIndex < 0 ||
        m_routeIndex >= m_route.Size())
        return;
    const DravonItemEntity* door = action->GetOwner();
    if (door == nullptr || !door->HasTag("ShelterExitDoor"))
        return;
    const DravonRoutePoint& point = m_route[m_routeIndex];
    // A door-in point is the door's own node, so its door can be compared directly. A door-out
    // point lies beyond the door, which is found by looking back along that node's door-in links.
    bool throughIt = false;
    if (point.LinkType == DRAVON_LINKKIND_DOORIN)
        throughIt = GetNodeDoor(point.Node) == door;
    else if (point.LinkType == DRAVON_LINKKIND_DOOROUT)
    {
        const DravonScene* scene = GetRunningDravonScene();
        const Dravon* world = scene != nullptr ? scene->GetDravonObject() : nullptr;
        const DravonWalkingNode* node = world != nullptr ? world->GetNode(point.Node) : nullptr;
        for (u16 l = 0; node != nullptr && l < node->LinkCount && !throughIt; ++l)
            throughIt =
                node->Links[l].Type == DRAVON_LINKKIND_DOORIN && GetNodeDoor(node->Links[l].Target) == door;
    }
    if (throughIt)
        request.TargetItemAction = nullptr;
}

// Besides filling in the start, this prepares the state being left, for example by queueing or
// ending simple animations. It returns false in free flight and close combat, where no go-to may
// take over.
bool DravonNewMovementComponent::ChooseGoToStart(const DravonMoveRequest& request, GoToStart& start)
{
    const DravonGameEntity* entity = GetEntity();
    const MeshEntity* body = entity != nullptr ? entity->GetCollidableChild() : nullptr;
    start.Position = body != nullptr ? body->GetGlobalPosition() : GetOwnPosition();
    // An all-zero entry point stands for none. Otherwise only its depth is used; x and z stay
    // those of the body.
    if (m_linkEntryPoint.x != 0.0f || m_linkEntryPoint.y != 0.0f || m_linkEntryPoint.z != 0.0f ||
        m_linkEntryPoint.w != 0.0f)
        start.Position.y = m_linkEntryPoint.y;

    // Stays -1 except in the default case; with a node given, TrimRouteStart can drop a first
    // point that merely repeats it.
    start.Node = -1;
    switch (m_movementState)
    {
    case DravonMovementState::LinkTurn:
    case DravonMovementState::LinkSpecialAnimation:
    case DravonMovementState::LinkSounds:
    case DravonMovementState::LinkQuickTurn:
    case DravonMovementState::LinkAnimationStart:
    case DravonMovementState::LinkAnimationWait:
    {
        // From the link's target, unless the character is still far from it
        // (a hole is left on the far side).
        const bool onHole = m_routeIndex >= 0 && m_routeIndex < m_route.Size() &&
                            m_route[m_routeIndex].LinkType == DRAVON_LINKKIND_HOLE;
        // With the target at x = 4 and facing +1, a body at 3.9 starts from 4. A body at 3.5 keeps
        // 3.5 on an ordinary link, but on a hole starts from 4.7, beyond the gap.
        if (std::fabs(start.Position.x - m_currentTargetPoint.x) >= kGoToOnLinkReach)
        {
            if (onHole)
                start.Position.x =
                    m_currentTargetPoint.x + static_cast<float>(m_facingSign) * kGoToHoleStartOffset;
        }
        else
            start.Position.x = m_currentTargetPoint.x;
        start.Position.y = m_currentTargetPoint.y;
        start.Position.z = m_currentTargetPoint.z;
        // Lets CutRouteAtStopDistance spare a route of a single point.
        start.OnLink = true;
        break;
    }
    case DravonMovementState::Walk:
    case DravonMovementState::TurnInPlace:
        break;
    case DravonMovementState::SimpleAnimation:
        // Ending the playing simple animation belongs to the simple
        // animations; the request only decides whether one waits.
        m_simpleAnimationQueued = request.QueueSimpleAnimation;
        break;
    case DravonMovementState::SimpleAnimationChain:
        m_simpleAnimationEnding = true;
        break;
    case DravonMovementState::DoorOpening:
        m_currentTargetPoint = GetOwnPosition();
        break;
    case DravonMovementState::FreeFly:
    case DravonMovementState::CloseCombatStart:
    case DravonMovementState::CloseCombatApproach:
    case DravonMovementState::CloseCombatRecover:
    case DravonMovementState::CloseCombatAttack:
    case DravonMovementState::CloseCombatRetreat:
    case DravonMovementState::CloseCombatPush:
        return false;
    default:
        start.Node = m_occupiedNode;
        break;
    }
    return true;
}

// Sends the character off in its facing direction along two hand-made points that no search has
// checked, then asks for the LeaveLevel state.
void DravonNewMovementComponent::GetOutOfLevel()
{
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return;
    const float sign = static_cast<float>(m_facingSign);
    if (m_route.IsEmpty())
    {
        DravonMoveRequest request;
        request.DestinationTransform = entity->GetGlobalLocationMatrix();
        // One unit against the facing. This short go-to is there to get a route, and its link
        // data, to start from.
        request.DestinationTransform[3].x -= sign;
        request.GoToMode = m_goToMode;
        GoTo(request);
        // The go-to may have been ignored or found nothing; the walk is then started by hand.
        if (m_route.IsEmpty())
        {
            m_routeIndex = -1;
            SetMovementState(DravonMovementState::RouteStart);
        }
    }

    // The way out keeps the link of the route's end (a plain one without a
    // route), so the leaving walk starts as that link would.
    DravonRoutePoint point;
    if (!m_route.IsEmpty())
        point = m_route.Last();
    else
    {
        point.Node = 0;
        point.LinkIndex = 0;
    }
    const Vector own = GetOwnPosition();
    point.Position = Vector(own.x + sign * kLeaveLevelFirstStep, own.y, own.z, 1.0f);
    m_route.Clear();
    m_route.Add(point);
    point.Position.x += sign * kLeaveLevelLastStep;
    m_route.Add(point);
    // A walk along the old route would read past the new one's end: it goes
    // on towards the first point of the way out.
    if (m_routeIndex > 0)
        m_routeIndex = 0;
    m_pendingMovementState = DravonMovementState::LeaveLevel;
}

// Walks back to the entity's own transform. The pending action is put into the request first,
// because GoTo clears m_pendingAction before it searches.
void DravonNewMovementComponent::ReturnToOwnTransform()
{
    const DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return;
    DravonMoveRequest request;
    request.DestinationTransform = entity->GetGlobalLocationMatrix();
    request.TargetItemAction = m_pendingAction.Get();
    GoTo(request);
}
