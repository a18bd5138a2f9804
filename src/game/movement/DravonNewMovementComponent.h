#pragma once
#include "core/containers/Dynarray.h"
#include "game/characters/DravonCloseCombatStateInfo.h"
#include "game/characters/DravonWalkerMiscInfo.h"
#include "game/entities/DravonComponent.h"
#include "game/movement/DravonCarriedItemQuery.h"
#include "game/movement/DravonCarryItemRequest.h"
#include "game/movement/DravonCoverInfo.h"
#include "game/movement/DravonItemActionState.h"
#include "game/movement/DravonMoveRequest.h"
#include "game/movement/DravonMovementStateInfo.h"
#include "game/movement/DravonSimpleAnimationRequest.h"
#include "game/movement/DravonStopMovementRecord.h"
#include "game/movement/DravonTurnTowardsPointRequest.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DravonWalkerConfig;

// What the movement component answers while the movement system is not
// built: one table of answers that tests and game code set ("moving",
// "running", "in cover", "an action running" ...). Defaults: standing
// still, nothing carried or running, not in cover, no link.
struct DravonMovementAnswers
{
    // DRAVON_EVENT_ISDURINGMOVEMENT: this walker's record.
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
};

// What the movement component was told, for tests to read: the events in
// the order they came (the latest kMaxEventIds of them, so that a character
// ordered about all game long keeps a bounded list), how many of each kind,
// and the last request of each.
struct DravonMovementOrders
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
};

// The movement component of walking characters, made by DravonWalkerConfig
// and bound to it (its speeds and the morale level that stops running).
//
// It is a least stand-in until the movement system is built: it moves
// nothing. It answers the movement queries from its answer table
// (GetAnswers, settable), records the orders it is given (GetOrders, and
// the game-system call log as "DravonNewMovementComponent::<Order>"), and
// after its entity's initialisation asks the entity for its walker misc
// settings (DRAVON_EVENT_GET_WALKER_MISC_CONFIG), keeping the defaults when
// nobody answers. A handler reads only the payload record of its own event
// and leaves a null payload alone.
class DravonNewMovementComponent : public RTTIReflected<DravonNewMovementComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonNewMovementComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonNewMovementComponent>&) {}

    // `config` may be null: the walker then has the default speeds.
    explicit DravonNewMovementComponent(DravonWalkerConfig* config);

    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                         void* result) override;

    // The configuration's speeds, or the defaults without one.
    const DravonWalkerConfig& GetWalkerConfig() const;
    // The walker misc settings taken after the initialisation.
    const DravonWalkerMiscInfo& GetWalkerMiscInfo() const { return m_misc; }

    DravonMovementAnswers& GetAnswers() { return m_answers; }
    const DravonMovementOrders& GetOrders() const { return m_orders; }
    void ClearOrders() { m_orders = DravonMovementOrders(); }

private:
    void AskForWalkerMiscInfo(DravonComponentHost& host);
    // Answers a query from the table; false when `eventId` is no query.
    bool Answer(i32 eventId, void* payload, DravonMovementStateInfo* result);
    // Records an order; false when `eventId` is no order.
    bool Record(i32 eventId, const void* payload);

    DravonWalkerMiscInfo m_misc;
    DravonMovementAnswers m_answers;
    DravonMovementOrders m_orders;
};
