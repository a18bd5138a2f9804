// The timer is initialised again while other threads read the clock (tests
// restart the engine under a running log thread). What this checks is that
// the accesses are synchronised: the thread sanitizer build reports them
// otherwise.
#include "core/time/Time.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

TEST(TimeRestart, ReinitialisingWhileAnotherThreadReadsTheClockIsSafe)
{
    Time::InitHardwareTimer();
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    std::thread reader(
        [&]
        {
            while (!stop.load())
            {
                Time::Now();
                reads.fetch_add(1);
            }
        });
    while (reads.load() < 100)
        Time::InitHardwareTimer();
    stop.store(true);
    reader.join();
    // Conversions use the fixed frequency, whoever initialised last.
    EXPECT_EQ(Time::Frequency(), 10'000'000);
    EXPECT_EQ(Time::FromSeconds(2.0).Ticks(), 20'000'000);
}
