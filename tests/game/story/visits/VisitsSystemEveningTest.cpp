// The visits system's end of the day over the real visit entries: each
// active visit settled by the state its Leave leaves it in (postponed,
// finished and then retried, returned to the pool or deleted, or still
// going on), the story follow-up an answer chose, and the buckets.
#include "VisitsPoolFixture.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/visits/DravonEndWarVisitEntry.h"
#include "game/story/visits/DravonVisitEntry.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace visitseveningtest
{
// Runs OnDayEnd over pool records built by hand and checks where each visit ends up. A test adds
// entries with AddPoolVisit, gives them the state the day would have left, ends the day, then
// looks for them in the active, fixed-time, pending and postponed places and reads the buckets.
// The list helpers compare addresses only, so they never read the entry they are asked about.
// Expected days count from day 5, which SetUp makes the current one and TearDown undoes.
constexpr u32 kToday = 5;
// For these checks it only has to differ from 0: a bucket still at 7 was left alone, one at 0 was
// emptied.
constexpr float kFullBucket = 7.0f;

class VisitsSystemEvening : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DravonScene::DestroyRunning();
        GetDravonDiary().Clear();
        Visits().Clear();
        m_savedDay = GetDravonGlobalState().GetCurrentDay();
        GetDravonGlobalState().SetCurrentDay(static_cast<i32>(kToday));
        for (i32 t = 0; t < DravonVisitsSystem::kBucketCount; ++t)
            Visits().m_visitTypesDailyPoints.Add(kFullBucket);
    }
    void TearDown() override
    {
        Visits().Clear();
        // Clear does not touch this flag, and left set it would keep OnDayEnd from settling
        // anything in a later test.
        Visits().m_visitsBlockedToday = false;
        GetDravonGlobalState().SetCurrentDay(static_cast<i32>(m_savedDay));
        GetDravonDiary().Clear();
    }
    static DravonVisitsSystem& Visits() { return GetDravonVisitsSystem(); }
    // Valid only for types below kBucketCount. The case with type 9 never gets here, as it leaves
    // the loop with the deleted ones.
    static float Bucket(u32 type) { return Visits().m_visitTypesDailyPoints[static_cast<i32>(type)]; }
    static bool IsActive(const DravonVisitEntry* entry)
    {
        for (const DravonVisitEntry* active : Visits().m_activeVisits)
        {
            if (active == entry)
                return true;
        }
        return false;
    }
    // The days of the fixed-time visits of `entry`, in list order.
    static std::vector<i32> FixedDays(const DravonVisitEntry* entry)
    {
        std::vector<i32> days;
        for (const DravonFixedTimeVisit& fixed : Visits().m_fixedTimeVisits)
        {
            if (fixed.m_visit == entry)
                days.push_back(fixed.m_day);
        }
        return days;
    }
    static bool IsPending(const DravonVisitEntry* entry)
    {
        for (const DravonVisitEntry* pending : Visits().m_pendingStoryVisits)
        {
            if (pending == entry)
                return true;
        }
        return false;
    }
    // False both for an unused record and for an entry no record holds, where the lookup gives -1,
    // so a true result also proves that the pool still holds the entry.
    static bool IsUsed(const DravonVisitEntry* entry)
    {
        const i32 record = Visits().FindRecordHolding(entry);
        return record >= 0 && Visits().m_visits[record].m_isUsed;
    }

    u32 m_savedDay = 0;
};
TEST_F(VisitsSystemEvening, EachActiveVisitIsSettledByTheStateItsDayLeftItIn)
{
    enum Outcome
    {
        kDeleted,
        kBackInPool,
        // The fixed-time visit carries the number of the day that is ending, 5, and not 6.
        kDueTomorrow,
        kStillActive,
        kFixedLater,
        kPostponedVisit,
    };
    // The rows set the flags against each other. Importance counts only without an answer:
    // finished and important is deleted, scheduled and important is kept to come again. It also
    // wins over repeatable, as the begun visit with both flags gets a fixed day instead of going
    // back to the pool. A fixedDaysPostpone of -1 means that no number of days is given.
    const struct Case
    {
        const char* label;
        u32 state;
        bool important;
        bool repeatable;
        i32 fixedDaysPostpone;
        u32 type;
        Outcome outcome;
    } cases[] = {
        {"answered", DravonVisitEntry::kFinished, false, false, -1, kVisitTypeTrader, kDeleted},
        {"answered, repeatable", DravonVisitEntry::kFinished, false, true, -1, kVisitTypeTrader, kBackInPool},
        {"answered, important", DravonVisitEntry::kFinished, true, false, -1, kVisitTypeTrader, kDeleted},
        {"never came", DravonVisitEntry::kScheduled, false, false, -1, kVisitTypeTrader, kDeleted},
        {"never came, important", DravonVisitEntry::kScheduled, true, false, -1, kVisitTypeTrader,
         kDueTomorrow},
        {"ignored, repeatable", DravonVisitEntry::kSpawned, false, true, -1, kVisitTypeTrader, kBackInPool},
        {"begun, important and repeatable", DravonVisitEntry::kBegun, true, true, -1, kVisitTypeTrader,
         kDueTomorrow},
        {"a dweller still away", DravonVisitEntry::kCharacterAway, false, false, -1, kVisitTypeQuest,
         kStillActive},
        {"postponed some days", DravonVisitEntry::kPostponed, false, false, 2, kVisitTypeQuest, kFixedLater},
        {"postponed, no days", DravonVisitEntry::kPostponed, false, false, -1, kVisitTypeQuest,
         kPostponedVisit},
        {"a type without a bucket", DravonVisitEntry::kFinished, false, false, -1, 9, kDeleted},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        Visits().Clear();
        // Clear drops the buckets too, so each case fills them again before Bucket reads one by
        // index.
        for (i32 t = 0; t < DravonVisitsSystem::kBucketCount; ++t)
            Visits().m_visitTypesDailyPoints.Add(kFullBucket);
        DravonVisitEntry& entry = AddPoolVisit<DravonVisitEntry>("Tinker", true);
        entry.m_state = c.state;
        entry.m_isImportant = c.important;
        entry.m_isRepetable = c.repeatable;
        entry.m_fixedDaysPostpone = c.fixedDaysPostpone;
        entry.m_type = c.type;

        Visits().OnDayEnd();

        // The entry may be freed by now, so only its address is used until the deleted cases have
        // left the loop.
        const bool held = Visits().FindRecordHolding(&entry) >= 0;
        EXPECT_EQ(held, c.outcome != kDeleted);
        if (c.outcome == kDeleted)
        {
            EXPECT_EQ(Visits().m_visits.Size(), 0);
            EXPECT_EQ(Visits().m_activeVisits.Size(), 0);
            EXPECT_EQ(Visits().m_fixedTimeVisits.Size(), 0);
            continue;
        }
        EXPECT_EQ(IsActive(&entry), c.outcome == kStillActive);
        // Only a visit back in the pool may be picked again; the others stay used, so that no
        // bucket brings them a second time while they wait.
        EXPECT_EQ(IsUsed(&entry), c.outcome != kBackInPool);
        EXPECT_EQ(Visits().m_postponedVisit, c.outcome == kPostponedVisit ? &entry : nullptr);
        const std::vector<i32> expectedDays =
            c.outcome == kDueTomorrow  ? std::vector<i32>{static_cast<i32>(kToday)}
            : c.outcome == kFixedLater ? std::vector<i32>{static_cast<i32>(kToday) + 2}
                                       : std::vector<i32>{};
        EXPECT_EQ(FixedDays(&entry), expectedDays);
        if (c.outcome != kStillActive)
        {
            EXPECT_EQ(entry.m_state, DravonVisitEntry::kScheduled) << "ready to come again";
            EXPECT_FALSE(entry.ShouldRetry());
        }
        // A postponed visit leaves its type's bucket at 7. The other outcomes empty it to 0, even
        // when the dweller is still away and the visit goes on.
        const bool postponed = c.outcome == kFixedLater || c.outcome == kPostponedVisit;
        EXPECT_FLOAT_EQ(Bucket(c.type), postponed ? kFullBucket : 0.0f);
    }
}

// Day 5 plus the largest i32 would overflow, which is undefined for signed integers in C++, so the
// sum has to stop at that largest value.
TEST_F(VisitsSystemEvening, APostponementLongerThanAnyRunIsHeldAtTheLastDay)
{
    DravonVisitEntry& entry = AddPoolVisit<DravonVisitEntry>("Tinker", true);
    entry.m_state = DravonVisitEntry::kPostponed;
    entry.m_fixedDaysPostpone = std::numeric_limits<i32>::max();
    Visits().OnDayEnd();
    EXPECT_EQ(FixedDays(&entry), std::vector<i32>{std::numeric_limits<i32>::max()});
}

// Two deletions in a row are the hard case: once Tinker leaves slot 0, Smuggler slides into it,
// and a walk that stepped on to slot 1 would miss it. The away visit then stays in place, and
// Drifter behind it must still be reached.
TEST_F(VisitsSystemEvening, RemovalsDoNotSkipTheNextVisitAndOnlySettledTypesEmptyTheirBuckets)
{
    DravonVisitEntry& first = AddPoolVisit<DravonVisitEntry>("Tinker", true);
    DravonVisitEntry& second = AddPoolVisit<DravonVisitEntry>("Smuggler", true);
    DravonVisitEntry& away = AddPoolVisit<DravonVisitEntry>("Recruiter", true);
    DravonVisitEntry& last = AddPoolVisit<DravonVisitEntry>("Drifter", true);
    first.m_state = DravonVisitEntry::kFinished;
    first.m_type = kVisitTypeTrader;
    second.m_state = DravonVisitEntry::kFinished;
    second.m_type = kVisitTypeHelper;
    away.m_state = DravonVisitEntry::kCharacterAway;
    away.m_type = kVisitTypeQuest;
    last.m_state = DravonVisitEntry::kFinished;
    last.m_isRepetable = true;
    last.m_type = kVisitTypeDweller;

    Visits().OnDayEnd();

    ASSERT_EQ(Visits().m_activeVisits.Size(), 1);
    EXPECT_EQ(Visits().m_activeVisits[0], &away);
    // The two plain visits are deleted, the repeatable one is back; the
    // pool keeps its order.
    ASSERT_EQ(Visits().m_visits.Size(), 2);
    EXPECT_EQ(Visits().m_visits[0].m_visit, &away);
    EXPECT_EQ(Visits().m_visits[1].m_visit, &last);
    EXPECT_FALSE(Visits().m_visits[1].m_isUsed);
    for (u32 t : {kVisitTypeHelper, kVisitTypeTrader, kVisitTypeDweller, kVisitTypeQuest})
        EXPECT_FLOAT_EQ(Bucket(t), 0.0f) << t;
    // No visit of this type was active, so its bucket keeps all its points.
    EXPECT_FLOAT_EQ(Bucket(kVisitTypeForceDwellerJoin), kFullBucket);
}

TEST_F(VisitsSystemEvening, AnAnsweredStoryVisitQueuesTheFollowUpItChose)
{
    const struct Case
    {
        const char* label;
        // The follow-up the accepting answer names, and whether the pool
        // holds an unused visit of that name.
        const char* next;
        bool inPool;
        bool queued;
    } cases[] = {
        {"in the pool", "SecondLetter", true, true},
        {"not in the pool", "LostLetter", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        Visits().Clear();
        DravonVisitEntry& story = AddPoolVisit<DravonVisitEntry>("FirstLetter", true);
        story.m_storyEnabled = true;
        story.m_initialVisit = true;
        story.m_positiveNextVisitName = NameString(c.next);
        DravonVisitEntry* next = nullptr;
        if (c.inPool)
        {
            next = &AddPoolVisit<DravonVisitEntry>(c.next);
            next->m_storyEnabled = true;
        }
        // Accepting chooses the positive follow-up and finishes the visit, so it comes after the
        // name is set and before the day ends.
        story.OnAccept();

        Visits().OnDayEnd();

        EXPECT_EQ(Visits().FindRecordHolding(&story), -1) << "the finished opening is deleted";
        EXPECT_EQ(Visits().m_pendingStoryVisits.Size(), c.queued ? 1 : 0);
        EXPECT_EQ(Visits().m_fixedTimeVisits.Size(), 0);
        if (next != nullptr)
        {
            EXPECT_TRUE(IsPending(next));
            EXPECT_TRUE(IsUsed(next)) << "no bucket may pick it as well";
        }
    }
}

// The day is the later of the record's first day and 8 (5 plus three), plus the fixed days, where
// -1 adds nothing. So {12, 2} gives 14, while {6, 4} counts from 8, because 6 is sooner, and gives
// 12.
TEST_F(VisitsSystemEvening, AnEndOfWarFollowUpIsFixedNoSoonerThanThreeDaysAhead)
{
    const struct Case
    {
        i32 validFromDay;
        i32 fixedDaysAfter;
        i32 expectedDay;
    } cases[] = {
        // The record's first day, when later than three days ahead, plus
        // its fixed days.
        {12, 2, 14},
        {12, -1, 12},
        // Otherwise three days ahead.
        {-1, -1, static_cast<i32>(kToday) + 3},
        {6, 4, static_cast<i32>(kToday) + 3 + 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.validFromDay);
        SCOPED_TRACE(c.fixedDaysAfter);
        Visits().Clear();
        DravonVisitEntry& story = AddPoolVisit<DravonVisitEntry>("Courier", true);
        story.m_storyEnabled = true;
        story.m_positiveNextVisitName = NameString("Ferryman");
        DravonEndWarVisitEntry& ferry = AddPoolVisit<DravonEndWarVisitEntry>("Ferryman");
        // Record 1 is Ferryman's, as Clear emptied the pool and Courier took 0. Both limits sit on
        // the record, not on the entry.
        Visits().m_visits[1].m_validFromDay = c.validFromDay;
        Visits().m_visits[1].m_fixedDaysAfterPassRequirments = c.fixedDaysAfter;
        story.OnAccept();

        Visits().OnDayEnd();

        EXPECT_EQ(FixedDays(&ferry), std::vector<i32>{c.expectedDay});
        // Unlike an ordinary follow-up, this one goes to the fixed-time list and not to the
        // pending stories.
        EXPECT_EQ(Visits().m_pendingStoryVisits.Size(), 0);
        EXPECT_TRUE(IsUsed(&ferry));
    }
}

// The answer chooses the follow-up during the day, but queuing waits for OnDayEnd, and by then
// AddLateVisit has marked the record used. Queuing it anyway would leave one entry both active and
// pending.
TEST_F(VisitsSystemEvening, AFollowUpStartedElsewhereTheSameDayIsNotQueuedTwice)
{
    DravonVisitEntry& story = AddPoolVisit<DravonVisitEntry>("FirstLetter", true);
    story.m_storyEnabled = true;
    story.m_positiveNextVisitName = NameString("SecondLetter");
    DravonVisitEntry& next = AddPoolVisit<DravonVisitEntry>("SecondLetter");
    story.OnAccept();
    // A script starts the follow-up before the evening.
    Visits().AddLateVisit(NameString("SecondLetter"));
    ASSERT_TRUE(IsActive(&next));
    // Being away keeps the follow-up active through the evening; in a settled state it would leave
    // the active list itself, and the check that it is still there would fail.
    next.m_state = DravonVisitEntry::kCharacterAway;

    LogCapture log;
    Visits().OnDayEnd();

    EXPECT_FALSE(IsPending(&next)) << "one entry in two lists";
    EXPECT_TRUE(IsActive(&next));
    EXPECT_TRUE(log.Contains("Story follow-up of FirstLetter is no longer in the pool"));
}

// The blocked flag makes OnDayEnd leave everything as it was: the begun visit stays active in its
// state and the trader bucket keeps its 7 points.
TEST_F(VisitsSystemEvening, NothingIsSettledOnADayWithoutVisits)
{
    DravonVisitEntry& entry = AddPoolVisit<DravonVisitEntry>("Tinker", true);
    entry.m_state = DravonVisitEntry::kBegun;
    entry.m_type = kVisitTypeTrader;
    Visits().m_visitsBlockedToday = true;

    Visits().OnDayEnd();

    EXPECT_TRUE(IsActive(&entry));
    EXPECT_EQ(entry.m_state, DravonVisitEntry::kBegun);
    EXPECT_FLOAT_EQ(Bucket(kVisitTypeTrader), kFullBucket);
}
} // namespace visitseveningtest
