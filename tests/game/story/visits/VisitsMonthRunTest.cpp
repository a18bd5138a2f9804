// Thirty days of the visits system, seeded and scripted: a new run from the
// campaign's game set-up, then each morning the day's scheduling (the first
// morning also drops obsolete visits), the day's clock from 6:00 to 20:00
// in quarter hours with the system's update and the scene's, and the day's
// end. A visitor who arrives knocks (begins the visit and sets the scene's
// "ShowVisitNotification"), and a quarter hour later a dweller opens the
// door and gives the panel's answer that the script below has for that
// visit; or nobody opens, as the script may say. The configuration is the real
// visits configuration read from VisitsMonthRunConfig.xml beside this file;
// the scene, the templates and the visitors are the spawning fixture's. The
// run's timeline turns visits off on days 15 and 16, and the evening of day
// 14 writes a story event that some visits wait for.
//
// What the system logs, what the script did, the state after each evening
// and every visitor entry of the diary must match goldens/VisitsMonthRun.txt
// line by line. To rewrite it after a deliberate change of the rules, run
//   VX_UPDATE_GOLDENS=1 build/tests/game/test_game --gtest_filter='VisitsMonthRun.*'
// and read every changed line against the rules before committing it.
#include "core/random/Rand.h"
#include "core/random/RandomLCG.h"
#include "core/random/RandomMWC.h"
#include "game/content/DravonGameSetup.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/components/SpawnComponentsFixture.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryEntry.h"
#include "game/story/visits/DravonVisitEntry.h"
#include "game/story/visits/DravonVisitEntryKinds.h"
#include "game/story/visits/DravonVisitTypeInfo.h"
#include "game/story/visits/DravonVisitsSystem.h"
#include "game/story/visits/DravonVisitsSystemConfig.h"
#include "game/story/visits/VisitsPoolFixture.h"
#include "reflection/xml/XMLObjectText.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace visitsmonthrun
{
constexpr const char* kConfigFile = "tests/game/story/visits/VisitsMonthRunConfig.xml";
constexpr const char* kExpectedRun = "tests/game/story/visits/goldens/VisitsMonthRun.txt";
constexpr u32 kRunDays = 30;
constexpr u32 kFirstMinute = 6 * 60;
constexpr u32 kLastMinute = 20 * 60;
constexpr u32 kMinuteStep = 15;
constexpr const char* kGroupName = "HillRun";
constexpr const char* kTimelineName = "HillRunTimeline";
constexpr const char* kCallerTemplate = "RunCaller";
// The evening on which the run writes the story event "Hills"/"BridgeMended"
// into the diary: the miller's daughter may come from then on, the salt
// widow no more.
constexpr u32 kBridgeMendedDay = 14;
constexpr u32 kLcgSeed = 157u;
constexpr u32 kMwcZ = 362436069u;
constexpr u32 kMwcW = 521288629u;
constexpr u32 kRandSeed = 4157u;

// What the house does when a visitor of a visit arrives.
enum class Answer
{
    Accept,
    Refuse,
    Wait,
    CannotHelp,
    Postpone,
    // Nobody opens: the visit never begins.
    Ignore,
};

const char* AnswerName(Answer answer)
{
    switch (answer)
    {
    case Answer::Accept:
        return "accept";
    case Answer::Refuse:
        return "refuse";
    case Answer::Wait:
        return "wait";
    case Answer::CannotHelp:
        return "cannot help";
    case Answer::Postpone:
        return "postpone";
    case Answer::Ignore:
        return "nobody opens";
    }
    return "?";
}

// The answers to a visit's arrivals in turn; the last one repeats. A visit
// not listed is accepted.
struct VisitScript
{
    const char* visit;
    std::vector<Answer> answers;
};

const VisitScript kScripts[] = {
    {"KettleMender", {Answer::Accept, Answer::Refuse, Answer::Wait}},
    {"HerbGatherer", {Answer::Accept, Answer::Ignore}},
    {"FerrymanAsks", {Answer::Accept}},
    {"FerrymanReturns", {Answer::Accept}},
    // Accepting would end the war: the run keeps him at the door.
    {"LastBargeSouth", {Answer::Refuse}},
    {"SaltWidow", {Answer::Postpone, Answer::Accept}},
    {"LanternBoy", {Answer::Postpone, Answer::CannotHelp}},
    {"BellRinger", {Answer::Ignore, Answer::Accept}},
    {"StrayShepherd", {Answer::Refuse}},
};

std::string Name(const DravonVisitEntry* entry)
{
    return entry != nullptr ? entry->m_name.c_str() : "(null)";
}

class VisitsMonthRun : public spawntest::SpawnComponentsTest
{
protected:
    void SetUp() override
    {
        SpawnComponentsTest::SetUp();
        EnsureDravonVisitEntryKindsRegistered();
        m_savedLcg = ReadRandomLCGSeed();
        ReadRandomMWCSeed(m_savedMwcZ, m_savedMwcW);
        m_savedRand = ReadRandSeed();
        SeedRandomLCG(kLcgSeed);
        SeedRandomMWC(kMwcZ, kMwcW);
        SeedRand(kRandSeed);

        DravonGlobalState& campaign = GetDravonGlobalState();
        m_savedDay = campaign.GetCurrentDay();
        m_savedOverallState = campaign.m_lastDayOverallState;
        campaign.m_lastDayOverallState = 4.0f;
        m_savedTime = GetDravonCurrentDateTime().m_time;
        GetDravonDiary().Clear();
        ResetSystem();

        DravonVisitsSystemConfig& config = GetDravonVisitsSystemConfig();
        config.Reset();
        std::ifstream in(testsupport::SourcePath(kConfigFile), std::ios::binary);
        ASSERT_TRUE(in.good()) << kConfigFile;
        std::stringstream text;
        text << in.rdbuf();
        ASSERT_TRUE(XMLDeserializeFromText(config, text.str().c_str(), "VisitsMonthRunConfig.xml"))
            << Log.All();

        // The run's timeline: no visitors on days 15 and 16.
        DynarraySafe<DravonTimelineDef>& timelines = GetDravonScenariosConfig().m_timelines;
        DravonTimelineDef& timeline = timelines[timelines.Grow(1, true)];
        timeline.m_name = NameString(kTimelineName);
        SelectiveLocationsBlockingEntryDef& blocking =
            timeline.m_selectiveLocationsBlockingEntries[timeline.m_selectiveLocationsBlockingEntries.Grow(
                1, true)];
        blocking.m_startDay = 15;
        blocking.m_maxDurationDays = 2;
        blocking.m_blockingVisits = true;

        DravonGameSetup& setup = campaign.GetGameSetup();
        setup.m_visitsGroupName = NameString(kGroupName);
        setup.m_timelineDefinitionName = NameString(kTimelineName);
        setup.m_debugVisits.Clear();
        DravonTimelineVisitDef& debugVisit = setup.m_debugVisits[setup.m_debugVisits.Grow(1, true)];
        debugVisit.m_visitName = NameString("Tinsmith");
        debugVisit.m_dayFrom = 5;
        debugVisit.m_dayTo = 8;

        MakeTemplate(kCallerTemplate, "");
        m_dweller = Place(MakeTemplate(nullptr, ""), "Wren", spawntest::At(2.0f, 0.0f, 0.0f));
        ASSERT_NE(m_dweller, nullptr);
    }
    void TearDown() override
    {
        ResetSystem();
        GetDravonDiary().Clear();
        DravonGlobalState& campaign = GetDravonGlobalState();
        DravonGameSetup& setup = campaign.GetGameSetup();
        setup.m_visitsGroupName = NameString();
        setup.m_timelineDefinitionName = NameString();
        setup.m_debugVisits.Clear();
        DynarraySafe<DravonTimelineDef>& timelines = GetDravonScenariosConfig().m_timelines;
        for (i32 i = timelines.Size() - 1; i >= 0; --i)
        {
            if (timelines[i].m_name == NameString(kTimelineName))
                timelines.RemoveAt(i);
        }
        GetDravonVisitsSystemConfig().Reset();
        campaign.SetCurrentDay(static_cast<i32>(m_savedDay));
        campaign.m_lastDayOverallState = m_savedOverallState;
        GetDravonCurrentDateTime().m_time = m_savedTime;
        SeedRandomLCG(m_savedLcg);
        SeedRandomMWC(m_savedMwcZ, m_savedMwcW);
        SeedRand(m_savedRand);
        SpawnComponentsTest::TearDown();
    }

    static void ResetSystem() { ResetVisitsSystem(); }

    // The answer to the next arrival of `visit`.
    Answer NextAnswer(const std::string& visit)
    {
        const u32 arrival = m_arrivals[visit]++;
        for (const VisitScript& script : kScripts)
        {
            if (visit == script.visit)
                return script.answers[std::min<size_t>(arrival, script.answers.size() - 1)];
        }
        return Answer::Accept;
    }

    void SetNotification(const char* value)
    {
        if (DravonBlackboardText* text = GetTextVariable(Scene->GetBlackboard(), "ShowVisitNotification"))
            text->Set(value);
    }

    // A visitor of `entry` is at the door: unless nobody opens, the visitor
    // begins the visit and knocks (the scene's "ShowVisitNotification"
    // becomes "true", which the system's next update shows). Returns the
    // answer to give on the next step.
    Answer Knock(DravonVisitEntry& entry, u32 minute)
    {
        const Answer answer = NextAnswer(Name(&entry));
        char head[96];
        std::snprintf(head, sizeof(head), "  %02u:%02u %s at the door: %s", minute / 60, minute % 60,
                      Name(&entry).c_str(), AnswerName(answer));
        m_lines.push_back(head);
        if (answer != Answer::Ignore)
        {
            GetDravonVisitsSystem().OnVisitorBeginVisit(Visitor(entry));
            SetNotification("true");
        }
        return answer;
    }

    // A dweller opens the door to `entry`'s visitor and gives `answer`
    // through the panel; the notice is told to go.
    void Open(DravonVisitEntry& entry, Answer answer)
    {
        GetDravonVisitsSystem().OnVisitAction(Visitor(entry), m_dweller);
        switch (answer)
        {
        case Answer::Accept:
            entry.OnAccept();
            break;
        case Answer::Refuse:
            entry.OnRefuse();
            break;
        case Answer::Wait:
            entry.OnWait();
            break;
        case Answer::CannotHelp:
            entry.OnCannotHelp();
            break;
        case Answer::Postpone:
            entry.OnPostpone();
            break;
        case Answer::Ignore:
            break;
        }
        SetNotification("false");
    }

    static DravonGameEntity* Visitor(const DravonVisitEntry& entry)
    {
        for (const SafePointer<DravonGameEntity>& spawned : entry.GetSpawnedVisitors())
        {
            if (spawned.Get() != nullptr)
                return spawned.Get();
        }
        return nullptr;
    }

    // The lines logged since the last call, indented, and the capture
    // emptied. The entity manager's deletions name addresses, which differ
    // from run to run: they are left out.
    void TakeLog()
    {
        for (const LogCapture::Line& line : Log.Lines())
        {
            if (line.text.rfind("Deleting entity ", 0) != 0)
                m_lines.push_back("  | " + line.text);
        }
        Log.Clear();
    }

    void PlayDay(u32 day)
    {
        DravonVisitsSystem& visits = GetDravonVisitsSystem();
        char head[32];
        std::snprintf(head, sizeof(head), "day %u", day);
        m_lines.push_back(head);
        GetDravonGlobalState().SetCurrentDay(static_cast<i32>(day));
        SetNotification("");
        Log.Clear();
        visits.OnDayBegin();
        if (day == 1)
            visits.RemoveObsoleteVisits();
        TakeLog();
        char hour[48];
        std::snprintf(hour, sizeof(hour), "  spawn hour %.3f",
                      static_cast<double>(visits.GetTodaySpawnHour()));
        m_lines.push_back(hour);

        // The visits whose visitor knocked today, with the answer still to
        // give (Ignore once given or when nobody opens).
        std::map<DravonVisitEntry*, Answer> knocked;
        for (u32 minute = kFirstMinute; minute <= kLastMinute; minute += kMinuteStep)
        {
            GetDravonCurrentDateTime().m_time = DravonTime(minute / 60, minute % 60);
            visits.Update();
            Step();
            // A copy: an answer may change the active list.
            std::vector<DravonVisitEntry*> active(visits.m_activeVisits.begin(), visits.m_activeVisits.end());
            for (DravonVisitEntry* entry : active)
            {
                if (entry == nullptr)
                    continue;
                auto at = knocked.find(entry);
                if (at == knocked.end())
                {
                    if (entry->m_state == DravonVisitEntry::kSpawned)
                        knocked[entry] = Knock(*entry, minute);
                }
                else if (at->second != Answer::Ignore)
                {
                    Open(*entry, at->second);
                    at->second = Answer::Ignore;
                }
            }
            TakeLog();
        }
        m_lines.push_back(std::string("  notification shown: ") +
                          (visits.IsVisitNotificationShown() ? "yes" : "no"));
        visits.OnDayEnd();
        TakeLog();
        if (day == kBridgeMendedDay)
        {
            GetDravonDiary().LogQuestEvent(NameString("Hills"), NameString("BridgeMended"), false, 0);
            TakeLog();
        }
        m_lines.push_back(Evening());
        Diary();
    }

    // The state the evening left.
    std::string Evening() const
    {
        const DravonVisitsSystem& visits = GetDravonVisitsSystem();
        std::string line = "  evening: active [";
        for (const DravonVisitEntry* entry : visits.m_activeVisits)
            line += " " + Name(entry);
        line += " ] pending [";
        for (const DravonVisitEntry* entry : visits.m_pendingStoryVisits)
            line += " " + Name(entry);
        line += " ] fixed [";
        for (const DravonFixedTimeVisit& fixed : visits.m_fixedTimeVisits)
            line += " " + Name(fixed.m_visit) + "@" + std::to_string(fixed.m_day);
        line += " ] postponed " + (visits.m_postponedVisit != nullptr ? Name(visits.m_postponedVisit) : "-");
        line += " used [";
        for (const DravonVisit& record : visits.m_visits)
        {
            if (record.m_isUsed)
                line += " " + Name(record.m_visit);
        }
        line += " ] buckets";
        for (const float bucket : visits.m_visitTypesDailyPoints)
        {
            char value[16];
            std::snprintf(value, sizeof(value), " %.3f", static_cast<double>(bucket));
            line += value;
        }
        return line;
    }

    // The visitor entries the diary gained since the last call.
    void Diary()
    {
        DynarraySafe<const DravonDiaryEntry*> entries;
        GetDravonDiary().GetEntriesOfType(entries, 19);
        for (i32 i = m_diarySeen; i < entries.Size(); ++i)
        {
            const DravonDiaryEntry* entry = entries[i];
            m_lines.push_back(std::string("  diary: ") + entry->GetEventGroup() + " " + entry->GetEventID());
        }
        m_diarySeen = entries.Size();
    }

    // `m_lines` against the expected run, line by line; with
    // VX_UPDATE_GOLDENS=1 they are written there instead and the test
    // skipped.
    void ExpectRunMatches() const
    {
        std::string whole;
        for (const std::string& line : m_lines)
            whole += line + "\n";
        const std::string path = testsupport::SourcePath(kExpectedRun);
        const char* update = std::getenv("VX_UPDATE_GOLDENS");
        if (update != nullptr && std::string(update) == "1")
        {
            std::ofstream(path, std::ios::binary) << whole;
            GTEST_SKIP() << "wrote " << path;
        }
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in.good()) << "no expected run at " << path << " (VX_UPDATE_GOLDENS=1 writes it)";
        std::vector<std::string> expected;
        for (std::string line; std::getline(in, line);)
            expected.push_back(line);
        for (size_t i = 0; i < expected.size() || i < m_lines.size(); ++i)
        {
            const std::string want = i < expected.size() ? expected[i] : "(end of run)";
            const std::string got = i < m_lines.size() ? m_lines[i] : "(end of run)";
            ASSERT_EQ(got, want) << "first difference at line " << i + 1 << " of " << kExpectedRun
                                 << "\nwhole run:\n"
                                 << whole;
        }
    }

    DravonGameEntity* m_dweller = nullptr;
    std::vector<std::string> m_lines;
    std::map<std::string, u32> m_arrivals;
    i32 m_diarySeen = 0;
    u32 m_savedLcg = 0;
    u32 m_savedMwcZ = 0;
    u32 m_savedMwcW = 0;
    u32 m_savedRand = 0;
    u32 m_savedDay = 0;
    float m_savedOverallState = 0.0f;
    DravonTime m_savedTime;
};

TEST_F(VisitsMonthRun, ThirtyDaysOfVisitorsMatchTheExpectedLogStatesAndDiary)
{
    Log.Clear();
    GetDravonVisitsSystem().StartNewGame(&GetDravonGlobalState().GetGameSetup());
    TakeLog();
    for (u32 day = 1; day <= kRunDays; ++day)
        PlayDay(day);
    ExpectRunMatches();
}
} // namespace visitsmonthrun
