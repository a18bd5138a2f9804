// The end of the day: "End day" (the skip to today's visit where the
// timeline enforces visits, else the rest of the day skipped), the
// timeline's end-day sequence, the locations unlocked by events, and the
// night or, once the war is over, victory.
#include "game/flow/DravonFlowStateDay.h"

#include "core/log/GameConsole.h"
#include "game/config/DravonMainParams.h"
#include "game/content/DravonGameSetup.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/content/DravonTimelineDef.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonAchievementList.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameFlowController.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/visits/DravonVisitsSystem.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "sequences/SequenceSystem.h"
#include "text/LanguageService.h"

#include <algorithm>

namespace
{
// The second story episode and its climax's two outcomes.
constexpr const char* kDayEndStoryTwoTimeline = "ZK_Story2";
constexpr const char* kDayEndStoryTwoClimaxGroup = "ZK_Story2_Climax";
constexpr const char* kDayEndStoryTwoCaptiveDied = "ZK2_CaptiveDied";
constexpr const char* kDayEndStoryTwoCaptiveTaken = "ZK2_CaptiveTaken";
constexpr i32 kDayEndStoryTwoDiedEnding = 9;
constexpr i32 kDayEndStoryTwoTakenEnding = 10;
constexpr i32 kDayEndStoryTwoOtherEnding = 11;
constexpr float kDayEndNightMessageSeconds = 0.5f;
constexpr float kDayEndNightDelaySeconds = 1.0f;

// Null means the config has no timeline under the campaign's timeline name. Both callers then go
// on as if the timeline had no enforced visits and no end-day sequences.
const DravonTimelineDef* DayEndTimelineDefinition()
{
    return GetDravonScenariosConfig().FindTimeline(GetDravonGlobalState().GetGameSetup().GetTimelineName());
}

// The day's span in game hours; 0 or below when the hours give none.
float DayEndHourSpan(const DravonMainParams& params)
{
    // Each hour becomes a float before the subtraction, so hours in the wrong order give a
    // negative span: 8 to 20 gives 12, 20 to 8 gives -12. Callers must test or clamp the result
    // before they divide by it.
    return static_cast<float>(params.m_dayEndHour) - static_cast<float>(params.m_dayBeginHour);
}

// A day count of 0 already counts as happened, so an event entered in the diary today takes effect
// this same evening. A negative count is read as "not in the diary".
bool DayEndHappened(const NameString& group, const NameString& id)
{
    return GetDravonDiary().GetDaysFromEvent(group, id) >= 0;
}
} // namespace

// The stored pointer is only compared with the running sequences and not dereferenced, so the
// answer does not depend on the sequence object still existing. Null, when no sequence was
// started, answers false.
bool DravonFlowStateDay::IsEndDaySequenceRunning() const
{
    if (m_endDaySequence == nullptr)
        return false;
    const SequenceSystem& sequences = SequenceSystem::GetInstance();
    for (i32 i = 0; i < sequences.GetRunningCount(); ++i)
    {
        if (sequences.GetRunning(i) == m_endDaySequence)
            return true;
    }
    return false;
}

// ---- "End day" ----

void DravonFlowStateDay::EndDay()
{
    // Only phase 2, the player's own daytime, can be ended. Both skips below leave that phase, so
    // a second press while one of them is under way does nothing.
    if (GetPhase() != 2 || IsCinematicSequenceRunning())
        return;
    // The visit comes first. When this answers false it has changed neither the clock nor the
    // phase, so the full skip below starts from an untouched day.
    if (TrySkipToVisit())
        return;
    SkipTheRestOfTheDay();
}

// Answers true once it has taken the request over, with phase 7 set and the skip marked as used;
// every false return comes before the first change. The clock is moved to one hour past the visit,
// not to the visit itself.
bool DravonFlowStateDay::TrySkipToVisit()
{
    const DravonTimelineDef* definition = DayEndTimelineDefinition();
    const DravonVisitsSystem& visits = GetDravonVisitsSystem();
    // While m_visitSkipUsed is set, a further "End day" falls through to the skip of the whole
    // day, so the player is not sent to the visitor again.
    if (definition == nullptr || !definition->m_enforceVisits || m_visitSkipUsed != 0 ||
        !visits.HasVisitorsToCome())
        return false;
    const DravonMainParams& params = GetDravonMainParams();
    const float hours = DayEndHourSpan(params);
    // A day without hours has no time to skip to: it ends as usual.
    if (!(hours > 0.0f))
        return false;
    const float begin = static_cast<float>(params.m_dayBeginHour);
    // A visit with an hour of its own comes then; the others at the hour
    // drawn this morning.
    const float fixedHour = visits.GetPendingFixedSpawnHour();
    // A fixed hour of 0 or below counts as none.
    const float visitHour = fixedHour > 0.0f ? fixedHour : visits.GetTodaySpawnHour();
    DravonCurrentDateTime& clock = GetDravonCurrentDateTime();
    // Hours from now until the visit. With a day from 8 to 20 and a progress of 0.25 the clock
    // stands at 11; a visit at 15 gives 15 - 8 - 12 * 0.25 = 4. Zero or less means that the
    // visit's hour has been reached.
    const float remaining = visitHour - begin - hours * clock.m_progress;
    if (remaining > 0.0f)
    {
        SkipTimeInfo skip;
        skip.flag = true;
        // The hour added here matches the one added to the clock below, so the time the scene
        // lives through and the time shown go together. In the example 5.0 hours are handed to
        // SkipHoursOf.
        skip.hours = SkipHoursOf(static_cast<double>(remaining) + 1.0);
        // Game hours become real seconds in proportion to the day's length: 5 hours of a 12-hour
        // day lasting 600 seconds are 5 * 600 / 12 = 250. The division is covered by the test for
        // hours above.
        skip.seconds = params.HasRunnableDayDuration()
                         ? static_cast<float>(skip.hours) * params.m_dayDurationInSeconds / hours
                         : 0.0f;
        if (DravonScene* scene = GetRunningDravonScene())
            scene->SkipTime(skip);
        // In the example this is (15 + 1 - 8) / 12, about 0.67, which is 16 o'clock. A visit at
        // 19.5 would give more than 1, and the clamp holds the clock at the day's end.
        clock.SetProgress(std::clamp((visitHour + 1.0f - begin) / hours, 0.0f, 1.0f));
    }
    else if (visits.IsVisitNotificationShown())
    {
        return false;
    }
    // The phase is set directly because phases 3 to 6 end the day. The visit skip runs beyond them
    // and comes back to phase 2 in EndVisitSkip.
    SetPhase(7);
    m_visitSkipUsed = 1;
    return true;
}

// Works from the share of the day still left. At a progress of 0.75 in a 12-hour day of 600
// seconds, the share is 0.25, which makes 3 hours and 150 seconds to skip.
void DravonFlowStateDay::SkipTheRestOfTheDay()
{
    const DravonMainParams& params = GetDravonMainParams();
    DravonCurrentDateTime& clock = GetDravonCurrentDateTime();
    // Must be read before the clock is set to 1 below, or nothing would be left to skip. The clamp
    // keeps a clock that ran past the end from giving a negative share.
    const float left = 1.0f - std::clamp(clock.m_progress, 0.0f, 1.0f);
    // Hours in the wrong order count as none here, where the visit skip refuses them: the day must
    // still be able to end.
    const float hours = std::max(DayEndHourSpan(params), 0.0f) * left;
    SkipTimeInfo skip;
    skip.flag = true;
    skip.hours = SkipHoursOf(hours);
    // A day the clock cannot run on has no seconds to skip.
    skip.seconds = params.HasRunnableDayDuration() ? params.m_dayDurationInSeconds * left : 0.0f;
    // The clock stands at the day's end before the scavengers are brought back and the scene
    // skips, so both see the finished day.
    clock.SetProgress(1.0f);
    GetDravonScavengeReturnSystem().ForceReturnAll();
    if (DravonScene* scene = GetRunningDravonScene())
        scene->SkipTime(skip);
    NextPhase();
}

// ---- Phases 3 to 6 ----

void DravonFlowStateDay::StartEndDaySequence()
{
    // Cleared first, so that with no due entry the waiting phase finds null and passes on at once.
    // A StartSequence that returns null has the same effect.
    m_endDaySequence = nullptr;
    if (const DravonTimelineDef* definition = DayEndTimelineDefinition())
    {
        for (const DravonEndDaySequenceDef& entry : definition->m_endDaySequences)
        {
            // The first due entry in the timeline's order wins and the loop stops there. At most
            // one sequence is started, and the order of the list sets the priority.
            if (!entry.IsDue())
                continue;
            GameConsole::PrintMessage(kLogInfo, kChannelGeneral, "Starting end-day sequence %s",
                                      entry.m_sequenceName.c_str());
            m_endDaySequence = SequenceSystem::GetInstance().StartSequence(entry.m_sequenceName, true, true);
            break;
        }
    }
    NextPhase();
}

// Holds the phase for as long as the sequence is among the running ones, and so has to be called
// again until it has gone.
void DravonFlowStateDay::WaitForEndDaySequence()
{
    if (IsEndDaySequenceRunning())
        return;
    // Forgotten once it has ended, so that a later sequence that happens to get the same address
    // is not taken for this one.
    m_endDaySequence = nullptr;
    NextPhase();
}

// Although const, this changes the campaign: due entries are marked as used in the game setup and
// their locations are unlocked.
void DravonFlowStateDay::UnlockLocationsOnEvents() const
{
    DravonGlobalState& campaign = GetDravonGlobalState();
    for (DravonUnlockLocationOnEventDef& entry : campaign.GetGameSetup().m_unlockLocationsOnEvent)
    {
        // A used entry stays out for good, since its events remain in the diary and would make it
        // due again every evening.
        if (entry.m_isUsed)
            continue;
        // All conditions must hold together: each one can only turn this to false. An entry
        // without a single event to wait for is therefore due the first time it is looked at.
        bool due = true;
        for (const DravonEventDef& event : entry.m_additionalEvents)
        {
            // An additional event that is not set is passed over; it does not hold the entry back.
            if (event.IsSet())
                due = due && DayEndHappened(event.m_eventGroupId, event.m_eventId);
        }
        if (!entry.m_eventId.IsEmpty() && !entry.m_locationName.IsEmpty())
        {
            if (entry.m_eventGroupId.IsEmpty())
                GameConsole::PrintErrorMessage(kChannelGeneral, "[ERROR] NULL GROUP FOR EVENT %s",
                                               entry.m_eventId.c_str());
            else
                due = due && DayEndHappened(entry.m_eventGroupId, entry.m_eventId);
        }
        if (!due)
            continue;
        // Marked even when the entry names no location, so that it is not evaluated again.
        entry.m_isUsed = true;
        if (!entry.m_locationName.IsEmpty())
            campaign.UnlockLocation(entry.m_locationName);
    }
}

// Has to run while the shelter's scene is still there, before the victory or the ending is
// requested. Without a scene the two achievements that look for a dweller in it are left out.
void DravonFlowStateDay::UnlockEndOfWarAchievements() const
{
    DravonAchievementList& achievements = GetDravonAchievementList();
    achievements.Unlock("SURVIVED_THE_WAR");
    const DravonScene* scene = GetRunningDravonScene();
    if (scene != nullptr && scene->GetDwellerByTag(NameString("Pregnant")) != nullptr)
        achievements.Unlock("NEW_LIFE");
    if (AreInitialDwellersAllPresent())
        achievements.Unlock("SURVIVE_WAR_ALL_INIT_DWELLERS");
    if (scene != nullptr && scene->GetAliveChild() != nullptr)
        achievements.Unlock("OUR_FUTURE");
}

// The order matters if the diary holds both outcomes: the death is tested first and wins. With
// neither recorded the answer is 11.
i32 DravonFlowStateDay::GetStoryTwoEndingKind()
{
    static const NameString s_group(kDayEndStoryTwoClimaxGroup);
    if (DayEndHappened(s_group, NameString(kDayEndStoryTwoCaptiveDied)))
        return kDayEndStoryTwoDiedEnding;
    if (DayEndHappened(s_group, NameString(kDayEndStoryTwoCaptiveTaken)))
        return kDayEndStoryTwoTakenEnding;
    return kDayEndStoryTwoOtherEnding;
}

void DravonFlowStateDay::EndTheDay()
{
    // Done before the day count is tested, so the last day of the war handles its events as well.
    UnlockLocationsOnEvents();
    DravonUIScreenInGame* hud = Hud();
    if (hud != nullptr)
    {
        hud->StopTimeWarningSound();
        hud->HideHud(1.0f);
    }
    DravonGlobalState& campaign = GetDravonGlobalState();
    // The comparison is strict: with a war of 40 days, day 39 is still followed by a night and day
    // 40 ends the war.
    if (campaign.GetCurrentDay() < campaign.GetGameSetup().GetTimeline().m_warDurationInDays)
    {
        if (hud != nullptr)
        {
            // A missing language service or text gives an empty message, so ShowFlowMessage is not
            // handed null.
            LanguageService* language = GetLanguageService();
            const unichar* text = language != nullptr
                                      ? language->GetString(kNightIsComingKey, LanguageID(), true, true)
                                      : nullptr;
            static const unichar kDayEndNoText[] = {0};
            hud->ShowFlowMessage(text != nullptr ? text : kDayEndNoText, kDayEndNightMessageSeconds);
        }
        NextPhase();
        return;
    }
    // The war is over.
    UnlockEndOfWarAchievements();
    // This timeline does not go through the victory state: the kind of ending is read from the
    // diary and handed straight to the delegate.
    if (campaign.GetGameSetup().GetTimelineName() == NameString(kDayEndStoryTwoTimeline))
    {
        if (DravonGameDelegate* delegate = Delegate())
            delegate->EndGame(GetStoryTwoEndingKind());
        return;
    }
    if (GetOwner() != nullptr)
        GetOwner()->ChangeState(DRAVONFLOWSTATE_VICTORY);
}

void DravonFlowStateDay::PassToTheNight()
{
    // Waits for more than a second in this phase, which leaves the message, shown with 0.5
    // seconds, time to appear before it is hidden below.
    if (GetTimeInPhase() <= kDayEndNightDelaySeconds)
        return;
    DravonGlobalState& campaign = GetDravonGlobalState();
    campaign.OnEndOfDay();
    // The world outside changes once a day, before the night can visit it:
    // winter's chopping at the locations and the items that vanish.
    campaign.ApplyDailyLocationChanges();
    if (DravonScene* scene = GetRunningDravonScene())
        scene->OnEndDay(false);
    DravonGameDelegate* delegate = Delegate();
    if (delegate != nullptr)
        delegate->GetFocusData().GetValidFocusedDweller();
    if (DravonUIScreenInGame* hud = Hud())
        hud->HideFlowMessage(kDayEndNightMessageSeconds);
    // The change of state comes last, so all the closing work above is done while the day is still
    // the current state.
    if (GetOwner() != nullptr)
        GetOwner()->ChangeState(DRAVONFLOWSTATE_ASKFORSCAVENGE);
}
