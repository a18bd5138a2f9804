#pragma once
#include "core/containers/Dynarray.h"
#include "game/characters/DravonCloseCombatStateInfo.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentHost.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/movement/DravonCarriedItemQuery.h"
#include "game/movement/DravonCarryItemRequest.h"
#include "game/movement/DravonCoverInfo.h"
#include "game/movement/DravonItemActionState.h"
#include "game/movement/DravonMoveRequest.h"
#include "game/movement/DravonMovementStateInfo.h"
#include "game/movement/DravonSimpleAnimationRequest.h"
#include "game/movement/DravonStopMovementRecord.h"
#include "game/movement/DravonStopPositionQuery.h"
#include "game/movement/DravonTurnTowardsPointRequest.h"

#include <vector>

// What a RecordingMovementComponent answers: one table that a test sets
// ("moving", "running", "in cover", "an action running" ...). Defaults:
// standing still, nothing carried or running, not in cover, no link.
struct RecordedMovementAnswers
{
    // DRAVON_EVENT_ISDURINGMOVEMENT: this listener's record.
    DravonMovementStateInfo Movement;
    // DRAVON_EVENT_ISRUNNINGITEMACTION.
    DravonItemActionState ItemAction;
    // DRAVON_EVENT_ISINCOVER.
    DravonCoverInfo Cover;
    // DRAVON_EVENT_GETCARRIEDITEM; DRAVON_EVENT_CARRYITEM sets the name.
    DravonCarriedItemQuery Carried;
    // DRAVON_EVENT_ISDURINGCLOSECOMBATANIMATION.
    bool DuringCloseCombatAnimation = false;
    // DRAVON_EVENT_GETCURRENTLINKINDEX; -1 when on no link.
    i32 CurrentLinkIndex = -1;
    // DRAVON_EVENT_GOTOCELL: whether a path was planned, and where it ends
    // (with AnswerPathEnd; otherwise the request's answer is left as sent).
    bool PathFound = true;
    bool AnswerPathEnd = false;
    Vector PathEnd = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    // DRAVON_EVENT_STOPMOVEMENTWHENPOSSIBLE: whether the walker stopped.
    bool Stopped = true;
    // DRAVON_EVENT_GETPOTENTIALSTOPPOSITION: where this character would
    // stop (with AnswerStopPosition; otherwise the asker's position stays).
    bool AnswerStopPosition = false;
    Vector StopPosition = Vector(0.0f, 0.0f, 0.0f, 0.0f);
};

// What a RecordingMovementComponent was told: the order events in the order
// they came (the latest kMaxEventIds of them), how many of each kind, and
// the last request of each.
struct RecordedMovementOrders
{
    static constexpr i32 kMaxEventIds = 256;

    Dynarray<i32> EventIds;
    i32 MoveRequestCount = 0;
    DravonMoveRequest LastMoveRequest;
    i32 CarryRequestCount = 0;
    DravonCarryItemRequest LastCarryRequest;
    i32 SimpleAnimationCount = 0;
    DravonSimpleAnimationRequest LastSimpleAnimation;
    i32 StopCount = 0;
    // Whether the last stop came with its record (it may come without).
    bool LastStopHadRecord = false;
    DravonStopMovementRecord LastStop;
    i32 TurnCount = 0;
    DravonTurnTowardsPointRequest LastTurn;
    // Between an enter and a leave of the close-combat state.
    bool InCloseCombatState = false;
    i32 CloseCombatEnterCount = 0;
    i32 CloseCombatLeaveCount = 0;
    DravonCloseCombatStateInfo LastCloseCombat;
    // Every move request, in the order they came.
    std::vector<DravonMoveRequest> MoveRequests;
    // The link index each stop-position question came with.
    std::vector<i32> StopPositionQueries;
    // Immediate stops (DRAVON_EVENT_STOPMOVEMENT), stops of the current item
    // action, rotations taken (degrees) and gait speed multipliers set.
    i32 StopNowCount = 0;
    DravonStopMovementRecord LastStopNow;
    i32 StopActionCount = 0;
    i32 RotationCount = 0;
    Vector LastRotation;
    i32 SpeedMultipliersCount = 0;
    DravonMovementSpeedMultipliers LastSpeedMultipliers;
};

// A test double of a character's movement for the tests of the systems that
// talk to the movement: it answers the movement queries from its answer
// table and records the orders it gets. A test attaches it to a character
// (alone, or after the character's real movement component, whose answers
// it then overrides: payload answers go to the last listener, and the
// moving and running questions ask every listener). A null payload is left
// alone.
class RecordingMovementComponent : public DravonComponent
{
public:
    RecordingMovementComponent()
    {
        for (i32 id :
             {DRAVON_EVENT_GETCARRIEDITEM, DRAVON_EVENT_ISRUNNINGITEMACTION, DRAVON_EVENT_ISDURINGMOVEMENT,
              DRAVON_EVENT_ISINCOVER, DRAVON_EVENT_ISDURINGCLOSECOMBATANIMATION,
              DRAVON_EVENT_GETCURRENTLINKINDEX, DRAVON_EVENT_CARRYITEM, DRAVON_EVENT_PLAYSIMPLEANIMATION,
              DRAVON_EVENT_GOTOCELL, DRAVON_EVENT_STOPMOVEMENTWHENPOSSIBLE, DRAVON_EVENT_TURNTOWARDSPOINT,
              DRAVON_EVENT_ENTERCLOSECOMBATSTATE, DRAVON_EVENT_LEAVECLOSECOMBATSTATE,
              DRAVON_EVENT_GETPOTENTIALSTOPPOSITION})
            SubscribeTo(id);
        for (i32 id : {DRAVON_EVENT_STOPMOVEMENT, DRAVON_EVENT_STOPCURRENTACTION, DRAVON_EVENT_SET_ROTATION,
                       DRAVON_EVENT_SETMOVEMENTSPEEDMULTIPLIERS})
            SubscribeTo(id);
    }

    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result) override
    {
        (void)host;
        if (!Answer(eventId, payload, static_cast<DravonMovementStateInfo*>(result)))
        {
            Record(eventId, payload);
            AnswerOrder(eventId, payload);
        }
    }

    RecordedMovementAnswers Answers;
    RecordedMovementOrders Orders;

private:
    template <class T> static bool TakeOrderRecord(const void* payload, T& last)
    {
        if (payload == nullptr)
            return false;
        last = *static_cast<const T*>(payload);
        return true;
    }

    bool Answer(i32 eventId, void* payload, DravonMovementStateInfo* result)
    {
        switch (eventId)
        {
        case DRAVON_EVENT_ISDURINGMOVEMENT:
            if (result != nullptr)
                *result = Answers.Movement;
            return true;
        case DRAVON_EVENT_GETCARRIEDITEM:
            if (auto* carried = static_cast<DravonCarriedItemQuery*>(payload))
                *carried = Answers.Carried;
            return true;
        case DRAVON_EVENT_ISRUNNINGITEMACTION:
            if (auto* state = static_cast<DravonItemActionState*>(payload))
                *state = Answers.ItemAction;
            return true;
        case DRAVON_EVENT_ISINCOVER:
            if (auto* cover = static_cast<DravonCoverInfo*>(payload))
                *cover = Answers.Cover;
            return true;
        case DRAVON_EVENT_ISDURINGCLOSECOMBATANIMATION:
            if (auto* during = static_cast<bool*>(payload))
                *during = Answers.DuringCloseCombatAnimation;
            return true;
        case DRAVON_EVENT_GETCURRENTLINKINDEX:
            if (auto* linkIndex = static_cast<i32*>(payload))
                *linkIndex = Answers.CurrentLinkIndex;
            return true;
        case DRAVON_EVENT_GETPOTENTIALSTOPPOSITION:
            if (auto* query = static_cast<DravonStopPositionQuery*>(payload))
            {
                Orders.StopPositionQueries.push_back(query->linkIndex);
                if (Answers.AnswerStopPosition)
                    query->position = Answers.StopPosition;
            }
            return true;
        default:
            return false;
        }
    }

    // The answers an order's record carries back (after it was recorded).
    void AnswerOrder(i32 eventId, void* payload)
    {
        if (payload == nullptr)
            return;
        if (eventId == DRAVON_EVENT_GOTOCELL)
        {
            auto* request = static_cast<DravonMoveRequest*>(payload);
            request->PathFound = Answers.PathFound;
            if (Answers.AnswerPathEnd)
                request->ResultPosition = Answers.PathEnd;
        }
        else if (eventId == DRAVON_EVENT_STOPMOVEMENTWHENPOSSIBLE)
        {
            static_cast<DravonStopMovementRecord*>(payload)->Stopped = Answers.Stopped;
        }
    }

    void Record(i32 eventId, const void* payload)
    {
        switch (eventId)
        {
        case DRAVON_EVENT_CARRYITEM:
            ++Orders.CarryRequestCount;
            // What is taken in hand is carried from now on; an empty name
            // puts it away.
            if (TakeOrderRecord(payload, Orders.LastCarryRequest))
                Answers.Carried.itemName = Orders.LastCarryRequest.itemName;
            break;
        case DRAVON_EVENT_PLAYSIMPLEANIMATION:
            ++Orders.SimpleAnimationCount;
            TakeOrderRecord(payload, Orders.LastSimpleAnimation);
            break;
        case DRAVON_EVENT_GOTOCELL:
            ++Orders.MoveRequestCount;
            if (TakeOrderRecord(payload, Orders.LastMoveRequest))
                Orders.MoveRequests.push_back(Orders.LastMoveRequest);
            break;
        case DRAVON_EVENT_STOPMOVEMENTWHENPOSSIBLE:
            ++Orders.StopCount;
            Orders.LastStopHadRecord = TakeOrderRecord(payload, Orders.LastStop);
            break;
        case DRAVON_EVENT_TURNTOWARDSPOINT:
            ++Orders.TurnCount;
            TakeOrderRecord(payload, Orders.LastTurn);
            break;
        case DRAVON_EVENT_ENTERCLOSECOMBATSTATE:
            ++Orders.CloseCombatEnterCount;
            Orders.InCloseCombatState = true;
            TakeOrderRecord(payload, Orders.LastCloseCombat);
            break;
        case DRAVON_EVENT_LEAVECLOSECOMBATSTATE:
            ++Orders.CloseCombatLeaveCount;
            Orders.InCloseCombatState = false;
            break;
        case DRAVON_EVENT_STOPMOVEMENT:
            ++Orders.StopNowCount;
            TakeOrderRecord(payload, Orders.LastStopNow);
            break;
        case DRAVON_EVENT_STOPCURRENTACTION:
            ++Orders.StopActionCount;
            break;
        case DRAVON_EVENT_SET_ROTATION:
            ++Orders.RotationCount;
            TakeOrderRecord(payload, Orders.LastRotation);
            break;
        case DRAVON_EVENT_SETMOVEMENTSPEEDMULTIPLIERS:
            ++Orders.SpeedMultipliersCount;
            TakeOrderRecord(payload, Orders.LastSpeedMultipliers);
            break;
        default:
            return;
        }
        if (Orders.EventIds.Size() >= RecordedMovementOrders::kMaxEventIds)
            Orders.EventIds.RemoveAt(0);
        Orders.EventIds.Add(eventId);
    }
};
