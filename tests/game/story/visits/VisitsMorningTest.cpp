// The morning's scheduling: which visit starts (a due fixed-time visit, else
// the visit of the first full bucket), what the buckets gain, the spawn hour,
// promotion to fixed-time visits, a day the timeline blocks, and the log.
#include "game/story/visits/VisitsMorningFixture.h"
#include "support/LogCapture.h"

#include <functional>
#include <limits>

namespace visitsmorningtest
{
namespace
{
// The hour drawn from the fixture's seed: 8 + (10 - 8) * 16384 / 65535.
const float kDrawnHour = 8.0f + 2.0f * (16384.0f / 65535.0f);
} // namespace

// Each row is one morning on a reset system. Buckets are listed by type index: helper at 0, trader
// at 1, quest at 3. Every arrange sets the visit types itself, because the loop doesn't reset
// them.
TEST_F(VisitsMorningTest, AtMostOneVisitStartsEachMorningByFixedDayOrByBucket)
{
    struct Case
    {
        const char* what;
        u32 day;
        // Runs after the reset and the day change but before the generator is seeded, so whatever
        // it sets is what the morning finds.
        std::function<void()> arrange;
        std::vector<std::string> active;
        std::vector<std::string> fixed;
        std::vector<std::string> pending;
        std::vector<float> buckets;
        bool wasNewVisit;
        float spawnHour;
        // A morning that reaches the buckets draws once for the spawn hour and once for each type
        // that gains, so three standard types give 4. A due fixed-time visit leaves it at 0.
        i32 lcgDraws;
        u32 lastHelperDay;
    };
    const u32 kNone = DravonVisitsSystem::kNoHelperDay;
    const Case cases[] = {
        {"an empty pool only fills the buckets; a full one with nothing to offer empties",
         1,
         []
         {
             // The trader's 0.9 grows by 0.3 to 1.2, past the threshold of 1.0. With no visit in
             // the pool its bucket drops to 0, while the helper's 0.4 and the quest's 0.2 stay.
             StandardTypes();
             System().m_visitTypesDailyPoints[kVisitTypeTrader] = 0.9f;
         },
         {},
         {},
         {},
         {0.4f, 0.0f, 0.0f, 0.2f, 0.0f},
         false,
         kDrawnHour,
         4,
         kNone},
        {"two due fixed visits of one priority: the later starts, the last record takes its place",
         3,
         []
         {
             // Bram is taken from the middle of three records and Cato moves into the gap. The
             // preset hour of 9.25 must survive, since a fixed-time start draws no new hour.
             StandardTypes();
             FixedVisit("Anna", 2, -1);
             FixedVisit("Bram", 3, -1);
             FixedVisit("Cato", 9, -1);
             System().m_todaySpawnHour = 9.25f;
         },
         {"Bram"},
         {"Anna", "Cato"},
         {},
         {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
         true,
         9.25f,
         0,
         kNone},
        {"a higher priority beats a later record; one below -1 is never taken",
         5,
         []
         {
             // Dora leaves the first place and Fenn, the last record, moves there, which puts Fenn
             // before Emil. Emil is due as well but has to wait, as one visit has already started.
             StandardTypes();
             FixedVisit("Dora", 1, 2);
             FixedVisit("Emil", 1, 0);
             FixedVisit("Fenn", 1, -2);
         },
         {"Dora"},
         {"Fenn", "Emil"},
         {},
         {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
         true,
         0.0f,
         0,
         kNone},
        {"neither a record below -1 nor one of day -1 falls due: the buckets run",
         30,
         []
         {
             StandardTypes();
             FixedVisit("Fenn", 1, -2);
             FixedVisit("Gus", -1, 5);
         },
         {},
         {"Fenn", "Gus"},
         {},
         {0.4f, 0.3f, 0.0f, 0.2f, 0.0f},
         false,
         kDrawnHour,
         4,
         kNone},
        {"the helper waits while the gap since the last helper is short",
         10,
         []
         {
             // Day 10 is 4 days after the helper of day 6, under the configured gap of 5. The
             // helper then gains no points and takes no draw, leaving one draw for the hour and
             // two for the other types.
             StandardTypes();
             System().m_lastHelperDay = 6;
         },
         {},
         {},
         {},
         {0.0f, 0.3f, 0.0f, 0.2f, 0.0f},
         false,
         kDrawnHour,
         3,
         6},
        {"the helper counts again once the gap has passed",
         11,
         []
         {
             // Day 11 makes the gap 11 - 6 = 5, which is just enough, so the helper's points and
             // its draw come back. The last helper day stays 6 because no helper started.
             StandardTypes();
             System().m_lastHelperDay = 6;
         },
         {},
         {},
         {},
         {0.4f, 0.3f, 0.0f, 0.2f, 0.0f},
         false,
         kDrawnHour,
         4,
         6},
        {"several full buckets: the type earliest in the list wins, the others keep their points",
         6,
         []
         {
             // Trader and helper both reach 1.0, and the trader wins by its place in the list,
             // although the helper's bucket index and pool record come first. The winning bucket
             // also still reads 1.0 after the start; only a full bucket with nothing to offer is
             // emptied.
             SetVisitTypes({{kVisitTypeQuest, 0.1f}, {kVisitTypeTrader, 1.0f}, {kVisitTypeHelper, 1.0f}});
             PoolVisit("Hal", kVisitTypeHelper);
             PoolVisit("Ida", kVisitTypeTrader);
             PoolVisit("Jon", kVisitTypeQuest);
         },
         {"Ida"},
         {},
         {},
         {1.0f, 1.0f, 0.0f, 0.1f, 0.0f},
         true,
         kDrawnHour,
         4,
         kNone},
        {"a helper started by its bucket marks the helper day",
         7,
         []
         {
             SetVisitTypes({{kVisitTypeHelper, 1.0f}});
             PoolVisit("Hal", kVisitTypeHelper);
         },
         {"Hal"},
         {},
         {},
         {1.0f, 0.0f, 0.0f, 0.0f, 0.0f},
         true,
         kDrawnHour,
         2,
         7},
        {"a postponed visit comes before the pending story visits, with no weight drawn",
         8,
         []
         {
             // Three quest visits compete for one full bucket. Kit starts, Lev stays pending and
             // Moe stays unused; the 2 draws are the hour and the quest's gain, so choosing Kit
             // cost none.
             SetVisitTypes({{kVisitTypeQuest, 1.0f}});
             System().m_postponedVisit = &UsedVisit("Kit");
             System().m_pendingStoryVisits.Add(&UsedVisit("Lev"));
             PoolVisit("Moe", kVisitTypeQuest);
         },
         {"Kit"},
         {},
         {"Lev"},
         {0.0f, 0.0f, 0.0f, 1.0f, 0.0f},
         true,
         kDrawnHour,
         2,
         kNone},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DravonVisitsSystem& visits = System();
        visits.Clear();
        // The buckets must exist before arrange runs, because the first case writes straight into
        // the trader's.
        visits.m_visitTypesDailyPoints.Grow(DravonVisitsSystem::kBucketCount, true);
        visits.m_lastHelperDay = kNone;
        visits.m_todaySpawnHour = 0.0f;
        visits.m_wasNewVisit = false;
        // Any value but 0 would do: it lets the check below tell a reset count from an untouched
        // one.
        visits.m_daysSinceLastVisit = 7;
        SetDay(c.day);
        c.arrange();
        // Seeded last, so that the draws counted afterwards belong to OnDayBegin alone and its
        // first draw is the 16384 behind the expected hour.
        SeedRandomLCG(kLcgSeed);

        visits.OnDayBegin();

        EXPECT_EQ(Names(visits.m_activeVisits), c.active);
        EXPECT_EQ(FixedNames(), c.fixed);
        EXPECT_EQ(Names(visits.m_pendingStoryVisits), c.pending);
        EXPECT_EQ(visits.m_postponedVisit, nullptr);
        // Exact comparison holds because a bucket left with points has had a single gain added to
        // zero, with no rounding.
        EXPECT_EQ(Buckets(), c.buckets);
        EXPECT_EQ(visits.m_wasNewVisit, c.wasNewVisit);
        EXPECT_FLOAT_EQ(visits.GetTodaySpawnHour(), c.spawnHour);
        EXPECT_EQ(LcgDrawsSince(kLcgSeed), c.lcgDraws);
        EXPECT_EQ(visits.m_lastHelperDay, c.lastHelperDay);
        if (!c.active.empty())
            EXPECT_TRUE(IsUsed(visits.m_activeVisits.Last()));
        // Only a fixed-time visit resets the count, and it draws nothing.
        const bool fixedVisitStarted = c.wasNewVisit && c.lcgDraws == 0;
        EXPECT_EQ(visits.m_daysSinceLastVisit, fixedVisitStarted ? 0u : 7u);
        EXPECT_FALSE(visits.AreVisitsBlockedToday());
    }
}

// The fixed days count from the morning the conditions first hold; a visit
// fixed to the same morning starts at once.
TEST_F(VisitsMorningTest, AVisitWhoseConditionsHoldIsFixedToItsDayOnce)
{
    StandardTypes();
    SetDay(4);
    // The reference is good only until the next record is added, so both fields are set before
    // Quin joins the pool.
    DravonVisit& pia = PoolVisit("Pia", kVisitTypeQuest);
    pia.m_fixedDaysAfterPassRequirments = 2;
    pia.m_priority = 3;
    PoolVisit("Quin", kVisitTypeQuest).m_fixedDaysAfterPassRequirments = 0;
    DravonVisit& rex = PoolVisit("Rex", kVisitTypeQuest);
    // Rex, Sal and Uma each miss one condition: the valid day is still ahead, the entry is
    // unavailable, or the record is already used. Tam sets no fixed days at all.
    rex.m_fixedDaysAfterPassRequirments = 1;
    rex.m_validFromDay = 9;
    MorningVisit* sal = nullptr;
    PoolVisit("Sal", kVisitTypeQuest, &sal).m_fixedDaysAfterPassRequirments = 1;
    sal->m_unavailable = true;
    PoolVisit("Tam", kVisitTypeQuest);
    DravonVisit& uma = PoolVisit("Uma", kVisitTypeQuest);
    uma.m_fixedDaysAfterPassRequirments = 1;
    uma.m_isUsed = true;
    // A count past the last storable day is held there, never due.
    PoolVisit("Wes", kVisitTypeQuest).m_fixedDaysAfterPassRequirments = std::numeric_limits<i32>::max();

    DravonVisitsSystem& visits = System();
    visits.OnDayBegin();

    EXPECT_EQ(Names(visits.m_activeVisits), std::vector<std::string>{"Quin"});
    // Pia, Quin and Wes were all fixed. Quin's day was 4 + 0, so it started at once, and Wes moved
    // into its place.
    ASSERT_EQ(FixedNames(), (std::vector<std::string>{"Pia", "Wes"}));
    // Day 4 plus 2 fixed days.
    EXPECT_EQ(visits.m_fixedTimeVisits[0].m_day, 6);
    EXPECT_EQ(visits.m_fixedTimeVisits[0].m_priority, 3);
    // A plain 4 + max would overflow the signed day, so the sum stops at the largest value.
    EXPECT_EQ(visits.m_fixedTimeVisits[1].m_day, std::numeric_limits<i32>::max());
    std::vector<bool> used;
    for (const DravonVisit& visit : visits.m_visits)
        used.push_back(visit.m_isUsed);
    // In the order the pool was filled. Being fixed is enough to mark a record used, as Pia and
    // Wes show without having started.
    EXPECT_EQ(used, (std::vector<bool>{true, true, false, false, false, true, true}));

    // Already fixed: the next morning adds no second record.
    SetDay(5);
    visits.OnDayBegin();
    EXPECT_EQ(FixedNames(), (std::vector<std::string>{"Pia", "Wes"}));
}

TEST_F(VisitsMorningTest, ABlockedDayLeavesEverythingAsItWasAndTheNextDayGoesOn)
{
    DravonTimelineDef& curfew =
        GetDravonScenariosConfig().m_timelines[GetDravonScenariosConfig().m_timelines.Grow(1, true)];
    curfew.m_name = NameString("Curfew");
    SelectiveLocationsBlockingEntryDef& blocking =
        curfew.m_selectiveLocationsBlockingEntries[curfew.m_selectiveLocationsBlockingEntries.Grow(1, true)];
    blocking.m_blockingVisits = true;
    blocking.m_startDay = 1;
    blocking.m_maxDurationDays = 3; // days 1 to 3
    GetDravonGlobalState().GetGameSetup().m_timelineDefinitionName = NameString("Curfew");

    // Without the block something would surely start: Ida's bucket would fill in one morning and
    // Nia has been due since day 1.
    SetVisitTypes({{kVisitTypeTrader, 1.0f}});
    MorningVisit& away = AddPoolVisit<MorningVisit>("Old", true);
    FixedVisit("Nia", 1, -1);
    PoolVisit("Ida", kVisitTypeTrader);
    DravonVisitsSystem& visits = System();
    // Both flags start as true, so a blocked morning that cleared either of them would show.
    visits.m_wasNewVisit = true;
    visits.m_notificationShown = true;
    // The last of the blocked days; day 4 is the first free one.
    SetDay(3);

    {
        LogCapture log;
        visits.OnDayBegin();
        std::vector<std::string> lines;
        for (const LogCapture::Line& line : log.Lines())
            lines.push_back(line.text);
        EXPECT_EQ(lines, (std::vector<std::string>{
                             "====================================", "DravonVisitsSystem::OnDayBegin(): 3",
                             "Visits are turn off today by custom blocking system",
                             "===================================="}));
    }
    EXPECT_TRUE(visits.AreVisitsBlockedToday());
    EXPECT_EQ(Names(visits.m_activeVisits), std::vector<std::string>{"Old"});
    EXPECT_EQ(away.m_mornings, 0);
    EXPECT_EQ(FixedNames(), std::vector<std::string>{"Nia"});
    EXPECT_EQ(Buckets(), (std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f, 0.0f}));
    // Counted from the seed given in SetUp, so arranging the test must not draw either.
    EXPECT_EQ(LcgDrawsSince(kLcgSeed), 0);
    EXPECT_TRUE(visits.m_wasNewVisit);
    EXPECT_TRUE(visits.IsVisitNotificationShown());

    SetDay(4);
    visits.OnDayBegin();
    EXPECT_FALSE(visits.AreVisitsBlockedToday());
    // Nia is overdue by three days and still starts. Ida does not, because a due fixed-time visit
    // comes before the buckets.
    EXPECT_EQ(Names(visits.m_activeVisits), (std::vector<std::string>{"Old", "Nia"}));
    // One morning, not two: the blocked day never reached the active entries.
    EXPECT_EQ(away.m_mornings, 1);
    EXPECT_FALSE(visits.IsVisitNotificationShown());
}

// The whole log of an ordinary morning, and every active entry's own
// morning once, null entries dropped.
TEST_F(VisitsMorningTest, AMorningLogsItsStateBucketsAndTheDaysActiveVisits)
{
    SetVisitTypes({{kVisitTypeTrader, 1.25f}});
    MorningVisit& old = AddPoolVisit<MorningVisit>("Old", true);
    // The null must be gone before the first ActiveVisits line is written, which names Old alone.
    System().m_activeVisits.Add(nullptr);
    // Not due until day 9, so it appears in the log but leaves the morning to the buckets.
    FixedVisit("Vic", 9, -1);
    MorningVisit* ida = nullptr;
    PoolVisit("Ida", kVisitTypeTrader, &ida);
    SetDay(2);

    LogCapture log;
    System().OnDayBegin();

    std::vector<std::string> lines;
    for (const LogCapture::Line& line : log.Lines())
    {
        EXPECT_EQ(line.severity, kLogDefault);
        lines.push_back(line.text);
    }
    // ActiveVisits appears twice: before the choice with Old only, and at the end with Ida, whose
    // bucket of 1.25 passed the threshold. One visit type is configured, hence one bucket line.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "====================================", "DravonVisitsSystem::OnDayBegin(): 2",
                         "ActiveVisits: Old", "FixedTimeVisits: Vic",
                         "====================================", "::: VISIT SYSTEM BUCKETS: :::",
                         "\tVISIT SYSTEM::VisitType=[Trader], bucket val =[1.250000]", "ActiveVisits: Old",
                         "ActiveVisits: Ida"}));
    EXPECT_EQ(Names(System().m_activeVisits), (std::vector<std::string>{"Old", "Ida"}));
    EXPECT_EQ(old.m_mornings, 1);
    // A visit started this morning gets its own OnDayBegin on the same day, so the entries are
    // called after the choice is made.
    EXPECT_EQ(ida->m_mornings, 1);
}
} // namespace visitsmorningtest
