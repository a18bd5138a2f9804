#include "game/movement/DravonNewMovementComponent.h"

#include "game/characters/DravonWalkerConfig.h"
#include "game/entities/DravonComponentHost.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/GameSystemCallLog.h"

static const RTTIRegistration<DravonNewMovementComponent> s_newMovementComponentRegistration;

namespace
{
constexpr i32 kNewMovementQueries[] = {
    DRAVON_EVENT_GETCARRIEDITEM, DRAVON_EVENT_ISRUNNINGITEMACTION,          DRAVON_EVENT_ISDURINGMOVEMENT,
    DRAVON_EVENT_ISINCOVER,      DRAVON_EVENT_ISDURINGCLOSECOMBATANIMATION, DRAVON_EVENT_GETCURRENTLINKINDEX};
constexpr i32 kNewMovementOrders[] = {DRAVON_EVENT_CARRYITEM,
                                      DRAVON_EVENT_PLAYSIMPLEANIMATION,
                                      DRAVON_EVENT_GOTOCELL,
                                      DRAVON_EVENT_STOPMOVEMENTWHENPOSSIBLE,
                                      DRAVON_EVENT_TURNTOWARDSPOINT,
                                      DRAVON_EVENT_ENTERCLOSECOMBATSTATE,
                                      DRAVON_EVENT_LEAVECLOSECOMBATSTATE};

// Copies the order's record when it came with one; answers whether it did.
template <class T> bool TakeOrderRecord(const void* payload, T& last)
{
    if (payload == nullptr)
        return false;
    last = *static_cast<const T*>(payload);
    return true;
}
} // namespace

DravonNewMovementComponent::DravonNewMovementComponent(DravonWalkerConfig* config)
    : RTTIReflected(kRTTIClassName, config)
{
    SubscribeTo(DRAVON_EVENT_ONAFTERINIT);
    for (i32 id : kNewMovementQueries)
        SubscribeTo(id);
    for (i32 id : kNewMovementOrders)
        SubscribeTo(id);
}

const DravonWalkerConfig& DravonNewMovementComponent::GetWalkerConfig() const
{
    static const DravonWalkerConfig s_defaults;
    const auto* config = static_cast<const DravonWalkerConfig*>(GetConfig());
    return config != nullptr ? *config : s_defaults;
}

void DravonNewMovementComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                                 void* result)
{
    if (eventId == DRAVON_EVENT_ONAFTERINIT)
    {
        AskForWalkerMiscInfo(host);
        return;
    }
    // A dispatch with results gives each listener a movement-state record.
    if (Answer(eventId, payload, static_cast<DravonMovementStateInfo*>(result)) || Record(eventId, payload))
        return;
    DravonComponent::HandleGameEvent(host, eventId, payload, result);
}

void DravonNewMovementComponent::AskForWalkerMiscInfo(DravonComponentHost& host)
{
    // Only this entity's own components answer: a child character's walker
    // settings are not this walker's.
    DravonWalkerMiscInfo info;
    host.SendGameEvent(DRAVON_EVENT_GET_WALKER_MISC_CONFIG, &info, false);
    m_misc = info;
}

bool DravonNewMovementComponent::Answer(i32 eventId, void* payload, DravonMovementStateInfo* result)
{
    switch (eventId)
    {
    case DRAVON_EVENT_ISDURINGMOVEMENT:
        // Asked with a record per listener and no payload.
        if (result != nullptr)
            *result = m_answers.Movement;
        return true;
    case DRAVON_EVENT_GETCARRIEDITEM:
        if (auto* carried = static_cast<DravonCarriedItemQuery*>(payload))
            *carried = m_answers.Carried;
        return true;
    case DRAVON_EVENT_ISRUNNINGITEMACTION:
        if (auto* state = static_cast<DravonItemActionState*>(payload))
            *state = m_answers.ItemAction;
        return true;
    case DRAVON_EVENT_ISINCOVER:
        if (auto* cover = static_cast<DravonCoverInfo*>(payload))
            *cover = m_answers.Cover;
        return true;
    case DRAVON_EVENT_ISDURINGCLOSECOMBATANIMATION:
        if (auto* during = static_cast<bool*>(payload))
            *during = m_answers.DuringCloseCombatAnimation;
        return true;
    case DRAVON_EVENT_GETCURRENTLINKINDEX:
        if (auto* linkIndex = static_cast<i32*>(payload))
            *linkIndex = m_answers.CurrentLinkIndex;
        return true;
    default:
        return false;
    }
}

bool DravonNewMovementComponent::Record(i32 eventId, const void* payload)
{
    switch (eventId)
    {
    case DRAVON_EVENT_CARRYITEM:
        RecordGameSystemCall("DravonNewMovementComponent::CarryItem");
        ++m_orders.CarryRequestCount;
        // What is taken in hand is what the character carries from now on;
        // an empty name puts it away.
        if (TakeOrderRecord(payload, m_orders.LastCarryRequest))
            m_answers.Carried.itemName = m_orders.LastCarryRequest.itemName;
        break;
    case DRAVON_EVENT_PLAYSIMPLEANIMATION:
        RecordGameSystemCall("DravonNewMovementComponent::PlaySimpleAnimation");
        ++m_orders.SimpleAnimationCount;
        // Nothing plays: the answer byte stays as the sender set it.
        TakeOrderRecord(payload, m_orders.LastSimpleAnimation);
        break;
    case DRAVON_EVENT_GOTOCELL:
        RecordGameSystemCall("DravonNewMovementComponent::GoToCell");
        ++m_orders.MoveRequestCount;
        TakeOrderRecord(payload, m_orders.LastMoveRequest);
        break;
    case DRAVON_EVENT_STOPMOVEMENTWHENPOSSIBLE:
        RecordGameSystemCall("DravonNewMovementComponent::StopMovementWhenPossible");
        ++m_orders.StopCount;
        m_orders.LastStopHadRecord = TakeOrderRecord(payload, m_orders.LastStop);
        break;
    case DRAVON_EVENT_TURNTOWARDSPOINT:
        RecordGameSystemCall("DravonNewMovementComponent::TurnTowardsPoint");
        ++m_orders.TurnCount;
        TakeOrderRecord(payload, m_orders.LastTurn);
        break;
    case DRAVON_EVENT_ENTERCLOSECOMBATSTATE:
        RecordGameSystemCall("DravonNewMovementComponent::EnterCloseCombatState");
        ++m_orders.CloseCombatEnterCount;
        m_orders.InCloseCombatState = true;
        TakeOrderRecord(payload, m_orders.LastCloseCombat);
        break;
    case DRAVON_EVENT_LEAVECLOSECOMBATSTATE:
        RecordGameSystemCall("DravonNewMovementComponent::LeaveCloseCombatState");
        ++m_orders.CloseCombatLeaveCount;
        m_orders.InCloseCombatState = false;
        break;
    default:
        return false;
    }
    if (m_orders.EventIds.Size() >= DravonMovementOrders::kMaxEventIds)
        m_orders.EventIds.RemoveAt(0);
    m_orders.EventIds.Add(eventId);
    return true;
}
