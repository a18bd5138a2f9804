/*
 * Maintains the ordered list of playthroughs in the profile's game log and answers questions about
 * it. The last record stands for the run in progress: StartNewPlaythrough appends it from the
 * global game set-up, SetDaysSurvived and SetFinished then write to it, and CheckStoryThreeEndings
 * attaches the ending note to it. So a run must be started before its progress is recorded, or the
 * values land on the run before it. The two searches share one ranking helper and differ only in
 * the name field they compare. Nothing here writes to disk; the owning profile stores the list.
 */
#include "game/flow/profile/DravonGameLogProfileData.h"

#include "core/log/GameConsole.h"
#include "game/flow/DravonAchievementList.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/DravonDiary.h"

#include <unordered_map>

static const RTTIRegistration<DravonPlaythroughInfo> s_playthroughInfoRegistration;
static const RTTIRegistration<DravonGameLogProfileData> s_gameLogProfileDataRegistration;

namespace
{
// The third episode's endings: the diary entry that marks each one and the
// short name the log notes.
struct GameLogStoryThreeEnding
{
    const char* diaryEventId;
    const char* shortName;
};
constexpr GameLogStoryThreeEnding kGameLogStoryThreeEndings[] = {
    {"ZK_Story3_Backbone_EndingV1", "V1"},
    {"ZK_Story3_Backbone_EndingV2", "V2"},
    {"ZK_Story3_Backbone_EndingV3", "V3"},
    {"ZK_Story3_Backbone_EndingV4", "V4"},
};
// Sizes the `found` array and bounds the search through the endings table, so it has to change
// together with the table's rows.
constexpr u32 kGameLogStoryThreeEndingCount = 4;
constexpr const char* kGameLogStoryThreeDiaryGroup = "ZK_Story3_Backbone";
constexpr const char* kGameLogStoryThreeVictoryKey = "ZK3_Victory";

// Ranks the records whose `field` equals `name` in one pass from oldest to newest; the member
// pointer lets one loop serve both scenario and location pack. The answer points into the list
// itself, so it must not be kept across a call that adds or removes records.
const DravonPlaythroughInfo* FindBestGameLogRecord(const DynarraySafe<DravonPlaythroughInfo>& playthroughs,
                                                   NameString DravonPlaythroughInfo::*field,
                                                   const NameString& name)
{
    const DravonPlaythroughInfo* best = nullptr;
    for (const DravonPlaythroughInfo& record : playthroughs)
    {
        if (!(record.*field == name))
        {
            continue;
        }
        // The first won record ends the search, so neither its days nor later wins matter.
        if (record.m_survivedTheWar)
        {
            return &record;
        }
        // Either condition is enough to replace the best, which makes the order of records count.
        // With 12 days unfinished, then 5 days finished, the second takes over because it is
        // finished; a third with 8 days unfinished then takes over from that one because 8 >= 5.
        // Equal days favour the later record.
        if (best == nullptr || record.m_daysSurvived >= best->m_daysSurvived ||
            (!best->m_finished && record.m_finished))
        {
            best = &record;
        }
    }
    return best;
}
} // namespace

void DravonPlaythroughInfo::RegisterRTTI(RTTIClassBuilder<DravonPlaythroughInfo>& builder)
{
    builder.Add("ScenarioName", &DravonPlaythroughInfo::m_scenarioName);
    builder.Add("LocationPackName", &DravonPlaythroughInfo::m_locationPackName);
    builder.Add("DaysSurvived", &DravonPlaythroughInfo::m_daysSurvived);
    builder.Add("SurvivedTheWar", &DravonPlaythroughInfo::m_survivedTheWar);
    builder.Add("Finished", &DravonPlaythroughInfo::m_finished);
    builder.Add("AdditionalData", &DravonPlaythroughInfo::m_additionalData);
}

void DravonGameLogProfileData::RegisterRTTI(RTTIClassBuilder<DravonGameLogProfileData>& builder)
{
    builder.Add("Playthroughs", &DravonGameLogProfileData::m_playthroughs);
}

void DravonGameLogProfileData::ResetAfterFailedRead()
{
    m_playthroughs.Free();
}

void DravonGameLogProfileData::StartNewPlaythrough()
{
    if (m_playthroughs.Size() >= kPlaythroughsBeforeMakingRoom)
    {
        // The first index of each scenario name (interned, so the text
        // pointer is the name's identity).
        std::unordered_map<const char*, i32> firstIndex;
        for (i32 current = 0; current < m_playthroughs.Size(); ++current)
        {
            const auto [it, added] =
                firstIndex.emplace(m_playthroughs[current].m_scenarioName.GetText(), current);
            if (added)
            {
                continue;
            }
            // Take scenarios A, B, A at indexes 0, 1, 2: the scan stops at current = 2 with
            // earlier = 0. If both are unfinished with 10 and 14 days, 10 >= 14 fails and index 0
            // leaves; with 14 days each, index 2 leaves.
            const i32 earlier = it->second;
            const DravonPlaythroughInfo& first = m_playthroughs[earlier];
            const DravonPlaythroughInfo& repeat = m_playthroughs[current];
            i32 removed = 0;
            if (first.m_finished != repeat.m_finished)
            {
                removed = first.m_finished ? current : earlier;
            }
            else
            {
                removed = first.m_daysSurvived >= repeat.m_daysSurvived ? current : earlier;
            }
            // The removal shifts the later records, which makes the indexes in the map and the two
            // references stale, so the scan has to end here. One call thus removes at most one
            // record before it appends one.
            m_playthroughs.RemoveAt(removed);
            break;
        }
    }
    const DravonGameSetupInfo& running = GetDravonGlobalState().GetGameSetup().GetInfo();
    const i32 added = m_playthroughs.Grow(1, true);
    // A negative index means that the list could not grow; the log then stays without a record for
    // this run.
    if (added < 0)
    {
        return;
    }
    DravonPlaythroughInfo& record = m_playthroughs[added];
    record.m_scenarioName = running.m_scenarioName;
    record.m_locationPackName = running.m_locationPackName;
}

void DravonGameLogProfileData::SetDaysSurvived(u32 day)
{
    if (m_playthroughs.IsEmpty())
    {
        StartNewPlaythrough();
    }
    // Tested again because StartNewPlaythrough may return without having added a record.
    if (!m_playthroughs.IsEmpty())
    {
        m_playthroughs.Last().m_daysSurvived = day;
    }
}

void DravonGameLogProfileData::SetFinished(bool victory)
{
    if (m_playthroughs.IsEmpty())
    {
        return;
    }
    DravonPlaythroughInfo& last = m_playthroughs.Last();
    // Both flags are overwritten on each call, so the last call for a run decides whether it
    // counts as won.
    last.m_finished = true;
    last.m_survivedTheWar = victory;
}

const DravonPlaythroughInfo*
DravonGameLogProfileData::FindBestPlaythrough(const NameString& scenarioName) const
{
    return FindBestGameLogRecord(m_playthroughs, &DravonPlaythroughInfo::m_scenarioName, scenarioName);
}

const DravonPlaythroughInfo*
DravonGameLogProfileData::FindBestPlaythroughByLocationPack(const NameString& locationPackName) const
{
    return FindBestGameLogRecord(m_playthroughs, &DravonPlaythroughInfo::m_locationPackName,
                                 locationPackName);
}

bool DravonGameLogProfileData::CheckStoryThreeEndings()
{
    const NameString victoryKey(kGameLogStoryThreeVictoryKey);
    const NameString diaryGroup(kGameLogStoryThreeDiaryGroup);
    for (const GameLogStoryThreeEnding& ending : kGameLogStoryThreeEndings)
    {
        // An answer of -1 stands for an entry the diary does not have; any other value, including
        // 0 days, counts as an ending reached.
        if (GetDravonDiary().GetDaysFromEvent(diaryGroup, NameString(ending.diaryEventId)) == -1)
        {
            continue;
        }
        if (!m_playthroughs.IsEmpty())
        {
            DravonKeyValueNameString note;
            note.m_key = victoryKey;
            note.m_value = NameString(ending.shortName);
            m_playthroughs.Last().m_additionalData.Add(note);
        }
        // Stops at the first ending present, also when the empty log took no note, so a call adds
        // at most one note. Calling again for the same run adds the same note again.
        break;
    }

    // One flag per table row, set from the notes of all records. Since the note above is already
    // in the list, the current run's ending counts at once. Repeated notes only set a flag twice:
    // V1, V3, V3, V4 give true, false, true, true, and the missing V2 makes the answer false.
    bool found[kGameLogStoryThreeEndingCount] = {};
    for (const DravonPlaythroughInfo& record : m_playthroughs)
    {
        for (const DravonKeyValueNameString& note : record.m_additionalData)
        {
            if (!(note.m_key == victoryKey))
            {
                continue;
            }
            for (u32 i = 0; i < kGameLogStoryThreeEndingCount; ++i)
            {
                if (note.m_value.Equals(kGameLogStoryThreeEndings[i].shortName))
                {
                    GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                                              "Checking STORIES_ALL_ZK3_ENDINGS - ending %s found",
                                              kGameLogStoryThreeEndings[i].shortName);
                    found[i] = true;
                }
            }
        }
    }
    for (const bool endingFound : found)
    {
        if (!endingFound)
        {
            return false;
        }
    }
    GetDravonAchievementList().Unlock(kStoryThreeAllEndingsAchievement);
    return true;
}
