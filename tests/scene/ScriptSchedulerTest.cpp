/*
 * Drives a script scheduler by hand: a test schedules entries by passing the current time and a
 * delay, then calls Update with a time of its choosing and checks what ran. Script texts end up in
 * scripts.Calls, callbacks in log through the TestEntity that owns them, and GetCount tells how
 * many entries are still stored. Entries due in one Update run as a fixed set, and repeats wait
 * for a later one.
 */
#include "scene/SceneFakes.h"
#include "scene/scheduler/ScriptSchedulerHelper.h"
#include "support/ConsoleCapture.h"
#include "support/TempHome.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>

namespace
{
using fakes::RecordingScripts;
using fakes::TestEntity;

Time Seconds(double seconds)
{
    // Time counts 10,000,000 units a second, so 0.5 becomes 5,000,000; the cast drops any fraction
    // of a unit.
    return Time(static_cast<i64>(seconds * 10'000'000.0));
}

class ScriptSchedulerTest : public ::testing::Test
{
protected:
    ScriptSchedulerHelper scheduler;
    RecordingScripts scripts;
    std::vector<std::string> log;
};

TEST_F(ScriptSchedulerTest, RunsDueEntriesByTimeAndEqualTimesInSchedulingOrder)
{
    TestEntity entity("E", &log);
    scheduler.ScheduleScript(nullptr, "late()", Seconds(0), 2.0f, SCRIPTCALL_GAMETIME);
    scheduler.ScheduleScript(nullptr, "first()", Seconds(0), 1.0f, SCRIPTCALL_GAMETIME);
    // Scheduled at 0.5 with a delay of 0.5, so it is due at 1.0 like first() and callback 7;
    // late() was scheduled before them but is due at 2.0.
    scheduler.ScheduleScript(&entity, "second", Seconds(0.5), 0.5f, SCRIPTCALL_GAMETIME);
    scheduler.ScheduleCallback(&entity, 7, Seconds(0), 1.0f, SCRIPTCALL_GAMETIME);
    scheduler.ScheduleScript(nullptr, "", Seconds(0), 1.0f, SCRIPTCALL_GAMETIME); // stored as none

    scheduler.Update(Seconds(0.999), &scripts);
    EXPECT_TRUE(scripts.Calls.empty());

    scheduler.Update(Seconds(1.0), &scripts);
    EXPECT_EQ(scripts.Calls, (std::vector<std::string>{"first()", "E.ScriptSchedulerHelper(second)"}));
    EXPECT_EQ(log, (std::vector<std::string>{"E.Callback7"}));
    EXPECT_EQ(scheduler.GetCount(), 1);

    scheduler.Update(Seconds(5.0), &scripts);
    EXPECT_EQ(scripts.Calls.back(), "late()");
    EXPECT_EQ(scheduler.GetCount(), 0);
}

TEST_F(ScriptSchedulerTest, MoreDueEntriesThanTheStackBatchKeepTheirOrder)
{
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i)
    {
        const std::string text = "call" + std::to_string(i);
        // All 40 are due at the same 1.0, so scheduling order alone decides: "call0" must come
        // first and "call39" last, even if the due set outgrows a fixed buffer.
        scheduler.ScheduleScript(nullptr, text.c_str(), Seconds(0), 1.0f, SCRIPTCALL_GAMETIME);
        expected.push_back(text);
    }
    scheduler.Update(Seconds(1.0), &scripts);
    EXPECT_EQ(scripts.Calls, expected);
    EXPECT_EQ(scheduler.GetCount(), 0);
}

TEST_F(ScriptSchedulerTest, RepeatsReturnWithTheirIntervalAfterTheDueSet)
{
    TestEntity entity("E", &log);
    scheduler.ScheduleCallback(&entity, 1, Seconds(0), 0.0f, SCRIPTCALL_REPEAT);
    scheduler.ScheduleScript(&entity, "tick", Seconds(0), 0.5f, SCRIPTCALL_REPEAT);

    // Interval 0: once per update, never twice in one.
    scheduler.Update(Seconds(0), &scripts);
    scheduler.Update(Seconds(0.1), &scripts);
    EXPECT_EQ(log, (std::vector<std::string>{"E.Callback1", "E.Callback1"}));

    // The tick comes at 0.5, goes back in for 1.0, is not yet due at 0.9 and runs again at 1.0,
    // which gives two calls from three updates.
    scheduler.Update(Seconds(0.5), &scripts);
    scheduler.Update(Seconds(0.9), &scripts);
    scheduler.Update(Seconds(1.0), &scripts);
    EXPECT_EQ(scripts.Calls,
              (std::vector<std::string>{"E.ScriptSchedulerHelper(tick)", "E.ScriptSchedulerHelper(tick)"}));

    Time due;
    ASSERT_TRUE(scheduler.FindCallback(&entity, 1, &due));
    // The callback with interval 0 ran in the update at 1.0 and was stored again for 1.0 + 0.
    EXPECT_EQ(due, Seconds(1.0));
    EXPECT_FALSE(scheduler.FindCallback(&entity, 2, &due));
}

TEST_F(ScriptSchedulerTest, RefusesRepeatingGlobalScriptsAndRunsThemOnce)
{
    testsupport::TempHome home;
    testsupport::ConsoleCapture capture(home.Path());
    scheduler.ScheduleScript(nullptr, "again()", Seconds(0), 0.0f, SCRIPTCALL_REPEAT);
    // The entry is still stored, only without its repeat flag, so it runs in the first update and
    // does not come back in the second.
    EXPECT_EQ(scheduler.GetCall(0).Flags & kScheduledRepeat, 0u);
    EXPECT_TRUE(capture.Contains("Only entity based scripts are allowed to repeat - ignoring"));

    scheduler.Update(Seconds(0), &scripts);
    scheduler.Update(Seconds(1), &scripts);
    EXPECT_EQ(scripts.Calls, (std::vector<std::string>{"again()"}));
}

TEST_F(ScriptSchedulerTest, CancellingDuringARunDoesNotReachTheRunningDueSet)
{
    static ScriptSchedulerHelper* s_scheduler = nullptr;
    s_scheduler = &scheduler;
    TestEntity entity("E", &log);
    entity.OnCallback = [](TestEntity* self, i32 code)
    {
        if (code == 1)
        {
            // By now the callback 2 with delay 0 belongs to the running set and still runs; the
            // cancel reaches only the other callback 2, due at 1.0.
            s_scheduler->CancelCallback(self, 2);
            // Delay 0 from inside a run: due now, but runs on the next update.
            s_scheduler->ScheduleCallback(self, 3, Time(0), 0.0f, 0);
        }
    };
    scheduler.ScheduleCallback(&entity, 1, Seconds(0), 0.0f, 0);
    scheduler.ScheduleCallback(&entity, 2, Seconds(0), 0.0f, 0);
    scheduler.ScheduleCallback(&entity, 2, Seconds(0), 1.0f, 0);

    scheduler.Update(Seconds(0), &scripts);
    EXPECT_EQ(log, (std::vector<std::string>{"E.Callback1", "E.Callback2"}));
    scheduler.Update(Seconds(0), &scripts);
    scheduler.Update(Seconds(2), &scripts); // the later callback 2 was cancelled
    EXPECT_EQ(log, (std::vector<std::string>{"E.Callback1", "E.Callback2", "E.Callback3"}));
    EXPECT_EQ(scheduler.GetCount(), 0);
}

TEST_F(ScriptSchedulerTest, DeleteScriptsMatchesOwnerAndText)
{
    TestEntity entity("E", &log);
    scheduler.ScheduleScript(&entity, "keep", Seconds(0), 1.0f, SCRIPTCALL_REPEAT);
    scheduler.ScheduleScript(&entity, "drop", Seconds(0), 1.0f, SCRIPTCALL_REPEAT);
    scheduler.ScheduleScript(nullptr, "global()", Seconds(0), 1.0f, 0);
    scheduler.ScheduleCallback(&entity, 4, Seconds(0), 1.0f, 0);

    scheduler.DeleteScripts(&entity, "drop");
    // A null owner with a null text cancels global() without naming it, and leaves the entries
    // owned by the entity alone.
    scheduler.DeleteScripts(nullptr, nullptr);
    EXPECT_EQ(scheduler.GetCount(), 4); // cancelled entries wait for their time

    scheduler.Update(Seconds(1), &scripts);
    EXPECT_EQ(scripts.Calls, (std::vector<std::string>{"E.ScriptSchedulerHelper(keep)"}));
    EXPECT_EQ(log, (std::vector<std::string>{"E.Callback4"}));
    EXPECT_EQ(scheduler.GetCount(), 1); // "keep" repeats
}

TEST_F(ScriptSchedulerTest, DelaysThatAreNotNumbersRunAtOnceAndHugeOnesNeverComeDue)
{
    // 1e30 seconds would be 1e37 units, beyond the roughly 9.2e18 an i64 can hold, so the due time
    // must not wrap round to one that is reached.
    scheduler.ScheduleScript(nullptr, "huge()", Seconds(0), 1.0e30f, 0);
    scheduler.ScheduleScript(nullptr, "nan()", Seconds(0), std::nanf(""), 0);
    scheduler.ScheduleScript(nullptr, "past()", Seconds(0), -1.0f, 0);
    scheduler.Update(Seconds(0), &scripts);
    // Sorted by due time, past() at -1 comes before nan(), which counts as delay 0, although
    // past() was scheduled later.
    EXPECT_EQ(scripts.Calls, (std::vector<std::string>{"past()", "nan()"}));
    scheduler.Update(Time(INT64_MAX / 4), &scripts);
    EXPECT_EQ(scripts.Calls.size(), 2u);
}

TEST_F(ScriptSchedulerTest, EntriesOfDeadEntitiesAreDroppedWhenDue)
{
    auto entity = std::make_unique<TestEntity>("E", &log);
    scheduler.ScheduleCallback(entity.get(), 1, Seconds(0), 1.0f, SCRIPTCALL_REPEAT);
    scheduler.ScheduleScript(entity.get(), "text", Seconds(0), 1.0f, SCRIPTCALL_REPEAT);
    // Both entries are still pending when their owner dies, and their repeat flag must not bring
    // them back after the update.
    entity.reset();

    // With no owner, the dead entity's scripts count as global ones.
    scheduler.Update(Seconds(1), &scripts);
    EXPECT_TRUE(scripts.Calls.empty());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(scheduler.GetCount(), 0);
}
} // namespace
