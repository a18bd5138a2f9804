#include "game/story/visits/DravonVisitsSystem.h"

#include "core/log/GameConsole.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/visits/DravonVisitEntry.h"

#include <algorithm>

namespace DravonVisitsSystemEvening
{
// An end-of-war visitor chosen as a story's follow-up comes no sooner than
// this many days later.
constexpr i32 kEndWarFollowUpMinDays = 3;

// A fixed-time visit `days` after `day` (DravonFixedTimeVisit::DayAfter).
DravonFixedTimeVisit MakeFixedTimeVisit(i32 day, i64 days, DravonVisitEntry* entry)
{
    DravonFixedTimeVisit fixed;
    fixed.m_day = DravonFixedTimeVisit::DayAfter(day, days);
    fixed.m_priority = -1;
    fixed.m_visit = entry;
    return fixed;
}

// Queues the story follow-up the answer chose for `entry`, finished on
// `day`: an end-of-war visitor is fixed to a later day, any other waits for
// a story slot; its record is marked used.
void QueueStoryFollowUp(DravonVisitsSystem& system, DravonVisitEntry& entry, i32 day)
{
    DravonVisitEntry* next = entry.GetStoryFollowUp();
    if (!entry.m_storyEnabled || next == nullptr)
        return;
    // The follow-up was an unused pool visit when the answer chose it; only
    // one still unused is queued, so that no visit waits in two lists or
    // outlives its record.
    const i32 holder = system.FindRecordHolding(next);
    if (holder < 0 || system.m_visits[holder].m_isUsed)
    {
        GameConsole::PrintMessage(kLogWarning, kChannelGeneral,
                                  "Story follow-up of %s is no longer in the pool", entry.m_name.c_str());
        return;
    }
    // The first unused record of that name gives the days (the holder or
    // an earlier namesake).
    const DravonVisit* named = nullptr;
    for (const DravonVisit& visit : system.m_visits)
    {
        if (!visit.m_isUsed && visit.m_visit != nullptr && visit.m_visit->m_name == next->m_name)
        {
            named = &visit;
            break;
        }
    }
    if (named != nullptr && next->GetPanelMode() == DravonVisitEntry::kPanelEndWar)
    {
        const i64 wait =
            std::max<i64>(static_cast<i64>(named->m_validFromDay) - day, kEndWarFollowUpMinDays) +
            std::max(named->m_fixedDaysAfterPassRequirments, 0);
        system.m_fixedTimeVisits.Add(MakeFixedTimeVisit(day, wait, next));
    }
    else
        system.m_pendingStoryVisits.Add(next);
    system.m_visits[holder].m_isUsed = true;
}

// A finished visit: due again tomorrow (missed and important), back in
// the pool (repeatable), else deleted with its record.
void SettleFinishedVisit(DravonVisitsSystem& system, DravonVisitEntry& entry, i32 day)
{
    if (entry.ShouldRetry() && entry.m_isImportant)
    {
        // Due again tomorrow morning; its record stays used.
        entry.m_state = DravonVisitEntry::kScheduled;
        entry.ClearRetry();
        system.m_fixedTimeVisits.Add(MakeFixedTimeVisit(day, 0, &entry));
        return;
    }
    const i32 holder = system.FindRecordHolding(&entry);
    if (entry.m_isRepetable)
    {
        entry.m_state = DravonVisitEntry::kScheduled;
        entry.ClearRetry();
        if (holder >= 0)
            system.m_visits[holder].m_isUsed = false;
        return;
    }
    // An entry no record holds is a loose one; Clear deletes it.
    system.DeleteVisitRecord(holder);
}
} // namespace DravonVisitsSystemEvening

void DravonVisitsSystem::OnDayEnd()
{
    namespace E = DravonVisitsSystemEvening;
    RecordGameSystemCall("DravonVisitsSystem::OnDayEnd");
    if (m_visitsBlockedToday)
        return;
    DropNullActiveVisits();
    const i32 day = static_cast<i32>(GetDravonGlobalState().GetCurrentDay());
    i32 i = 0;
    while (i < m_activeVisits.Size())
    {
        DravonVisitEntry* entry = m_activeVisits[i];
        // Taken first: the settling below may delete the entry.
        const u32 type = entry->m_type;
        entry->Leave();
        if (entry->m_state == DravonVisitEntry::kPostponed)
        {
            entry->m_state = DravonVisitEntry::kScheduled;
            entry->ClearRetry();
            if (entry->m_fixedDaysPostpone >= 0)
                m_fixedTimeVisits.Add(E::MakeFixedTimeVisit(day, entry->m_fixedDaysPostpone, entry));
            else
                m_postponedVisit = entry;
            m_activeVisits.RemoveAt(i);
            continue;
        }
        if (type < static_cast<u32>(m_visitTypesDailyPoints.Size()))
            m_visitTypesDailyPoints[static_cast<i32>(type)] = 0.0f;
        if (entry->m_state != DravonVisitEntry::kFinished)
        {
            // Goes on tomorrow, such as a dweller still away with the visitor.
            ++i;
            continue;
        }
        m_activeVisits.RemoveAt(i);
        E::QueueStoryFollowUp(*this, *entry, day);
        E::SettleFinishedVisit(*this, *entry, day);
    }
}
