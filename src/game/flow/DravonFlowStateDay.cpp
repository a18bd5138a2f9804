// The day's entry, its exit, the morning log and the player's daytime, and
// the HUD's buttons. The end of the day is in DravonFlowStateDayEnd.cpp, the
// skip to a visit in DravonFlowStateDayVisitSkip.cpp and the daytime's
// watches (achievements, lighting, camera) in DravonFlowStateDayWatch.cpp.
#include "game/flow/DravonFlowStateDay.h"

#include "app/game/Game.h"
#include "core/log/GameConsole.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonAchievementList.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/flow/DravonGameCamera.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameFlowController.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/flow/DravonLevelSequenceRule.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryDwellerEntries.h"
#include "game/story/entries/DravonDiaryEntry.h"
#include "game/story/heritage/DravonHeritageManager.h"
#include "game/story/visits/DravonVisitsSystem.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "game/ui/input/DravonInputController.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "scene/EntityManager.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"

#include <cmath>
#include <cstring>

namespace
{
// Compared with the delegate's input mode. Only the gamepad gets a dweller focused on entering and
// a question before the day ends; mouse and keyboard are handled alike.
constexpr u32 kDayGamepadInputMode = 0;
constexpr u32 kDayMouseInputMode = 1;
constexpr u32 kDayKeyboardInputMode = 2;
// The first episode's dwellers lose their sad look on a morning in good
// condition (every need at this level or lower).
constexpr const char* kDayStoryOneDwellerTag = "ZK_Story1_dweller";
// Inclusive, and tested against four needs: levels 2, 2, 1 and 0 bring relief, while a single 3
// among them prevents it.
constexpr i32 kDayStoryOneReliefLevel = 2;

// The HUD calls back through a plain function with a target. The cast is unchecked, so these
// functions may only be registered with a DravonFlowStateDay as target, as RegisterHudHandlers
// does with `this`.
void DayOnInventoryButtonClicked(SafePointerRoot* target, UIEventInfo*)
{
    static_cast<DravonFlowStateDay*>(target)->OnInventoryButton();
}

void DayOnEndDayButtonClicked(SafePointerRoot* target, UIEventInfo*)
{
    static_cast<DravonFlowStateDay*>(target)->OnEndDayButton();
}

// The event kind is not read from the event: the callback is registered for kMenuButtonEventKind
// alone, so that constant is passed on.
void DayOnMenuButtonPressed(SafePointerRoot* target, UIEventInfo*)
{
    static_cast<DravonFlowStateDay*>(target)->OnMenuButton(DravonFlowStateDay::kMenuButtonEventKind);
}

// A missing result or an answer other than 1 leaves the day running. The answer arrives some time
// after the question, so EndDay checks the phase again for itself.
void DayOnEndDayConfirmed(SafePointerRoot* target, DravonUIPanelResult* result)
{
    if (result != nullptr && result->Result == 1)
        static_cast<DravonFlowStateDay*>(target)->EndDay();
}

// The dweller fills in `info` while the event is being sent. The struct lives on this stack frame,
// so the name is returned by value.
NameString DayNameOf(DravonGameEntity& dweller)
{
    DravonPersonalInfo info;
    dweller.SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &info, false);
    return info.m_name;
}
} // namespace

DravonGameDelegate* DravonFlowStateDay::Delegate() const
{
    return GetOwner() != nullptr ? &GetOwner()->GetDelegate() : nullptr;
}

// Null without an owner, and also while the delegate has no in-game screen, so callers test the
// result on each use.
DravonUIScreenInGame* DravonFlowStateDay::Hud() const
{
    return GetOwner() != nullptr ? GetOwner()->GetDelegate().GetInGameScreen() : nullptr;
}

bool DravonFlowStateDay::IsCoreGameplayPhase() const
{
    return GetPhase() == 2 && !IsCinematicSequenceRunning();
}

float DravonFlowStateDay::GetWarningFraction()
{
    // The length is tested before the division, so a zero length never becomes a divisor. With 90
    // warning seconds in a day of 360 the result is 0.25; the last check turns an infinite or NaN
    // quotient into 0.
    const DravonMainParams& params = GetDravonMainParams();
    if (!params.HasRunnableDayDuration())
        return 0.0f;
    const float fraction = params.m_daySecondsToWarning / params.m_dayDurationInSeconds;
    return std::isfinite(fraction) ? fraction : 0.0f;
}

// ---- Entering: the morning's set-up ----

void DravonFlowStateDay::OnEnter()
{
    DravonGlobalState& campaign = GetDravonGlobalState();
    // Null when the state has no owner. The steps that need the delegate are then skipped one by
    // one and the rest of the set-up still runs.
    DravonGameDelegate* delegate = Delegate();
    // 1, 2.
    campaign.m_justShelterChanged = false;
    BaseEnter();
    // 3.
    RegisterHudHandlers();
    // 4.
    DravonScene* scene = GetRunningDravonScene();
    if (scene != nullptr)
        scene->NotifyAfterDayBegin();
    // 5.
    m_warningFraction = GetWarningFraction();
    if (DravonUIScreenInGame* hud = Hud())
    {
        // The HUD gets the new fraction before its clock is refreshed, so that refresh already
        // works with today's warning point.
        hud->SetTimeWarningFraction(m_warningFraction);
        hud->UpdateClock();
    }
    // 6. Set directly: no phase line, the timers as BaseEnter left them.
    SetPhaseQuietly(1);
    // 7.
    if (Entity* home = GetEntityManager().FindEntityByName(kHomeName))
    {
        if (DravonGameEntity* entity = DravonGameEntity::From(home))
            entity->SendGameEvent(DRAVON_EVENT_RESET_SHELTER_STATES_PARAMS, nullptr, false);
    }
    // 8.
    if (delegate != nullptr && delegate->GetInputMode() == kDayGamepadInputMode &&
        delegate->GetFocusData().GetFocusedDweller() == nullptr)
        delegate->GetFocusData().SelectNextDweller(1);
    // 9.
    if (scene != nullptr)
    {
        scene->SetDwellersVisible(true);
        scene->SetItemIconsVisible(true);
    }
    // 10 to 13.
    if (campaign.GetCurrentDay() == 1)
        ResetRunProgress();
    // Runs after the day 1 reset, which clears the winter marks. A run that begins in winter
    // therefore records day 1 as its first winter day here, instead of having that record wiped
    // again.
    RunDayAchievements();
    // 14.
    ApplyStoryOneRelief();
    // 15.
    m_visitSkipUsed = 0;
    // The pointer is not owned and may still name the previous day's sequence, so it is cleared
    // before this day's end sets and compares it.
    m_endDaySequence = nullptr;
    // 16.
    DravonUIScreenInGame* hud = Hud();
    // Going straight to phase 2 means UpdateMorningLog does not run: no log opens, and its calls
    // to EnterDayMode, ResetZoom and SetPauseFlag are left out too. The day panel is shown here
    // instead, and the return also passes over the ordinary HUD display below.
    if (ActiveLevelSequenceSkipsDayIntro())
    {
        GameConsole::PrintMessage(kLogInfo, kChannelGeneral,
                                  "ZK3 Climax; skipping to DravonFlowStateDay phase DRAVON_PHASE_DAYTIME");
        SetPhaseQuietly(2);
        if (hud != nullptr)
            hud->ShowDayPanel();
        return;
    }
    if (hud != nullptr)
        hud->ShowHud(0.0f);
    if (delegate != nullptr && delegate->GetCurrentState() != nullptr)
    {
        if (DravonInputController* input = delegate->GetCurrentState()->GetInputController())
            input->ClearHudHidden();
    }
}

void DravonFlowStateDay::RegisterHudHandlers()
{
    // Cleared first, so that without a HUD, or with a HUD lacking one of these buttons, no element
    // from an earlier entry stays stored.
    m_inventoryButton = nullptr;
    m_endDayButton = nullptr;
    DravonUIScreenInGame* hud = Hud();
    if (hud == nullptr)
        return;
    if (UIElement* button = hud->FindHUDElement(kInventoryButtonName))
    {
        button->AddEventCallback(this, &DayOnInventoryButtonClicked, UIEVENT_CLICK, 0);
        m_inventoryButton = button;
    }
    if (UIElement* button = hud->FindHUDElement(kEndDayButtonName))
    {
        button->AddEventCallback(this, &DayOnEndDayButtonClicked, UIEVENT_CLICK, 0);
        m_endDayButton = button;
    }
    // Listens for the press rather than the click the other two use, and is not kept in a member.
    if (UIElement* button = hud->FindHUDElement(kMenuButtonName))
        button->AddEventCallback(this, &DayOnMenuButtonPressed, kMenuButtonEventKind, 0);
}

void DravonFlowStateDay::ResetRunProgress() const
{
    DravonGamerProfile* profile = GetLoggedInDravonProfile();
    if (profile == nullptr)
        return;
    // The lists are emptied before the names are gathered, so nothing from an earlier run mixes
    // with the dwellers who start this one.
    DravonAchievementProfileData& progress = profile->GetAchievementProgress();
    progress.m_initDwellersNames.Free();
    progress.m_brokenCandidates.Free();
    progress.m_illCandidates.Free();
    progress.m_woundedCandidates.Free();
    if (const DravonScene* scene = GetRunningDravonScene())
    {
        for (i32 i = 0; i < scene->GetDwellerCount(); ++i)
        {
            if (DravonGameEntity* dweller = scene->GetDweller(i))
                progress.m_initDwellersNames.Add(DayNameOf(*dweller));
        }
    }
    // These two belong together: the first winter day has a meaning only once the started mark is
    // set, and RunDayAchievements writes both in one step.
    progress.m_winterStarted = false;
    progress.m_firstDayOfWinter = 0;
    progress.m_visitedLocationNames.Free();
    progress.m_cigaretteCount = 0;
    progress.m_dillemaLiarCount = 0;
    progress.m_dillemaTruthCount = 0;
    progress.m_broadcastCount = 0;
}

void DravonFlowStateDay::RunDayAchievements() const
{
    const DravonGlobalState& campaign = GetDravonGlobalState();
    const u32 day = campaign.GetCurrentDay();
    DravonAchievementList& achievements = GetDravonAchievementList();
    // 11.
    if (day == 7)
    {
        bool casualty = false;
        for (const DravonDiaryEntry* entry : GetDravonDiary().GetEntries())
            casualty = casualty ||
                       (entry != nullptr &&
                        std::strcmp(entry->GetClassName(), DravonDiaryEntryDwellerDied::kRTTIClassName) == 0);
        if (!casualty)
            achievements.Unlock("SURVIVED_7_DAYS_NO_CASUALITIES");
    }
    // The day 7 check above needs no profile. Everything from here on keeps its state in one, so
    // it stops when nobody is logged in.
    DravonGamerProfile* profile = GetLoggedInDravonProfile();
    if (profile == nullptr)
        return;
    DravonAchievementProfileData& progress = profile->GetAchievementProgress();
    // 12.
    if (campaign.GetIsWinter())
    {
        // The first winter morning only records the day; the unlock follows a day later. If winter
        // is first seen on day 12, then 12 is stored, 12 == 13 fails, and entering day 13 unlocks
        // it, provided it is still winter.
        if (!progress.m_winterStarted)
        {
            progress.m_winterStarted = true;
            progress.m_firstDayOfWinter = day;
        }
        if (day == progress.m_firstDayOfWinter + 1)
            achievements.Unlock("SURVIVED_WINTER_DAY");
    }
    // 13.
    progress.m_dwellersWarmMeal.Free();
    // Emptied on every entry, whatever the season, so these three lists start each day without the
    // previous day's dwellers.
    progress.m_dwellersCoffeStimulants.Free();
    progress.m_dwellersCigaretteStimulants.Free();
}

void DravonFlowStateDay::ApplyStoryOneRelief() const
{
    const DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return;
    // The walk uses a copy of the list, so a change to the scene's own list during the loop cannot
    // upset it. Slots whose dweller is gone read as null and are skipped.
    DynarraySafe<SafePointer<DravonGameEntity>> dwellers;
    scene->CopyDwellers(dwellers);
    // Built on the first call and reused afterwards, since the tags are the same for every dweller
    // and every morning.
    static const NameString s_sadTags[] = {NameString("Sad"), NameString("Depressed"), NameString("Weaker"),
                                           NameString("Weak")};
    for (SafePointer<DravonGameEntity>& slot : dwellers)
    {
        DravonGameEntity* dweller = slot.Get();
        if (dweller == nullptr)
            continue;
        DravonItemEntity* item = DravonItemEntity::From(dweller);
        // Comes before the levels are read below, so the relief is judged on the values this call
        // leaves behind.
        if (!dweller->IsDead() && item != nullptr)
            item->SolveParameterDependency(false);
        bool relieved = false;
        if (item != nullptr && dweller->HasTag(kDayStoryOneDwellerTag))
        {
            // Starts true and can only be turned off: the first need above the limit settles the
            // matter, and the remaining needs are then not read.
            relieved = true;
            for (const char* need : {"Hungry", "Tired", "Wounded", "Sick"})
                relieved = relieved && item->GetParameterLevel(need) <= kDayStoryOneReliefLevel;
        }
        if (relieved)
        {
            for (const NameString& tag : s_sadTags)
                dweller->RemoveAnimationTag(tag);
        }
        const NameString name = DayNameOf(*dweller);
        GameConsole::PrintMessage(kLogInfo, kChannelGeneral, "[%s] Morning relief for %s: %s", GetName(),
                                  name.c_str(), relieved ? "applied" : "not applied");
    }
}

// ---- Leaving ----

void DravonFlowStateDay::OnExit()
{
    // Dead dwellers leave the scene before the overall state is updated and before the visits and
    // heritage systems hear of the day's end, so whatever those read from the scene no longer
    // includes them. Being the exit, this also runs when the day ends in defeat.
    DravonFlowState::OnExit();
    if (DravonUIScreenInGame* hud = Hud())
        hud->ExitDayMode();
    if (DravonScene* scene = GetRunningDravonScene())
        scene->RemoveDeadDwellers();
    GetDravonGlobalState().UpdateOverallState();
    GetDravonVisitsSystem().OnDayEnd();
    GetDravonHeritageManager().OnEndDay();
}

// ---- The phases ----

void DravonFlowStateDay::Update()
{
    BaseUpdate();
    // The phase is read once, so one phase's work runs per frame and a change made by it takes
    // effect at the next Update. Phase 9 has no work here; AdvanceVisitSkip moves it on.
    switch (GetPhase())
    {
    case 1:
        UpdateMorningLog();
        break;
    case 2:
        UpdateDaytime();
        break;
    case 3:
        StartEndDaySequence();
        break;
    case 4:
        WaitForEndDaySequence();
        break;
    case 5:
        EndTheDay();
        break;
    case 6:
        PassToTheNight();
        break;
    case 7:
        StartVisitSkip();
        break;
    case 8:
        UpdateTravelToVisitor();
        break;
    case 10:
        SetUpTravelBack();
        break;
    case 11:
        UpdateTravelBack();
        break;
    case 12:
        EndVisitSkip();
        break;
    default:
        // 9 waits for the player's answer.
        break;
    }
}

void DravonFlowStateDay::OpenDayLog(i32 day, i32 hour, i32 minute, bool midDay) const
{
    DravonGameDelegate* delegate = Delegate();
    if (delegate == nullptr)
        return;
    DravonUIPanelLogParams params;
    params.m_day = day;
    params.m_hour = hour;
    params.m_minute = minute;
    params.m_lateScavenger = midDay ? 1 : 0;
    delegate->OpenUIPanel(kDayLogPanel, &params);
}

void DravonFlowStateDay::UpdateMorningLog()
{
    const u32 day = GetDravonGlobalState().GetCurrentDay();
    // The log starts at yesterday's begin hour: on day 5 with a begin hour of 8 it opens from day
    // 4, 8:00. The day is made signed before 1 is subtracted, so a day of 0 would give -1 instead
    // of wrapping round.
    OpenDayLog(static_cast<i32>(day) - 1, static_cast<i32>(GetDravonMainParams().m_dayBeginHour), 0, false);
    if (DravonUIScreenInGame* hud = Hud())
        hud->EnterDayMode();
    GetDravonGameCamera().ResetZoom();
    if (DravonGameDelegate* delegate = Delegate())
        delegate->SetPauseFlag(false);
    // The phase moves on in the frame that opens the log, without waiting for it to close.
    // UpdateDaytime therefore checks for the open log itself before it handles returning
    // scavengers.
    NextPhase();
}

void DravonFlowStateDay::UpdateDaytime()
{
    DravonGameDelegate* delegate = Delegate();
    const DravonMainParams& params = GetDravonMainParams();
    DravonCurrentDateTime& clock = GetDravonCurrentDateTime();
    // 1.
    WatchConditionAchievements();
    // 2. A length the clock cannot run on holds it still.
    float progress = clock.m_progress;
    // Progress is a share of the day, so a frame of 0.5 seconds in a day of 500 adds 0.001. During
    // a cutscene nothing is added and the stored value is carried through unchanged.
    const bool cutscene = delegate != nullptr && delegate->IsInCutsceneMode();
    if (!cutscene && params.HasRunnableDayDuration())
        progress += GetGame().GetGameplayTimer().GetElapsedGameTime() / params.m_dayDurationInSeconds;
    // 3.
    bool dayOver = false;
    // Strictly above 1: a clock at exactly 1 needs one more step to end the day. While transitions
    // are blocked this branch is skipped, returns are still processed, and the clamp further down
    // puts progress back to 1. Once the block is lifted, the next frame that adds time ends the
    // day.
    if (!IsSceneTransitionBlocked() && progress > 1.0f)
    {
        dayOver = true;
        progress = 1.0f;
    }
    else if (delegate != nullptr && delegate->GetActivePanelName() != NameString(kDayLogPanel) &&
             GetDravonScavengeReturnSystem().ProcessReturns(progress, false, true) != nullptr)
    {
        // The clock is set further down, so this is still the time of the previous frame. The log
        // opens one minute before it, borrowing from the hour when needed: 14:25 gives 14:24, and
        // 14:00 gives 13:59.
        const DravonTime& now = clock.m_time;
        const i32 hour = static_cast<i32>(now.m_hours);
        const i32 minute = static_cast<i32>(now.m_minutes);
        OpenDayLog(static_cast<i32>(GetDravonGlobalState().GetCurrentDay()), minute == 0 ? hour - 1 : hour,
                   minute == 0 ? 59 : minute - 1, true);
    }
    // Held at 1 while transitions are blocked: the day waits at its end.
    if (progress > 1.0f)
        progress = 1.0f;
    // 4. Nobody left: defeat, also in the frame the clock ran out.
    const DravonScene* scene = GetRunningDravonScene();
    // A missing scene counts as nobody left. The return matters when the clock ran out in this
    // same frame: without it NextPhase would follow the change to defeat.
    if (scene == nullptr || !scene->IsAnyDwellerAlive())
    {
        if (DravonUIScreenInGame* hud = Hud())
            hud->HideHud(1.0f);
        if (GetOwner() != nullptr)
            GetOwner()->ChangeState(DRAVONFLOWSTATE_DEFEAT);
        return;
    }
    // Only the phase changes here. The rest of the frame still runs, so the clock is stored at 1
    // and the HUD shows the day's end before phase 3 begins.
    if (dayOver)
        NextPhase();
    // 5.
    UpdateKeyboardLighting();
    // 6.
    clock.SetProgress(progress);
    if (DravonUIScreenInGame* hud = Hud())
        hud->UpdateClock();
    // Comes after the clock is set, so visits are updated against this frame's time and not the
    // last one's.
    GetDravonVisitsSystem().Update();
    // 7 to 9.
    TestShelterItems();
    MoveCameraByItself();
    ProcessCharacterDetailsButton();
}

// ---- The HUD's buttons ----

void DravonFlowStateDay::OnEndDayButton()
{
    DravonGameDelegate* delegate = Delegate();
    if (delegate == nullptr)
        return;
    const u32 mode = delegate->GetInputMode();
    // The phase is not tested here because EndDay does that itself. The gamepad's way tests it
    // below, so that the question is not even asked outside phase 2.
    if (mode == kDayMouseInputMode || mode == kDayKeyboardInputMode)
    {
        EndDay();
        return;
    }
    if (mode != kDayGamepadInputMode || GetPhase() != 2)
        return;
    DravonUIMessageBoxParams params;
    params.m_mode = DravonUIMessageBoxParams::kModeYesNo;
    params.m_mainText = NameString(kEndDayConfirmKey);
    // The answer comes back through this function with the state as its target; opening the panel
    // does not end the day.
    params.CompletionCallback = &DayOnEndDayConfirmed;
    params.CompletionTarget = this;
    delegate->OpenUIPanel(DravonGameDelegate::kMessageBoxPanel, &params);
}

void DravonFlowStateDay::OnMenuButton(u32 eventKind)
{
    // The method is public and takes any kind, so it filters again although the HUD's callback
    // passes only the press.
    if (eventKind != kMenuButtonEventKind)
        return;
    if (DravonGameDelegate* delegate = Delegate())
        delegate->OpenUIPanel(kInGameMenuPanel, nullptr);
}

void DravonFlowStateDay::OnInventoryButton()
{
    DravonGameDelegate* delegate = Delegate();
    if (GetPhase() != 2 || delegate == nullptr)
        return;
    // The focused dweller is the receiver, while the stock shown is the campaign's shared
    // inventory, not what that dweller carries.
    DravonUIPanelInventoryParams params;
    params.m_receiver = DravonItemEntity::From(delegate->GetFocusData().GetFocusedDweller());
    params.m_receiverInventory = &GetDravonGlobalState().GetGlobalInventory();
    params.m_mode = DravonUIPanelInventoryParams::kModeShelter;
    delegate->OpenUIPanel(kInventoryPanel, &params);
}

void DravonFlowStateDay::OnAppDeactivate()
{
    // With gameplay already paused, or a scene switch requested or loading, losing the
    // application's focus changes nothing here, so the menu does not open over either.
    DravonGameDelegate* delegate = Delegate();
    if (GetPhase() != 2 || delegate == nullptr || GetGame().IsGameplayPaused() ||
        GetGame().IsSceneSwitchRequested() || GetGame().IsSceneLoading())
        return;
    delegate->OpenUIPanel(kInGameMenuPanel, nullptr);
}
