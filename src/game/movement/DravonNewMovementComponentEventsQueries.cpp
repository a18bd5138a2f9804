#include "game/movement/DravonNewMovementComponent.h"

#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonCarriedItemQuery.h"
#include "game/movement/DravonCoverInfo.h"
#include "game/movement/DravonDistanceToQuery.h"
#include "game/movement/DravonEntityOnPathQuery.h"
#include "game/movement/DravonItemActionState.h"
#include "game/movement/DravonMovementStateInfo.h"
#include "game/movement/DravonPathLinkTypes.h"
#include "game/movement/DravonPathSearch.h"
#include "game/movement/DravonShotState.h"
#include "game/movement/DravonStopPositionQuery.h"
#include "game/movement/DravonWalkablePathQuery.h"
#include "game/shelter/DravonScene.h"

#include <cmath>

// The questions of the host-event table: each writes its answer into the
// payload (or the listener's result slot) and changes nothing else. A
// question without a payload to answer into is left alone.

namespace
{
using State = DravonMovementState::Value;

bool QueryStateIn(i32 state, i32 first, i32 last)
{
    return state >= first && state <= last;
}

// Whether a character may stop anywhere on a link of this type.
bool QueryLinkIsStoppable(i32 linkType)
{
    return linkType >= 0 && DravonPathLinkTypes::CanEndPath(static_cast<u32>(linkType));
}

// Writes `value` through the payload as a `T`, when there is one.
template <class T> void QueryAnswer(void* payload, const T& value)
{
    if (payload != nullptr)
        *static_cast<T*>(payload) = value;
}
} // namespace

bool DravonNewMovementComponent::AnswerEventQuery(i32 eventId, void* payload, void* result)
{
    const i32 state = m_movementState;
    switch (eventId)
    {
    case DRAVON_EVENT_GETCARRIEDITEM:
        if (auto* carried = static_cast<DravonCarriedItemQuery*>(payload))
        {
            carried->itemName = m_carriedItemName;
            for (i32 slot = 0; slot < kCarrySlotCount; ++slot)
                carried->slotItems[slot] = m_carriedItemSlots[slot].Item;
        }
        return true;
    case DRAVON_EVENT_ISRUNNINGITEMACTION:
        if (auto* answer = static_cast<DravonItemActionState*>(payload))
        {
            VCDravonItemAction* current = m_currentAction.Get();
            VCDravonItemAction* pending = m_pendingAction.Get();
            answer->Running = pending != nullptr || (current != nullptr && current->GetIsRunning());
            // Busy with an action's approach, entry, idle, exit or extra
            // animation.
            answer->Free = !(QueryStateIn(state, State::ActionApproach, State::ActionIdle) ||
                             QueryStateIn(state, State::ActionExitStart, State::ActionExtraAnimation));
            answer->HasPending = pending != nullptr;
            answer->Action = current != nullptr ? current : pending;
        }
        return true;
    case DRAVON_EVENT_CHECKIFSIMPLEANIMATIONSTILLPLAYING:
        QueryAnswer<bool>(
            payload, state == State::SimpleAnimation || state == State::SimpleAnimationChain ||
                         (m_simpleAnimationQueued && (state == State::RouteStart || state == State::Walk ||
                                                      state == State::TurnInPlace)));
        return true;
    case DRAVON_EVENT_GETOCCUPIEDWALKINGNODE:
        // Known only while the character stands.
        QueryAnswer<i32>(payload,
                         state == State::Idle || state == State::SimpleAnimation ? m_occupiedNode : -1);
        return true;
    case DRAVON_EVENT_ISDURINGMOVEMENT:
        // Asked with a record per listener; a plain dispatch gives none.
        if (result != nullptr)
            FillMovementStateInfo(*static_cast<DravonMovementStateInfo*>(result));
        return true;
    case DRAVON_EVENT_HASSHOTOCCURED:
        if (auto* shot = static_cast<DravonShotState*>(payload))
        {
            shot->ShotOccurred = m_shotOccurred;
            shot->HitReactionActive = m_hitReactionActive;
        }
        return true;
    case DRAVON_EVENT_GETPOTENTIALSTOPPOSITION:
        if (auto* stop = static_cast<DravonStopPositionQuery*>(payload))
            stop->position = GetPotentialStopPosition(stop->linkIndex);
        return true;
    case DRAVON_EVENT_ISINCOVER:
        if (auto* cover = static_cast<DravonCoverInfo*>(payload))
        {
            cover->InCover = IsInCover();
            VCDravonItemAction* current = m_currentAction.Get();
            cover->CoverItem = cover->InCover && current != nullptr ? current->GetOwner() : nullptr;
        }
        return true;
    case DRAVON_EVENT_GETSUFFERSTATE:
        QueryAnswer<i32>(payload, m_sufferState);
        return true;
    case DRAVON_EVENT_ISINANYSUFFER:
        QueryAnswer<bool>(payload, state == State::ShotReaction || state == State::SufferTimed ||
                                       state == State::Suffer || state == State::CloseCombatRetreat ||
                                       state == State::ShotPushback);
        return true;
    case DRAVON_EVENT_GETSTAMINA:
        if (auto* stamina = static_cast<DravonStaminaQuery*>(payload))
        {
            stamina->Stamina = m_stamina > 0.0f ? m_stamina : 0.0f;
            // A maximum that is not positive has no share to give.
            stamina->Share = m_maxStamina > 0.0f ? stamina->Stamina / m_maxStamina : 0.0f;
        }
        return true;
    case DRAVON_EVENT_GETSOUNDPOSITION:
        QueryAnswer<Vector>(payload, GetSoundPosition());
        return true;
    case DRAVON_EVENT_ISDURINGCLOSECOMBATANIMATION:
        QueryAnswer<bool>(payload, QueryStateIn(state, State::CloseCombatStart, State::CloseCombatAttack) ||
                                       state == State::CloseCombatPush ||
                                       m_pendingMovementState == State::CloseCombatStart);
        return true;
    case DRAVON_EVENT_GETMOVEMENTSTATE:
        QueryAnswer<i32>(payload, state);
        return true;
    case DRAVON_EVENT_ISENTITYONPATH:
        if (auto* query = static_cast<DravonEntityOnPathQuery*>(payload))
            query->OnPath = query->Entity != nullptr && IsOnRoute(query->Entity->GetGlobalPosition());
        return true;
    case DRAVON_EVENT_GETMOVEMENTDESTINATION:
        // Without a route the zero vector, not the own position: askers tell
        // "no destination" by it.
        QueryAnswer<Vector>(payload, m_route.IsEmpty() ? Vector(0.0f, 0.0f, 0.0f, 0.0f)
                                                       : m_route[m_route.Size() - 1].Position);
        return true;
    case DRAVON_EVENT_GETADDITIONALIGNOREMASK:
        QueryAnswer<i32>(payload, m_addIgnoreMask);
        return true;
    case DRAVON_EVENT_ISDURINGFREEFLY:
        QueryAnswer<bool>(payload, state == State::FreeFly);
        return true;
    case DRAVON_EVENT_GETPENDINGITEMACTION:
        QueryAnswer<VCDravonItemAction*>(payload, m_pendingAction.Get());
        return true;
    case DRAVON_EVENT_GETMOVEMENTPATH:
        QueryAnswer<const Dynarray<DravonRoutePoint>*>(payload, &m_route);
        return true;
    case DRAVON_EVENT_CALCULATEDISTANCETO:
        if (auto* query = static_cast<DravonDistanceToQuery*>(payload))
            query->Length = GetWalkingDistanceTo(query->X, query->Z, query->Evaluator);
        return true;
    case DRAVON_EVENT_GETPREVIOUSITEMACTION:
        QueryAnswer<VCDravonItemAction*>(payload, m_previousAction.Get());
        return true;
    case DRAVON_EVENT_GET_DOOR_MODE:
        QueryAnswer<i32>(payload, m_doorMode);
        return true;
    case DRAVON_EVENT_GETCURRENTLINKINDEX:
        QueryAnswer<i32>(payload, m_reservedLinkIndex);
        return true;
    case DRAVON_EVENT_GETGAMEPADMOVEATTEMPTTIME:
        QueryAnswer<float>(payload, m_gamepadMoveAttemptTime);
        return true;
    case DRAVON_EVENT_ISDURINGREPOSITION:
        if (payload != nullptr)
        {
            bool repositioning = state == State::Reposition;
            // Asking the entity whether it moves raises a question on this
            // component too; only when the answer matters.
            if (!repositioning && m_repositionPending)
            {
                DravonGameEntity* entity = GetEntity();
                repositioning = entity != nullptr && entity->IsDuringMovement();
            }
            *static_cast<bool*>(payload) = repositioning;
        }
        return true;
    default:
        return false;
    }
}

void DravonNewMovementComponent::FillMovementStateInfo(DravonMovementStateInfo& info) const
{
    const i32 state = m_movementState;
    info.DuringMovement = m_duringSpecialMovement || m_isFollowingRoute || state == State::TurnInPlace ||
                          QueryStateIn(state, State::ActionApproach, State::ActionEnter) ||
                          (state == State::ShotPushback && m_shotReactionKind == kShotReactionWalkingPush);
    info.GoToMode = m_goToMode;
    // 3 to 10: the link states.
    info.NotOnLink = state < 3 || state > 10;
    if (info.DuringMovement && !m_route.IsEmpty() && m_routeIndex < m_route.Size())
    {
        const DravonRoutePoint& point = m_route[m_routeIndex > 0 ? m_routeIndex : 0];
        if (point.LinkType == DRAVON_LINKKIND_STAIRS || m_previousLinkType == DRAVON_LINKKIND_STAIRS)
        {
            // Only ever raised: the asker's record starts cleared.
            info.OnStairs = true;
            info.NotOnLink = false;
        }
    }
    static const NameString s_climbUp("climb-up");
    info.ClimbingUp = !info.NotOnLink && m_linkAnimation == s_climbUp;
    info.WaitingForLink = state == State::WaitForLink;
    info.FootstepDistance = m_footstepDistance;
    info.GamepadRequest = m_gamepadRequest;
}

Vector DravonNewMovementComponent::GetPotentialStopPosition(i32 askerLink) const
{
    const Vector own = GetOwnPosition();
    const i32 state = m_movementState;
    const bool walking = state == State::Walk || state == State::LinkSounds ||
                         state == State::LinkAnimationWait || state == State::WaitForLink;
    if (!walking || m_routeIndex < 0 || m_routeIndex >= m_route.Size())
        return own;
    if (QueryLinkIsStoppable(m_route[m_routeIndex].LinkType))
        return own;
    // On a stretch where it cannot stop: it walks on to the last point
    // before the next link it may stop on (the route's end when there is
    // none). An asker on one of the stretch's links meets it where it is.
    // Askers name the exclusive link they hold, so the stretch's links are
    // what it is compared with (walking nodes are another numbering).
    i32 end = m_routeIndex;
    bool askerOnStretch = false;
    for (; end < m_route.Size(); ++end)
    {
        if (end > m_routeIndex && QueryLinkIsStoppable(m_route[end].LinkType))
            break;
        if (askerLink >= 0 && m_route[end].LinkIndex == askerLink)
            askerOnStretch = true;
    }
    if (askerOnStretch)
        return own;
    return m_route[end - 1].Position;
}

bool DravonNewMovementComponent::IsOnRoute(const Vector& position) const
{
    // In the x/z plane: the depth does not matter.
    for (i32 i = 0; i < m_route.Size(); ++i)
    {
        const float dx = m_route[i].Position.x - position.x;
        const float dz = m_route[i].Position.z - position.z;
        if (dx * dx + dz * dz <= 1.0f)
            return true;
    }
    return false;
}

float DravonNewMovementComponent::GetWalkingDistanceTo(float x, float z, DravonEdgeEvaluator* evaluator) const
{
    const DravonScene* scene = GetRunningDravonScene();
    const Dravon* world = scene != nullptr ? scene->GetDravonObject() : nullptr;
    if (world == nullptr || world->GetNodeCount() == 0)
        return DravonDistanceToQuery::kNoPath;
    const Vector own = GetOwnPosition();
    return DravonPathSearch::GetPathCost(*world, own.x, own.z, x, z, static_cast<u32>(m_addIgnoreMask),
                                         evaluator);
}

void DravonNewMovementComponent::AnswerWalkablePath(DravonWalkablePathQuery& query)
{
    // The node reached starts where the character stands, so that no step
    // measures no distance.
    const Vector own = GetOwnPosition();
    DravonWalkingNode reached;
    reached.Position[0] = own.x;
    reached.Position[1] = own.y;
    reached.Position[2] = own.z;
    i32 stepsDone = 0;
    CountWalkableSteps(query.Steps, query.Direction, &reached, &stepsDone, nullptr, nullptr);
    query.StepsDone = stepsDone;
    query.Distance = std::fabs(reached.Position[0] - own.x);
}

Vector DravonNewMovementComponent::GetOwnPosition() const
{
    const DravonGameEntity* entity = GetEntity();
    return entity != nullptr ? entity->GetGlobalPosition() : Vector(0.0f, 0.0f, 0.0f, 1.0f);
}
