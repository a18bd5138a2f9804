/*
 * Runs the night at a location, from the arrival of its scene to the loading of the home scene.
 * Entering gathers the exits, wires the HUD, marks who is away and starts the night clock; phase 0
 * then advances the clock until someone asks to leave, the time is up or nobody is alive. Phase 1
 * shows the return message, phase 2 waits a moment, saves the location and asks for the home
 * scene, and the loaded scene hands control to the next flow state. The ways of leaving only set a
 * flag or let the clock run out, so the ending itself is made in one place, from Update.
 */
#include "game/flow/DravonFlowStateScavenge.h"

#include "app/config/LUAConfigHelper.h"
#include "app/game/Game.h"
#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "core/text/TextBuffer.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonWinterConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonAchievementList.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/flow/DravonGameCamera.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameFlowController.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/DravonMoveRequest.h"
#include "game/movement/DravonNewMovementComponentEdgeEvaluator.h"
#include "game/movement/DravonPathSearch.h"
#include "game/shelter/DravonGameStateEntityState.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonLocationStateInfo.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/DravonSceneScriptCall.h"
#include "game/story/DravonDiary.h"
#include "game/story/DravonDilemmasConfig.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "localization/StringManager.h"
#include "scene/EntityManager.h"
#include "scene/SceneEntity.h"
#include "scene/entities/Entity.h"
#include "text/DefaultReplacementContainer.h"
#include "text/FormTags.h"
#include "text/LanguageTable.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIProperties.h"

#include <algorithm>
#include <limits>

namespace
{
// Every entity of the running scene's tree, depth first, collected before
// any is told anything (an event may add or remove entities).
void ScavengeCollectEntities(DynarraySafe<SafePointer<Entity>>& entities)
{
    // An explicit stack instead of recursion, so a deep tree costs heap and not call stack. A
    // scene without a root gives an empty result.
    Dynarray<Entity*> pending;
    if (Entity* root = GetEntityManager().GetRootEntity())
        pending.Add(root);
    while (pending.Size() > 0)
    {
        Entity* entity = pending[pending.Size() - 1];
        pending.RemoveAt(pending.Size() - 1);
        // Kept as a safe pointer because the caller sends events while walking the result; an
        // entity destroyed by an earlier event then reads as null and is skipped.
        entities.Add(SafePointer<Entity>(entity));
        // Children are pushed last to first so that child 0 is popped next. A root with children A
        // and B, where A has a child C, gives root, A, C, B.
        for (i32 i = entity->GetChildCount() - 1; i >= 0; --i)
        {
            if (Entity* child = entity->GetChild(i))
                pending.Add(child);
        }
    }
}

// The day caption is left alone in the languages whose caption carries the
// number itself.
bool ScavengeDayCaptionIsNumbered()
{
    const LanguageID& language = LUAConfigHelper::GetInstance().GetLanguage();
    for (const char* name : {"Japanese", "Chinese", "Korean", "Ancient"})
    {
        // Languages are compared by GUID, so the names serve only to find the table's record; a
        // name the table lacks is passed over.
        const LanguageInfo* info = LanguageTable::FindLanguageInfoByName(name);
        if (info != nullptr && info->GUID == language)
            return true;
    }
    return false;
}

// The dweller writes its answer through the pointer sent with the event. The record is a local, so
// the values have to be in it before SendGameEvent returns.
DravonPersonalInfo ScavengePersonalInfoOf(DravonGameEntity& dweller)
{
    DravonPersonalInfo info;
    dweller.SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &info, false);
    return info;
}

// The target is the object given to AddEventCallback and is cast without a check, so this handler
// may be registered with a DravonFlowStateScavenge only. The same holds for the two handlers
// below.
void ScavengeOnInventoryButtonClicked(SafePointerRoot* target, UIEventInfo*)
{
    static_cast<DravonFlowStateScavenge*>(target)->OnInventoryButton();
}

void ScavengeOnExitButtonClicked(SafePointerRoot* target, UIEventInfo*)
{
    static_cast<DravonFlowStateScavenge*>(target)->OnExitButton();
}

void ScavengeOnMenuButtonClicked(SafePointerRoot* target, UIEventInfo*)
{
    DravonFlowState* state = static_cast<DravonFlowStateScavenge*>(target);
    // Unlike the inventory and exit buttons, the menu has no phase test and opens in the later
    // phases too.
    if (state->GetOwner() != nullptr)
        state->GetOwner()->GetDelegate().OpenUIPanel("InGameMenu", nullptr);
}

// Null without an owner, so callers test the result before they use it.
DravonUIScreenInGame* ScavengeHud(const DravonFlowState& state)
{
    return state.GetOwner() != nullptr ? state.GetOwner()->GetDelegate().GetInGameScreen() : nullptr;
}

// The scene's name as the campaign keys its locations.
NameString ScavengeSceneName(const DravonScene* scene)
{
    // The location's own name wins over the file-level scene name, and with neither the result is
    // empty. The diary, the saved state and the location groups all take the name from here, so
    // they agree on the key.
    if (scene != nullptr && !scene->GetLocationName().IsEmpty())
        return scene->GetLocationName();
    const char* current = GetGame().GetCurrentSceneName();
    return current != nullptr ? NameString(current) : NameString();
}

} // namespace

bool DravonFlowStateScavenge::IsCoreGameplayPhase() const
{
    return GetPhase() == 0 && !IsCinematicSequenceRunning();
}

// The flag itself lives in the base class; UpdateScavenging reads it to hold back the end of the
// night. The exit button only mirrors it and may be absent.
void DravonFlowStateScavenge::SetSceneTransitionBlocked(bool blocked)
{
    DravonFlowState::SetSceneTransitionBlocked(blocked);
    if (UIElement* exit = m_exitButton.Get())
        exit->SetEnable(!blocked);
}

void DravonFlowStateScavenge::OnEnter()
{
    BaseEnter();
    DravonGlobalState& campaign = GetDravonGlobalState();
    DravonGameDelegate* delegate = GetOwner() != nullptr ? &GetOwner()->GetDelegate() : nullptr;
    DravonScene* scene = GetRunningDravonScene();
    DravonUIScreenInGame* hud = ScavengeHud(*this);

    CollectEntrances();
    RegisterHudHandlers();

    const i32 dwellerCount = scene != nullptr ? scene->GetDwellerCount() : 0;
    // Set only when exactly one dweller is here. The focus, the name used in texts and the diary
    // entry of the visit depend on it, and none of them is done for two or more.
    DravonGameEntity* single = dwellerCount == 1 ? scene->GetDweller(0) : nullptr;
    if (single != nullptr)
    {
        if (delegate != nullptr)
            delegate->GetFocusData().SetFocusedDweller(single);
        Dynarray<unichar> name;
        ScavengePersonalInfoOf(*single).AppendDisplayName(name);
        GetDefaultReplacementContainer().AddUnicharPtr(kScavengerReplacement, name.Data);
    }
    // Only the dwellers who really left are on the way: their home state
    // carries the away mark. A game loaded in the shelter enters this state
    // with the household at home, none of whom may be taken for away.
    for (i32 i = 0; i < dwellerCount; ++i)
    {
        DravonGameEntity* dweller = scene->GetDweller(i);
        const DravonGameStateEntityState* home =
            dweller != nullptr ? campaign.FindDwellerRecord(dweller->GetGUID()) : nullptr;
        // A dweller without a home record counts as not away and is not registered for the return.
        if (home != nullptr && home->IsAway())
            GetDravonScavengeReturnSystem().AddScavenger(dweller);
    }

    // Cleared on entering, otherwise a request left from an earlier night would end this one at
    // its first update.
    m_leaveRequested = 0;
    if (hud != nullptr)
    {
        hud->ShowHud(1.0f);
        hud->EnterNightMode();
    }

    const DravonMainParams& params = GetDravonMainParams();
    // The length of the night in seconds. The same value drives the clock here and the time-out in
    // UpdateScavenging.
    const float limit = campaign.m_scavengeTime;
    DravonCurrentDateTime& clock = GetDravonCurrentDateTime();
    clock.m_day = false;
    clock.m_lengthInSeconds = limit;
    clock.SetProgress(0.0f);
    if (hud != nullptr)
    {
        // The HUD wants the warning as a share of the night: 60 warning seconds in a night of 300
        // give 0.2. A limit of zero gives 0 instead of a division by zero.
        hud->SetTimeWarningFraction(
            limit > 0.0f ? NightWarningSeconds(params.m_nightSecondsToWarning, limit) / limit : 0.0f);
        hud->UpdateClock();
    }
    // Zero makes the first reminder due as soon as the warning window opens; HurryUp moves the
    // time on.
    m_nextHurryUpTime = 0.0f;

    if (scene != nullptr)
    {
        // Copied first: an item's answer may change the list.
        const DynarraySafe<SafePointer<DravonItemEntity>>& items = scene->GetItemEntities();
        DynarraySafe<SafePointer<DravonItemEntity>> copy;
        for (i32 i = 0; i < items.Size(); ++i)
            copy.Add(items[i]);
        for (i32 i = copy.Size() - 1; i >= 0; --i)
        {
            // An item that an earlier answer destroyed reads as null here.
            if (DravonItemEntity* item = copy[i].Get())
                item->SendGameEvent(DRAVON_EVENT_SCAVENGEBEGIN, nullptr, false);
        }
    }
    const NameString sceneName = ScavengeSceneName(scene);
    if (single != nullptr)
        GetDravonDiary().LogLocationVisited(single, sceneName, 0);

    if (!sceneName.IsEmpty())
        SetUpLocationSound(scene);

    PublishDayTexts();
    // With this flag down, OnSceneLoaded takes the next loaded scene for the way home. It is
    // cleared before the scene script runs, so a request made by the script survives.
    campaign.m_scavengeSceneChangeRequested = false;

    CallRunningSceneScript("OnEnterScavenge");
    GetDravonGameCamera().ResetZoom();
    if (delegate != nullptr)
        delegate->SetPauseFlag(false);
}

// One walk over the scene does two jobs: it records the exits and tells the game entities that the
// scene is in play.
void DravonFlowStateScavenge::CollectEntrances()
{
    // Stays -1 when the scene has no usable entrance, which makes the exit button do nothing;
    // otherwise it is 0.
    m_entranceIndex = -1;
    m_entrances.Clear();
    DynarraySafe<SafePointer<Entity>> entities;
    ScavengeCollectEntities(entities);
    static const NameString s_entrance(kEntranceTag);
    for (i32 i = 0; i < entities.Size(); ++i)
    {
        Entity* entity = entities[i].Get();
        if (entity == nullptr)
            continue;
        if (DravonItemEntity* item = DravonItemEntity::From(entity))
        {
            // The first child marks the place where the walker goes, so a tagged item without
            // children is no use as an exit.
            if (item->HasTagName(s_entrance) && item->GetChildCount() > 0)
            {
                m_entrances.Add(SafePointer<DravonItemEntity>(item));
                m_entranceIndex = 0;
            }
        }
        // Not an alternative to the entrance test: an entity recorded above is tested here as well
        // and gets the event if it is a game entity.
        if (DravonGameEntity* game = DravonGameEntity::From(entities[i].Get()))
            game->SendGameEvent(DRAVON_EVENT_NEWSCENEPLAY, nullptr, false);
    }
}

void DravonFlowStateScavenge::RegisterHudHandlers()
{
    DravonUIScreenInGame* hud = ScavengeHud(*this);
    // Reset first, so that a HUD missing one of the buttons leaves no pointer from an earlier
    // visit.
    m_inventoryButton = nullptr;
    m_exitButton = nullptr;
    if (hud == nullptr)
        return;
    if (UIElement* button = hud->FindHUDElement(kInventoryButtonName))
    {
        button->AddEventCallback(this, &ScavengeOnInventoryButtonClicked, UIEVENT_CLICK, 0);
        m_inventoryButton = button;
    }
    if (UIElement* button = hud->FindHUDElement(kExitButtonName))
    {
        button->AddEventCallback(this, &ScavengeOnExitButtonClicked, UIEVENT_CLICK, 0);
        // A block may have been set before the button was found, so its current state is applied
        // now; later changes arrive through SetSceneTransitionBlocked.
        button->SetEnable(!IsSceneTransitionBlocked());
        m_exitButton = button;
    }
    if (UIElement* button = hud->FindHUDElement(kMenuButtonName))
        button->AddEventCallback(this, &ScavengeOnMenuButtonClicked, UIEVENT_CLICK, 0);
    // Belongs to this state alone: shown here and hidden again in OnExit.
    if (UIElement* only = hud->FindHUDElement(kScavengeOnlyElementName))
        only->Show();
}

void DravonFlowStateScavenge::SetUpLocationSound(DravonScene* scene) const
{
    DravonGlobalState& campaign = GetDravonGlobalState();
    DravonSoundGroupPlayer& sound = GetDravonSoundGroupPlayer();
    static const NameString s_winter("winter");
    static const NameString s_rain("rain");
    // The winter tag is put in step both ways, while rain below is only ever added; its removal is
    // left to OnExit, which clears the ambient tags. The configuration's debug switch forces
    // winter whatever the campaign says.
    if (campaign.IsWinterEffects() || GetDravonWinterConfig().m_debugWinter)
        sound.AddAmbientTag(s_winter);
    else
        sound.RemoveAmbientTag(s_winter);
    const SceneEntity* root = SceneEntity::From(GetEntityManager().GetRootEntity());
    // The case is ignored, so a root tagged "Rain" counts too.
    if (root != nullptr && root->GetSpecialTag().EqualsNoCase(s_rain))
        sound.AddAmbientTag(s_rain);

    DravonLocationStateInfo* location = scene != nullptr ? scene->GetLocationState() : nullptr;
    const NameString ambient = location != nullptr ? location->GetAmbientEntryName() : NameString();
    // A location that names no ambience of its own, or a scene without location state, falls back
    // to the general one.
    sound.PlayGroupSound(ambient.IsEmpty() ? NameString("Ambient_SCAVENGE") : ambient, NameString());
    sound.PlayGroupSound(NameString("Ambient_SPECIAL"), NameString());

    // Without location state only the sounds are set up.
    if (location != nullptr)
    {
        location->RebuildContainedItems();
        location->OnArrival();
        DravonGameDelegate* delegate = GetOwner() != nullptr ? &GetOwner()->GetDelegate() : nullptr;
        if (delegate != nullptr && delegate->GetInputMode() == 0 && location->GetDisplayGamepadCombatUI() &&
            !campaign.m_combatGamepadUIDisplayed)
        {
            // The flag is the campaign's, not this state's, so the panel does not open again at
            // the next location while it stays set.
            campaign.m_combatGamepadUIDisplayed = true;
            delegate->OpenUIPanel("GamepadCombat", nullptr);
        }
    }
}

void DravonFlowStateScavenge::PublishDayTexts() const
{
    UIProperties& properties = GetUIProperties();
    const u32 day = GetDravonGlobalState().GetCurrentDay();
    properties.SetInt("GameFlowMessage_DayOfWar", static_cast<i32>(day));
    // For the languages listed in ScavengeDayCaptionIsNumbered the caption property is not written
    // at all; the number above is published for every language.
    if (!ScavengeDayCaptionIsNumbered())
    {
        static const NameString s_day("GameFlowMessage_Day");
        properties.SetTextLocalizedWithReplacements(s_day, "UI/Day");
    }
}

void DravonFlowStateScavenge::OnExit()
{
    DravonSoundGroupPlayer& sound = GetDravonSoundGroupPlayer();
    // A night that ends by the clock or by the last death need not pass through LeaveLocation, so
    // the music is stopped and the radio brought back here as well.
    sound.StopMusic(1.0f);
    sound.SwitchToRadio();
    // The location's tags (its rain, its season) leave with it.
    sound.ClearAmbientTags();
    // Lifts the block through this class's override, which also enables the exit button again.
    SetSceneTransitionBlocked(false);
    DravonFlowState::OnExit();
    if (DravonUIScreenInGame* hud = ScavengeHud(*this))
    {
        if (UIElement* only = hud->FindHUDElement(kScavengeOnlyElementName))
            only->Hide();
    }
    GetDravonGameCamera().SetBlocked(false);
}

// Prepares the departure but changes no phase: the next phase 0 update sees the request and ends
// the night.
void DravonFlowStateScavenge::LeaveLocation()
{
    DravonGlobalState& campaign = GetDravonGlobalState();
    if (!campaign.IsJustShelterChanged())
        campaign.CheckShelterChangeConditions();
    DravonSoundGroupPlayer& sound = GetDravonSoundGroupPlayer();
    sound.StopMusic(1.0f);
    sound.SwitchToRadio();
    if (DravonScene* scene = GetRunningDravonScene())
    {
        // Without an owner the rule is applied with an empty timeline name.
        const NameString timeline =
            GetOwner() != nullptr ? GetOwner()->GetDelegate().GetTimelineName() : NameString();
        ApplyPrivateItemsRule(*scene, timeline, true);
    }
    // Never cleared during the night, so when a dilemma holds up the ending, the request stands
    // and is tried again at each update.
    m_leaveRequested = 1;
}

void DravonFlowStateScavenge::OnInventoryButton()
{
    if (GetPhase() != 0 || GetOwner() == nullptr)
        return;
    DravonGameDelegate& delegate = GetOwner()->GetDelegate();
    // Covers both nobody in focus and a focused entity that is no item entity; the panel needs an
    // equipment container to receive into.
    DravonItemEntity* item = DravonItemEntity::From(delegate.GetFocusData().GetFocusedDweller());
    if (item == nullptr)
        return;
    DravonUIPanelInventoryParams params;
    params.m_receiver = item;
    params.m_receiverInventory = &item->GetEquipmentContainer();
    params.m_mode = DravonUIPanelInventoryParams::kModeScavenging;
    delegate.OpenUIPanel("Inventory", &params);
}

void DravonFlowStateScavenge::OnAppDeactivate()
{
    // A paused game or one changing scenes gets no menu. The phase is not asked, so the menu can
    // also open over the return message.
    if (GetOwner() == nullptr || GetGame().IsGameplayPaused() || GetGame().IsSceneSwitchRequested() ||
        GetGame().IsSceneLoading())
        return;
    GetOwner()->GetDelegate().OpenUIPanel("InGameMenu", nullptr);
}

// Does not end the night: it sends the focused dweller walking to the cheapest entrance it can
// reach.
void DravonFlowStateScavenge::OnExitButton()
{
    if (GetPhase() != 0 || GetOwner() == nullptr || m_entrances.Size() == 0 || m_entranceIndex < 0)
        return;
    DravonGameEntity* walker = GetOwner()->GetDelegate().GetFocusData().GetFocusedDweller();
    const DravonScene* scene = GetRunningDravonScene();
    if (walker == nullptr || scene == nullptr || scene->GetDravonObject() == nullptr)
        return;
    const Vector& from = walker->GetGlobalPosition();
    i32 best = -1;
    // The first pass respects the script evaluators and the second ignores them, run only when the
    // first found no entrance. With costs 12 and 7 in the first pass the second entrance is taken
    // at 7, even if ignoring the scripts would make the other cheaper.
    for (const bool restricted : {true, false})
    {
        float bestCost = std::numeric_limits<float>::max();
        for (i32 i = 0; i < m_entrances.Size(); ++i)
        {
            const DravonItemEntity* entrance = m_entrances[i].Get();
            // The list was made on entering, so both the entrance and its child may have gone
            // since.
            const Entity* cell = entrance != nullptr ? entrance->GetChild(0) : nullptr;
            if (cell == nullptr)
                continue;
            DravonNewMovementComponentEdgeEvaluator evaluator;
            evaluator.Walker = walker;
            evaluator.UseScriptEvaluators = restricted;
            evaluator.IgnoreScriptEvaluators = !restricted;
            const Vector& to = cell->GetGlobalPosition();
            const float cost = DravonPathSearch::GetPathCost(*scene->GetDravonObject(), from.x, from.z, to.x,
                                                             to.z, 0, &evaluator);
            // The second test is needed because the best cost starts at the largest float, against
            // which an unreachable entrance could win. On equal costs the earlier entrance is
            // kept.
            if (cost < bestCost && cost < DravonPathSearch::kNoPathCost)
            {
                bestCost = cost;
                best = i;
            }
        }
        if (best >= 0)
            break;
    }
    if (best < 0)
        return;
    // The chosen index was set only where the entrance and its first child were found just above,
    // so neither is tested again.
    const Entity* cell = m_entrances[best].Get()->GetChild(0);
    DravonMoveRequest request;
    request.DestinationTransform = cell->GetGlobalLocationMatrix();
    request.OrderMode = 256;
    request.DoorMode = 7;
    request.SpeedMultiplier = 1.0f;
    walker->SendGameEvent(DRAVON_EVENT_GOTOCELL, &request, false);
}

void DravonFlowStateScavenge::Update()
{
    BaseUpdate();
    DravonGameDelegate* delegate = GetOwner() != nullptr ? &GetOwner()->GetDelegate() : nullptr;
    switch (GetPhase())
    {
    case 0:
        UpdateScavenging();
        break;
    case 1:
        if (delegate != nullptr)
        {
            // Set at every update of this phase, which takes away the night tint and any pulse or
            // combat lighting left from phase 0.
            delegate->SetLightingColor(GetDravonMainParams().GetLighting().ShelterConditionTint);
            delegate->SetLightingPulse(false);
            delegate->SetCombatLighting(false);
            // In phases 1 and 2 this state updates the focused dweller itself, and no other
            // dweller.
            if (DravonGameEntity* focused = delegate->GetFocusData().GetFocusedDweller())
                focused->Update();
        }
        if (GetTimeInPhase() > GetDravonMainParams().m_endScavengeMessageTime)
        {
            NextPhase();
            // The message fades over 1 s while phase 2 is already counting its delay.
            if (DravonUIScreenInGame* hud = ScavengeHud(*this))
                hud->HideFlowMessage(1.0f);
        }
        break;
    case 2:
        if (GetTimeInPhase() < kLeaveDelaySeconds)
        {
            if (delegate != nullptr)
            {
                if (DravonGameEntity* focused = delegate->GetFocusData().GetFocusedDweller())
                    focused->Update();
            }
            break;
        }
        // Runs once, since Leave moves on to a phase that does nothing here; the state then waits
        // for OnSceneLoaded.
        Leave();
        break;
    default:
        break;
    }
}

void DravonFlowStateScavenge::UpdateLighting() const
{
    DravonGameDelegate* delegate = GetOwner() != nullptr ? &GetOwner()->GetDelegate() : nullptr;
    // A running pulse keeps its colour, and a recent change is left alone until the refresh
    // interval has passed.
    if (delegate == nullptr || delegate->IsLightingPulsing() ||
        delegate->GetSecondsSinceLightingChange() < kLightingRefreshSeconds)
        return;
    const DravonLightingColours& colours = GetDravonMainParams().GetLighting();
    delegate->SetLightingColor(delegate->IsCombatLighting() ? colours.NightAlarmTint : colours.NightTint);
}

void DravonFlowStateScavenge::UpdateScavenging()
{
    UpdateLighting();
    const DravonMainParams& params = GetDravonMainParams();
    const float limit = GetDravonGlobalState().m_scavengeTime;
    const bool cutscene = GetOwner() != nullptr && GetOwner()->GetDelegate().IsInCutsceneMode();
    DravonCurrentDateTime& clock = GetDravonCurrentDateTime();
    const float elapsed = GetGameplayTimeInState();
    // With a limit of 300, 150 elapsed seconds give 0.5 and 330 give 1.1, which is a time-out. A
    // limit of zero gives 2, so the night ends at once unless blocked. In a cutscene the clock
    // holds its value; afterwards the progress is taken from the elapsed time again, not continued
    // from the held value.
    float progress = cutscene ? clock.m_progress : (limit > 0.0f ? elapsed / limit : 2.0f);

    bool timeOut = false;
    const bool blocked = IsSceneTransitionBlocked();
    // While the transition is blocked the night may run past its limit; the first update after the
    // block ends finds the progress above 1 and times out. Exactly 1 is not yet a time-out.
    if (!blocked && progress > 1.0f)
    {
        timeOut = true;
        progress = 1.0f;
    }
    clock.SetProgress(progress);
    if (DravonUIScreenInGame* hud = ScavengeHud(*this))
        hud->UpdateClock();

    DravonScene* scene = GetRunningDravonScene();
    const float warning = NightWarningSeconds(params.m_nightSecondsToWarning, limit);
    // With a limit of 300 and a warning of 60 this holds from 240 elapsed seconds on. The last
    // test spaces the reminders, and a warning of zero turns them off.
    if (warning > 0.0f && warning >= std::max(limit - elapsed, 0.0f) && !cutscene && !blocked &&
        elapsed > m_nextHurryUpTime)
        HurryUp(scene, elapsed);

    // A missing scene counts as nobody alive and so ends the night too.
    const bool alive = scene != nullptr && scene->IsAnyDwellerAlive();
    if (m_leaveRequested != 0 || timeOut || !alive)
    {
        // A refusal leaves phase 0 in place, so the ending is attempted again at the next update.
        if (EndScavenging(scene, alive, timeOut))
            return;
    }
}

void DravonFlowStateScavenge::HurryUp(DravonScene* scene, float elapsed)
{
    const i32 count = scene != nullptr ? scene->GetDwellerCount() : 0;
    // An empty scene never reaches the pick, which needs at least one candidate.
    if (count > 0)
    {
        const u32 index = PickHurryUpSpeaker(static_cast<u32>(count));
        if (DravonGameEntity* speaker = scene->GetDweller(static_cast<i32>(index)))
            speaker->Speak(NameString(kHurryUpSpeech), nullptr);
    }
    // Moved on even when nobody could speak, so the attempt is not repeated at every update. At
    // 240 elapsed seconds and a timeout of 30 the next reminder comes after 270.
    m_nextHurryUpTime = elapsed + GetDravonMainParams().m_nightWarningRemindTimeout;
}

// Ends phase 0 unless a dilemma is on screen. False means nothing was closed yet and the caller
// must try again.
bool DravonFlowStateScavenge::EndScavenging(DravonScene* scene, bool alive, bool timeOut)
{
    DravonDilemmasConfig& dilemmas = GetDravonDilemmasConfig();
    if (alive)
        dilemmas.StartDilemma(true);
    // Everything below has lasting effects and must run once per night; this gate stands before it
    // and NextPhase closes it.
    if (dilemmas.IsDilemmaShown())
        return false;
    if (scene != nullptr)
        scene->OnEndDay(true);
    // The answer chooses the late or the ordinary message, so the return times are settled before
    // the message is shown.
    const bool late = GetDravonScavengeReturnSystem().SetReturnTimes(timeOut);
    if (GetDravonGlobalState().IsStoriesMode())
        UnlockStoryAchievements(scene);
    DravonUIScreenInGame* hud = ScavengeHud(*this);
    if (hud != nullptr)
    {
        hud->HideHud(1.0f);
        hud->StopTimeWarningSound();
    }
    ShowReturnMessage(scene, alive, late);
    NextPhase();
    return true;
}

void DravonFlowStateScavenge::UnlockStoryAchievements(DravonScene* scene) const
{
    const NameString sceneName = ScavengeSceneName(scene);
    if (sceneName == NameString("!CURRENT/ZENKARI_1/002_toystore"))
    {
        DravonDiary& diary = GetDravonDiary();
        // All three have to be in the diary; one missing leaves the achievement locked.
        if (diary.HasKilledCharacter(NameString("ZK_Soldier1")) &&
            diary.HasKilledCharacter(NameString("ZK_Soldier2")) &&
            diary.HasKilledCharacter(NameString("ZK_Soldier3")))
            GetDravonAchievementList().Unlock("STORIES_THE_DOCTOR");
    }
    else if (sceneName == NameString("!CURRENT/ZENKARI_1/001C_hospital"))
    {
        DravonItemEntity* first = scene != nullptr && scene->GetDwellerCount() > 0
                                      ? DravonItemEntity::From(scene->GetDweller(0))
                                      : nullptr;
        // Looks at the first dweller only, who must carry the tag while the check for the item
        // answers no.
        if (first != nullptr && first->HasTag("ZK1_FoundSweater") &&
            !first->CheckItem(NameString("ZK1_GirlHoodie")))
            GetDravonAchievementList().Unlock("STORIES_COMPASSION");
    }
}

void DravonFlowStateScavenge::ShowReturnMessage(DravonScene* scene, bool alive, bool late) const
{
    DravonGameEntity* first =
        scene != nullptr && scene->GetDwellerCount() > 0 ? scene->GetDweller(0) : nullptr;
    // The tag suppresses only the text; phase 1 still lasts its full time.
    if (first != nullptr && first->HasTag(kNoReturnMessageTag))
        return;
    DravonUIScreenInGame* hud = ScavengeHud(*this);
    if (hud == nullptr || g_stringManager == nullptr)
        return;
    u32 form = kFormNone;
    if (first != nullptr)
        form = ScavengePersonalInfoOf(*first).m_isMale ? kFormMasculine : kFormFeminine;
    const char* key = ReturnMessageKey(alive, late);
    const unichar* raw =
        g_stringManager->GetGenderedString(key, form, form, LanguageID(), nullptr, true, true);
    // Without a dweller there is no form to choose: the lookup answers the
    // text with its form tags, which must not reach the screen, so they are
    // resolved for no form (every gendered part dropped).
    unichar* neutral =
        form == kFormNone && raw != nullptr ? ResolveFormTags(raw, kFormNone, kFormNone) : nullptr;
    // From here the raw pointer may refer to the buffer made above, which this method owns, so it
    // is freed only after the text has been copied.
    if (neutral != nullptr)
        raw = neutral;
    Dynarray<unichar> text;
    if (raw != nullptr)
    {
        const DynarraySafe<StringReplacementEntry>* replacements =
            GetDefaultReplacementContainer().GetEntries();
        if (replacements != nullptr)
            AppendTextWithReplacements(text, raw, *replacements);
        else
            for (const unichar* c = raw; *c != 0; ++c)
                text.Add(*c);
    }
    // Added whatever happened above, so a key without text is shown as an empty string.
    text.Add(static_cast<unichar>(0));
    if (neutral != nullptr)
        MemFree(neutral);
    hud->ShowFlowMessage(text.Data, 0.5f);
}

void DravonFlowStateScavenge::Leave()
{
    DravonGlobalState& campaign = GetDravonGlobalState();
    // Taken from the running scene, so it must be read, and the location saved under it, before
    // the switch home is requested.
    const NameString sceneName = ScavengeSceneName(GetRunningDravonScene());
    campaign.OnSaveScavengeState(sceneName);
    UnlockLocationGroups(campaign, sceneName);

    // The shelter the night returns to: the run's home. An empty name would
    // never load, and the night would wait for it for ever.
    NameString home = campaign.GetTownName();
    if (home.IsEmpty())
    {
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "[DRAVONFLOWSTATE_SCAVENGE] No shelter to return to: the town name is "
                                       "empty; going to the run's home scene");
        home = campaign.ChooseHomeScene();
        // Stored back so that the campaign's town name matches the scene about to load.
        campaign.SetTownName(home);
    }
    GetGame().SwitchScene(home.c_str(), 0);
    NextPhase();
}

// Two arrivals end here: the home scene after the night, or another scene that was asked for
// during it. The campaign's flag tells them apart.
void DravonFlowStateScavenge::OnSceneLoaded()
{
    // A requested scene change can arrive while phase 0 is still running; moving to phase 3 stops
    // the night's updates.
    SetPhase(3);
    DravonGlobalState& campaign = GetDravonGlobalState();
    DravonGameFlowController* owner = GetOwner();
    if (!campaign.m_scavengeSceneChangeRequested)
    {
        if (owner != nullptr)
        {
            // Comes before the change of state because the before-day state asks on entering
            // whether the shelter was entered for this morning, and then skips its own morning
            // scripts.
            owner->EnterShelterForMorning();
            owner->ChangeState(DRAVONFLOWSTATE_INTROMOCKUP);
        }
        else
        {
            // Without an owner no state can follow, so the campaign enters the shelter directly.
            campaign.EnterShelterScene();
        }
        return;
    }
    if (owner != nullptr)
    {
        owner->ChangeState(DRAVONFLOWSTATE_ASKFORSCAVENGE);
        // The load was reported to this state, so it is passed on once the state has changed.
        owner->OnSceneLoaded();
    }
    // Lowered last, so the flag still reads as set during both calls above.
    campaign.m_scavengeSceneChangeRequested = false;
}
