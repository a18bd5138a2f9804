#include "game/story/visits/DravonVisitsSystem.h"

#include "core/log/GameConsole.h"
#include "core/random/Rand.h"
#include "game/content/DravonGameSetup.h"
#include "game/content/DravonRecordCopy.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/story/visits/DravonVisitEntry.h"
#include "game/story/visits/DravonVisitsSystemConfig.h"

namespace DravonVisitsSystemNewGame
{
// Appends the pool record of `inGroup` owning a private copy of `entry` (the
// configuration's, which stays as it is). False, logged, when the copy
// cannot be made; the run then goes without that visit.
static bool AddPoolRecord(DravonVisitsSystem& system, const DravonVisitEntryInGroup& inGroup,
                          const DravonVisitEntry& entry)
{
    DravonVisitEntry* copy = CopyDravonPolyObject(entry);
    if (copy == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelGeneral, "[visit] %s could not be copied for the run",
                                       entry.m_name.c_str());
        return false;
    }
    const i32 index = system.m_visits.Grow(1, true);
    if (index < 0)
    {
        delete copy;
        return false;
    }
    DravonVisit& visit = system.m_visits[index];
    visit.m_validFromEnterTrigger = inGroup.m_validFromEnterTrigger;
    visit.m_validFromEventName = inGroup.m_validFromEventName;
    visit.m_validFromEventGroup = inGroup.m_validFromEventGroup;
    visit.m_disabledFromEventName = inGroup.m_disabledFromEventName;
    visit.m_disabledFromEventGroup = inGroup.m_disabledFromEventGroup;
    visit.m_requiredNPCAlive = inGroup.m_requiredNPCAlive;
    visit.m_validFromDay = inGroup.m_validFromDay;
    visit.m_validToDay = inGroup.m_validToDay;
    visit.m_fixedDaysAfterPassRequirments = inGroup.m_fixedDaysAfterPassRequirments;
    visit.m_priority = inGroup.m_priority;
    visit.m_exactDay = inGroup.m_exactDay;
    visit.m_isUsed = false;
    visit.m_visit = copy;
    return true;
}

// The first pool record not used whose entry is named `name`; null when
// none.
static DravonVisit* FindUnusedRecord(DravonVisitsSystem& system, const NameString& name)
{
    for (DravonVisit& visit : system.m_visits)
    {
        if (!visit.m_isUsed && visit.m_visit != nullptr && visit.m_visit->m_name == name)
            return &visit;
    }
    return nullptr;
}

// The day of a debug visit: `dayFrom` plus one draw of Rand spread over the
// days up to `dayTo` (a `dayTo` before `dayFrom` means `dayFrom` only).
static i32 DrawDebugVisitDay(i32 dayFrom, i32 dayTo)
{
    const i64 span = static_cast<i64>(dayTo > dayFrom ? dayTo : dayFrom) - dayFrom + 1;
    const i64 day = dayFrom + static_cast<i64>(Rand()) % span;
    return static_cast<i32>(day);
}
} // namespace DravonVisitsSystemNewGame

void DravonVisitsSystem::StartNewGame(const DravonGameSetup* setup)
{
    namespace N = DravonVisitsSystemNewGame;
    RecordGameSystemCall("DravonVisitsSystem::StartNewGame");
    Clear();
    if (setup == nullptr)
        return;

    const DravonVisitsSystemConfig& config = GetDravonVisitsSystemConfig();
    const DravonVisitEntryGroup* group = config.FindVisitGroup(setup->GetVisitsGroupName());
    if (group == nullptr)
    {
        GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "Visit group [%s] NOT FOUND!",
                                  setup->GetVisitsGroupName().c_str());
    }
    else
    {
        for (const DravonVisitEntryInGroup& inGroup : group->m_visits)
        {
            const DravonVisitEntry* entry = config.FindVisit(inGroup.m_name);
            if (entry == nullptr)
            {
                GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "Not found: [visit][%s] %s",
                                          group->m_name.c_str(), inGroup.m_name.c_str());
                continue;
            }
            GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "[visit][%s] %s", group->m_name.c_str(),
                                      inGroup.m_name.c_str());
            N::AddPoolRecord(*this, inGroup, *entry);
        }
    }

    for (const DravonTimelineVisitDef& debugVisit : setup->m_debugVisits)
    {
        DravonVisit* record = N::FindUnusedRecord(*this, debugVisit.m_visitName);
        if (record == nullptr)
            continue;
        const i32 index = m_fixedTimeVisits.Grow(1, true);
        if (index < 0)
            break;
        DravonFixedTimeVisit& fixed = m_fixedTimeVisits[index];
        fixed.m_day = N::DrawDebugVisitDay(debugVisit.m_dayFrom, debugVisit.m_dayTo);
        fixed.m_priority = -1;
        fixed.m_visit = record->m_visit;
        record->m_isUsed = true;
    }

    // The fifth bucket (forced joins) has no starting value in the data.
    const float starts[kBucketCount] = {
        group != nullptr ? group->m_initialBucketValueHelper : 0.0f,
        group != nullptr ? group->m_initialBucketValueTrader : 0.0f,
        group != nullptr ? group->m_initialBucketValueDweller : 0.0f,
        group != nullptr ? group->m_initialBucketValueQuest : 0.0f,
        0.0f,
    };
    m_visitTypesDailyPoints.Append(starts, kBucketCount);
}

void DravonVisitsSystem::RemoveObsoleteVisits()
{
    RecordGameSystemCall("DravonVisitsSystem::RemoveObsoleteVisits");
    for (i32 i = 0; i < m_visits.Size();)
    {
        const DravonVisit& visit = m_visits[i];
        // A used record's entry may be active, fixed to a day or waiting in
        // a story: deleting it would leave that list pointing at nothing.
        if (!visit.m_isUsed && visit.m_visit != nullptr && visit.m_visit->IsObsolete())
            DeleteVisitRecord(i);
        else
            ++i;
    }
}
