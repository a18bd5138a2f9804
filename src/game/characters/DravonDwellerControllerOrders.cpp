// The player's hold on a commanded character: the focus, move and use
// orders, the deferred walk, the running tag and crouching.
#include "app/game/Game.h"
#include "effects/sfx/SFXEntity.h"
#include "game/characters/DravonDwellerControllerComponent.h"
#include "game/characters/DravonDwellerOrderVariables.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonNameStringConstants.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemUseRequest.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonMoveRequest.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "input/InputKeys.h"
#include "scene/entities/EntityConstants.h"

namespace
{
// How long a walk order given while running keeps the character running.
constexpr float kDeferredWalkDelaySeconds = 0.5f;
// The order mode of every player order.
constexpr u32 kPlayerOrderMode = 256;

// Built on first use and then shared, so StartRunningTag and UpdateOrders add and remove the same
// name without building it again.
const NameString& RunningTag()
{
    static const NameString s_tag("Running");
    return s_tag;
}

// The class check is what makes the static cast valid. A null marker or one of another class gives
// null, and OnFocusChanged then leaves out the loop calls but can still clear the hidden flag of a
// marker that is no effect.
SFXEntity* ControllerMarkerEffect(Entity* marker)
{
    if (marker == nullptr || !marker->GetRTTIClass()->IsKindOf(SFXEntity::GetStaticRTTIClass()))
        return nullptr;
    return static_cast<SFXEntity*>(marker);
}

GameTimer& ControllerTimer()
{
    return GetGame().GetGameplayTimer();
}
} // namespace

void DravonDwellerControllerComponent::OnFocusChanged(bool focused)
{
    // The entity's own focus change raises DRAVON_EVENT_FOCUS again: it is
    // the same change, already being passed on.
    if (m_changingFocus)
        return;
    DravonGameEntity* entity = GetEntity();
    // The guard is up just around SetFocused, so the nested call returns at once and the marker,
    // the screen and m_focused are handled by the outer call alone. An entity that already has the
    // wanted state is not set again.
    m_changingFocus = true;
    if (entity != nullptr && entity->IsFocused() != focused)
        entity->SetFocused(focused);
    m_changingFocus = false;
    DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen();
    if (screen != nullptr)
    {
        screen->SetFocusMarker(focused, entity);
        screen->RefreshPanelsAfterFocusChange();
    }

    Entity* marker = m_selectionMarker.Get();
    SFXEntity* effect = ControllerMarkerEffect(marker);
    if (focused)
    {
        // The most recently selected character wins movement conflicts.
        m_conflictPriority = ControllerTimer().GetCurrentFrame();
        if (marker != nullptr)
            marker->ClearFlag(ENTITYFLAG_HIDDEN, false);
        if (effect != nullptr)
            effect->ActivateLoop(nullptr);
    }
    else if (effect != nullptr)
    {
        // The marker stays shown: its effect plays out.
        effect->BreakLoop(nullptr);
    }

    // ShowTargeting reads this flag: without focus it counts its caller but shows no crosshair.
    m_focused = focused;
    if (focused && screen != nullptr)
        screen->UpdateWeaponButton(entity);
}

// A repeated start just rewinds the timer, so the tag is added once and lasts its full duration
// from the latest start. UpdateOrders advances the timer and takes the tag off.
void DravonDwellerControllerComponent::StartRunningTag()
{
    m_runningTagTimer = 0.0f;
    if (m_runningTagOn)
        return;
    if (DravonGameEntity* entity = GetEntity())
        entity->AddTag(RunningTag());
    m_runningTagOn = true;
}

// Decides the pace and leaves the sending to IssueMoveOrder. A run cancels a waiting walk; a walk
// given to a running character goes out as a run now and is kept for UpdateOrders to send again.
// Each new order replaces or drops the waiting walk, so an old destination cannot come back later.
void DravonDwellerControllerComponent::OrderGoTo(const Matrix& transform, bool run, VCDravonItemAction* action)
{
    DravonGameEntity* entity = GetEntity();
    bool issueRun = run;
    if (run)
    {
        // The first run order spends m_mayRun, so further run orders do not rewind the tag's timer
        // until the flag is set again.
        if (m_mayRun)
        {
            m_mayRun = false;
            StartRunningTag();
        }
        m_deferredOrderPending = false;
    }
    else if (entity != nullptr && entity->IsRunning())
    {
        // Running on first; the walk follows half a second later.
        m_deferredOrderTransform = transform;
        m_deferredOrderAction = action;
        m_deferredOrderTime = ControllerTimer().GetGameTime();
        m_deferredOrderPending = true;
        issueRun = true;
    }
    else
    {
        m_deferredOrderPending = false;
    }
    IssueMoveOrder(transform, issueRun, action);
}

void DravonDwellerControllerComponent::IssueMoveOrder(const Matrix& transform, bool run,
                                                      VCDravonItemAction* action)
{
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return;
    // A move order calls off a forced close combat: its target, the attack animation tag and the
    // attacked-from-back mark are cleared before the new destination is written.
    if (DravonTargetOrder* closeCombat = GetForcedCloseCombatTargetVariable(entity->GetAIBlackboard()))
        closeCombat->entity = nullptr;
    entity->RemoveAnimationTag(NameString("Attack"));
    m_attackedFromBack = false;

    DravonMoveRequest* request = GetForcedDestinationVariable(entity->GetAIBlackboard());
    if (request == nullptr)
        return;
    // A fresh request, but the change counter keeps counting: readers tell
    // a new order by a changed counter.
    const u32 changeCounter = request->ChangeCounter;
    *request = DravonMoveRequest();
    request->ChangeCounter = changeCounter;
    request->DestinationTransform = transform;
    request->TargetItemAction = action;
    for (bool& flag : request->PlayerOrderFlags)
        flag = true;
    request->OrderMode = kPlayerOrderMode;
    request->InShelter = !GetDravonGameDelegate().IsScavenge();
    // "Defective" outranks the rest. A "Kid" runs even on a walk order, but a character with both
    // tags gets Run false, whatever was asked for.
    request->Run = (run || entity->HasTag("Kid")) && !entity->HasTag("Defective");

    if (action != nullptr)
    {
        bool canBreakMovement = false;
        RaiseOnSelf(DRAVON_EVENT_SETCANBREAKMOVEMENTTOACTION, &canBreakMovement);
        // A listener may have replaced the variable.
        request = GetForcedDestinationVariable(entity->GetAIBlackboard());
        if (request == nullptr)
            return;
    }
    // Counted last, when the fields are written and the listeners have run. A counter of 7 is
    // carried over into the fresh request as 7 and leaves here as 8.
    ++request->ChangeCounter;
}

void DravonDwellerControllerComponent::UpdateOrders()
{
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return;
    const GameTimer& timer = ControllerTimer();
    // The wait must be strictly longer than the delay: 0.4 or exactly 0.5 seconds is too early. If
    // a condition fails, the walk stays pending and is tested again at the next update.
    if (m_deferredOrderPending &&
        GetDravonGameDelegate().GetInputMode() != static_cast<u32>(kInputModeGamepad) &&
        Time::ToSeconds(timer.GetGameTime() - m_deferredOrderTime) > kDeferredWalkDelaySeconds &&
        entity->IsDuringMovement() && !entity->IsRunningItemAction())
    {
        m_deferredOrderPending = false;
        // Sent past OrderGoTo on purpose: that method would find the character still running and
        // put the walk off once more.
        IssueMoveOrder(m_deferredOrderTransform, false, m_deferredOrderAction.Get());
    }

    if (m_runningTagOn)
    {
        m_runningTagTimer += timer.GetElapsedGameTime();
        if (m_runningTagTimer >= GetDravonMainParams().m_dwellerRunningTagDuration)
        {
            entity->RemoveTag(RunningTag());
            m_runningTagTimer = 0.0f;
            m_runningTagOn = false;
        }
    }
}

// Starts the action in one of three ways: by event, at once for an instant action, or by walking
// to it. The event is tested first, so StartByEvent wins even when the action is instant.
void DravonDwellerControllerComponent::UseItem(const DravonItemUseRequest& request)
{
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return;
    // Hooks run below may destroy the item or its action.
    SafePointer<DravonItemEntity> item(request.Item);
    SafePointer<VCDravonItemAction> action(request.Action);

    const NameString& bedTag = GetDravonNameStringConstants().SleepInBedTag;
    if (!bedTag.IsEmpty() && item.Get() != nullptr && item.Get()->HasTagName(bedTag) &&
        action.Get() != nullptr && !action.Get()->HasTag(bedTag))
        action.Get()->AddTag(bedTag);

    if (request.StartByEvent)
    {
        // Listeners get a copy with the item and action read again from the safe pointers, so one
        // that has been destroyed arrives as null and not as a stale address.
        DravonItemUseRequest started = request;
        started.Item = item.Get();
        started.Action = action.Get();
        RaiseOnSelf(DRAVON_EVENT_START_ACTION, &started);
        return;
    }
    if (action.Get() != nullptr && action.Get()->m_isInstant)
    {
        action.Get()->Begin(entity);
        return;
    }
    OrderGoTo(request.Position, request.Immediate, action.Get());

    const DravonItemElementConfig* definition =
        item.Get() != nullptr ? item.Get()->GetShelterItemDefinition() : nullptr;
    if (definition != nullptr && definition->m_unFocusDwellerOnOrder)
        GetDravonGameDelegate().GetFocusData().ReleaseFocus();
}

void DravonDwellerControllerComponent::SetSneak(bool on)
{
    if (on == m_sneaking)
        return;
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return;
    static const NameString s_sneak("Sneak");
    m_sneaking = on;
    if (on)
        entity->AddAnimationTag(s_sneak);
    else
        entity->RemoveAnimationTag(s_sneak);
    if (DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen())
        screen->ApplyMovementModePreset(on ? "CROUCH" : "RUN");
    // The destination stays as it was and just the pace changes. The counter goes up only during
    // movement, so a moving character takes this as a new order while a standing one is not sent
    // anywhere.
    DravonMoveRequest* request = GetForcedDestinationVariable(entity->GetAIBlackboard());
    if (request == nullptr)
        return;
    request->Run = !on;
    if (entity->IsDuringMovement())
        ++request->ChangeCounter;
}
