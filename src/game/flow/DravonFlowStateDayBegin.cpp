/*
 * Runs the start of an in-game day in two parts: OnEnter does the bookkeeping of the game systems
 * in one pass, then Update plays a chain of timed phases that ends by changing to the day state.
 * The parts are joined by m_returningScavenger and m_cameBack, which CheckReturningScavengers
 * fills and which later decide the sound, the HUD fade, the walk-in and the final focus. The order
 * inside OnEnter matters, since later steps read what earlier ones wrote, such as diary entries
 * and the clock. Screen, scene and named entities are looked up again at each use and may be null.
 */
#include "game/flow/DravonFlowStateDayBegin.h"

#include "app/config/LUAConfigHelper.h"
#include "app/game/Game.h"
#include "core/log/GameConsole.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/characters/DravonTraumaSystem.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonTriggerConfig.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/content/DravonTimelineDef.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/flow/DravonDayBeginDiaryPasses.h"
#include "game/flow/DravonGameCamera.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameFlowController.h"
#include "game/flow/DravonLevelSequenceRule.h"
#include "game/flow/DravonSpawnInShelterSystem.h"
#include "game/flow/DravonTime.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/DravonSimpleAnimationRequest.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/DravonSceneScriptCall.h"
#include "game/shelter/DravonShelterAttackSystem.h"
#include "game/story/DravonBroadcastRadioConfig.h"
#include "game/story/DravonDiary.h"
#include "game/story/DravonDilemmasConfig.h"
#include "game/story/DravonSpeakableCommentsConfig.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"
#include "game/story/entries/DravonDiaryDwellerEntries.h"
#include "game/story/entries/DravonDiaryEntry.h"
#include "game/story/heritage/DravonHeritageManager.h"
#include "game/story/visits/DravonVisitsSystem.h"
#include "game/ui/DravonUIScreenCinematicsSequences.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "game/ui/panels/DravonRadioPanelFrequency.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/SceneParametersEntity.h"
#include "ui/UIProperties.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// The four channels of the shelter's ambient effects.
constexpr u32 kDayBeginEffectChannels = 4;
constexpr float kDayBeginPi = 3.14159265358979f;
// The scene script's morning hook.
constexpr const char* kDayBeginSceneScriptMethod = "OnDayBegin";
// Story names the morning's rules look for.
constexpr const char* kDayBeginStoryOneDwellerTag = "ZK_Story1_dweller";
constexpr const char* kDayBeginStoryOneGoneAnimation = "VirelleGoneWait-idle";
constexpr const char* kDayBeginStoryTwoClimaxGroup = "ZK_Story2_Climax";
constexpr const char* kDayBeginStoryThreeTimeline = "ZK_Story3";
constexpr const char* kDayBeginStoryOneRadioPanel = "Radio_ZK";
constexpr float kDayBeginStoryOneRadioFrequency = 0.1f;

// Null when the state has no owner, so callers test the result and go on without a screen; the
// phases advance either way.
DravonUIScreenInGame* DayBeginScreen(const DravonFlowState& state)
{
    return state.GetOwner() != nullptr ? state.GetOwner()->GetDelegate().GetInGameScreen() : nullptr;
}

Entity* DayBeginFindEntity(const char* name)
{
    return GetEntityManager().FindEntityByName(name);
}

// The time the night's diary passes compare against: the previous day's
// end, at most midnight.
DravonTime DayBeginNightEnd()
{
    return DravonTime(std::min<u32>(GetDravonMainParams().m_dayEndHour, 24u), 0);
}

u32 DayBeginPreviousDay(u32 day)
{
    // Days are unsigned: day 5 gives 4, and day 0 stays 0 instead of wrapping round to the largest
    // u32.
    return day > 0 ? day - 1 : 0;
}

// Null when the lookup by the current timeline's name finds nothing; both callers then leave out
// their timeline-specific work.
const DravonTimelineDef* DayBeginTimelineDefinition()
{
    return GetDravonScenariosConfig().FindTimeline(GetDravonGlobalState().GetGameSetup().GetTimelineName());
}

bool DayBeginIsTimeline(const char* name)
{
    return GetDravonGlobalState().GetGameSetup().GetTimelineName() == NameString(name);
}

// Registers a timeline event, or logs the missing group and registers
// nothing.
void DayBeginLogEvent(const NameString& group, const NameString& id)
{
    if (group.IsEmpty())
    {
        GameConsole::PrintErrorMessage(kChannelGeneral, "[ERROR] NULL GROUP FOR EVENT %s", id.c_str());
        return;
    }
    GetDravonDiary().LogQuestEvent(group, id, true, 0);
}

void DayBeginSendToDwellers(const DravonScene& scene, i32 eventId)
{
    // The walk uses a copy, so a handler that adds or removes dwellers cannot disturb the loop,
    // and each slot is tested just before use.
    DynarraySafe<SafePointer<DravonGameEntity>> dwellers;
    scene.CopyDwellers(dwellers);
    for (SafePointer<DravonGameEntity>& slot : dwellers)
    {
        if (DravonGameEntity* dweller = slot.Get())
            dweller->SendGameEvent(eventId, nullptr, true);
    }
}
} // namespace

// ---- Entering: the morning bookkeeping ----

void DravonFlowStateDayBegin::OnEnter()
{
    // The return system is read here, before CheckReturningScavengers can let anyone in. The scene
    // script at step 24 therefore hears whether somebody was out at dawn, even if they are home by
    // the time it runs.
    DravonGlobalState& campaign = GetDravonGlobalState();
    // 1.
    m_scavengersOut = !GetDravonScavengeReturnSystem().IsEmpty();
    // 2. The group moved to another shelter overnight.
    if (campaign.IsJustShelterChanged())
    {
        campaign.GetGlobalInventory().GetElements().Clear();
        campaign.GetGlobalInventory().GetEquippedIndices().Clear();
        campaign.RestoreDwellers();
        campaign.CaptureHomeScene();
        campaign.CaptureShelterVisibility();
    }
    // 3.
    if (DravonUIScreenInGame* screen = DayBeginScreen(*this))
        screen->ClearDarken(0.0f);
    if (GetOwner() != nullptr)
    {
        if (DravonUIScreenCinematicsSequences* cinematics = GetOwner()->GetDelegate().GetCinematicsScreen())
            cinematics->HideCinematicTools();
    }
    // 4, 5.
    m_slateStep = 0;
    // A further entry into the same object would find the last morning's values, so the flags are
    // cleared before the phases start. The return fields are cleared in CheckReturningScavengers
    // and the walk-in time in SetUpWalkIn.
    m_skip = false;
    m_memoryHoleEventLogged = false;
    BaseEnter();
    // 6.
    GetUIProperties().SetTextUnicharPtr(NameString(DravonUIScreenInGame::kFlowMessageProperty), u"");
    // 7.
    const u32 day = campaign.GetCurrentDay();
    // The pass starts from the end of the day before: on day 5 that is day 4 at the day-end hour,
    // capped at 24.
    GroupNightEvents(DayBeginPreviousDay(day), DayBeginNightEnd());
    // 8.
    GetDravonShelterAttackSystem().OnDayBegin();
    GetDravonVisitsSystem().OnDayBegin();
    GetDravonBroadcastRadioConfig().RefreshAnnouncements();
    // 9.
    CheckReturningScavengers();
    // 10.
    GetDravonBroadcastRadioConfig().OnDayBegin();
    GetDravonHeritageManager().OnDayBegin();
    // 11. The first episode's counters.
    if (day == 1)
    {
        // Day 1 sets both counters outright, so values from earlier play do not matter. Day 0
        // touches neither.
        campaign.m_zk1VirelleFeed = 1;
        campaign.m_zk1VirelleCure = 4;
    }
    else if (day > 1)
    {
        // Goes up by one each later morning, so without other changes it reads 3 on day 3. The
        // second counter is not counted down here; it is only put back to 4 once it has fallen to
        // 1 or less.
        ++campaign.m_zk1VirelleFeed;
        if (campaign.m_zk1VirelleCure <= 1)
            campaign.m_zk1VirelleCure = 4;
    }
    // 12.
    if (day <= 1)
        RunFirstDaySetUp();
    // 13, 14.
    RunEventsOnDayBegin();
    RunDayParameterChanges();
    // 15.
    m_effectsVolume = LUAConfigHelper::GetInstance().GetSFXVolume();
    // 16. Sound and camera.
    if (m_cameBack || day < 2)
    {
        // Muted without a fade. RaiseEffectChannels brings the channels back in a later phase to
        // the volume stored just above. This test relies on m_cameBack, so it must come after
        // CheckReturningScavengers.
        for (u32 channel = 0; channel < kDayBeginEffectChannels; ++channel)
            GetDravonSoundGroupPlayer().SetChannelVolume(channel, 0.0f, 0.0f);
    }
    if ((!m_cameBack && day < 2) || campaign.IsJustShelterChanged())
    {
        const Entity* introCentre = DayBeginFindEntity("IntroCameraCenter");
        GetDravonGameCamera().MoveTo(introCentre != nullptr ? introCentre->GetGlobalPosition()
                                                            : Vector(0.0f, 0.0f, 0.0f, 1.0f),
                                     0.0f, 0);
        // The camera is placed first and blocked afterwards; UpdateCameraToShelter works in the
        // opposite order, lifting the block before it starts its move.
        GetDravonGameCamera().SetBlocked(true);
    }
    // 17. The items' parameter changes, the second diary pass, the items'
    // day begin; each walk over a copy, last to first.
    DynarraySafe<SafePointer<DravonItemEntity>> items;
    if (const DravonScene* scene = GetRunningDravonScene())
    {
        for (const SafePointer<DravonItemEntity>& item : scene->GetItemEntities())
            items.Add(item);
    }
    for (i32 i = items.Size() - 1; i >= 0; --i)
    {
        // The slot is asked again on each turn, because the handling of one item's event may have
        // removed another item from the game.
        if (DravonItemEntity* item = items[i].Get())
            item->SendGameEvent(DRAVON_EVENT_PROCESSPARAMTERCHANGES, nullptr, false);
    }
    // Sits between the two walks on purpose: the items have been told to process their parameter
    // changes, but none has had its OnDayBegin yet. Moving it would make the diary pass see
    // different values.
    GroupDwellerConditions(DayBeginPreviousDay(day), DayBeginNightEnd());
    for (i32 i = items.Size() - 1; i >= 0; --i)
    {
        if (DravonItemEntity* item = items[i].Get())
            item->OnDayBegin();
    }
    // 18.
    GetDravonDiary().OnDayBegin();
    // 19 to 21 (the second episode's radio operator waits for its episode).
    RunRadioRule();
    RunStoryOneRule();
    RunDwellerDisappearances();
    // 23.
    RunCustomTraumaOnDeath();
    // 24.
    CallRunningSceneScript(kDayBeginSceneScriptMethod, {m_scavengersOut});
    // 25.
    if (ActiveLevelSequenceSkipsDayIntro())
    {
        GameConsole::PrintMessage(kLogInfo, kChannelGeneral, "ZK3 Climax; skipping DravonFlowStateDayBegin");
        // The change of state is asked for while OnEnter is still running, so the last steps below
        // are carried out on this path too.
        if (GetOwner() != nullptr)
            GetOwner()->ChangeState(DRAVONFLOWSTATE_DAY);
    }
    else if (DravonUIScreenInGame* screen = DayBeginScreen(*this))
    {
        screen->HideHud(0.0f);
    }
    // 26.
    m_ambienceStarted = false;
    // Closes what the diary's OnDayBegin opened at step 18, so it stays last: the radio, story,
    // disappearance, trauma and script steps all run between the two calls.
    GetDravonDiary().OnDayBeginEnd();
}

// Asks the return system at most twice: once for progress 0, and, if nobody came and the shelter
// is empty, once for the moment of the next return. One dweller is remembered for the
// presentation. The rules for those left alone come last, as they need to know who is still away.
void DravonFlowStateDayBegin::CheckReturningScavengers()
{
    m_returningScavenger = nullptr;
    m_cameBack = false;
    DravonScavengeReturnSystem& returns = GetDravonScavengeReturnSystem();
    DravonScene* scene = GetRunningDravonScene();
    static const NameString s_backFromScavenge("BackFromScavenge");

    // The scavengers due at dawn.
    if (DravonGameEntity* dweller = returns.ProcessReturns(0.0f, true, false))
    {
        m_returningScavenger = dweller;
        m_cameBack = true;
        // The walk-in of phase 6 lasts while the dweller carries this tag. The dweller found by
        // the branch below is not tagged here, but SetUpWalkIn adds the tag for both cases.
        dweller->AddTag(s_backFromScavenge);
    }
    else if (scene != nullptr && scene->CountDwellersAtHome() == 0 && !returns.IsEmpty())
    {
        // Nobody at home: the day starts when the first one comes back. A
        // return beyond today starts it at its end.
        const float progress = std::clamp(returns.GetTimeToNextReturn(), 0.0f, 1.0f);
        // Progress is a share of the day. A next return at 0.25 starts the day a quarter in; one
        // at 1.4 is clamped to 1. The clock is set before the returns are processed for that
        // moment.
        GetDravonCurrentDateTime().SetProgress(progress);
        // With a return beyond today this may give nobody. The day then still jumps to its end,
        // but m_cameBack stays false and no walk-in is played.
        if (DravonGameEntity* dweller = returns.ProcessReturns(progress, true, false))
        {
            m_returningScavenger = dweller;
            m_cameBack = true;
        }
        // The skipped share is given both in game hours and in seconds. For example, a day from 8
        // to 20 that lasts 600 seconds, at progress 0.25, gives 3 hours and 150 seconds.
        const DravonMainParams& params = GetDravonMainParams();
        SkipTimeInfo skip;
        skip.flag = false;
        const float hours =
            (static_cast<float>(params.m_dayEndHour) - static_cast<float>(params.m_dayBeginHour)) * progress;
        skip.hours = SkipHoursOf(hours);
        skip.seconds = params.m_dayDurationInSeconds * progress;
        scene->SkipTime(skip);
    }
    if (scene == nullptr)
        return;

    // Read after the returns have been processed, unlike m_scavengersOut, so it tells whether
    // anyone is still to come.
    const bool nobodyOnTheWay = returns.IsEmpty();
    if (m_returningScavenger.Get() == nullptr && nobodyOnTheWay)
        DayBeginSendToDwellers(*scene, DRAVON_EVENT_BACKFROMSCAVENGE);

    // The rules for people left alone apply only when nobody is out scavenging and nobody is away
    // on a visit; otherwise somebody could still come home to them.
    const bool nobodyAway = nobodyOnTheWay && GetDravonVisitsSystem().GetDwellersAwayCount() == 0;
    if (!nobodyAway)
        return;
    const i32 adults = scene->GetAliveAdultDwellerCount();
    if (adults == 1)
    {
        // A pregnant dweller alone with one other adult, or alone.
        for (i32 i = 0; i < scene->GetDwellerCount(); ++i)
        {
            DravonGameEntity* dweller = scene->GetDweller(i);
            if (dweller != nullptr && dweller->HasTag("Pregnant") && !dweller->HasTag("Dead"))
            {
                // The break that follows limits the effect to the first living pregnant dweller in
                // the scene's order, even if there are several.
                GetDravonTraumaSystem().ApplyTraumaEffect(dweller, 4);
                break;
            }
        }
    }
    else if (adults == 0)
    {
        // Children left alone leave the shelter.
        DynarraySafe<SafePointer<DravonGameEntity>> dwellers;
        // A copy is needed here because RemoveEntityNow takes entities out of the scene while the
        // loop is running.
        scene->CopyDwellers(dwellers);
        static const NameString s_leftShelter("LeftShelter");
        for (SafePointer<DravonGameEntity>& slot : dwellers)
        {
            DravonGameEntity* child = slot.Get();
            if (child == nullptr || !child->HasTag("Kid"))
                continue;
            DynarraySafe<DravonSimpleItemListEntry> noItems;
            // The diary entry is written first, while the child is still a complete entity in the
            // scene; after the next two steps it may be gone.
            GetDravonDiary().LogTraumaDwellerLeftShelter(child, noItems, 4);
            child->Die(s_leftShelter, 0, false, 0.0f);
            // Asked again through the slot and not through the child pointer, since Die may
            // already have destroyed the entity.
            if (slot.Get() != nullptr)
                scene->RemoveEntityNow(slot.Get());
        }
    }
}

// OnEnter calls this on day 0 as well as on day 1. The steps build on each other: dwellers first,
// then the configurations for the timeline, then the initial parameters and events, and last the
// systems that process the result.
void DravonFlowStateDayBegin::RunFirstDaySetUp()
{
    DravonGlobalState& campaign = GetDravonGlobalState();
    DravonGameSetup& setup = campaign.GetGameSetup();
    // 12.1
    DravonSpawnInShelterSystem spawns;
    // Spawning has to come before the initial parameters, which address dwellers by tag and would
    // find no one in an unfilled shelter.
    spawns.SpawnAll();
    // 12.2
    GetDravonDilemmasConfig().SelectTimeline();
    GetDravonSpeakableCommentsConfig().ActivateTimeline();
    GetDravonTriggerConfig().BeginNewGameTimeline();
    // 12.3
    for (const DravonTimelineInitialParametersDef& entry : setup.m_initialParameters)
    {
        // An entry may carry a parameter change, an event, both or neither; an empty name leaves
        // out that half. An event without a group is reported by DayBeginLogEvent and not
        // registered.
        if (!entry.m_parameterChangeSchemeName.IsEmpty())
        {
            if (DravonScene* scene = GetRunningDravonScene())
                scene->ChangeDwellerParameter(entry.m_parameterChangeSchemeName, entry.m_dwellerTag);
        }
        if (!entry.m_eventId.IsEmpty())
            DayBeginLogEvent(entry.m_eventGroupId, entry.m_eventId);
    }
    // 12.4
    if (const DravonTimelineDef* definition = DayBeginTimelineDefinition())
    {
        // The timeline's sequences replace the list and are not added to it. Without a timeline
        // definition the existing list is kept.
        campaign.m_levelSequences.Clear();
        campaign.AppendLevelSequences(definition->m_levelSequences);
    }
    // 12.5
    GetDravonTraumaSystem().ProcessDailyTrauma();
    GetDravonVisitsSystem().RemoveObsoleteVisits();
    GetDravonBroadcastRadioConfig().ActivateTimeline();
    if (DravonScene* scene = GetRunningDravonScene())
        scene->SpreadDwellerHistory();
}

void DravonFlowStateDayBegin::RunEventsOnDayBegin() const
{
    const DravonScene* scene = GetRunningDravonScene();
    // An empty shelter registers no events. That can also come about in the same morning, when
    // CheckReturningScavengers has just removed the last children.
    if (scene == nullptr || scene->GetDwellerCount() == 0)
        return;
    DravonGlobalState& campaign = GetDravonGlobalState();
    const DravonDiary& diary = GetDravonDiary();
    const i32 day = static_cast<i32>(campaign.GetCurrentDay());
    static const NameString s_defaultEvent("default");
    for (const DravonEventOnDayBeginDef& entry : campaign.GetGameSetup().m_eventsOnDayBegin)
    {
        if (entry.m_eventId.IsEmpty())
            continue;
        if (entry.m_eventGroupId.IsEmpty())
        {
            GameConsole::PrintErrorMessage(kChannelGeneral, "[ERROR] NULL GROUP FOR EVENT %s",
                                           entry.m_eventId.c_str());
            continue;
        }
        // A count of 0 or more is taken to mean that the event is already in the diary, so an
        // entry is not registered a second time on a later morning.
        if (diary.GetDaysFromEvent(entry.m_eventGroupId, entry.m_eventId) >= 0)
            continue;
        bool due = entry.m_reqItemId.IsEmpty() || campaign.CheckGlobalItem(entry.m_reqItemId);
        // A negative required day means any day; a required day of 3 passes on day 3 only, so an
        // event whose other conditions fail that morning is not caught up later.
        due = due && (entry.m_reqDay < 0 || entry.m_reqDay == day);
        // Each blocking name is looked up as a group with the event id "default". One that has
        // been registered is enough to hold the entry back.
        for (const NameString& notEvent : entry.m_reqNotEventName)
            due = due && diary.GetDaysFromEvent(notEvent, s_defaultEvent) < 0;
        if (due)
            GetDravonDiary().LogQuestEvent(entry.m_eventGroupId, entry.m_eventId, true, 0);
    }
}

void DravonFlowStateDayBegin::RunDayParameterChanges() const
{
    DravonScene* scene = GetRunningDravonScene();
    const DravonGlobalState& campaign = GetDravonGlobalState();
    // Null when the setup has no options for this day, in which case no parameters change.
    const DravonVariousOptionsDef* options =
        campaign.GetGameSetup().FindVariousOptions(static_cast<i32>(campaign.GetCurrentDay()));
    if (scene == nullptr || options == nullptr)
        return;
    for (const DravonParameterChangeSchemeDef& change : options->m_parameterChangeSchemes)
        scene->ChangeDwellerParameter(change.m_parameterChangeSchemeName, change.m_dwellerTag);
}

void DravonFlowStateDayBegin::RunRadioRule() const
{
    DravonGlobalState& campaign = GetDravonGlobalState();
    static const NameString s_storyOneRadio(kDayBeginStoryOneRadioPanel);
    if (campaign.GetGameSetup().HasCurrentRadioEvent(s_storyOneRadio,
                                                     static_cast<i32>(campaign.GetCurrentDay())))
        SetRadioPanelFrequency(kDayBeginStoryOneRadioPanel, kDayBeginStoryOneRadioFrequency);
    else if (DravonUIScreenInGame* screen = DayBeginScreen(*this))
        screen->SetRadioIndicator(false);
}

void DravonFlowStateDayBegin::RunStoryOneRule() const
{
    const DravonScene* scene = GetRunningDravonScene();
    DravonGameEntity* first = scene != nullptr ? scene->GetDweller(0) : nullptr;
    // Only the dweller at index 0 is looked at, and only on the scene's day 4; the tag on any
    // other dweller has no effect.
    if (first == nullptr || !first->HasTag(kDayBeginStoryOneDwellerTag) || scene->GetCurrentDay() != 4)
        return;
    if (MeshEntity* body = first->GetCollidableChild())
        body->StartAnimation("root", kDayBeginStoryOneGoneAnimation, nullptr);
    DravonSimpleAnimationRequest request;
    request.Name = NameString(kDayBeginStoryOneGoneAnimation);
    first->SendGameEvent(DRAVON_EVENT_PLAYSIMPLEANIMATION, &request, false);
}

// This method removes nobody itself. A due entry adds a tag, applies a parameter change, or does
// both, to the dwellers in the scene.
void DravonFlowStateDayBegin::RunDwellerDisappearances() const
{
    DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return;
    DravonGlobalState& campaign = GetDravonGlobalState();
    const bool storyTwo = DayBeginIsTimeline(DravonScene::kStoryTwoTimeline);
    static const NameString s_climaxGroup(kDayBeginStoryTwoClimaxGroup);
    static const NameString s_dwellerTag("Dweller");
    for (DravonTimelineDwellerDisappearDef& entry : campaign.GetGameSetup().m_dwellerDisappears)
    {
        if (!entry.m_active)
            continue;
        const i32 days =
            GetDravonDiary().GetDaysFromEvent(entry.m_requiredEventGroupId, entry.m_requiredEventId);
        // The day of the event itself does not count as enough: with a wait of 2 the entry fires
        // from 3 days on, and with 0 from the next day. An event not yet registered gives a
        // negative count and also fails, as long as the wait is not negative.
        if (days < entry.m_daysAfterRequiredEvent + 1)
            continue;
        // The entry lives in the campaign's setup and is changed in place, so it fires once.
        // Without this it would fire again every morning after.
        entry.m_active = false;
        if (storyTwo && entry.m_requiredEventGroupId == s_climaxGroup)
            GetDravonDiary().LogDilemma(scene->GetDweller(0), entry.m_requiredEventGroupId,
                                        entry.m_requiredEventId, 0);
        // One copy serves both steps below, so the dwellers who get the tag are the same ones who
        // get the morale update.
        DynarraySafe<SafePointer<DravonGameEntity>> dwellers;
        scene->CopyDwellers(dwellers);
        if (!entry.m_tagToAddForDwellers.IsEmpty())
        {
            for (SafePointer<DravonGameEntity>& slot : dwellers)
            {
                if (DravonGameEntity* dweller = slot.Get())
                    dweller->AddTag(entry.m_tagToAddForDwellers);
            }
        }
        if (!entry.m_parameterChangeSchemeName.IsEmpty())
        {
            scene->ChangeDwellerParameter(entry.m_parameterChangeSchemeName, s_dwellerTag);
            for (SafePointer<DravonGameEntity>& slot : dwellers)
            {
                DravonGameEntity* dweller = slot.Get();
                if (dweller == nullptr)
                    continue;
                // Comes after the parameter change above, so that morale and the dependent
                // parameters are worked out from the new values.
                dweller->SendGameEvent(DRAVON_EVENT_UPDATEMORALE, nullptr, true);
                if (DravonItemEntity* item = DravonItemEntity::From(dweller))
                    item->SolveParameterDependency(true);
            }
        }
    }
}

// Searches recent diary entries for deaths and applies the timeline's rules to each. A rule that
// takes effect clears m_cameBack, which cancels the walk-in and the long HUD fade.
// m_returningScavenger is kept, so UpdateHandOver still gives that dweller the focus.
void DravonFlowStateDayBegin::RunCustomTraumaOnDeath()
{
    const DravonGlobalState& campaign = GetDravonGlobalState();
    const DravonGameSetup& setup = campaign.GetGameSetup();
    if (setup.m_customTraumaOnDwellerDeath.Size() == 0)
        return;
    const u32 warDay = GetDravonCurrentDateTime().m_dayOfWar;
    // Looks back two days of the war: day 7 searches from day 5. Days 0 to 2 search from 0, as the
    // unsigned subtraction would otherwise wrap.
    const u32 fromDay = warDay > 2 ? warDay - 2 : 0;
    DynarraySafe<const DravonDiaryEntry*> entries;
    GetDravonDiary().GetEntriesLaterThan(fromDay, DayBeginNightEnd(), entries);
    for (const DravonDiaryEntry* entry : entries)
    {
        if (entry == nullptr ||
            std::strcmp(entry->GetClassName(), DravonDiaryEntryDwellerDied::kRTTIClassName) != 0)
            continue;
        // All rules are tried for each death, with no stop at the first match, so one death can
        // set off several of them.
        for (const DravonCustomTraumaOnDwellerDeathDef& rule : setup.m_customTraumaOnDwellerDeath)
        {
            if (rule.ApplyOnDeath(entry->m_dwellerName))
                m_cameBack = false;
        }
    }
}

// ---- The presentation ----

float DravonFlowStateDayBegin::GetHudFadeInSeconds(bool scavengerCameBack, u32 day, bool shelterChanged,
                                                   float firstDayFadeIn)
{
    if (scavengerCameBack)
        return kHudFadeInAfterReturnSeconds;
    if (day <= 1 || shelterChanged)
        return firstDayFadeIn;
    return kHudFadeInSeconds;
}

float DravonFlowStateDayBegin::GetWalkInSpeed(float time, float duration)
{
    if (duration - time > 0.5f)
        return 1.0f;
    // With a duration of 6, speed is still 1 at 5.5, about 0.71 at 5.75 and 0 at 6, so the
    // slowdown starts without a jump. The lower bound of 0 keeps a time past the end from giving a
    // negative speed and moving the camera back.
    return std::sin(std::max(2.0f * (duration - time), 0.0f) * kDayBeginPi * 0.5f);
}

void DravonFlowStateDayBegin::Update()
{
    BaseUpdate();
    // Once set, the skip stays set until the next OnEnter, so a short press in phase 5 still
    // counts in phases 6 to 8. It is read before the switch and so works in the same update.
    // Earlier presses are not remembered.
    if (GetPhase() > 4 && GetOwner() != nullptr && GetOwner()->GetDelegate().IsSkipPressed())
        m_skip = true;
    DravonGlobalState& campaign = GetDravonGlobalState();
    const u32 day = campaign.GetCurrentDay();
    // The phase is read once, so one update handles one phase, and a phase that ends leaves the
    // next to the following update.
    switch (GetPhase())
    {
    case 0:
        UpdateSlate();
        break;
    case 1:
        if (GetTimeInPhase() > 1.0f)
        {
            NextPhase();
            if (DravonUIScreenInGame* screen = DayBeginScreen(*this))
                screen->ShowDayNumber(0.0f);
        }
        break;
    case 2:
        UpdateMemoryHoleCard();
        break;
    case 3:
        if (GetTimeInPhase() > 2.5f)
        {
            NextPhase();
            if (DravonUIScreenInGame* screen = DayBeginScreen(*this))
                screen->HideDayNumber(1.0f);
            // The pointer is tested as well as the flag, because the dweller may have been removed
            // since OnEnter.
            if (m_cameBack && m_returningScavenger.Get() != nullptr)
                GetDravonGameCamera().FollowEntity(m_returningScavenger.Get(), Vector(0.0f, 0.0f, 0.0f, 0.0f),
                                                   0.0f, true);
        }
        break;
    case 4:
        if (GetTimeInPhase() > 1.5f)
        {
            NextPhase();
            if (DravonUIScreenInGame* screen = DayBeginScreen(*this))
                screen->ShowHud(GetHudFadeInSeconds(m_cameBack, day, campaign.IsJustShelterChanged(),
                                                    GetDravonMainParams().m_firstDayBeginFadeInTime));
        }
        break;
    case 5:
        SetUpWalkIn();
        break;
    case 6:
        UpdateWalkIn();
        break;
    case 7:
        UpdateCameraToShelter();
        break;
    case 8:
        UpdateHandOver();
        break;
    default:
        break;
    }
}

void DravonFlowStateDayBegin::StartShelterAmbience()
{
    DravonSoundGroupPlayer& player = GetDravonSoundGroupPlayer();
    player.PlayGroupSound(NameString("Ambient_SHELTER"), NameString());
    player.PlayGroupSound(NameString("Ambient_SPECIAL"), NameString());
    m_ambienceStarted = true;
}

// The target is the volume stored in OnEnter, and 0 seconds sets it at once. UpdateHandOver calls
// this on every normal way out, so channels muted in OnEnter do not stay silent into the day.
void DravonFlowStateDayBegin::RaiseEffectChannels(float seconds) const
{
    for (u32 channel = 0; channel < kDayBeginEffectChannels; ++channel)
        GetDravonSoundGroupPlayer().SetChannelVolume(channel, m_effectsVolume, seconds);
}

bool DravonFlowStateDayBegin::IsCheerfulMorning()
{
    return GetDravonGlobalState().GetAverageDepressionChange() >=
           GetDravonEmotionalInfluenceConfig().m_avgDepressionChangeForCheerfulMusic;
}

// With a slate, the steps compare times from the start of the phase, not of the step: one update
// of waiting, then music, ambience and text, hiding at 7.5 seconds and the next phase at 9. The
// skip input is not collected yet, so the slate plays in full.
void DravonFlowStateDayBegin::UpdateSlate()
{
    const DravonTimelineDef* definition = DayBeginTimelineDefinition();
    const bool slate = definition != nullptr && definition->m_playSlateIntro && GetDravonCurrentDay() < 2;
    if (!slate)
    {
        NextPhase();
        // Without a slate the phase ends on its first update, so the ambience has to start here;
        // with one, step 1 starts it together with the music.
        if (!m_ambienceStarted)
            StartShelterAmbience();
        return;
    }
    DravonUIScreenInGame* screen = DayBeginScreen(*this);
    const float t = GetGameplayTimeInPhase();
    switch (m_slateStep)
    {
    case 0:
        m_slateStep = 1;
        break;
    case 1:
        m_slateStep = 2;
        GetDravonSoundGroupPlayer().PlayMusic(definition->m_slateIntroMusic);
        StartShelterAmbience();
        if (screen != nullptr)
            screen->ShowSlateText(definition->m_slateIntroText, 2.0f);
        break;
    case 2:
        if (t > 1.5f)
            m_slateStep = 3;
        break;
    case 3:
        if (t > 7.5f)
        {
            m_slateStep = 4;
            if (screen != nullptr)
                screen->HideSlateText(1.0f);
        }
        break;
    default:
        if (t > 9.0f)
        {
            NextPhase();
            if (screen != nullptr)
                screen->HideSlateText(1.0f);
        }
        break;
    }
}

void DravonFlowStateDayBegin::UpdateMemoryHoleCard()
{
    const DravonTimelineMemoryHoleDef* hole = GetDravonGlobalState().m_currentMemoryHole;
    if (hole == nullptr)
    {
        NextPhase();
        return;
    }
    // Once a morning, however long the card runs: a diary entry per frame
    // would make one memory hole many events.
    if (!m_memoryHoleEventLogged && !hole->m_eventId.IsEmpty())
        DayBeginLogEvent(hole->m_eventGroupId, hole->m_eventId);
    m_memoryHoleEventLogged = true;
    // When the hole ends on the current day there is nothing to count towards, so the card is
    // passed over, though the event above has been registered.
    if (hole->m_dayTo == static_cast<i32>(GetDravonGlobalState().GetCurrentDay()))
    {
        NextPhase();
        return;
    }
    DravonUIScreenInGame* screen = DayBeginScreen(*this);
    // Called on each update until the screen reports the card done. Without a screen the phase
    // ends at once, so the morning cannot get stuck here.
    if (screen == nullptr || screen->DayNumberStep(GetTimeInPhase(), hole->m_dayTo))
        NextPhase();
}

// Does its work only when a scavenger came back; on other mornings the phase just passes on.
void DravonFlowStateDayBegin::SetUpWalkIn()
{
    if (m_cameBack)
    {
        m_walkInTime = 0.0f;
        if (const Entity* entrance = DayBeginFindEntity("Entrance"))
            m_walkInStart = entrance->GetGlobalPosition();
        if (const Entity* marker = DayBeginFindEntity("BackFromScavenge_CameraMarker"))
            m_walkInEnd = marker->GetGlobalPosition();
        m_walkInStart.z += kWalkInHeight;
        m_walkInEnd.z += kWalkInHeight;
        DravonGameCamera& camera = GetDravonGameCamera();
        camera.SetPosition(m_walkInStart);
        camera.SetZoom(0.0f, true);
        // On a cheerful morning the effects begin to rise now, over 12 seconds for a 6-second
        // walk-in. Otherwise they are left for a later phase.
        if (IsCheerfulMorning())
            RaiseEffectChannels(2.0f * m_walkInDuration);
        if (DravonUIScreenInGame* screen = DayBeginScreen(*this))
            screen->ShowContentOnly();
        if (DravonGameEntity* scavenger = m_returningScavenger.Get())
            scavenger->AddTag(NameString("BackFromScavenge"));
    }
    NextPhase();
}

void DravonFlowStateDayBegin::UpdateWalkIn()
{
    DravonGameEntity* scavenger = m_cameBack ? m_returningScavenger.Get() : nullptr;
    // The walk ends when there is nobody to follow, when the dweller has lost the tag, or when the
    // time limit passes. The limit keeps a dweller who never loses the tag from holding up the
    // morning.
    const bool over = !m_cameBack || scavenger == nullptr || !scavenger->HasTag("BackFromScavenge") ||
                      GetTimeInPhase() > kWalkInLimitSeconds;
    DravonGameCamera& camera = GetDravonGameCamera();
    if (over)
    {
        NextPhase();
        if (scavenger != nullptr)
        {
            const Entity* marker = DayBeginFindEntity("BackFromScavenge_CameraMarker");
            // After a skip the walk was cut short, so its end state is set directly: full zoom,
            // the camera at its end point and the dweller at the marker. Only x is taken from the
            // marker; the dweller's other coordinates stay as they are.
            if (m_skip && marker != nullptr)
            {
                camera.SetZoom(1.0f, true);
                Vector placed = scavenger->GetLocalPosition();
                placed.x = marker->GetLocalPosition().x;
                scavenger->SetLocalPosition(placed);
                camera.SetPosition(m_walkInEnd);
            }
            if (IsCheerfulMorning())
                RaiseEffectChannels(0.0f);
        }
    }
    // A skip does not end the phase by itself. It adds a second tag, and the phase goes on until
    // the first tag is gone or the limit is reached.
    if (m_skip && scavenger != nullptr)
        scavenger->AddTag(NameString("BackFromScavenge_Break"));
    // The margin is needed because the speed drops towards 0 near the end: the walk-in time comes
    // ever closer to 6 without reaching it. The camera stops once less than 0.01 is left, and also
    // holds still after a skip.
    if (over || m_skip || scavenger == nullptr || m_walkInTime + 0.01f > m_walkInDuration)
        return;
    const float speed = GetWalkInSpeed(m_walkInTime, m_walkInDuration);
    // Elapsed time is scaled by the speed, so m_walkInTime counts progress along the path and
    // falls behind real time in the last stretch.
    const float step = GetGame().GetGameTimer().GetElapsedGameTime() * speed;
    m_walkInTime += step;
    const float share = step / m_walkInDuration;
    Vector position = camera.GetPosition();
    // The camera moves by a share of the whole path: a step of 0.03 out of 6 adds 0.5 percent.
    // Height z moves along with x, while y is left alone.
    position.x += (m_walkInEnd.x - m_walkInStart.x) * share;
    position.z += (m_walkInEnd.z - m_walkInStart.z) * share;
    camera.SetPosition(position);
    // Zoom starts near 0.05, is 0.525 halfway at 3 seconds and approaches 1 at the end; the cap
    // keeps it from going over.
    camera.SetZoom(std::min(m_walkInTime / m_walkInDuration * 0.95f + 0.05f, 1.0f), true);
}

void DravonFlowStateDayBegin::UpdateCameraToShelter()
{
    DravonGlobalState& campaign = GetDravonGlobalState();
    if ((!m_cameBack && campaign.GetCurrentDay() == 1) || campaign.IsJustShelterChanged())
    {
        const float moveTime = GetDravonMainParams().m_introCameraMoveTime;
        DravonScene* scene = GetRunningDravonScene();
        SceneParametersEntity* intro = SceneParametersEntity::From(DayBeginFindEntity("IntroFSE"));
        SceneParametersEntity* active =
            scene != nullptr ? SceneParametersEntity::From(scene->GetSceneParameters()) : nullptr;
        if (intro != nullptr && active != nullptr)
        {
            // The intro's scene parameters are put in place at once, so that the shelter's own can
            // blend in from them over the same time as the camera move. If either is missing, the
            // blend is left out and the camera still moves.
            intro->Activate(0, 0.0f);
            active->Activate(0, moveTime);
        }
        DravonGameCamera& camera = GetDravonGameCamera();
        camera.SetBlocked(false);
        camera.MoveTo(scene != nullptr ? scene->GetCameraCenter() : Vector(0.0f, 0.0f, 0.0f, 1.0f), moveTime,
                      1);
        // The sound takes half as long again as the camera: a move of 4 seconds gives a fade of 6.
        RaiseEffectChannels(1.5f * moveTime);
        NextPhase();
        return;
    }
    if (GetTimeInPhase() > 0.5f || m_skip)
        NextPhase();
}

void DravonFlowStateDayBegin::UpdateHandOver()
{
    if (GetOwner() == nullptr)
        return;
    DravonFocusData& focus = GetOwner()->GetDelegate().GetFocusData();
    if (focus.GetFocusedDweller() == nullptr)
        focus.SelectNextDweller(1);
    // A local copy, so that the delay below only holds the skip back. m_skip stays set, and an
    // early press takes effect once 3 seconds have passed.
    bool skip = m_skip;
    if (DayBeginIsTimeline(kDayBeginStoryThreeTimeline) && GetTimeInPhase() < kStoryThreeSkipDelaySeconds)
        skip = false;
    DravonGameCamera& camera = GetDravonGameCamera();
    // Phase 7 may have started a long camera move and gone on at once; this is where the morning
    // waits for it to finish.
    if (camera.IsMoving() && !skip)
        return;
    if (!m_cameBack || skip)
    {
        DravonScene* scene = GetRunningDravonScene();
        // Only a skip gets here with the camera still moving. The move is replaced by a short one
        // to the shelter's centre, not cut off.
        if (camera.IsMoving() && scene != nullptr)
            camera.MoveTo(scene->GetCameraCenter(), 0.3f, 1);
        if (scene != nullptr)
        {
            if (SceneParametersEntity* active = SceneParametersEntity::From(scene->GetSceneParameters()))
                active->Activate(0, 0.5f);
        }
    }
    RaiseEffectChannels(2.0f * m_walkInDuration);
    focus.GetValidFocusedDweller();
    // The dweller who came back gets the focus even if the walk-in was cancelled; the pointer is
    // tested because they may be gone by now.
    if (DravonGameEntity* scavenger = m_returningScavenger.Get())
        focus.SetFocusedDweller(scavenger);
    else
        focus.SelectNextDweller(1);
    camera.ResetZoomLerpSpeed();
    // Moves past phase 8 before the change of state, so IsDuringIntro turns false and a further
    // Update would do nothing.
    NextPhase();
    GetOwner()->ChangeState(DRAVONFLOWSTATE_DAY);
}
