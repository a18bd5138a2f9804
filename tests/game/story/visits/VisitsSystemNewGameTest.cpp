// A new run's pool, debug visits and buckets, and the first morning's
// removal of obsolete visits.
#include "VisitsSystemRunFixture.h"

#include "core/random/Rand.h"
#include "game/content/DravonGameSetup.h"
#include "support/LogCapture.h"

namespace
{
using visitsruntest::VisitsSystemRunTest;

// Puts the shared generator's seed back after each test, since StartNewGame can draw from it and
// one test reseeds it; later tests then see the sequence they would have seen anyway.
class VisitsSystemNewGameTest : public VisitsSystemRunTest
{
protected:
    void SetUp() override
    {
        VisitsSystemRunTest::SetUp();
        m_savedRand = ReadRandSeed();
    }
    void TearDown() override
    {
        SeedRand(m_savedRand);
        VisitsSystemRunTest::TearDown();
    }

    // The catalogue: a pedlar who gives items and a widow's quest; the
    // group "Thaw" names both, and a visit the catalogue lacks between
    // them.
    void MakeThawGroup()
    {
        DravonGiveItemsVisitEntry& pedlar = AddCatalogueVisit<DravonGiveItemsVisitEntry>("Pedlar");
        pedlar.m_type = kVisitTypeTrader;
        pedlar.m_itemsToGive.Grow(1, true);
        pedlar.m_itemsToGive[0].m_count = 3;
        AddCatalogueVisit<DravonVisitEntry>("Widow").m_storyEnabled = true;

        DravonVisitEntryGroup& thaw = AddGroup("Thaw");
        // Four different values, so that one landing in the wrong bucket shows; the first test
        // expects them in this order, with a fifth bucket, which the group gives no value, at
        // zero.
        thaw.m_initialBucketValueHelper = 0.5f;
        thaw.m_initialBucketValueTrader = 1.5f;
        thaw.m_initialBucketValueDweller = 2.5f;
        thaw.m_initialBucketValueQuest = 3.5f;
        // The reference points into the group's array, which the next AddToGroup grows and may
        // move, so all the pedlar's fields are set before the ghost is added.
        DravonVisitEntryInGroup& pedlarIn = AddToGroup(thaw, "Pedlar");
        pedlarIn.m_validFromDay = 3;
        pedlarIn.m_validToDay = 9;
        pedlarIn.m_validFromEnterTrigger = NameString("Trg_Gate");
        pedlarIn.m_validFromEventName = NameString("Ev_Frost");
        pedlarIn.m_validFromEventGroup = NameString("Grp_Weather");
        pedlarIn.m_disabledFromEventName = NameString("Ev_Fire");
        pedlarIn.m_disabledFromEventGroup = NameString("Grp_Town");
        pedlarIn.m_requiredNPCAlive = NameString("Orsolya");
        pedlarIn.m_fixedDaysAfterPassRequirments = 2;
        pedlarIn.m_priority = 7;
        // A name without a catalogue entry must be passed over without ending the loop: the widow,
        // third in the group, becomes record 1, not 2.
        AddToGroup(thaw, "Ghost");
        AddToGroup(thaw, "Widow").m_exactDay = true;
        m_setup.m_visitsGroupName = NameString("Thaw");
    }
    void AddDebugVisit(const char* name, i32 dayFrom, i32 dayTo)
    {
        DravonTimelineVisitDef& visit = m_setup.m_debugVisits[m_setup.m_debugVisits.Grow(1, true)];
        visit.m_visitName = NameString(name);
        visit.m_dayFrom = dayFrom;
        visit.m_dayTo = dayTo;
    }

    DravonGameSetup m_setup;

private:
    u32 m_savedRand = 1;
};

TEST_F(VisitsSystemNewGameTest, BuildsThePoolFromPrivateCopiesOfTheGroupsVisits)
{
    MakeThawGroup();
    DravonVisitsSystem& system = GetDravonVisitsSystem();
    LogCapture log;
    system.StartNewGame(&m_setup);

    EXPECT_TRUE(log.Contains("[visit][Thaw] Pedlar"));
    EXPECT_TRUE(log.Contains("Not found: [visit][Thaw] Ghost"));
    EXPECT_TRUE(log.Contains("[visit][Thaw] Widow"));
    ASSERT_EQ(system.m_visits.Size(), 2);
    const DravonVisit& pedlar = system.m_visits[0];
    const DravonVisitsSystemConfig& config = GetDravonVisitsSystemConfig();
    // Null is ruled out first: a null pointer would also differ from the catalogue's address and
    // pass the next check.
    ASSERT_NE(pedlar.m_visit, nullptr);
    EXPECT_NE(pedlar.m_visit, config.FindVisit(NameString("Pedlar")));
    // The copy must keep its derived class and its list of items; one made as a plain
    // DravonVisitEntry would fail the cast.
    const auto* pedlarEntry = dynamic_cast<const DravonGiveItemsVisitEntry*>(pedlar.m_visit);
    ASSERT_NE(pedlarEntry, nullptr);
    ASSERT_EQ(pedlarEntry->m_itemsToGive.Size(), 1);
    EXPECT_EQ(pedlarEntry->m_itemsToGive[0].m_count, 3u);
    EXPECT_EQ(pedlar.m_validFromDay, 3);
    EXPECT_EQ(pedlar.m_validToDay, 9);
    EXPECT_EQ(pedlar.m_validFromEnterTrigger, NameString("Trg_Gate"));
    EXPECT_EQ(pedlar.m_validFromEventName, NameString("Ev_Frost"));
    EXPECT_EQ(pedlar.m_validFromEventGroup, NameString("Grp_Weather"));
    EXPECT_EQ(pedlar.m_disabledFromEventName, NameString("Ev_Fire"));
    EXPECT_EQ(pedlar.m_disabledFromEventGroup, NameString("Grp_Town"));
    EXPECT_EQ(pedlar.m_requiredNPCAlive, NameString("Orsolya"));
    EXPECT_EQ(pedlar.m_fixedDaysAfterPassRequirments, 2);
    EXPECT_EQ(pedlar.m_priority, 7);
    // Only the widow has this flag set in the group, so false here and true below show that each
    // record takes its own values.
    EXPECT_FALSE(pedlar.m_exactDay);
    EXPECT_FALSE(pedlar.m_isUsed);
    const DravonVisit& widow = system.m_visits[1];
    ASSERT_NE(widow.m_visit, nullptr);
    EXPECT_NE(widow.m_visit, config.FindVisit(NameString("Widow")));
    EXPECT_TRUE(widow.m_visit->m_storyEnabled);
    EXPECT_TRUE(widow.m_exactDay);

    const float buckets[] = {0.5f, 1.5f, 2.5f, 3.5f, 0.0f};
    ASSERT_EQ(system.m_visitTypesDailyPoints.Size(), DravonVisitsSystem::kBucketCount);
    for (i32 i = 0; i < DravonVisitsSystem::kBucketCount; ++i)
        EXPECT_FLOAT_EQ(system.m_visitTypesDailyPoints[i], buckets[i]) << "bucket " << i;
}

TEST_F(VisitsSystemNewGameTest, TheConfigurationsEntriesOutliveAndIgnoreTheRun)
{
    MakeThawGroup();
    DravonVisitsSystemConfig& config = GetDravonVisitsSystemConfig();
    DravonVisitEntry* catalogue = config.FindVisit(NameString("Pedlar"));
    DravonVisitsSystem& system = GetDravonVisitsSystem();
    system.StartNewGame(&m_setup);
    ASSERT_EQ(system.m_visits.Size(), 2);
    // Writes through the run's record. Were the entry shared with the catalogue, the name and
    // state read back at the end would have changed too.
    system.m_visits[0].m_visit->m_state = DravonVisitEntry::kFinished;
    system.m_visits[0].m_visit->m_name = NameString("Renamed");

    // A second run and the end of it delete the first run's copies, never
    // the catalogue's (freed entries would show under the address checker).
    system.StartNewGame(&m_setup);
    system.Clear();
    ASSERT_EQ(config.m_visits.Size(), 2);
    EXPECT_EQ(config.m_visits[0], catalogue);
    EXPECT_EQ(catalogue->m_name, NameString("Pedlar"));
    EXPECT_EQ(catalogue->m_state, DravonVisitEntry::kScheduled);
    ASSERT_EQ(static_cast<DravonGiveItemsVisitEntry*>(catalogue)->m_itemsToGive.Size(), 1);
}

TEST_F(VisitsSystemNewGameTest, DebugVisitsAreFixedToADrawnDayOfTheirSpan)
{
    MakeThawGroup();
    AddDebugVisit("Widow", 4, 6);
    AddDebugVisit("Drifter", 1, 30); // in no record: no draw
    AddDebugVisit("Pedlar", 8, 2);   // a span ending before it starts is its first day
    AddDebugVisit("Widow", 1, 2);    // the only record is taken already
    // Reads the sequence ahead, then seeds again with the same number, so that StartNewGame draws
    // the very values the test has seen. The second goes to the pedlar, whose day is 8 whatever is
    // drawn, so it is not kept.
    SeedRand(91);
    const i32 first = Rand();
    Rand();
    const i32 third = Rand();
    SeedRand(91);
    DravonVisitsSystem& system = GetDravonVisitsSystem();
    system.StartNewGame(&m_setup);

    ASSERT_EQ(system.m_fixedTimeVisits.Size(), 2);
    // Fixed visits follow the order of the debug list, not of the pool, so the widow of record 1
    // comes first. They point at the record's own entry, not at another copy.
    EXPECT_EQ(system.m_fixedTimeVisits[0].m_visit, system.m_visits[1].m_visit);
    // Days 4 to 6 make 6 - 4 + 1 = 3 choices: a draw of 7 would give 7 % 3 = 1 and so day 5.
    EXPECT_EQ(system.m_fixedTimeVisits[0].m_day, 4 + first % 3);
    EXPECT_EQ(system.m_fixedTimeVisits[0].m_priority, -1);
    EXPECT_EQ(system.m_fixedTimeVisits[1].m_visit, system.m_visits[0].m_visit);
    EXPECT_EQ(system.m_fixedTimeVisits[1].m_day, 8);
    EXPECT_TRUE(system.m_visits[0].m_isUsed);
    EXPECT_TRUE(system.m_visits[1].m_isUsed);
    // One draw for each debug visit that found its record.
    EXPECT_EQ(Rand(), third);
}

// The two cases differ in the buckets: an unknown group still gets the full number, all zero,
// while a null set-up leaves the list empty.
TEST_F(VisitsSystemNewGameTest, WithoutTheGroupOrTheSetUp)
{
    MakeThawGroup();
    m_setup.m_visitsGroupName = NameString("Nowhere");
    DravonVisitsSystem& system = GetDravonVisitsSystem();
    {
        LogCapture log;
        system.StartNewGame(&m_setup);
        EXPECT_TRUE(log.Contains("Visit group [Nowhere] NOT FOUND!"));
    }
    EXPECT_TRUE(system.m_visits.IsEmpty());
    ASSERT_EQ(system.m_visitTypesDailyPoints.Size(), DravonVisitsSystem::kBucketCount);
    for (float bucket : system.m_visitTypesDailyPoints)
        EXPECT_EQ(bucket, 0.0f);

    // Puts something in the pool and on the active list, so that the empty lists below show a null
    // set-up clearing the old run.
    AddPoolVisit<DravonVisitEntry>("Leftover", true);
    system.StartNewGame(nullptr);
    EXPECT_TRUE(system.m_visits.IsEmpty());
    EXPECT_TRUE(system.m_activeVisits.IsEmpty());
    EXPECT_TRUE(system.m_visitTypesDailyPoints.IsEmpty());
}

// A visit whose joining character is already among the dwellers.
class ObsoleteJoinerVisit : public DravonVisitEntry
{
public:
    // True without conditions, so that only the system's own rule about used records can keep such
    // a visit in the pool.
    bool IsObsolete() const override { return true; }
};

TEST_F(VisitsSystemNewGameTest, RemoveObsoleteVisitsKeepsUsedRecordsAndTheOrder)
{
    DravonVisitsSystem& system = GetDravonVisitsSystem();
    AddPoolVisit<ObsoleteJoinerVisit>("JoinerA");
    ObsoleteJoinerVisit& active = AddPoolVisit<ObsoleteJoinerVisit>("JoinerB", true);
    AddPoolVisit<DravonVisitEntry>("Widow");
    ObsoleteJoinerVisit& fixed = AddPoolVisit<ObsoleteJoinerVisit>("JoinerC");
    // Index 3 is JoinerC, the last record so far. It is marked used and put on the fixed-time list
    // by hand, the state StartNewGame leaves a debug visit in.
    system.m_visits[3].m_isUsed = true;
    system.m_fixedTimeVisits.Grow(1, true);
    system.m_fixedTimeVisits[0].m_visit = &fixed;
    AddPoolVisit<ObsoleteJoinerVisit>("JoinerD");

    // Records 0 (JoinerA) and 4 (JoinerD) are obsolete and unused, so they go. JoinerB moves from
    // 1 to 0, the widow from 2 to 1 and JoinerC from 3 to 2.
    system.RemoveObsoleteVisits();

    ASSERT_EQ(system.m_visits.Size(), 3);
    EXPECT_EQ(system.m_visits[0].m_visit, &active);
    EXPECT_EQ(system.m_visits[1].m_visit->m_name, NameString("Widow"));
    EXPECT_EQ(system.m_visits[2].m_visit, &fixed);
    // The lists hold pointers to entries, not record indexes, so they stay right though the
    // records have moved; the lookup gives the new index.
    EXPECT_EQ(system.FindRecordHolding(system.m_activeVisits[0]), 0);
    EXPECT_EQ(system.FindRecordHolding(system.m_fixedTimeVisits[0].m_visit), 2);
}
} // namespace
