// What the visits configuration answers and what it does with what it owns:
// the first-match look-ups, the joining states by day (open ends included),
// the resource reports handed to every visit, and Reset, which deletes the
// owned types and visits and keeps the tuning values.
#include "game/story/visits/DravonVisitEntry.h"
#include "game/story/visits/DravonVisitsSystemConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace visitsconfiglookupstest
{
// Fills small configurations by hand and checks what they answer, pass on and delete. The Add
// helpers put entries straight into the configuration's lists, and the tests then call its
// look-ups, its resource reports or Reset. ProbeVisit writes its calls and its own destruction
// into a VisitProbeLog, so a test can still see what happened to a visit after it is gone. Tests
// that use probes declare the log before the configuration, so that it outlives the configuration
// and any probe destroyed along with it.
NameString N(const char* text)
{
    return NameString(text);
}

// A visit that reports the configuration's calls and its own deletion.
struct VisitProbeLog
{
    std::vector<std::string> calls;
    std::vector<std::string> deleted;
};

// Keeps the log by reference and writes to it even from the destructor, so the log must outlive
// the probe.
class ProbeVisit : public DravonVisitEntry
{
public:
    ProbeVisit(const char* name, VisitProbeLog& log) : m_log(log) { m_name = NameString(name); }
    // The base part is destroyed only after this body has run, so m_name can still be read here.
    ~ProbeVisit() override { m_log.deleted.emplace_back(m_name.c_str()); }
    void RequestTemplates() override { m_log.calls.push_back(std::string("request ") + m_name.c_str()); }
    void CollectResourceNames(u32 kind, DynarraySafe<NameString>& names) override
    {
        // The kind goes into the entry to show that the caller's value arrives unchanged: kind 3
        // gives "collect Tinker 3".
        m_log.calls.push_back(std::string("collect ") + m_name.c_str() + " " + std::to_string(kind));
        names.Add(m_name);
    }

private:
    VisitProbeLog& m_log;
};

// Grow's result serves as the index of the new element. The returned reference points into the
// list's storage, so don't hold it across further growth of the list.
DravonVisitEntryGroup& AddGroup(DravonVisitsSystemConfig& config, const char* name, float helperBucket)
{
    DravonVisitEntryGroup& group = config.m_visitGroups[config.m_visitGroups.Grow(1, true)];
    group.m_name = N(name);
    group.m_initialBucketValueHelper = helperBucket;
    return group;
}

void AddJoiningState(DravonVisitsSystemConfig& config, i32 dayFrom, i32 dayTo)
{
    DravonJoiningDwellerInitialStateEntry& state =
        config.m_joiningDwellersInitialStates[config.m_joiningDwellersInitialStates.Grow(1, true)];
    state.m_dayFrom = dayFrom;
    state.m_dayTo = dayTo;
}

// The configuration takes over the new object and deletes it in Reset, so the returned pointer is
// good only until then. Duplicate types are let through, which the first-match test needs.
DravonVisitTypeInfo* AddType(DravonVisitsSystemConfig& config, u32 type, float gain)
{
    auto* info = new DravonVisitTypeInfo();
    info->m_type = type;
    info->m_dailyPointsGain = gain;
    config.m_visitTypes.Add(info);
    return info;
}

// The index in the configuration's list of the state FindJoiningDwellerInitialState
// gives for `day`; -1 for none.
i32 JoiningStateIndexFor(const DravonVisitsSystemConfig& config, i32 day)
{
    const DravonJoiningDwellerInitialStateEntry* found = config.FindJoiningDwellerInitialState(day);
    // Subtracting the list's start turns the pointer into an index, which works only because the
    // look-up returns an element of the list itself and not a copy.
    return found != nullptr ? static_cast<i32>(found - config.m_joiningDwellersInitialStates.Data) : -1;
}

TEST(VisitsConfigLookups, EachLookUpAnswersTheFirstMatchOrNull)
{
    VisitProbeLog log;
    DravonVisitsSystemConfig config;
    // Two visits share this name, so only comparing pointers tells which of them was found.
    auto* first = new ProbeVisit("Tinker", log);
    config.m_visits.Add(first);
    config.m_visits.Add(new ProbeVisit("Tinker", log));
    auto* widow = new ProbeVisit("Widow", log);
    config.m_visits.Add(widow);
    AddGroup(config, "Hills", 1.0f);
    AddGroup(config, "Hills", 2.0f);
    DravonVisitTypeInfo* quest = AddType(config, kVisitTypeQuest, 1.0f);
    AddType(config, kVisitTypeQuest, 2.0f);

    EXPECT_EQ(config.FindVisit(N("Tinker")), first);
    EXPECT_EQ(config.FindVisit(N("Widow")), widow);
    EXPECT_EQ(config.FindVisit(N("Nobody")), nullptr);
    ASSERT_NE(config.FindVisitGroup(N("Hills")), nullptr);
    // Both groups are named "Hills"; the bucket value tells them apart, and 2.0 would mean the
    // later one was returned.
    EXPECT_FLOAT_EQ(config.FindVisitGroup(N("Hills"))->m_initialBucketValueHelper, 1.0f);
    EXPECT_EQ(config.FindVisitGroup(N("Plains")), nullptr);
    EXPECT_EQ(config.FindVisitType(kVisitTypeQuest), quest);
    EXPECT_EQ(config.FindVisitType(kVisitTypeTrader), nullptr);
}

// A negative end leaves that side of the range open; the first state whose
// days hold the day wins.
TEST(VisitsConfigLookups, JoiningStatesAreFoundByDayWithOpenEnds)
{
    DravonVisitsSystemConfig config;
    AddJoiningState(config, 3, 5);
    AddJoiningState(config, -1, 2);
    AddJoiningState(config, 6, -1);
    AddJoiningState(config, -1, -1);
    struct Case
    {
        i32 day;
        i32 state;
    };
    // Both ends of a range count: day 2 belongs to state 1, days 3 and 5 to state 0, day 6 to
    // state 2. Day -7 also lands in state 1, whose start is open. State 3 holds every day but is
    // never the answer, because the states before it already cover them all.
    for (const Case& c :
         {Case{0, 1}, Case{2, 1}, Case{3, 0}, Case{5, 0}, Case{6, 2}, Case{400, 2}, Case{-7, 1}})
        EXPECT_EQ(JoiningStateIndexFor(config, c.day), c.state) << "day " << c.day;

    DravonVisitsSystemConfig everyDay;
    AddJoiningState(everyDay, 8, 9);
    AddJoiningState(everyDay, -1, -1);
    // Here the fully open state does get its turn: days 0 and 10 miss the range 8 to 9 and fall
    // through to it, while day 8 stops at the first state.
    for (const Case& c : {Case{0, 1}, Case{8, 0}, Case{10, 1}, Case{100000, 1}})
        EXPECT_EQ(JoiningStateIndexFor(everyDay, c.day), c.state) << "day " << c.day;

    DravonVisitsSystemConfig closed;
    AddJoiningState(closed, 0, 1);
    EXPECT_EQ(JoiningStateIndexFor(closed, 2), -1);
    EXPECT_EQ(JoiningStateIndexFor(DravonVisitsSystemConfig(), 0), -1);
}

TEST(VisitsConfigLookups, TheResourceReportsReachEveryVisitInOrder)
{
    VisitProbeLog log;
    DravonVisitsSystemConfig config;
    config.m_visits.Add(new ProbeVisit("Tinker", log));
    config.m_visits.Add(new ProbeVisit("Widow", log));

    // This call reaches a visit as RequestTemplates, hence the "request" entries expected below.
    config.ReleaseResources("common", nullptr);
    DynarraySafe<NameString> names;
    config.CollectResourceNames(3, names);

    EXPECT_EQ(log.calls, (std::vector<std::string>{"request Tinker", "request Widow", "collect Tinker 3",
                                                   "collect Widow 3"}));
    ASSERT_EQ(names.Size(), 2);
    EXPECT_EQ(names[1], N("Widow"));
}

// Reset empties the lists (deleting the types and visits it owns) and the
// spawn point's name; the other tuning values stay until the next read.
TEST(VisitsConfigLookups, ResetDeletesWhatItOwnsAndKeepsTheTuningValues)
{
    VisitProbeLog log;
    DravonVisitsSystemConfig config;
    config.m_visits.Add(new ProbeVisit("Tinker", log));
    config.m_visits.Add(new ProbeVisit("Widow", log));
    AddType(config, kVisitTypeTrader, 1.0f);
    AddGroup(config, "Hills", 1.0f);
    AddJoiningState(config, -1, -1);
    config.m_spawnPointEntityName = N("Door_Spawn");
    config.m_dailyPointsVisitTreshold = 2.5f;
    config.m_spawnHourMin = 6;
    config.m_debugMode = true;
    config.m_defaultDepression = 4;

    config.Reset();

    // The visits go in list order. The types have no probe, so for them only the emptied list is
    // checked.
    EXPECT_EQ(log.deleted, (std::vector<std::string>{"Tinker", "Widow"}));
    EXPECT_TRUE(config.m_visits.IsEmpty());
    EXPECT_TRUE(config.m_visitTypes.IsEmpty());
    EXPECT_TRUE(config.m_visitGroups.IsEmpty());
    EXPECT_TRUE(config.m_joiningDwellersInitialStates.IsEmpty());
    EXPECT_TRUE(config.m_spawnPointEntityName.IsEmpty());
    // These fields were set to values other than zero or false, so a Reset that cleared them would
    // show here.
    EXPECT_FLOAT_EQ(config.m_dailyPointsVisitTreshold, 2.5f);
    EXPECT_EQ(config.m_spawnHourMin, 6u);
    EXPECT_TRUE(config.m_debugMode);
    EXPECT_EQ(config.m_defaultDepression, 4u);
    EXPECT_EQ(config.FindVisit(N("Tinker")), nullptr);

    // The lists are empty by now, so a second Reset finds no visit to delete and the log stays at
    // two entries.
    config.Reset();
    EXPECT_EQ(log.deleted.size(), 2u) << "nothing is deleted twice";
}
} // namespace visitsconfiglookupstest
