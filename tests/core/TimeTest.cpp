/*
 * Checks the tick clock and its conversions, then the lock, semaphore, timed wait and counter pair
 * that threads coordinate with. The threaded tests hand results back through locals captured by
 * reference, which the main thread reads only after joining. The expected totals are exact, so a
 * single lost update or torn item fails a test.
 */
#include "core/time/Time.h"
#include "core/sync/CounterPair.h"
#include "core/sync/CriticalSection.h"
#include "core/sync/Semaphore.h"
#include "core/sync/Wait.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

TEST(Time, ConversionsUseTheTenMegahertzClock)
{
    Time::InitHardwareTimer();
    const Time oneAndHalf = Time::FromSeconds(1.5);
    EXPECT_EQ(oneAndHalf.Ticks(), 15'000'000);
    EXPECT_FLOAT_EQ(Time::ToSeconds(oneAndHalf), 1.5f);
    EXPECT_FLOAT_EQ(Time::ToMilliseconds(oneAndHalf), 1500.0f);
    EXPECT_EQ(Time::ToMicroseconds(oneAndHalf), 1'500'000);
}

TEST(Time, MicrosecondsStayExactPastTheSixtyThreeBitProduct)
{
    // Forty days of ticks: ticks × 1,000,000 no longer fits in 63 bits.
    const i64 ticks = 40LL * 24 * 3600 * 10'000'000 + 7;
    // The 7 extra ticks are 0.7 microseconds and are cut off.
    EXPECT_EQ(Time::ToMicroseconds(Time(ticks)), 40LL * 24 * 3600 * 1'000'000);
    // -25 ticks are -2.5 microseconds; the result is cut towards zero, not rounded down to -3.
    EXPECT_EQ(Time::ToMicroseconds(Time(-25)), -2);
}

TEST(Time, HardwareTimeAdvances)
{
    Time::InitHardwareTimer();
    const Time a = Time::Now();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_GT(Time::Now(), a);
}

TEST(Sync, CriticalSectionIsReentrantAndTryEnterFailsWhenHeldElsewhere)
{
    CriticalSection section;
    ASSERT_TRUE(section.Enter(true));
    EXPECT_TRUE(section.Enter(false)); // the owner may enter again
    // Starts true so that only a refused Enter on the other thread can make it false.
    bool otherGotIn = true;
    std::thread([&] { otherGotIn = section.Enter(false); }).join();
    EXPECT_FALSE(otherGotIn);
    // Two successful Enters need two Leaves; after just one, this thread would still own the
    // section and the next thread's attempt would fail.
    section.Leave();
    section.Leave();
    std::thread(
        [&]
        {
            otherGotIn = section.Enter(false);
            if (otherGotIn)
                section.Leave();
        })
        .join();
    EXPECT_TRUE(otherGotIn);
}

TEST(Sync, CriticalSectionExcludesContendingThreadsThroughSpinAndSleep)
{
    // Every thread enters twice (re-entrantly) and bumps a plain counter;
    // every hundredth entry holds the lock for a millisecond, long past the
    // spin, so the others also go through the sleeping path.
    CriticalSection section;
    u64 counter = 0;
    constexpr u32 kThreads = 4;
    constexpr u32 kEntries = 2'000;
    std::vector<std::thread> threads;
    for (u32 t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&]
            {
                for (u32 i = 0; i < kEntries; ++i)
                {
                    ScopedLock outer(&section);
                    ScopedLock inner(&section);
                    // The read and the write are kept apart, with the sleep between them, so a
                    // second thread let in here would store a stale value and leave the total
                    // below 8,000.
                    const u64 seen = counter;
                    if (i % 100 == 0)
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    counter = seen + 1;
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counter, u64{kThreads} * kEntries);
    EXPECT_TRUE(section.Enter(false)); // left free
    section.Leave();
}

TEST(Sync, SemaphoreCountsReleases)
{
    Semaphore semaphore(0);
    EXPECT_FALSE(semaphore.TryWait());
    semaphore.Release();
    semaphore.Release();
    EXPECT_TRUE(semaphore.TryWait());
    EXPECT_TRUE(semaphore.TryWait());
    EXPECT_FALSE(semaphore.TryWait());
}

TEST(Sync, WaitForSecondsTruncatesToMilliseconds)
{
    platform::Event event(platform::Event::ResetMode::Auto);
    const Time before = Time::Now();
    EXPECT_FALSE(WaitForSeconds(event, 0.0005f)); // 0 ms: a poll
    EXPECT_LT(Time::ToMilliseconds(Time::Now() - before), 50.0f);
    // Set before the wait, so the signal must be remembered until the wait takes it.
    event.Set();
    EXPECT_TRUE(WaitForSeconds(event, 1.0f));
}

TEST(Sync, CounterPairHandsItemsFromOneThreadToAnother)
{
    // A slot wider than any single store: a consumer that read it before
    // the producer's writes were visible would see a mix of two items.
    struct Item
    {
        u32 words[16];
    };
    constexpr u32 kItems = 20'000;
    CounterPair pair;
    pair.Reset();
    Item slot = {};
    u32 received = 0;
    u32 torn = 0;
    std::thread consumer(
        [&]
        {
            while (received < kItems)
            {
                // The consumer reads the slot only while the pair is full and the producer writes
                // it only while it is not, so this check alone keeps the two apart.
                if (!pair.IsFull())
                    continue;
                const Item item = slot;
                // Item n holds n in all its words; with none received yet, the first must read 1
                // throughout.
                for (const u32 word : item.words)
                    torn += word != received + 1 ? 1 : 0;
                ++received;
                // Must follow the copy, since it lets the producer overwrite the slot.
                pair.IncrementConsumed();
            }
        });
    for (u32 i = 1; i <= kItems; ++i)
    {
        while (pair.IsFull())
        {
        }
        for (u32& word : slot.words)
            word = i;
        // Publishes the item, so it comes after all the words are written; the result is the
        // running count of items produced.
        EXPECT_EQ(pair.IncrementProduced(), i);
    }
    consumer.join();
    EXPECT_EQ(received, kItems);
    EXPECT_EQ(torn, 0u);
    EXPECT_FALSE(pair.IsFull());
}
