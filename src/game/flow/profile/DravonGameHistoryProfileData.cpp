/*
 * Remembers the set-ups of started runs and counts the runs that last long enough; that count
 * decides the complication tier. OnSaveBeforeDay drives both: day 0 appends the running set-up,
 * and the two days around the configured threshold arm and then count the run. When counting
 * changes the tier, the list is thinned to one entry per timeline. RaiseRelevantGamesFromLog can
 * lift the count from logged playthroughs instead, and does so without thinning the list.
 */
#include "game/flow/profile/DravonGameHistoryProfileData.h"

#include "core/log/GameConsole.h"
#include "core/random/RandomMWC.h"
#include "game/config/DravonMainParams.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/flow/profile/DravonGameLogProfileData.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/flow/profile/DravonProfileBlobs.h"
#include "game/shelter/DravonGlobalState.h"

#include <unordered_map>
#include <vector>

static const RTTIRegistration<DravonGameHistoryProfileData> s_gameHistoryProfileDataRegistration;

namespace
{
constexpr const char* kGameHistoryDumpSeparator =
    "=== === === === === === === ==== === === === === === === ===";

u32 GameHistoryMinDays()
{
    return static_cast<u32>(GetDravonMainParams().m_minDaysToStoreGameHistory);
}
} // namespace

void DravonGameHistoryProfileData::RegisterRTTI(RTTIClassBuilder<DravonGameHistoryProfileData>& builder)
{
    builder.Add("RelevantGamesCount", &DravonGameHistoryProfileData::m_relevantGamesCount);
    builder.Add("GameInfoHistory", &DravonGameHistoryProfileData::m_gameInfoHistory);
    builder.Add("AnniversaryInfo", &DravonGameHistoryProfileData::m_anniversaryInfo).SinceVersion(2);
    builder.Add("SeenSequelPanel", &DravonGameHistoryProfileData::m_seenSequelPanel);
    builder.SetVersion(2);
}

// Lowers the pending flag along with the count, so a day armed before the failed read cannot raise
// the fresh count. The anniversary info and the sequel panel flag are left as they are.
void DravonGameHistoryProfileData::ResetAfterFailedRead()
{
    m_relevantGamesCount = 0;
    m_relevantDayPending = false;
    m_gameInfoHistory.Free();
}

void DravonGameHistoryProfileData::OnSaveBeforeDay(u32 day)
{
    if (day == 0)
    {
        const DravonGameSetupInfo& running = GetDravonGlobalState().GetGameSetup().GetInfo();
        // An empty set-up is not recorded, and the list is trimmed only after an entry really went
        // in.
        if (!running.IsEmpty() && m_gameInfoHistory.Add(running) >= 0)
        {
            // A list read from a file may already be past the limit: it is
            // brought back to it, oldest entries first.
            while (m_gameInfoHistory.Size() > kMostGameInfoEntries)
            {
                m_gameInfoHistory.RemoveAt(0);
            }
        }
    }
    // Widened, so that no day wraps round onto a threshold of 0.
    const u64 minDays = GameHistoryMinDays();
    // With a threshold of 7, the save before day 6 arms the flag and the save before day 7 counts
    // the run and lowers it, so saving day 7 again counts nothing. The flag has no stored key, so
    // both steps must reach the same object in memory. A threshold of 0 never arms it.
    if (static_cast<u64>(day) + 1u == minDays)
    {
        m_relevantDayPending = true;
    }
    else if (m_relevantDayPending && day == minDays && !IsDravonStoriesMode())
    {
        CountRelevantGame();
        m_relevantDayPending = false;
    }
}

void DravonGameHistoryProfileData::CountRelevantGame()
{
    // The caller lowers the pending flag even when this returns early, so a run that reaches the
    // threshold with no profile logged in is not made up for later.
    if (GetLoggedInDravonProfile() == nullptr)
    {
        return;
    }
    // Has to be read before the increment, as the comparison below is what triggers the thinning.
    const i32 tierBefore = GetComplicationTier();
    // A count read from a file may sit at the top of the range: it wraps as
    // a 32-bit counter does instead of overflowing.
    m_relevantGamesCount = static_cast<i32>(static_cast<u32>(m_relevantGamesCount) + 1u);
    const i32 tierAfter = GetComplicationTier();
    if (tierBefore != tierAfter)
    {
        CompactByTimeline();
    }
}

// Keeps one randomly drawn entry per timeline and preserves list order. For timelines A, B, A, C,
// A the group of A has three entries; if the draw gives 1, its second entry stays and the list
// becomes B, A, C.
void DravonGameHistoryProfileData::CompactByTimeline()
{
    const i32 count = m_gameInfoHistory.Size();
    if (count < 2)
    {
        return;
    }
    // Groups by interned timeline name, in order of first appearance.
    struct Group
    {
        i32 size = 0;
        i32 kept = -1; // list index of the entry that stays
    };
    std::vector<Group> groups;
    std::vector<i32> groupOfEntry(static_cast<size_t>(count));
    // The key is the address of the text, not its characters. That works because interned names
    // that are equal share one text.
    std::unordered_map<const char*, i32> groupByTimeline;
    for (i32 i = 0; i < count; ++i)
    {
        // The value offered is the index the next new group would get; for a known timeline
        // emplace ignores it and returns the existing group.
        const auto [it, added] = groupByTimeline.emplace(m_gameInfoHistory[i].m_timelineName.GetText(),
                                                         static_cast<i32>(groups.size()));
        if (added)
        {
            groups.push_back(Group{});
        }
        groupOfEntry[static_cast<size_t>(i)] = it->second;
        ++groups[static_cast<size_t>(it->second)].size;
    }
    // One draw per group of two or more, groups in order; the group's k-th
    // entry in list order stays.
    std::vector<i32> drawn(groups.size(), -1);
    for (size_t g = 0; g < groups.size(); ++g)
    {
        if (groups[g].size >= 2)
        {
            // The remainder lies between 0 and size - 1, so it is a valid position in the group.
            // Single entries use up no random number.
            drawn[g] = static_cast<i32>(RandomMWC() % static_cast<u32>(groups[g].size));
        }
    }
    std::vector<i32> seen(groups.size(), 0);
    for (i32 i = 0; i < count; ++i)
    {
        const size_t g = static_cast<size_t>(groupOfEntry[static_cast<size_t>(i)]);
        // The increment stands on the left of the || so that it runs for every entry and `seen`
        // holds the entry's position in its group. A group of one has drawn -1, which no position
        // equals, so the second test is what keeps its entry.
        if (seen[g]++ == drawn[g] || groups[g].size < 2)
        {
            groups[g].kept = i;
        }
    }
    i32 write = 0;
    for (i32 i = 0; i < count; ++i)
    {
        const size_t g = static_cast<size_t>(groupOfEntry[static_cast<size_t>(i)]);
        if (groups[g].kept != i)
        {
            continue;
        }
        // `write` never gets ahead of `i`, so an entry is overwritten only after it has been
        // examined; the test avoids copying an entry onto itself.
        if (write != i)
        {
            m_gameInfoHistory[write] = m_gameInfoHistory[i];
        }
        ++write;
    }
    // Cuts off the tail, whose kept entries have already been moved down.
    m_gameInfoHistory.SetSize(write);
}

// Sets the count directly: a tier change made this way does not compact the list.
void DravonGameHistoryProfileData::SetRelevantGamesCount(i32 count)
{
    GameConsole::PrintMessage(kLogSuccess, kChannelScriptConsole, "SetRelevantGamesCount: %d -> %d",
                              m_relevantGamesCount, count);
    m_relevantGamesCount = count;
}

void DravonGameHistoryProfileData::RaiseRelevantGamesFromLog(const DravonGameLogProfileData& gameLog)
{
    i32 maxTier = 0;
    u32 qualified = 0;
    // Unsigned on purpose: with a threshold of 0 no scenario qualifies.
    const u32 qualifyingDays = GameHistoryMinDays() - 1u;
    for (const DravonScenarioDef& scenario : GetDravonScenariosConfig().m_scenarios)
    {
        const DravonPlaythroughInfo* best = gameLog.FindBestPlaythrough(scenario.m_name);
        // A scenario counts as played once its best playthrough shows a survived day, a survived
        // war or a finish; a record with none of these is skipped.
        if (best == nullptr || (best->m_daysSurvived == 0 && !best->m_survivedTheWar && !best->m_finished))
        {
            continue;
        }
        if (scenario.m_complicationTier > maxTier)
        {
            maxTier = scenario.m_complicationTier;
        }
        // With a threshold of 7, a best playthrough of 6 survived days is enough.
        if (best->m_daysSurvived >= qualifyingDays)
        {
            ++qualified;
        }
    }
    // Stops when the current count already gives the highest tier found among the played
    // scenarios.
    if (static_cast<u32>(maxTier) <= static_cast<u32>(GetComplicationTier()))
    {
        return;
    }
    // Takes the larger of the tier's game count and the number of qualifying scenarios: 5 and 8
    // give 8. The test below only ever raises, so a current count of 10 would stay.
    i32 raised = GetDravonMainParams().GetComplicationTierMaxGames(maxTier);
    if (static_cast<i32>(qualified) > raised)
    {
        raised = static_cast<i32>(qualified);
    }
    if (m_relevantGamesCount < raised)
    {
        SetRelevantGamesCount(raised);
    }
}

i32 DravonGameHistoryProfileData::GetComplicationTier() const
{
    // The count is passed as unsigned, so a negative one arrives as a very large number: -1
    // becomes 4294967295.
    return GetDravonMainParams().GetComplicationTier(static_cast<u32>(m_relevantGamesCount));
}

// Counts the entries still in the list, so games dropped by trimming or compaction no longer show
// up here.
u32 DravonGameHistoryProfileData::CountGamesWithLocationPack(const NameString& name) const
{
    u32 games = 0;
    for (const DravonGameSetupInfo& info : m_gameInfoHistory)
    {
        if (info.m_locationPackName == name)
        {
            ++games;
        }
    }
    return games;
}

void DravonGameHistoryProfileData::Print() const
{
    GameConsole::PrintMessage(kLogSuccess, kChannelScriptConsole,
                              "=== === === === === === GAME HISTORY === === === === === ===");
    GameConsole::PrintMessage(kLogSuccess, kChannelScriptConsole, "Played [%d] Games",
                              m_gameInfoHistory.Size());
    // Printed once here and again after each game, so every entry sits between two separators; an
    // empty history still shows the title, a count of 0 and this one separator.
    GameConsole::PrintMessage(kLogSuccess, kChannelScriptConsole, "%s", kGameHistoryDumpSeparator);
    for (const DravonGameSetupInfo& info : m_gameInfoHistory)
    {
        GameConsole::PrintMessage(kLogSuccess, kChannelScriptConsole, "Location Pack: [%s]",
                                  info.m_locationPackName.c_str());
        GameConsole::PrintMessage(kLogSuccess, kChannelScriptConsole, "Timeline:      [%s]",
                                  info.m_timelineName.c_str());
        GameConsole::PrintMessage(kLogSuccess, kChannelScriptConsole, "ShelterSetup:  [%s]",
                                  info.m_initialShelterSetupName.c_str());
        GameConsole::PrintMessage(kLogSuccess, kChannelScriptConsole, "DwellerSet:    [%s]",
                                  info.m_initialDwellerSetName.c_str());
        GameConsole::PrintMessage(kLogSuccess, kChannelScriptConsole, "%s", kGameHistoryDumpSeparator);
    }
}
