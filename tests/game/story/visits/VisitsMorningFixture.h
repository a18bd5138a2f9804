#pragma once
#include "core/random/RandomLCG.h"
#include "core/random/RandomMWC.h"
#include "game/config/StoryServicesFixture.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/visits/DravonVisitEntry.h"
#include "game/story/visits/DravonVisitTypeInfo.h"
#include "game/story/visits/DravonVisitsSystem.h"
#include "game/story/visits/DravonVisitsSystemConfig.h"
#include "game/story/visits/VisitsPoolFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// The visits system's morning over the program's own configuration, the
// campaign state, the diary and the scenarios' timelines, with both shared
// generators seeded. The configuration's visit types are replaced by the
// test's own (restored afterwards); each gains a fixed number of points a
// morning, still taking its one LCG draw.
namespace visitsmorningtest
{
// A visit that counts its mornings and can be made unavailable.
class MorningVisit : public DravonVisitEntry
{
public:
    void OnDayBegin() override { ++m_mornings; }
    bool IsAvailable() const override { return !m_unavailable && DravonVisitEntry::IsAvailable(); }
    i32 m_mornings = 0;
    bool m_unavailable = false;
};

// The LCG's next state, as the generator steps.
inline u32 NextLcgState(u32 state)
{
    return state * 214013u + 2531011u;
}

// A state from which the next draws fall in the lower half (below 32768)
// exactly where `lowHalf` says; the search is deterministic.
inline u32 SeedForHalves(std::initializer_list<bool> lowHalf)
{
    for (u32 candidate = 1; candidate < (1u << 24); ++candidate)
    {
        u32 state = candidate * 2654435761u;
        const u32 seed = state;
        bool fits = true;
        for (bool low : lowHalf)
        {
            if (((state >> 16) < 32768u) != low)
            {
                fits = false;
                break;
            }
            state = NextLcgState(state);
        }
        if (fits)
            return seed;
    }
    ADD_FAILURE() << "no seed found";
    return 0;
}

class VisitsMorningTest : public storytest::StoryServices
{
protected:
    static constexpr u32 kLcgSeed = 0x40000000u; // first draw 16384
    static constexpr u32 kMwcZ = 521288629u;
    static constexpr u32 kMwcW = 362436069u;

    void SetUp() override
    {
        StoryServices::SetUp();
        m_savedLcg = ReadRandomLCGSeed();
        ReadRandomMWCSeed(m_savedMwcZ, m_savedMwcW);
        SeedRandomLCG(kLcgSeed);
        SeedRandomMWC(kMwcZ, kMwcW);

        DravonGlobalState& campaign = GetDravonGlobalState();
        m_savedDay = campaign.m_currentDay;
        m_savedDayOfWar = GetDravonCurrentDateTime().m_dayOfWar;
        m_savedTimelineDefinition = campaign.GetGameSetup().m_timelineDefinitionName;
        campaign.GetGameSetup().m_timelineDefinitionName = NameString();
        SetDay(1);

        DravonVisitsSystemConfig& config = GetDravonVisitsSystemConfig();
        m_savedTypes = std::move(config.m_visitTypes);
        m_savedThreshold = config.m_dailyPointsVisitTreshold;
        m_savedHourMin = config.m_spawnHourMin;
        m_savedHourMax = config.m_spawnHourMax;
        m_savedMinForHelpers = config.m_minOverallStateForHelpers;
        m_savedHelperGap = config.m_minDaysBetweenHelpers;
        m_savedFollowing = config.m_followingStoryVisitProbability;
        m_savedNew = config.m_newStoryVisitProbability;
        m_savedSimple = config.m_simpleQuestVisitProbability;
        config.m_dailyPointsVisitTreshold = 1.0f;
        config.m_spawnHourMin = 8;
        config.m_spawnHourMax = 10;
        // The helper's gate on the shelter's state never holds it back here.
        config.m_minOverallStateForHelpers = -1.0f;
        config.m_minDaysBetweenHelpers = 5;
        config.m_followingStoryVisitProbability = 0.5f;
        config.m_newStoryVisitProbability = 0.25f;
        config.m_simpleQuestVisitProbability = 0.25f;

        m_savedTimelineCount = GetDravonScenariosConfig().m_timelines.Size();

        DravonVisitsSystem& visits = System();
        visits.Clear();
        m_savedLastHelperDay = visits.m_lastHelperDay;
        m_savedDaysSinceLastVisit = visits.m_daysSinceLastVisit;
        m_savedWasNewVisit = visits.m_wasNewVisit;
        m_savedSpawnHour = visits.m_todaySpawnHour;
        visits.m_lastHelperDay = DravonVisitsSystem::kNoHelperDay;
        visits.m_todaySpawnHour = 0.0f;
        visits.m_visitTypesDailyPoints.Grow(DravonVisitsSystem::kBucketCount, true);
    }
    void TearDown() override
    {
        DravonVisitsSystem& visits = System();
        visits.Clear();
        visits.m_lastHelperDay = m_savedLastHelperDay;
        visits.m_daysSinceLastVisit = m_savedDaysSinceLastVisit;
        visits.m_wasNewVisit = m_savedWasNewVisit;
        visits.m_todaySpawnHour = m_savedSpawnHour;
        visits.m_visitsBlockedToday = false;
        visits.m_notificationShown = false;

        DynarraySafe<DravonTimelineDef>& timelines = GetDravonScenariosConfig().m_timelines;
        while (timelines.Size() > m_savedTimelineCount)
            timelines.RemoveAt(timelines.Size() - 1);

        DravonVisitsSystemConfig& config = GetDravonVisitsSystemConfig();
        for (DravonVisitTypeInfo* type : config.m_visitTypes)
            delete type;
        config.m_visitTypes = std::move(m_savedTypes);
        config.m_dailyPointsVisitTreshold = m_savedThreshold;
        config.m_spawnHourMin = m_savedHourMin;
        config.m_spawnHourMax = m_savedHourMax;
        config.m_minOverallStateForHelpers = m_savedMinForHelpers;
        config.m_minDaysBetweenHelpers = m_savedHelperGap;
        config.m_followingStoryVisitProbability = m_savedFollowing;
        config.m_newStoryVisitProbability = m_savedNew;
        config.m_simpleQuestVisitProbability = m_savedSimple;

        DravonGlobalState& campaign = GetDravonGlobalState();
        campaign.m_currentDay = m_savedDay;
        GetDravonCurrentDateTime().m_dayOfWar = m_savedDayOfWar;
        campaign.GetGameSetup().m_timelineDefinitionName = m_savedTimelineDefinition;
        SeedRandomMWC(m_savedMwcZ, m_savedMwcW);
        SeedRandomLCG(m_savedLcg);
        StoryServices::TearDown();
    }

    static DravonVisitsSystem& System() { return GetDravonVisitsSystem(); }
    static void SetDay(u32 day)
    {
        GetDravonGlobalState().m_currentDay = day;
        GetDravonCurrentDateTime().m_dayOfWar = day;
    }

    // The configuration's visit types, in list order (a type's place is its
    // priority): each {type, points a morning}.
    static void SetVisitTypes(std::initializer_list<std::pair<u32, float>> types)
    {
        Dynarray<DravonVisitTypeInfo*>& list = GetDravonVisitsSystemConfig().m_visitTypes;
        for (DravonVisitTypeInfo* type : list)
            delete type;
        list.Free();
        for (const auto& [type, points] : types)
        {
            auto* info = new DravonVisitTypeInfo();
            info->m_type = type;
            info->m_dailyPointsGain = points;
            info->m_priority = static_cast<u32>(list.Size());
            list.Add(info);
        }
    }

    // Helper 0.4, Trader 0.3, Quest 0.2 points a morning, in that order.
    static void StandardTypes()
    {
        SetVisitTypes({{kVisitTypeHelper, 0.4f}, {kVisitTypeTrader, 0.3f}, {kVisitTypeQuest, 0.2f}});
    }

    // A pool record owning a new visit of `type`; the record is returned
    // for its conditions, valid until the next record is added.
    static DravonVisit& PoolVisit(const char* name, u32 type, MorningVisit** entry = nullptr)
    {
        MorningVisit& visit = AddPoolVisit<MorningVisit>(name);
        visit.m_type = type;
        if (entry != nullptr)
            *entry = &visit;
        return System().m_visits.Last();
    }
    // A used pool visit fixed to `day`.
    static MorningVisit& FixedVisit(const char* name, i32 day, i32 priority)
    {
        MorningVisit* entry = nullptr;
        PoolVisit(name, kVisitTypeQuest, &entry).m_isUsed = true;
        DynarraySafe<DravonFixedTimeVisit>& fixed = System().m_fixedTimeVisits;
        const i32 index = fixed.Grow(1, true);
        fixed[index].m_day = day;
        fixed[index].m_priority = priority;
        fixed[index].m_visit = entry;
        return *entry;
    }
    // A used pool visit of `type` that waits in a list the test gives.
    static MorningVisit& UsedVisit(const char* name, u32 type = kVisitTypeQuest)
    {
        MorningVisit* entry = nullptr;
        PoolVisit(name, type, &entry).m_isUsed = true;
        return *entry;
    }

    // How many LCG draws were taken since the test seeded it with `seed`.
    static i32 LcgDrawsSince(u32 seed)
    {
        const u32 now = ReadRandomLCGSeed();
        u32 state = seed;
        for (i32 draws = 0; draws < 1000; ++draws)
        {
            if (state == now)
                return draws;
            state = NextLcgState(state);
        }
        return -1;
    }
    // The value of the MWC's next draw, the generator left as it was.
    static u32 PeekMwc()
    {
        u32 z = 0;
        u32 w = 0;
        ReadRandomMWCSeed(z, w);
        const u32 draw = RandomMWC();
        SeedRandomMWC(z, w);
        return draw;
    }

    static std::vector<std::string> Names(const Dynarray<DravonVisitEntry*>& entries)
    {
        std::vector<std::string> names;
        for (const DravonVisitEntry* entry : entries)
            names.emplace_back(entry != nullptr ? entry->m_name.c_str() : "<null>");
        return names;
    }
    static std::vector<std::string> FixedNames()
    {
        std::vector<std::string> names;
        for (const DravonFixedTimeVisit& fixed : System().m_fixedTimeVisits)
            names.emplace_back(fixed.m_visit != nullptr ? fixed.m_visit->m_name.c_str() : "<null>");
        return names;
    }
    static std::vector<float> Buckets()
    {
        const Dynarray<float>& points = System().m_visitTypesDailyPoints;
        return std::vector<float>(points.begin(), points.end());
    }
    static bool IsUsed(const DravonVisitEntry* entry)
    {
        const i32 record = System().FindRecordHolding(entry);
        return record >= 0 && System().m_visits[record].m_isUsed;
    }

private:
    u32 m_savedLcg = 0;
    u32 m_savedMwcZ = 0;
    u32 m_savedMwcW = 0;
    u32 m_savedDay = 0;
    u32 m_savedDayOfWar = 0;
    NameString m_savedTimelineDefinition;
    Dynarray<DravonVisitTypeInfo*> m_savedTypes;
    float m_savedThreshold = 0.0f;
    u32 m_savedHourMin = 0;
    u32 m_savedHourMax = 0;
    float m_savedMinForHelpers = 0.0f;
    u32 m_savedHelperGap = 0;
    float m_savedFollowing = 0.0f;
    float m_savedNew = 0.0f;
    float m_savedSimple = 0.0f;
    i32 m_savedTimelineCount = 0;
    u32 m_savedLastHelperDay = 0;
    u32 m_savedDaysSinceLastVisit = 0;
    bool m_savedWasNewVisit = false;
    float m_savedSpawnHour = 0.0f;
};
} // namespace visitsmorningtest
