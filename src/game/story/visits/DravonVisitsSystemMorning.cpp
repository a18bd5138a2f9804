#include "game/story/visits/DravonVisitsSystem.h"

#include "core/log/GameConsole.h"
#include "core/random/RandomLCG.h"
#include "core/random/RandomMWC.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/content/DravonTimelineDef.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/visits/DravonVisitEntry.h"
#include "game/story/visits/DravonVisitTypeInfo.h"
#include "game/story/visits/DravonVisitsSystemConfig.h"

#include <algorithm>
#include <limits>

// The morning's draws are part of a run's repeatable sequence: each one
// below takes exactly one step of its generator, in the order written, so a
// seeded run always schedules the same visits.
namespace visitsmorning
{
const char* const kRule = "====================================";

// A 16-bit LCG draw scaled to 0..1, both ends reachable.
float DrawUnitClosed()
{
    return static_cast<float>(RandomLCG()) / 65535.0f;
}

// A 16-bit LCG draw scaled to 0..1, 1 not reachable.
float DrawUnitOpen()
{
    return static_cast<float>(RandomLCG()) / 65536.0f;
}

// Whether the current timeline keeps visitors away today; a timeline that
// is not found does not.
bool AreVisitsBlockedByTimeline()
{
    const NameString& name = GetDravonGlobalState().GetGameSetup().GetTimelineDefinitionName();
    const DravonTimelineDef* timeline = GetDravonScenariosConfig().FindTimeline(name);
    return timeline != nullptr && timeline->IsAnyBlockingOfVisitsActive();
}

const char* EntryName(const DravonVisitEntry* entry)
{
    return entry != nullptr ? entry->m_name.c_str() : "";
}

// Which pool records a candidate choice considers, by their entry.
enum class CandidateFilter
{
    kOfType,
    kStoryOpening,
    kSimpleQuest,
};

bool PassesFilter(const DravonVisitEntry& entry, CandidateFilter filter, u32 type)
{
    switch (filter)
    {
    case CandidateFilter::kStoryOpening:
        return entry.m_type == kVisitTypeQuest && entry.m_storyEnabled;
    case CandidateFilter::kSimpleQuest:
        return entry.m_type == kVisitTypeQuest && !entry.m_storyEnabled;
    case CandidateFilter::kOfType:
    default:
        return entry.m_type == type;
    }
}

// Whether the preference tests may look at the next record: always while
// nothing is preferred, else on half the draws.
bool MayPrefer(const DravonVisit* best)
{
    return best == nullptr || DrawUnitOpen() < 0.5f;
}

// The record the day's choice prefers among those that qualify: a visit
// meant for an exact day that opens earliest, or one waiting on a trigger
// or an event (it may not qualify again soon). Without a preferred one, any
// qualifying record at random (MWC); null when none qualifies. Marks
// nothing.
DravonVisitEntry* ChooseCandidate(const DynarraySafe<DravonVisit>& pool, CandidateFilter filter, u32 type)
{
    const DravonVisit* best = nullptr;
    i32 bestDay = 100000;
    Dynarray<i32> candidates;
    for (i32 i = 0; i < pool.Size(); ++i)
    {
        const DravonVisit& visit = pool[i];
        if (visit.m_isUsed || visit.m_visit == nullptr || !PassesFilter(*visit.m_visit, filter, type) ||
            !visit.m_visit->IsAvailable() || !visit.CheckRequirements())
            continue;
        candidates.Add(i);
        if (MayPrefer(best) && visit.m_exactDay && visit.m_validFromDay < bestDay)
        {
            best = &visit;
            bestDay = visit.m_validFromDay;
        }
        if (MayPrefer(best) &&
            (!visit.m_validFromEnterTrigger.IsEmpty() || !visit.m_validFromEventName.IsEmpty() ||
             !visit.m_validFromEventGroup.IsEmpty()))
        {
            best = &visit;
            bestDay = visit.m_validFromDay;
        }
    }
    if (best != nullptr)
        return best->m_visit;
    if (candidates.IsEmpty())
        return nullptr;
    const u32 pick = RandomMWC() % static_cast<u32>(candidates.Size());
    return pool[candidates[static_cast<i32>(pick)]].m_visit;
}
} // namespace visitsmorning

void DravonVisitsSystem::OnDayBegin()
{
    namespace M = visitsmorning;
    RecordGameSystemCall("DravonVisitsSystem::OnDayBegin");
    const u32 day = GetDravonGlobalState().GetCurrentDay();
    const DravonVisitsSystemConfig& config = GetDravonVisitsSystemConfig();

    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "%s", M::kRule);
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "DravonVisitsSystem::OnDayBegin(): %d",
                              static_cast<i32>(day));

    // A blocked day leaves everything as it is, the active entries' own
    // morning included: the day does not count for them.
    if (M::AreVisitsBlockedByTimeline())
    {
        m_visitsBlockedToday = true;
        GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                                  "Visits are turn off today by custom blocking system");
        GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "%s", M::kRule);
        return;
    }
    m_visitsBlockedToday = false;
    for (const DravonVisitEntry* entry : m_activeVisits)
    {
        if (entry != nullptr)
            GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "ActiveVisits: %s", M::EntryName(entry));
    }
    for (const DravonFixedTimeVisit& fixed : m_fixedTimeVisits)
    {
        if (fixed.m_visit != nullptr)
            GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "FixedTimeVisits: %s",
                                      M::EntryName(fixed.m_visit));
    }
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "%s", M::kRule);

    m_wasNewVisit = false;
    m_notificationShown = false;

    // Promotion: a visit whose conditions now hold is bound to its day
    // instead of waiting for a bucket.
    for (DravonVisit& visit : m_visits)
    {
        if (visit.m_isUsed || visit.m_fixedDaysAfterPassRequirments < 0 || visit.m_visit == nullptr ||
            !visit.m_visit->IsAvailable() || !visit.CheckRequirements())
            continue;
        const i32 fixed = m_fixedTimeVisits.Grow(1, true);
        m_fixedTimeVisits[fixed].m_day =
            DravonFixedTimeVisit::DayAfter(day, visit.m_fixedDaysAfterPassRequirments);
        m_fixedTimeVisits[fixed].m_priority = visit.m_priority;
        m_fixedTimeVisits[fixed].m_visit = visit.m_visit;
        visit.m_isUsed = true;
    }

    // The fixed-time visit of the day: the highest priority among the due
    // ones, the later record on a tie; below -1 never. Due-ness is unsigned,
    // so a record of day -1 never falls due. A record without an entry
    // cannot start a visit and is passed over.
    i32 chosen = -1;
    i32 chosenPriority = -1;
    for (i32 i = 0; i < m_fixedTimeVisits.Size(); ++i)
    {
        const DravonFixedTimeVisit& fixed = m_fixedTimeVisits[i];
        if (fixed.m_visit == nullptr || day < static_cast<u32>(fixed.m_day) ||
            fixed.m_priority < chosenPriority)
            continue;
        chosen = i;
        chosenPriority = fixed.m_priority;
    }
    if (chosen >= 0)
    {
        m_activeVisits.Add(m_fixedTimeVisits[chosen].m_visit);
        m_fixedTimeVisits.RemoveAtSwappingLast(chosen);
        m_daysSinceLastVisit = 0;
        m_wasNewVisit = true;
    }

    if (!m_wasNewVisit)
    {
        // A fixed-time visit keeps the hour of an earlier morning.
        const float hourMin = static_cast<float>(config.m_spawnHourMin);
        const float hourMax = static_cast<float>(config.m_spawnHourMax);
        m_todaySpawnHour = hourMin + (hourMax - hourMin) * M::DrawUnitClosed();
        GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "::: VISIT SYSTEM BUCKETS: :::");

        // The earliest type in the configuration's list among the full
        // buckets; every type's bucket grows whether or not it wins.
        i32 bestType = -1;
        u32 bestOrder = std::numeric_limits<u32>::max();
        for (i32 t = 0; t < m_visitTypesDailyPoints.Size(); ++t)
        {
            if (t == kVisitTypeHelper && day - m_lastHelperDay < config.m_minDaysBetweenHelpers)
                continue;
            const DravonVisitTypeInfo* info = config.FindVisitType(static_cast<u32>(t));
            if (info == nullptr)
                continue;
            m_visitTypesDailyPoints[t] += info->GetDailyPoints();
            const char* typeName = GetVisitTypeName(static_cast<u32>(t));
            GameConsole::PrintMessage(
                kLogDefault, kChannelGeneral, "\tVISIT SYSTEM::VisitType=[%s], bucket val =[%f]",
                typeName != nullptr ? typeName : "?", static_cast<double>(m_visitTypesDailyPoints[t]));
            if (!(m_visitTypesDailyPoints[t] < config.m_dailyPointsVisitTreshold) &&
                info->m_priority < bestOrder)
            {
                bestType = t;
                bestOrder = info->m_priority;
            }
        }

        if (bestType >= 0)
        {
            DravonVisitEntry* entry = PickVisitOfType(static_cast<u32>(bestType));
            if (entry != nullptr)
            {
                m_activeVisits.Add(entry);
                const i32 record = FindRecordHolding(entry);
                if (record >= 0)
                    m_visits[record].m_isUsed = true;
                m_wasNewVisit = true;
                if (bestType == kVisitTypeHelper)
                    m_lastHelperDay = day;
            }
            else
            {
                // The bucket has to fill again before the type is tried.
                m_visitTypesDailyPoints[bestType] = 0.0f;
            }
        }
    }

    DropNullActiveVisits();
    // By index: an entry's morning may not add or drop visits, but the walk
    // must not outlive the list if one did.
    for (i32 i = 0; i < m_activeVisits.Size(); ++i)
    {
        DravonVisitEntry* entry = m_activeVisits[i];
        entry->OnDayBegin();
        GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "ActiveVisits: %s", M::EntryName(entry));
    }
}

DravonVisitEntry* DravonVisitsSystem::PickVisitOfType(u32 type)
{
    namespace M = visitsmorning;
    if (m_visits.IsEmpty() && m_postponedVisit == nullptr && m_pendingStoryVisits.IsEmpty())
        return nullptr;
    if (type != kVisitTypeQuest)
        return M::ChooseCandidate(m_visits, M::CandidateFilter::kOfType, type);

    if (m_postponedVisit != nullptr)
    {
        DravonVisitEntry* postponed = m_postponedVisit;
        m_postponedVisit = nullptr;
        return postponed;
    }
    if (m_pendingStoryVisits.IsEmpty())
        return M::ChooseCandidate(m_visits, M::CandidateFilter::kOfType, kVisitTypeQuest);

    // A waiting story goes on, a new story opens, or a simple quest comes,
    // by the configuration's three weights.
    const DravonVisitsSystemConfig& config = GetDravonVisitsSystemConfig();
    const float following = config.m_followingStoryVisitProbability;
    const float opening = following + config.m_newStoryVisitProbability;
    const float all = opening + config.m_simpleQuestVisitProbability;
    const float x = M::DrawUnitClosed() * all;
    if (x <= following)
    {
        const i32 index = static_cast<i32>(RandomMWC() % static_cast<u32>(m_pendingStoryVisits.Size()));
        DravonVisitEntry* next = m_pendingStoryVisits[index];
        m_pendingStoryVisits.RemoveAt(index);
        return next;
    }
    if (x <= opening)
        return M::ChooseCandidate(m_visits, M::CandidateFilter::kStoryOpening, kVisitTypeQuest);
    if (x <= all)
        return M::ChooseCandidate(m_visits, M::CandidateFilter::kSimpleQuest, kVisitTypeQuest);
    return nullptr;
}
