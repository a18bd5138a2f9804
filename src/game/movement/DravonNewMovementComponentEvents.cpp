/*
 * Routes each host event to the part of the movement component that deals with it. HandleGameEvent
 * serves the walkable-path question first, then drops nearly everything for a dying character,
 * then offers the event to the queries, the requests and finally HandOnEventOrder, stopping at the
 * first that takes it. Payloads arrive untyped and the event id alone selects the cast, so a
 * sender must pass exactly the record its id stands for. Some orders also clear the pending
 * movement state before acting.
 */
#include "game/movement/DravonNewMovementComponent.h"

#include "core/log/GameConsole.h"
#include "game/entities/DravonDeathRequest.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonCarryItemRequest.h"
#include "game/movement/DravonGamepadMoveRecord.h"
#include "game/movement/DravonPushAfterShotRecord.h"
#include "game/movement/DravonRepositionRequest.h"
#include "game/movement/DravonSingleShotRecord.h"
#include "game/movement/DravonStopMovementRecord.h"
#include "game/movement/DravonSufferRequest.h"
#include "game/movement/DravonTurnTowardsPointRequest.h"
#include "game/movement/DravonWalkablePathQuery.h"

// The host-event table: the two guards, then the questions
// (…EventsQueries.cpp), the orders decided here (…EventsRequests.cpp,
// …EventsActions.cpp) and the orders handed on to the movement's own
// operations (below).

void DravonNewMovementComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                                 void* result)
{
    // Other characters ask it about this one's surroundings (a close-combat
    // opponent measures the room behind it), whatever this one is doing.
    if (eventId == DRAVON_EVENT_CHECKIFWALKABLEPATHEXISTS)
    {
        // Only the record is handed on and the result pointer stays untouched. A question without
        // a record is dropped with no warning.
        if (payload != nullptr)
            AnswerWalkablePath(*static_cast<DravonWalkablePathQuery*>(payload));
        return;
    }
    // A dying character only falls: it still updates and tells its state.
    if (m_movementState == DravonMovementState::Dying && eventId != DRAVON_EVENT_UPDATE &&
        eventId != DRAVON_EVENT_GETMOVEMENTSTATE)
        return;
    // An id answered here never reaches the two steps below, so an id added to an earlier step
    // hides any case for it further down.
    if (AnswerEventQuery(eventId, payload, result))
        return;
    if (HandleEventRequest(host, eventId, payload))
        return;
    HandOnEventOrder(eventId, payload);
}

// Resets the state alone; the pending action is a separate field and stays set.
void DravonNewMovementComponent::ClearPendingState()
{
    m_pendingMovementState = DravonMovementState::None;
}

// Stands in for an order that cannot run without its data. The callers still report the event as
// handled.
void DravonNewMovementComponent::WarnMissingRecord(i32 eventId) const
{
    GameConsole::PrintWarningMessage(kChannelGeneral, "[WARNING] [%s] %s came without its record: ignored",
                                     kRTTIClassName, GetGameEventName(eventId));
}

void DravonNewMovementComponent::LogGoToRequest(const DravonMoveRequest& request) const
{
    const DravonGameEntity* entity = GetEntity();
    // Row 3 of the transform holds its translation, which is the destination point.
    const Vector& to = request.DestinationTransform[3];
    GameConsole::PrintMessage(
        kLogInfo, kChannelGeneral, "[%s] %s received a go-to to %.2f %.2f %.2f (mode %d, %s)", kRTTIClassName,
        entity != nullptr ? entity->GetName().c_str() : "nobody", static_cast<double>(to.x),
        static_cast<double>(to.y), static_cast<double>(to.z), request.GoToMode,
        request.TargetItemAction != nullptr ? request.TargetItemAction->GetLuaClassName() : "no action");
}

// Names the pending action, so it has to be called while that is still set; otherwise the line
// says "no action".
void DravonNewMovementComponent::LogArrival() const
{
    const DravonGameEntity* entity = GetEntity();
    const Vector at = GetOwnPosition();
    const VCDravonItemAction* action = m_pendingAction.Get();
    GameConsole::PrintMessage(kLogInfo, kChannelGeneral, "[%s] %s arrived at %.2f %.2f %.2f (%s)",
                              kRTTIClassName, entity != nullptr ? entity->GetName().c_str() : "nobody",
                              static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(at.z),
                              action != nullptr ? action->GetLuaClassName() : "no action");
}

// True means the id is known, even if its record was missing and nothing was done. Only an id
// outside the switch gives false.
bool DravonNewMovementComponent::HandOnEventOrder(i32 eventId, void* payload)
{
    switch (eventId)
    {
    case DRAVON_EVENT_UPDATE:
        UpdateMovement(0.0f);
        return true;
    case DRAVON_EVENT_CARRYITEM:
        if (payload == nullptr)
            WarnMissingRecord(eventId);
        else
            CarryItem(*static_cast<const DravonCarryItemRequest*>(payload));
        return true;
    case DRAVON_EVENT_DIE:
    {
        ClearPendingState();
        // A death without its record is an ordinary one: the character dies
        // all the same.
        const DravonDeathRequest death =
            payload != nullptr ? *static_cast<const DravonDeathRequest*>(payload) : DravonDeathRequest();
        // Reads the local copy, so a default-built record serves when none was sent. keepYaw is a
        // number, and any nonzero value keeps the yaw.
        Die(death.kind, death.keepYaw != 0, death.yaw);
        // The dead go nowhere: their destination is free for the others.
        ReleaseDestinationNode();
        return true;
    }
    case DRAVON_EVENT_PLAYSIMPLEANIMATION:
        // Handed over as a writable reference, so the callee may change the sender's own record;
        // the carry, turn and reposition orders receive theirs as const.
        if (payload == nullptr)
            WarnMissingRecord(eventId);
        else
            PlaySimpleAnimation(*static_cast<DravonSimpleAnimationRequest*>(payload), false);
        return true;
    case DRAVON_EVENT_GOTOCELL:
        if (payload == nullptr)
        {
            // Leaves before any of the resets below, so a go-to without its record disturbs
            // neither the stored request nor the pending state.
            WarnMissingRecord(eventId);
            return true;
        }
        LogGoToRequest(*static_cast<const DravonMoveRequest*>(payload));
        // A fresh request: the one stored for walking on after an action is
        // forgotten.
        m_requestStored = false;
        // The resets come before GoTo so that they cannot wipe what it sets. The payload must
        // therefore not be m_currentMoveRequest itself, which would be emptied before GoTo reads
        // it.
        m_currentMoveRequest = DravonMoveRequest();
        ClearPendingState();
        GoTo(*static_cast<DravonMoveRequest*>(payload));
        return true;
    case DRAVON_EVENT_SINGLESHOT:
        // Cleared before the record is checked: a single shot without its record still drops the
        // pending state, unlike a go-to or a turn.
        ClearPendingState();
        if (payload == nullptr)
            WarnMissingRecord(eventId);
        else
            SingleShot(*static_cast<DravonSingleShotRecord*>(payload));
        return true;
    case DRAVON_EVENT_MOVEWITHGAMEPAD:
        if (payload == nullptr)
        {
            WarnMissingRecord(eventId);
            return true;
        }
        MoveWithGamepad(*static_cast<DravonGamepadMoveRecord*>(payload));
        return true;
    case DRAVON_EVENT_STOPMOVEMENT:
    case DRAVON_EVENT_PLACE_IN_RANDOM_POSITION:
        // At once, and the pending action is not performed.
        StopMovement(false, false, false, true);
        return true;
    case DRAVON_EVENT_STOPMOVEMENTWHENPOSSIBLE:
        ClearPendingState();
        // The pointer is passed on as it came, null included and without a warning, so
        // StopWhenPossible is told when no record was sent.
        StopWhenPossible(static_cast<DravonStopMovementRecord*>(payload));
        return true;
    case DRAVON_EVENT_TURNTOWARDSPOINT:
        if (payload == nullptr)
        {
            WarnMissingRecord(eventId);
            return true;
        }
        ClearPendingState();
        TurnTowardsPoint(*static_cast<const DravonTurnTowardsPointRequest*>(payload));
        return true;
    case DRAVON_EVENT_GETOUTOFLEVEL:
        GetOutOfLevel();
        return true;
    case DRAVON_EVENT_REPOSITION:
        if (payload == nullptr)
            WarnMissingRecord(eventId);
        else
            StartReposition(*static_cast<const DravonRepositionRequest*>(payload));
        return true;
    case DRAVON_EVENT_SUFFER:
        if (payload == nullptr)
            WarnMissingRecord(eventId);
        else
            StartSuffering(*static_cast<DravonSufferRequest*>(payload));
        return true;
    // On a little-endian machine a 32-bit 1 has the low byte 1 and reads as true, while 256 has
    // the low byte 0 and reads as false.
    case DRAVON_EVENT_PUSHAFTERCLOSECOMBAT:
        // One byte is read: senders may send a wider number whose low byte
        // says it.
        if (payload == nullptr)
            WarnMissingRecord(eventId);
        else
            PushAfterCloseCombat(*static_cast<const u8*>(payload) != 0);
        return true;
    case DRAVON_EVENT_CHANGEACTIONANIMATION:
        // The payload is the text itself rather than a record, so it must be null-terminated; a
        // null pointer is passed on as null.
        ChangeActionAnimation(static_cast<const char*>(payload));
        return true;
    case DRAVON_EVENT_PUSHDOWN:
        PushDown();
        return true;
    case DRAVON_EVENT_PULLUP:
        PullUp();
        return true;
    case DRAVON_EVENT_PUSHAFTERSHOT:
        if (payload == nullptr)
            WarnMissingRecord(eventId);
        else
            PushAfterShot(*static_cast<const DravonPushAfterShotRecord*>(payload));
        return true;
    default:
        // Not in the table: ignored.
        return false;
    }
}
