// The diary's day counts over a run's worth of entries (2,000: quests,
// fights, stamps and leveled entries mixed), against a plain loop over
// {group, id, day} records doing the same search. Story conditions and
// tasks ask these every tick per dweller. GetDaysFromEvent walks oldest
// first to an event recorded last; GetDaysSinceCombat walks newest first to
// a fight recorded first: both walk the whole list. The "speedup" counter
// is the loop's time divided by the diary's; the goal is a diary within
// three times the loop (speedup at least 0.33).
#include "BenchRatio.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryCharacterEntries.h"
#include "game/story/entries/DravonDiaryEntryStamp.h"
#include "game/story/entries/DravonDiaryLeveledEntries.h"
#include "game/story/entries/DravonDiaryPlainTextEntries.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
constexpr int kDiaryBenchEntries = 2000;
constexpr int kDiaryBenchQueriesPerStep = 100;

// The plain side: one record per entry, names as their interned texts.
struct DiaryBenchRecord
{
    const char* group;
    const char* id;
    u32 day;
};

class DiaryBenchFixture
{
public:
    DiaryBenchFixture()
    {
        GetDravonDiary().Clear();
        GetDravonGlobalState().SetCurrentDay(40);
        const NameString dwellers[] = {NameString("Mara"), NameString("Ivo"), NameString("Pip")};
        for (int i = 0; i < kDiaryBenchEntries; ++i)
        {
            const u32 day = static_cast<u32>(i / 50);
            DravonDiaryEntry* entry = nullptr;
            if (i == 0)
                entry = Fight(NameString("Mara"), NameString("Raider"), day);
            else if (i == kDiaryBenchEntries - 1)
                entry = Quest(NameString("Story"), NameString("Radio"), day);
            else if (i % 4 == 0)
                entry =
                    Quest(NameString(("Group" + std::to_string(i % 37)).c_str()), NameString("default"), day);
            else if (i % 4 == 1)
                entry = Fight(dwellers[i % 3], NameString("Thug"), day);
            else if (i % 4 == 2)
            {
                auto* stamp = new DravonDiaryEntryStamp(nullptr, 0);
                stamp->m_type = 32;
                entry = stamp;
            }
            else
            {
                auto* hungry = new DravonDiaryEntryDwellerHungry(nullptr, 0);
                hungry->m_level = static_cast<u32>(i % 4);
                entry = hungry;
            }
            entry->m_day = day;
            const char* group = entry->GetEventGroup();
            const char* id = entry->GetEventID();
            // Fights are found by their dweller and opponent.
            if (const auto* fight = dynamic_cast<const DravonDiaryEntryCombat*>(entry))
            {
                group = fight->m_dwellerName.c_str();
                id = fight->m_opponentName.c_str();
            }
            m_fights.push_back(dynamic_cast<const DravonDiaryEntryCombat*>(entry) != nullptr);
            m_records.push_back({group, id, day});
            GetDravonDiary().AddEntry(entry, true);
        }
    }
    ~DiaryBenchFixture()
    {
        GetDravonDiary().Clear();
        GetDravonGlobalState().Clear();
    }

    // The plain searches, as the diary's: oldest first for an event,
    // newest first for a fight.
    i32 PlainDaysFromEvent(const char* group, const char* id) const
    {
        for (size_t i = 0; i < m_records.size(); ++i)
        {
            if (!m_fights[i] && m_records[i].group == group && m_records[i].id == id)
                return static_cast<i32>(40 - m_records[i].day);
        }
        return -1;
    }
    i32 PlainDaysSinceCombat(const char* dweller, const char* opponent) const
    {
        for (size_t i = m_records.size(); i-- > 0;)
        {
            if (m_fights[i] && m_records[i].group == dweller && m_records[i].id == opponent)
                return static_cast<i32>(40 - m_records[i].day);
        }
        return -1;
    }

private:
    static DravonDiaryEntry* Quest(const NameString& group, const NameString& id, u32 day)
    {
        auto* quest = new DravonDiaryEntryQuest(nullptr, 0);
        quest->m_title = group;
        quest->m_description = id;
        quest->m_day = day;
        return quest;
    }
    static DravonDiaryEntry* Fight(const NameString& dweller, const NameString& opponent, u32 day)
    {
        auto* fight = new DravonDiaryEntryCombat(nullptr, 0);
        fight->m_dwellerName = dweller;
        fight->m_opponentName = opponent;
        fight->m_day = day;
        return fight;
    }

    std::vector<DiaryBenchRecord> m_records;
    std::vector<bool> m_fights;
};

void BM_DiaryGetDaysFromEventVsPlainLoop(benchmark::State& state)
{
    DiaryBenchFixture fixture;
    const NameString group("Story");
    const NameString id("Radio");
    i64 ours = 0;
    i64 plain = 0;
    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            for (int i = 0; i < kDiaryBenchQueriesPerStep; ++i)
                ours += GetDravonDiary().GetDaysFromEvent(group, id);
        },
        [&]
        {
            for (int i = 0; i < kDiaryBenchQueriesPerStep; ++i)
            {
                benchmark::DoNotOptimize(&fixture);
                plain += fixture.PlainDaysFromEvent(group.c_str(), id.c_str());
            }
        });
    if (ours != plain)
        state.SkipWithError("the two sides found different days");
    state.SetItemsProcessed(static_cast<i64>(state.iterations()) * kDiaryBenchQueriesPerStep);
}

void BM_DiaryGetDaysSinceCombatVsPlainLoop(benchmark::State& state)
{
    DiaryBenchFixture fixture;
    const NameString dweller("Mara");
    const NameString opponent("Raider");
    i64 ours = 0;
    i64 plain = 0;
    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            for (int i = 0; i < kDiaryBenchQueriesPerStep; ++i)
                ours += GetDravonDiary().GetDaysSinceCombat(dweller, opponent);
        },
        [&]
        {
            for (int i = 0; i < kDiaryBenchQueriesPerStep; ++i)
            {
                benchmark::DoNotOptimize(&fixture);
                plain += fixture.PlainDaysSinceCombat(dweller.c_str(), opponent.c_str());
            }
        });
    if (ours != plain)
        state.SkipWithError("the two sides found different days");
    state.SetItemsProcessed(static_cast<i64>(state.iterations()) * kDiaryBenchQueriesPerStep);
}
} // namespace

BENCHMARK(BM_DiaryGetDaysFromEventVsPlainLoop);
BENCHMARK(BM_DiaryGetDaysSinceCombatVsPlainLoop);
BENCHMARK_MAIN();
