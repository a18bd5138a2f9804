/*
 * Runs the evening choice of who goes out and where, then carries the night to the shelter or to a
 * location. Phase 0 waits and stops the dwellers' AI, phase 1 takes the player's choice, phase 2
 * settles it, and phase 3 waits for a scene switch. Button handlers mostly just change the
 * selection, a flag or the phase, and the next Update acts on them. The selection, the next state
 * and the campaign's shelter-change and scene-request fields link the steps, and OnSceneLoaded
 * reads them again after a switch to finish the change of state.
 */
#include "game/flow/DravonFlowStateAskForScavenge.h"

#include "app/game/Game.h"
#include "audio/SoundEngine.h"
#include "core/log/GameConsole.h"
#include "game/characters/DravonSpeechRequest.h"
#include "game/config/DravonMainParams.h"
#include "game/content/DravonGameSetup.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/content/DravonTimelineDef.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonAchievementList.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameFlowController.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonLocationConfig.h"
#include "game/shelter/DravonLocationPackConfig.h"
#include "game/shelter/DravonLocationStateInfo.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"
#include "game/story/heritage/DravonHeritageManager.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "scene/entities/Entity.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"

namespace
{
// Root of the panel helpers below: a state without an owner gives a null delegate, which makes the
// screen and panel lookups null and opening a panel a no-op.
DravonGameDelegate* NightDelegate(const DravonFlowState& state)
{
    return state.GetOwner() != nullptr ? &state.GetOwner()->GetDelegate() : nullptr;
}

DravonUIScreenWithPanels* NightPanelScreen(const DravonFlowState& state)
{
    const DravonGameDelegate* delegate = NightDelegate(state);
    return delegate != nullptr ? delegate->GetGameOverlayScreen() : nullptr;
}

UIElement* NightFindPanel(const DravonFlowState& state, const char* panelName)
{
    DravonUIScreenWithPanels* screen = NightPanelScreen(state);
    return screen != nullptr ? screen->GetPanelByName(panelName) : nullptr;
}

void NightOpenPanel(const DravonFlowState& state, const char* panelName, DravonUIPanelParams* params)
{
    if (DravonGameDelegate* delegate = NightDelegate(state))
        delegate->OpenUIPanel(panelName, params);
}

bool NightIsTimeline(const char* name)
{
    return GetDravonGlobalState().GetGameSetup().GetTimelineName() == NameString(name);
}

// The first dweller of the running scene's list, skipping empty slots.
DravonGameEntity* NightFirstDweller(const DravonScene* scene)
{
    // The scene test sits in the loop condition, so a null scene falls straight through to the
    // null result.
    for (i32 i = 0; scene != nullptr && i < scene->GetDwellerCount(); ++i)
    {
        if (DravonGameEntity* dweller = scene->GetDweller(i))
            return dweller;
    }
    return nullptr;
}

// The dwellers of the running scene, copied: starting or stopping an AI may
// change the list.
void NightCollectDwellers(DynarraySafe<SafePointer<DravonGameEntity>>& out)
{
    if (const DravonScene* scene = GetRunningDravonScene())
        scene->CopyDwellers(out);
}

// Makes no panel active, and hides the evening's panels: the screen keeps an
// inactive panel shown under the next one it opens, and the night set-up
// must not stand under the morning's.
void NightCloseEveningPanels(const DravonFlowState& state)
{
    if (DravonGameDelegate* delegate = NightDelegate(state))
        delegate->OpenUIPanel("", nullptr, true);
    for (const char* name :
         {DravonFlowStateAskForScavenge::kNightSetUpPanel, DravonFlowStateAskForScavenge::kInventoryPanel})
    {
        // Looked up by name on each turn; a panel that is missing or already hidden is left alone.
        UIElement* panel = NightFindPanel(state, name);
        if (panel != nullptr && panel->IsVisibleFlag())
            panel->SetVisible(false, true, true);
    }
}

void NightStopMusic()
{
    DravonSoundGroupPlayer& sound = GetDravonSoundGroupPlayer();
    sound.StopMusic(DravonFlowStateAskForScavenge::kMusicFadeSeconds);
    sound.SwitchToRadio();
}

// The cast in this and the following handlers relies on the target being the `this` that this
// class passes when it registers them; registering them with another object would break it.
void NightOnNoScavengeClicked(SafePointerRoot* target, UIEventInfo*)
{
    static_cast<DravonFlowStateAskForScavenge*>(target)->OnNoScavenge();
}

void NightOnDoneClicked(SafePointerRoot* target, UIEventInfo*)
{
    static_cast<DravonFlowStateAskForScavenge*>(target)->OnDone();
}

void NightOnInventoryBackClicked(SafePointerRoot* target, UIEventInfo*)
{
    static_cast<DravonFlowStateAskForScavenge*>(target)->OnInventoryBack();
}

void NightOnGoScavengeClicked(SafePointerRoot* target, UIEventInfo*)
{
    static_cast<DravonFlowStateAskForScavenge*>(target)->OnGoScavenge();
}

void NightOnShelterChangeAnswered(SafePointerRoot* target, DravonUIPanelResult* result)
{
    // A box that closes without a result counts as no answer, so the choice stays open and no
    // packing starts.
    if (result != nullptr)
        static_cast<DravonFlowStateAskForScavenge*>(target)->OnShelterChangeAnswer(result->Result);
}
} // namespace

// ---- Set-up and entering ----

void DravonFlowStateAskForScavenge::Init()
{
    // These two buttons are hooked up once for the life of the state. The inventory panel's
    // buttons are instead hooked up on entering and released on leaving. If the panel is not found
    // here, its buttons stay without handlers.
    UIElement* panel = NightFindPanel(*this, kNightSetUpPanel);
    if (panel == nullptr)
        return;
    panel->FindButtonAndAddCallback(kNoScavengeButton, this, &NightOnNoScavengeClicked, UIEVENT_ACTION, 0,
                                    false);
    panel->FindButtonAndAddCallback(kDoneButton, this, &NightOnDoneClicked, UIEVENT_ACTION, 0, false);
}

void DravonFlowStateAskForScavenge::RegisterInventoryButtons()
{
    UIElement* panel = NightFindPanel(*this, kInventoryPanel);
    if (panel == nullptr)
        return;
    panel->FindButtonAndAddCallback(kInventoryBackButton, this, &NightOnInventoryBackClicked, UIEVENT_ACTION,
                                    0, false);
    panel->FindButtonAndAddCallback(kInventoryGoButton, this, &NightOnGoScavengeClicked, UIEVENT_ACTION, 0,
                                    false);
}

// Mirror of RegisterInventoryButtons: the same two buttons, target and event. A button added there
// must be removed here too, or each new visit would register it again.
void DravonFlowStateAskForScavenge::RemoveInventoryButtons()
{
    UIElement* panel = NightFindPanel(*this, kInventoryPanel);
    if (panel == nullptr)
        return;
    panel->FindButtonAndRemoveCallback(kInventoryBackButton, this, UIEVENT_ACTION);
    panel->FindButtonAndRemoveCallback(kInventoryGoButton, this, UIEVENT_ACTION);
}

void DravonFlowStateAskForScavenge::OnEnter()
{
    // 1.
    BaseEnter();
    m_openPacking = 0;
    DravonGlobalState& campaign = GetDravonGlobalState();
    // 2, 3.
    campaign.CheckShelterChangeConditions();
    // The timeline is looked up by the name in the game setup; when none is found, the map is left
    // as it is.
    if (const DravonTimelineDef* timeline =
            GetDravonScenariosConfig().FindTimeline(campaign.GetGameSetup().GetTimelineName()))
        timeline->RemoveBlockedLocationsFromMap();
    // 4, 5.
    RegisterInventoryButtons();
    // Clears what the previous visit left, since the state object is reused. OnSceneLoaded chooses
    // its branch partly by m_nextState, so an old value must not survive into a new evening.
    m_nextState = DRAVONFLOWSTATE_NONE;
    m_clearedFlag = 0;
    m_openPacking = 0;
    // 6.
    GetDravonSoundGroupPlayer().SwitchToRadio();
    // Fades out channel groups 0 up to, but not including, kStoppedChannelGroups.
    for (u32 group = 0; group < kStoppedChannelGroups; ++group)
        GetSoundEngine().StopChannelSounds(group, kChannelFadeSeconds);
    // 7.
    m_selection.Reset();
    // 8. A scripted scene change names who goes.
    if (!campaign.m_scavengeSceneChangeRequested)
        return;
    DravonScene* scene = GetRunningDravonScene();
    const NameString& name = campaign.m_scavengeSceneDwellerName;
    DravonGameEntity* scavenger = nullptr;
    // An empty name is allowed and quietly means the first dweller. A name that matches nobody is
    // logged first and then falls back in the same way, so the scripted night still gets a
    // scavenger as long as the scene has a dweller.
    if (!name.IsEmpty())
    {
        scavenger = scene != nullptr ? scene->GetDwellerByName(name) : nullptr;
        if (scavenger == nullptr)
            GameConsole::PrintErrorMessage(kChannelGeneral,
                                           "[MultiSequenceScavange] Can't find dweller with name: \"%s\"",
                                           name.c_str());
    }
    if (scavenger == nullptr)
        scavenger = NightFirstDweller(scene);
    if (scavenger == nullptr)
        return;
    // The scavenger's comfort state is set by event before it is selected, as no panel will be
    // opened for the player to do it.
    i32 comfort = DravonNightSelection::kComfortScavenging;
    scavenger->SendGameEvent(DRAVON_EVENT_SETCOMFORTSTATE, &comfort, true);
    m_selection.SelectScavenger(scavenger);
}

void DravonFlowStateAskForScavenge::OnExit()
{
    // Runs on every way out, whether the night is spent at home or away. SetInputCapture(false)
    // may already have been called by then; a second release does nothing.
    DravonFlowState::OnExit();
    RemoveInventoryButtons();
    m_selection.ConfirmSelection();
    SetInputCapture(false);
    NightCloseEveningPanels(*this);
}

// ---- The phases ----

void DravonFlowStateAskForScavenge::Update()
{
    BaseUpdate();
    // One phase is handled per frame: a handler that calls NextPhase leaves the next phase's work
    // to the following Update. Phase 3 lands in the default branch, where the state idles until
    // OnSceneLoaded moves it on.
    switch (GetPhase())
    {
    case 0:
        UpdateBeforePanel();
        break;
    case 1:
        UpdateChoosing();
        break;
    case 2:
        SettleNight();
        break;
    default:
        break;
    }
}

void DravonFlowStateAskForScavenge::UpdateBeforePanel()
{
    // Measured on the game clock, not the gameplay clock, so the delay does not depend on gameplay
    // time advancing. A time exactly equal to the delay still waits.
    if (GetTimeInPhase() <= kPanelDelaySeconds)
        return;
    DravonGlobalState& campaign = GetDravonGlobalState();
    // 1, 2.
    DynarraySafe<SafePointer<DravonGameEntity>> dwellers;
    // AI is stopped here for the whole evening; StayHome starts it again when the night passes in
    // the same scene.
    NightCollectDwellers(dwellers);
    for (SafePointer<DravonGameEntity>& slot : dwellers)
    {
        if (DravonGameEntity* dweller = slot.Get())
            dweller->StopAI();
    }
    campaign.CaptureShelterVisibility();
    // 3 to 5.
    NextPhase();
    // The phase is already 1 when the list is built and the panel opens, so a button pressed from
    // then on passes the handlers' phase check.
    m_selection.BuildNightList();
    // A scripted scene change has its scavenger from OnEnter and needs no choice, so the panel is
    // skipped and UpdateChoosing moves on at the next Update.
    if (!campaign.m_scavengeSceneChangeRequested)
    {
        DravonUIPanelNightSetupParams params;
        // The panel gets a pointer to the state's own selection, so what the player picks there is
        // what OnDone and SettleNight later read. The params object itself lives only until the
        // end of this block.
        params.m_selection = &m_selection;
        NightOpenPanel(*this, kNightSetUpPanel, &params);
    }
    SetInputCapture(true);
    // 6.
    if (NightIsTimeline(kStoryOneTimeline) && campaign.GetCurrentDay() == 1)
        ShowMessageBox(kBlockadeMessage, DravonUIMessageBoxParams::kModeOk, false);
}

void DravonFlowStateAskForScavenge::UpdateChoosing()
{
    DravonGlobalState& campaign = GetDravonGlobalState();
    if (campaign.m_scavengeSceneChangeRequested)
    {
        // Index 0 only fills the slot. While the request flag is set, FindNightLocationEntry looks
        // the entry up by the requested scene name and ignores this index.
        m_selection.SelectLocation(0);
        NextPhase();
    }
    // OnDone and OnShelterChangeAnswer only raise this flag; the panel is opened here, in the
    // update, rather than inside a click or message box callback.
    if (m_openPacking == 0)
        return;
    // Lowered before the scavenger is checked, so a request that cannot be met is dropped instead
    // of being tried again every frame.
    m_openPacking = 0;
    DravonItemEntity* scavenger = DravonItemEntity::From(m_selection.m_selectedScavenger.Get());
    if (scavenger == nullptr)
        return;
    const DravonScavengeLocationEntry* entry =
        campaign.GetGameSetup().GetLocationEntry(m_selection.m_selectedLocation);
    DravonUIPanelInventoryParams params;
    // Packing moves things between two containers: the scavenger's equipment receives and the
    // shelter's global inventory is the source. Both are passed by address, so the panel works on
    // the live containers.
    params.m_receiver = scavenger;
    params.m_receiverInventory = &scavenger->GetEquipmentContainer();
    params.m_sourceContainer = &campaign.GetGlobalInventory();
    params.m_mode = DravonUIPanelInventoryParams::kModePacking;
    params.m_shelterChange = IsShelterChange(entry);
    params.m_heritageLocationIndex = m_selection.m_selectedLocation;
    NightOpenPanel(*this, kInventoryPanel, &params);
}

const DravonScavengeLocationEntry* DravonFlowStateAskForScavenge::FindNightLocationEntry() const
{
    const DravonGlobalState& campaign = GetDravonGlobalState();
    const DravonGameSetup& setup = campaign.GetGameSetup();
    // A scripted request wins over the player's choice and is found by scene name; otherwise the
    // selected index decides. Either lookup can come back null, and callers test for it.
    if (campaign.m_scavengeSceneChangeRequested)
        return setup.FindLocationEntry(campaign.m_scavengeSceneName);
    return setup.GetLocationEntry(m_selection.m_selectedLocation);
}

bool DravonFlowStateAskForScavenge::IsShelterChange(const DravonScavengeLocationEntry* entry)
{
    bool shelterChange = false;
    // Only the out parameter matters; whether the location is unlocked is ignored. It starts as
    // false, so a null entry is never a shelter change, and a true answer proves that the entry is
    // not null.
    if (entry != nullptr)
        GetDravonGlobalState().IsLocationUnlocked(entry->m_name, nullptr, &shelterChange);
    return shelterChange;
}

void DravonFlowStateAskForScavenge::SettleNight()
{
    // Reached in phase 2, and both outcomes leave that phase or the state, so a night is settled
    // once.
    DravonGlobalState& campaign = GetDravonGlobalState();
    // 1. Whether or not somebody goes out.
    if (m_selection.m_guardCount == 2)
        GetDravonAchievementList().Unlock(kDoubleGuardAchievement);
    // 2, 3.
    const DravonScavengeLocationEntry* entry = FindNightLocationEntry();
    const bool shelterChange = IsShelterChange(entry);
    const bool requested = campaign.m_scavengeSceneChangeRequested;
    const bool located = m_selection.m_selectedLocation >= 0;
    const bool nobodyChosen = m_selection.m_selectedScavengerGUID.IsNull();
    // Without a script, going out needs both a place and a person: index -1 stays home, index 3
    // with a null GUID stays home, index 3 with a GUID goes out. A scripted request goes out even
    // with nobody chosen. A shelter change always takes the StayHome path, which does the move
    // itself.
    if (shelterChange || (!located && !requested) || (located && nobodyChosen && !requested))
    {
        StayHome(entry, shelterChange);
        return;
    }
    // The scene the night goes to. A location without one could never
    // load, and the night would wait for it for ever: it passes at home.
    NameString sceneName = entry != nullptr ? entry->m_name : campaign.m_scavengeSceneName;
    if (sceneName.IsEmpty())
    {
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "[%s] The night's location names no scene (location %d): the night "
                                       "passes in the shelter",
                                       GetName(), m_selection.m_selectedLocation);
        // Passes false for the shelter change, which is certain here because a true one has
        // already returned above.
        StayHome(entry, false);
        return;
    }
    GoOut(entry, sceneName);
}

// Ends the night without scavenging, in one of two ways. After a shelter change it switches to the
// new shelter's scene and waits in phase 3; otherwise it wakes the dwellers and changes state at
// once.
void DravonFlowStateAskForScavenge::StayHome(const DravonScavengeLocationEntry* entry, bool shelterChange)
{
    DravonGlobalState& campaign = GetDravonGlobalState();
    DravonGameEntity* scavenger = m_selection.m_selectedScavenger.Get();
    m_nextState = DRAVONFLOWSTATE_INTROMOCKUP;
    SetInputCapture(false);
    // OnGoScavenge stored the new shelter's scene as the town name and set the flag tested next.
    // Both are needed, as an empty name gives no scene to switch to.
    const NameString newShelter = campaign.GetTownName();
    if (campaign.IsJustShelterChanged() && !newShelter.IsEmpty())
    {
        if (shelterChange && scavenger != nullptr)
        {
            // The scavenger goes ahead to the new shelter with what it
            // carries; the location is the new home, no longer a place to
            // scavenge.
            GetDravonScavengeReturnSystem().AddScavenger(scavenger);
            if (DravonItemEntity* item = DravonItemEntity::From(scavenger))
            {
                // The equipped indices refer to positions among the elements, so the two lists are
                // emptied together; clearing only the elements would leave indices to entries that
                // are gone. This comes after AddScavenger, which is handed the scavenger while it
                // still carries its load.
                item->GetEquipmentContainer().GetElements().Clear();
                item->GetEquipmentContainer().GetEquippedIndices().Clear();
            }
            // IsAtLocation reads this index during the wait in phase 3, while the scavenger's GUID
            // is still set.
            m_selection.m_selectedLocation = DravonNightSelection::kNoLocation;
            if (entry != nullptr)
                campaign.LockLocation(entry->m_name);
            campaign.m_shelterGfxMoved = true;
        }
        // The dwellers are captured while their scene is still running, before the switch is
        // requested.
        campaign.CaptureDwellers();
        GetGame().SwitchScene(newShelter.c_str(), 0);
        // The night goes on once the new shelter is up (OnSceneLoaded).
        SetPhase(3);
        return;
    }
    if (campaign.IsJustShelterChanged())
        GameConsole::PrintErrorMessage(
            kChannelGeneral, "[%s] The shelter to move to has no scene: the night passes here", GetName());
    if (DravonScene* scene = GetRunningDravonScene())
        scene->GetBlackboard().Clear();
    // Undoes the StopAI from UpdateBeforePanel. The list is collected afresh, so it holds the
    // dwellers present now and not those of the start of the evening.
    DynarraySafe<SafePointer<DravonGameEntity>> dwellers;
    NightCollectDwellers(dwellers);
    for (SafePointer<DravonGameEntity>& slot : dwellers)
    {
        if (DravonGameEntity* dweller = slot.Get())
            dweller->StartAI();
    }
    // No scene switch was requested on this path, so OnSceneLoaded will not come to change the
    // state; it is done here, as the last step.
    if (GetOwner() != nullptr)
        GetOwner()->ChangeState(m_nextState);
}

void DravonFlowStateAskForScavenge::GoOut(const DravonScavengeLocationEntry* entry,
                                          const NameString& sceneName)
{
    DravonGlobalState& campaign = GetDravonGlobalState();
    NightCloseEveningPanels(*this);
    // OnSceneLoaded takes its new-shelter branch only for DRAVONFLOWSTATE_INTROMOCKUP, so this
    // value steers it to the scavenging branches.
    m_nextState = DRAVONFLOWSTATE_SCAVENGE;
    DravonGameEntity* scavenger = m_selection.m_selectedScavenger.Get();
    if (scavenger != nullptr)
        campaign.ApplyConstantModifiers(scavenger, true);
    // The record is found by GUID rather than through the scavenger pointer, so it can be marked
    // as away even if the entity itself is gone.
    if (DravonGameStateEntityState* record = campaign.FindDwellerRecord(m_selection.m_selectedScavengerGUID))
        record->m_flags |= DravonGameStateEntityState::kFlagAway;
    // Comes after the constant modifiers, so the capture sees the scavenger with them applied, and
    // before the switch, while the shelter scene is still running.
    campaign.CaptureDwellers();
    // The visit is recorded on departure, not on arrival. A scripted scene without an entry in the
    // setup is not recorded.
    if (entry != nullptr)
        RecordVisitedLocation(entry->m_name);
    // Copied: the switch frees an earlier request, which may be its source.
    const NameString scene = sceneName;
    GetGame().SwitchScene(scene.c_str(), 0);
    // From phase 2 to 3, the waiting phase. Staying in phase 2 would settle the night again and
    // request another switch on the next Update.
    NextPhase();
    SetInputCapture(false);
}

void DravonFlowStateAskForScavenge::RecordVisitedLocation(const NameString& locationName) const
{
    DravonGamerProfile* profile = GetLoggedInDravonProfile();
    if (profile == nullptr)
        return;
    // A reference into the logged-in profile's progress: names added here stay there beyond this
    // night.
    DynarraySafe<NameString>& visited = profile->GetAchievementProgress().m_visitedLocationNames;
    bool listed = false;
    for (const NameString& name : visited)
        listed = listed || name == locationName;
    // Each name is stored once because the list's size is used as the number of different
    // locations; with duplicates, going to one place repeatedly would reach the total.
    if (!listed)
        visited.Add(locationName);
    const u32 count = GetDravonGlobalState().GetGameSetup().GetLocationCount();
    // With 10 locations in the setup, 9 names are not enough and the tenth unlocks it. The test
    // for a count above 0 matters because with an empty setup any list would satisfy the
    // comparison.
    if (count > 0 && static_cast<u32>(visited.Size()) >= count)
        GetDravonAchievementList().Unlock(kAllLocationsAchievement);
}

// ---- The panels' buttons ----

void DravonFlowStateAskForScavenge::OnNoScavenge()
{
    // The music stops even if the phase check below then turns the click away. In phase 1 the
    // selection is cleared before the phase moves on, since SettleNight reads it on the next
    // update.
    NightStopMusic();
    if (GetPhase() != 1)
        return;
    m_selection.Reset();
    m_nextState = DRAVONFLOWSTATE_INTROMOCKUP;
    NextPhase();
}

void DravonFlowStateAskForScavenge::OnDone()
{
    // 1. The third episode's bombing keeps everybody in.
    static const NameString s_climaxGroup(kStoryThreeClimaxGroup);
    static const NameString s_climaxEvent(kStoryThreeClimaxEvent);
    // A result of 0 or more turns Done into staying home, whatever is selected. This check comes
    // before the blockade, so it ends the evening where the blockade would only show a message.
    if (GetDravonDiary().GetDaysFromEvent(s_climaxGroup, s_climaxEvent) >= 0)
    {
        OnNoScavenge();
        return;
    }
    // 2. The first episode's blockade.
    if (NightIsTimeline(kStoryOneTimeline) &&
        GetDravonGlobalState().GetCurrentDay() <= kStoryOneBlockadeLastDay)
    {
        // The phase is left at 1, so after the message the player can still choose to stay in.
        ShowMessageBox(kBlockadeMessage, DravonUIMessageBoxParams::kModeOk, false);
        return;
    }
    // 3.
    if (GetPhase() != 1 || m_selection.m_selectedLocation < 0 ||
        m_selection.m_selectedScavenger.Get() == nullptr)
        return;
    const DravonScavengeLocationEntry* entry =
        GetDravonGlobalState().GetGameSetup().GetLocationEntry(m_selection.m_selectedLocation);
    // Moving house needs a yes first, and the answer comes back through OnShelterChangeAnswer. An
    // ordinary trip goes straight to packing.
    if (IsShelterChange(entry))
        ShowMessageBox(kShelterChangeWarning, DravonUIMessageBoxParams::kModeYesNo, true);
    else
        m_openPacking = 1;
}

void DravonFlowStateAskForScavenge::OnShelterChangeAnswer(i64 result)
{
    // Any result other than 1 leaves the flag down, so the player is back at the choice with the
    // selection unchanged.
    if (result == 1)
        m_openPacking = 1;
}

void DravonFlowStateAskForScavenge::OnInventoryBack()
{
    // Opening the packing panel never left phase 1, so coming back from it restarts no timer.
    ReturnToPhase(1);
}

void DravonFlowStateAskForScavenge::OnGoScavenge()
{
    // Only the packing inventory of the evening's choice sends anybody out.
    if (GetPhase() != 1)
        return;
    DravonGlobalState& campaign = GetDravonGlobalState();
    const DravonScavengeLocationEntry* entry =
        campaign.GetGameSetup().GetLocationEntry(m_selection.m_selectedLocation);
    // A true answer means the entry is not null, which is why its name is read without a test. The
    // town name and the flag must be set before NextPhase, because StayHome reads both to decide
    // on the switch.
    if (IsShelterChange(entry))
    {
        campaign.SetTownName(entry->m_name);
        campaign.m_justShelterChanged = true;
        GetDravonHeritageManager().PrepareShelterMove();
    }
    NightStopMusic();
    NextPhase();
}

void DravonFlowStateAskForScavenge::OnInventoryButton()
{
    if (GetPhase() != 1)
        return;
    DravonUIPanelInventoryParams params;
    // The panel shows the global inventory alone: no receiver and no source container are set,
    // unlike when packing.
    params.m_receiverInventory = &GetDravonGlobalState().GetGlobalInventory();
    params.m_mode = DravonUIPanelInventoryParams::kModeShelter;
    NightOpenPanel(*this, kInventoryPanel, &params);
}

void DravonFlowStateAskForScavenge::ShowMessageBox(const char* textKey, u32 mode, bool withAnswer)
{
    DravonUIMessageBoxParams params;
    params.m_mode = mode;
    params.m_mainText = NameString(textKey);
    // Without an answer the callback fields keep their defaults, so a plain OK box never reaches
    // OnShelterChangeAnswer.
    if (withAnswer)
    {
        params.CompletionCallback = &NightOnShelterChangeAnswered;
        params.CompletionTarget = this;
    }
    NightOpenPanel(*this, kMessageBoxPanel, &params);
}

void DravonFlowStateAskForScavenge::SetInputCapture(bool capture)
{
    DravonUIScreenWithPanels* screen = NightPanelScreen(*this);
    if (capture)
    {
        // A second capture is ignored, or it would save the state's own `true` as the earlier
        // value. Example: the screen starts at false, the capture saves false and sets true, a
        // repeat changes nothing, and the release restores false.
        if (screen == nullptr || m_inputCaptureTaken)
            return;
        m_inputCaptureBefore = screen->BlocksLowerScreens();
        m_inputCaptureTaken = true;
        screen->SetBlocksLowerScreens(true);
        return;
    }
    if (!m_inputCaptureTaken)
        return;
    // Cleared even if the screen is gone, so that a later evening can capture again.
    m_inputCaptureTaken = false;
    if (screen != nullptr)
        screen->SetBlocksLowerScreens(m_inputCaptureBefore);
}

// ---- After a scene switch ----

void DravonFlowStateAskForScavenge::OnSceneLoaded()
{
    DravonGlobalState& campaign = GetDravonGlobalState();
    // Three cases, tested in this order: a move to a new shelter, a night with a scavenger, and a
    // location with nobody sent. The move comes first because its scavenger's GUID may still be
    // set and would otherwise match the second case.
    if (campaign.IsJustShelterChanged() && m_nextState == DRAVONFLOWSTATE_INTROMOCKUP)
    {
        // 1. The new shelter is up: entered as after any night.
        if (GetOwner() != nullptr)
            GetOwner()->EnterShelterForMorning();
        else
            campaign.EnterShelterScene();
    }
    else if (!m_selection.m_selectedScavengerGUID.IsNull())
    {
        // 2. A scavenger went out (or a script sent one on).
        m_nextState = DRAVONFLOWSTATE_SCAVENGE;
        const bool requested = campaign.m_scavengeSceneChangeRequested;
        const DravonScavengeLocationEntry* entry = FindNightLocationEntry();
        // Both the setup entry and the campaign's own state for the location are needed for the
        // normal path; if either is missing, the scene is still entered, with a default length.
        DravonLocationStateInfo* location =
            entry != nullptr ? campaign.FindScavengeLocationState(entry->m_name) : nullptr;
        if (entry == nullptr || location == nullptr)
        {
            if (requested)
                GameConsole::PrintErrorMessage(kChannelGeneral,
                                               "Unable to locate scavenge location entry in game setup: %s",
                                               campaign.m_scavengeSceneName.c_str());
            else
                GameConsole::PrintErrorMessage(
                    kChannelGeneral, "Unable to locate scavenge location entry in game setup with index %d",
                    m_selection.m_selectedLocation);
            // The night still has a length: a location record's own, not
            // whatever the last night left in ScavengeTime.
            const char* current = GetGame().GetCurrentSceneName();
            campaign.EnterScavengeLocation(
                entry != nullptr ? entry->m_name : NameString(current != nullptr ? current : ""),
                DravonLocationConfig().m_scavengeTime, m_selection.m_selectedScavengerGUID,
                m_selection.m_selectedScavengerTemplateGUID);
        }
        else
        {
            // Read before EnterScavengeLocation so that it tells how things stood before this
            // visit; the comment is spoken only after the location has been entered.
            const bool firstVisit = !location->m_visited;
            campaign.EnterScavengeLocation(entry->m_name, location->m_config.m_scavengeTime,
                                           m_selection.m_selectedScavengerGUID,
                                           m_selection.m_selectedScavengerTemplateGUID);
            if (firstVisit)
                SpeakFirstEnterComment(location->GetSpokenComment());
        }
    }
    else
    {
        // 3. A location scene nobody was sent to.
        const char* current = GetGame().GetCurrentSceneName();
        // Null GUIDs stand for nobody here, and the length is a fixed constant since no location
        // record is consulted.
        campaign.EnterScavengeLocation(NameString(current != nullptr ? current : ""),
                                       kUnattendedLocationSeconds, kNullGUID, kNullGUID);
        m_nextState = DRAVONFLOWSTATE_SCAVENGE;
    }
    // 4.
    if (GetOwner() != nullptr)
        GetOwner()->ChangeState(m_nextState);
}

void DravonFlowStateAskForScavenge::SpeakFirstEnterComment(const NameString& comment) const
{
    if (comment.IsEmpty())
        return;
    // The speaker is the first dweller of the scene now running, not the selected scavenger's
    // pointer, which was taken in the scene before the switch.
    DravonGameEntity* speaker = NightFirstDweller(GetRunningDravonScene());
    if (speaker == nullptr)
        return;
    DravonSpeechRequest request;
    request.Texts.Add(comment);
    request.Delay = GetDravonMainParams().m_firstEnterCommentDelay;
    speaker->SendGameEvent(DRAVON_EVENT_SPEAK, &request, true);
}

bool DravonFlowStateAskForScavenge::IsAtLocation() const
{
    if (GetOwner() != nullptr && GetOwner()->IsBegunAtLocation())
        return true;
    // A selection alone is not enough: with location 3 and a scavenger picked, phase 1 still
    // answers false, and the answer turns true once the choice is confirmed and phase 2 begins.
    return GetPhase() >= 2 && m_selection.m_selectedLocation >= 0 &&
           !m_selection.m_selectedScavengerGUID.IsNull();
}
