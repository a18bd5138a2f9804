#pragma once
#include "core/random/RandomLCG.h"
#include "core/random/RandomMWC.h"
#include "game/config/DravonRadioConfig.h"
#include "game/content/DravonGameSetup.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/flow/profile/DravonProfileBlobs.h"
#include "game/items/DravonItemConfig.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScavengeLocationsConfig.h"
#include "game/story/DravonDiary.h"
#include "game/story/visits/DravonVisitsSystemConfig.h"

#include <gtest/gtest.h>

#include <initializer_list>

// What the game set-up tests share: the real scenarios, scavenge locations,
// radio and visits configurations filled with small catalogues, and every
// global the set-up reads put back empty afterwards (the configurations
// reset, the diary, the campaign's location states and the stories switch
// cleared, the shared generators reseeded).
namespace gamesetuptest
{
inline NameString N(const char* text)
{
    return NameString(text);
}

// Empties every global the set-up reads or writes.
inline void ResetGameSetupWorld()
{
    GetDravonScenariosConfig().Reset();
    GetDravonScavengeLocationsConfig().m_locationPacks.Free();
    GetDravonRadioConfig().Reset();
    GetDravonVisitsSystemConfig().Reset();
    GetDravonDiary().Clear();
    GetDravonGlobalState().m_locationStates.Free();
    GetDravonGlobalState().GetGameSetup().Clear();
    SetDravonStoriesMode(false);
    SeedRandomLCG(1);
    SeedRandomMWC(362436069u, 521288629u);
}

inline DravonScenarioDef& AddScenario(const char* name, i32 tier, std::initializer_list<const char*> timelines = {},
                                      const char* pack = "")
{
    DynarraySafe<DravonScenarioDef>& scenarios = GetDravonScenariosConfig().m_scenarios;
    DravonScenarioDef& scenario = scenarios[scenarios.Grow(1, true)];
    scenario.m_name = N(name);
    scenario.m_complicationTier = tier;
    scenario.m_dwellerSetName = N("TrioSet");
    scenario.m_shelterSetupName = N("CellarSetup");
    scenario.m_locationPackName = N(pack);
    for (const char* timeline : timelines)
    {
        scenario.m_timelineNames.Add(N(timeline));
    }
    return scenario;
}

inline DravonTimelineDef& AddTimeline(const char* name)
{
    DynarraySafe<DravonTimelineDef>& timelines = GetDravonScenariosConfig().m_timelines;
    DravonTimelineDef& timeline = timelines[timelines.Grow(1, true)];
    timeline.m_name = N(name);
    return timeline;
}

inline DravonLocationPackConfig& AddPack(const char* name, u32 tier, std::initializer_list<const char*> entries = {})
{
    DynarraySafe<DravonLocationPackConfig>& packs = GetDravonScavengeLocationsConfig().m_locationPacks;
    DravonLocationPackConfig& pack = packs[packs.Grow(1, true)];
    pack.m_name = N(name);
    pack.m_complicationTier = tier;
    u8 group = 0;
    for (const char* entry : entries)
    {
        DravonScavengeLocationEntry& location = pack.m_entries[pack.m_entries.Grow(1, true)];
        location.m_name = N(entry);
        location.m_group = group++ / 2;
    }
    return pack;
}

// A radio event with a day window.
inline DravonRadioEvent RadioEvent(const char* afterListen, i32 startDay, i32 endDay, i32 firstDay = 0)
{
    DravonRadioEvent event;
    event.m_eventAfterListen = N(afterListen);
    event.m_speachComment = N(afterListen);
    event.m_startDay = startDay;
    event.m_endDay = endDay;
    event.m_firstDay = firstDay;
    return event;
}

// Adds the channel `channel` with `events` for the timeline `timeline` to
// the radio configuration.
inline void AddRadioChannel(const char* channel, const char* timeline, std::initializer_list<DravonRadioEvent> events)
{
    DynarraySafe<DravonRadioChannel>& channels = GetDravonRadioConfig().m_fmChannels;
    DravonRadioChannel& entry = channels[channels.Grow(1, true)];
    entry.m_name = N(channel);
    DravonRadioTimeline& programme = entry.m_timelines[entry.m_timelines.Grow(1, true)];
    programme.m_timeline = N(timeline);
    for (const DravonRadioEvent& event : events)
    {
        programme.m_events.Add(event);
    }
}

class GameSetupTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetGameSetupWorld(); }
    void TearDown() override { ResetGameSetupWorld(); }
};
} // namespace gamesetuptest
