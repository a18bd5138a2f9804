/*
 * Sorts the items into the lists for the end-of-game log and counts reinforced pillars towards an
 * achievement. Each list method walks m_heritages, finds the entry by name and appends to the
 * caller's list; items without an entry are left out. An entry with an applicable rule goes to the
 * history list in any state, and IsForLossScreens keeps it off the destroyed and lost lists.
 */
#include "game/story/heritage/DravonHeritageManager.h"

#include "core/log/GameConsole.h"
#include "game/config/DravonHeritageConfig.h"
#include "game/config/DravonHeritageState.h"
#include "game/flow/DravonGameDelegate.h"

// The end-of-game heritage log and the reinforced pillars.

namespace DravonHeritageManagerEndLog
{
constexpr const char* kReinforcingAchievement = "STORIES_EVERYTHING_REINFORCED";

// Items the destroyed and lost screens may list: no history text and not
// kept off the destroyed screen.
bool IsForLossScreens(const DravonHeritageEntry& entry)
{
    return !entry.HasApplicableEndLogRule() && !entry.m_endLogNotUseInDestroyedScreen;
}

void AddLine(DynarraySafe<DravonHeritageEndLogLine>& lines, u32 state, const DravonHeritageEntry* entry)
{
    DravonHeritageEndLogLine line;
    line.state = state;
    // The line only points at the configuration's entry, so it must not be used after that
    // configuration is gone.
    line.entry = entry;
    lines.Add(line);
}
} // namespace DravonHeritageManagerEndLog

void DravonHeritageManager::OnPillarReinforced()
{
    using namespace DravonHeritageManagerEndLog;
    // The pillar is counted before the timeline is looked up, so it counts even when no timeline
    // is found.
    ++m_totalReinforcedPillarsCount;
    const DravonHeritageTimeline* timeline = GetHeritageTimeline();
    if (timeline == nullptr)
        return;
    const u32 needed = timeline->m_reinforcedPillarsCountForAchievement;
    // With 10 needed, the ninth pillar logs 9 out of 10, the tenth unlocks the achievement, and
    // later ones request it again. A threshold of 0 is met by the first pillar.
    if (m_totalReinforcedPillarsCount >= needed)
    {
        GetDravonGameDelegate().UnlockAchievement(kReinforcingAchievement);
        return;
    }
    GameConsole::PrintMessage(0, kChannelGeneral,
                              "Cannot unlock achievement %s - only %u out of %u pillars reinforced",
                              kReinforcingAchievement, m_totalReinforcedPillarsCount, needed);
}

void DravonHeritageManager::GetEndLogHistoryHeritages(DynarraySafe<DravonHeritageEndLogLine>& lines) const
{
    for (const DravonHeritageItem& item : m_heritages)
    {
        const DravonHeritageEntry* entry = FindEntryQuietly(item.m_idName);
        if (entry != nullptr && entry->HasApplicableEndLogRule())
            DravonHeritageManagerEndLog::AddLine(lines, static_cast<u32>(item.m_state), entry);
    }
}

void DravonHeritageManager::GetEndLogDestroyedHeritages(DynarraySafe<DravonHeritageEndLogLine>& lines) const
{
    for (const DravonHeritageItem& item : m_heritages)
    {
        const DravonHeritageEntry* entry = FindEntryQuietly(item.m_idName);
        if (entry != nullptr && static_cast<u32>(item.m_state) == kHeritageStateDestroyed &&
            DravonHeritageManagerEndLog::IsForLossScreens(*entry))
            DravonHeritageManagerEndLog::AddLine(lines, kHeritageStateDestroyed, entry);
    }
}

void DravonHeritageManager::GetEndLogLostHeritages(DynarraySafe<DravonHeritageEndLogLine>& lines) const
{
    for (const DravonHeritageItem& item : m_heritages)
    {
        const DravonHeritageEntry* entry = FindEntryQuietly(item.m_idName);
        const u32 state = static_cast<u32>(item.m_state);
        // Everything not excluded here counts as lost, such as stolen items or items sent to the
        // museum, and a newly added state would too.
        if (entry == nullptr || state == kHeritageStateDefault || state == kHeritageStateSecure ||
            state == kHeritageStateDestroyed || !DravonHeritageManagerEndLog::IsForLossScreens(*entry))
            continue;
        DravonHeritageManagerEndLog::AddLine(lines, state, entry);
    }
}
