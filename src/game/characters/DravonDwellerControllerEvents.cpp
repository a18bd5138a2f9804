// The dweller controller's answers to its host events. Events it has no
// rule for go to the parameter bridge below it.
#include "game/characters/DravonDwellerControllerComponent.h"
#include "game/characters/DravonGoToOrder.h"
#include "game/characters/DravonDwellerOrderVariables.h"
#include "game/characters/DravonSleepRequest.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonDeathRequest.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonDamageEvent.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemUseRequest.h"
#include "game/items/VCDravonItemAction.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"

namespace
{
// Used both when an action begins and when it finishes, so the two-sided cover flag is raised and
// lowered by the same test. A null action does not count as cover.
bool ControllerActionIsTwoSidedCover(const VCDravonItemAction* action)
{
    static const NameString s_coverBoth("CoverBoth");
    return action != nullptr && action->HasTag(s_coverBoth);
}
} // namespace

void DravonDwellerControllerComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                                       void* result)
{
    // Every case returns by itself. The parameter bridge sees an event only through the default
    // branch or where a case calls it explicitly, so adding a case here takes that event away from
    // the bridge unless it is forwarded. Answers given here are written into the payload; the
    // result pointer is merely passed along to the bridge.
    switch (eventId)
    {
    case DRAVON_EVENT_UPDATE:
        UpdateTargetingUI();
        return;
    case DRAVON_EVENT_DIE:
        // Without a payload the cause is an empty name, which OnDie replaces with its default
        // cause.
        OnDie(payload != nullptr ? static_cast<const DravonDeathRequest*>(payload)->cause : NameString());
        return;
    case DRAVON_EVENT_FINISHITEMACTION:
        // The tag is read through m_coverAction, so this test has to come before the pointer is
        // cleared. Finishing an action without the tag leaves the flag as it is.
        if (ControllerActionIsTwoSidedCover(m_coverAction.Get()))
            m_twoSidedCover = false;
        m_coverAction = nullptr;
        return;
    case DRAVON_EVENT_BEGINITEMACTION:
    {
        // The payload points to a SafePointer holding the action, not to the action itself. A null
        // payload is handled like a null action.
        VCDravonItemAction* action =
            payload != nullptr ? static_cast<const SafePointer<VCDravonItemAction>*>(payload)->Get() : nullptr;
        m_coverAction = action;
        // Beginning an action can only raise the flag; lowering it is left to the finish event
        // above.
        if (ControllerActionIsTwoSidedCover(action))
            m_twoSidedCover = true;
        return;
    }
    case DRAVON_EVENT_USEITEM:
        if (payload != nullptr)
            UseItem(*static_cast<const DravonItemUseRequest*>(payload));
        return;
    case DRAVON_EVENT_REDUCEHP:
        // Only a hit by a shot gives permission to run; other kinds of damage change nothing here.
        if (payload != nullptr && static_cast<const DravonDamageEvent*>(payload)->HitKind == DRAVON_HIT_SHOT)
            m_mayRun = true;
        return;
    case DRAVON_EVENT_DWELLERSTARTSMOVE:
        // Moving off during a shooting series gives up the forced target. Only the order's entity
        // is cleared, its other fields stay, and the variable may be absent from the blackboard.
        if (m_shootingSeries)
        {
            if (DravonGameEntity* entity = GetEntity())
            {
                if (DravonTargetOrder* target = GetForcedTargetVariable(entity->GetAIBlackboard()))
                    target->entity = nullptr;
            }
        }
        return;
    case DRAVON_EVENT_DWELLERSTOPSMOVE:
    case DRAVON_EVENT_ENDCOMBATCOOLDOWN:
    case DRAVON_EVENT_NOTIFY_WOUNDS_CHANGE:
        // These events have no effect, but listing them keeps them from reaching the bridge
        // through the default branch.
        return;
    case DRAVON_EVENT_GETCONCLICTRESOLUTIONPRIORITY:
        if (payload != nullptr)
            *static_cast<u32*>(payload) = m_conflictPriority;
        return;
    case DRAVON_EVENT_SHOTOCCURED:
        // Permission to run is given even when the payload names no opponent, in which case
        // NoteOpponent does nothing.
        m_mayRun = true;
        NoteOpponent(static_cast<DravonGameEntity*>(payload));
        return;
    case DRAVON_EVENT_ONAFTERINIT:
    {
        const DravonScene* scene = GetRunningDravonScene();
        // Influences are added here only for a character initialised after the scene's setup has
        // finished, and not while scavenging. The bridge gets the event afterwards in either case.
        if (scene != nullptr && scene->IsSetUpFinished() && !GetDravonGameDelegate().IsScavenge())
            GetDravonGlobalState().AddShelterItemInfluences(GetItemEntity());
        DravonParamComponent::HandleGameEvent(host, eventId, payload, result);
        return;
    }
    case DRAVON_EVENT_FOCUS:
        if (payload != nullptr)
            OnFocusChanged(*static_cast<const bool*>(payload));
        return;
    case DRAVON_EVENT_TARGETINSIGHTRANGE:
        AddTarget(static_cast<DravonGameEntity*>(payload));
        return;
    case DRAVON_EVENT_TARGETOUTOFSIGHTRANGE:
        RemoveTarget(static_cast<DravonGameEntity*>(payload));
        return;
    case DRAVON_EVENT_DAYBEGIN:
        OnDayBegin();
        return;
    case DRAVON_EVENT_ONENDDAYORNIGHT:
        if (DravonGameEntity* entity = GetEntity())
            entity->RemoveTag(NameString("Running"));
        return;
    case DRAVON_EVENT_BEGINSHOOTINGSERIES:
    case DRAVON_EVENT_ENDSHOOTINGSERIES:
    case DRAVON_EVENT_ENTERCLOSECOMBATSTATE:
    case DRAVON_EVENT_LEAVECLOSECOMBATSTATE:
    case DRAVON_EVENT_BEGINCLOSECOMBATSCHEDULE:
    case DRAVON_EVENT_ENDCLOSECOMBATSCHEDULE:
    case DRAVON_EVENT_BEGINCOMBATCOOLDOWN:
    case DRAVON_EVENT_ISINCOMBATMODE:
    case DRAVON_EVENT_SETCOMBATMODE:
    case DRAVON_EVENT_ISATTACKINGFROMSHADOW:
    case DRAVON_EVENT_GETDWELLERWEAPONS:
    case DRAVON_EVENT_DWELLERTAKEWEAPON:
    case DRAVON_EVENT_ONBEINGSHOT:
    case DRAVON_EVENT_HASATTACKEDFROMBACK:
    case DRAVON_EVENT_INJECTATTACK:
        // A combat event needs its case in this group as well as its handling in
        // HandleWeaponsEvent; without the case here it would go to the bridge instead.
        HandleWeaponsEvent(eventId, payload);
        return;
    case DRAVON_EVENT_TICKPARAMETERS:
        // The bridge ticks the parameters first, so ApplyComfort compares and lowers the
        // "Depressed" value that the tick produced. In the reverse order the threshold would be
        // tested against the value from before the tick.
        DravonParamComponent::HandleGameEvent(host, eventId, payload, result);
        ApplyComfort();
        return;
    case DRAVON_EVENT_ONDAYBEGINTICKPARAMETERS:
        // Unlike the parameter tick above, this event is not passed on to the bridge.
        ApplyRecoveries();
        return;
    case DRAVON_EVENT_REQUEST_SLEEP:
        if (payload != nullptr)
        {
            auto& request = *static_cast<DravonSleepRequest*>(payload);
            const DravonGameEntity* entity = GetEntity();
            // The answer describes the state before this request, so it is taken before
            // PlaceForSleep, which may put the character somewhere else. For a kid it is always
            // false.
            request.TookBed = m_dwellerState == DRAVON_DWELLER_STATE_SLEEP_IN_BED && entity != nullptr &&
                              !entity->HasTag("Kid");
            PlaceForSleep(request.BedIndex);
        }
        else
        {
            PlaceForSleep(-1);
        }
        return;
    case DRAVON_EVENT_PLACE_IN_RANDOM_POSITION:
        // OnDayBegin reaches this case too, by raising the event on its own entity for a kid that
        // slept in a bed.
        PlaceInRandomPosition();
        return;
    case DRAVON_EVENT_RESET_DWELLER_STATE:
        m_dwellerState = DRAVON_DWELLER_STATE_NONE;
        return;
    case DRAVON_EVENT_SETCROUCHMODE:
        // Outside a scavenge the request is ignored and m_sneaking keeps its value.
        if (payload != nullptr && GetDravonGameDelegate().IsScavenge())
        {
            const bool on = *static_cast<const bool*>(payload);
            if (on != m_sneaking)
                SetSneak(on);
        }
        return;
    case DRAVON_EVENT_ISINCROUCHMODE:
        if (payload != nullptr)
            *static_cast<bool*>(payload) = m_sneaking;
        return;
    case DRAVON_EVENT_GET_GUARD_MULTIPLIER:
        if (payload != nullptr)
            *static_cast<float*>(payload) = GetGuardMultiplier();
        return;
    case DRAVON_EVENT_JOINSHELTER:
        JoinShelter();
        return;
    case DRAVON_EVENT_GET_DWELLER_STATE_INFO:
        // Reading and setting the state both use a plain i32 payload, so a sender must pass a
        // pointer to exactly that type.
        if (payload != nullptr)
            *static_cast<i32*>(payload) = m_dwellerState;
        return;
    case DRAVON_EVENT_SET_DWELLER_STATE:
        if (payload != nullptr)
            m_dwellerState = *static_cast<const i32*>(payload);
        return;
    case DRAVON_EVENT_TICK_ACTIVATED_ITEMS:
        if (DravonItemEntity* item = GetItemEntity())
            item->ApplyActivatedItems(false, -1);
        return;
    case DRAVON_EVENT_PROCESSPARAMTERCHANGES:
        LogParameterChanges();
        return;
    case DRAVON_EVENT_ORDERDWELLERTOGO:
        if (payload != nullptr)
        {
            const auto& order = *static_cast<const DravonGoToOrder*>(payload);
            // The order carries only a position, while OrderGoTo takes a transform, so the
            // position is wrapped as a translation. No item action goes with such an order.
            Matrix transform;
            transform.LoadTranslation(order.Position);
            OrderGoTo(transform, order.Run, nullptr);
        }
        return;
    case DRAVON_EVENT_SETCOMFORTSTATE:
        // Only stored here; ApplyComfort reads it at the next parameter tick, so it has to be set
        // before that tick to count. State 0 gives the shelter's comfort, 1 adds the bed bonus,
        // and other values give 0 points.
        if (payload != nullptr)
            m_comfortState = *static_cast<const i32*>(payload);
        return;
    case DRAVON_EVENT_LEAVESHELTER:
        LeaveShelter();
        return;
    case DRAVON_EVENT_APPLYRECOVERY:
        // The list keeps its own copy, so the sender's record need not outlive the event. Nothing
        // changes in the parameters until ApplyRecoveries runs.
        if (payload != nullptr)
            m_recovery.Add(*static_cast<const DravonApplyRecoveryInfo*>(payload));
        return;
    case DRAVON_EVENT_ONSTARTAI:
        OnStartAI();
        return;
    case DRAVON_EVENT_ONSTOPAI:
        if (DravonGameEntity* entity = GetEntity())
        {
            // A copy: removing a tag may run scripts that touch the list.
            DynarraySafe<NameString> tags;
            // The names come from the main configuration, so the set of tags cleared when the AI
            // stops is decided by data and not by this code.
            tags.Assign(GetDravonMainParams().m_dwellerTagsToRemove);
            for (const NameString& tag : tags)
                entity->RemoveTag(tag);
        }
        return;
    default:
        DravonParamComponent::HandleGameEvent(host, eventId, payload, result);
        return;
    }
}
