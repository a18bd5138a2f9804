// Hand-offs between producers and a worker: sleeping and waking on both sides
// (an idle worker, a producer facing a full ring) must lose no wake-up and no
// message, and each flush must wait for its own caller's commands.
#include "core/thread/BaseThread.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace
{
constexpr u32 kStamped = kFirstWorkerCommand;
constexpr u32 kMaxProducers = 4;

struct Stamp
{
    u32 producer;
    u32 sequence;
};

// A worker that checks, on arrival, that each producer's messages come once
// and in order, and publishes the last sequence it handled per producer.
class CheckingWorker : public BaseThread
{
public:
    CheckingWorker(u32 ring, bool lock, i32 wait) : BaseThread("Handoff", ring, lock, wait, 0)
    {
        for (std::atomic<i64>& last : lastHandled)
            last.store(-1);
    }

    // Posts producer `p`'s next message with `padding` extra payload bytes.
    void Post(u32 p, u32 padding)
    {
        ASSERT_TRUE(BeginCommand(kStamped, sizeof(Stamp) + padding));
        const Stamp stamp{p, m_sent[p]++};
        Ring().WriteValue(stamp);
        Ring().SkipWrite(padding);
        EndCommand();
    }
    u32 Sent(u32 p) const { return m_sent[p]; }

    std::atomic<i64> lastHandled[kMaxProducers];
    std::atomic<u32> faults{0};
    // Slow consumer: every `slowEvery`-th message (0: none) takes this long.
    u32 slowEvery = 0;
    std::chrono::microseconds slowFor{0};

protected:
    void ProcessCommand(CommandBuffer& ring, u32 id) override
    {
        Stamp stamp{};
        if (id != kStamped || !ring.ReadValue(stamp) || stamp.producer >= kMaxProducers ||
            static_cast<i64>(stamp.sequence) != lastHandled[stamp.producer].load() + 1)
        {
            faults.fetch_add(1);
            return;
        }
        if (slowEvery && ++m_handled % slowEvery == 0)
            std::this_thread::sleep_for(slowFor);
        lastHandled[stamp.producer].store(stamp.sequence);
    }

private:
    u32 m_sent[kMaxProducers] = {}; // each producer touches its own entry
    u32 m_handled = 0;
};

// Runs `body(p)` on `count` threads and joins them; a thread still running
// after the deadline means a lost wake-up, and the program ends at once
// rather than hanging the suite.
template <typename Body> void RunThreads(u32 count, Body body, const char* what)
{
    std::atomic<u32> finished{0};
    std::vector<std::thread> threads;
    for (u32 p = 0; p < count; ++p)
    {
        threads.emplace_back(
            [&, p]
            {
                body(p);
                finished.fetch_add(1);
            });
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (finished.load() < count && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (finished.load() < count)
    {
        std::fprintf(stderr, "%s: a thread never finished (a lost wake-up)\n", what);
        std::fflush(stderr);
        std::_Exit(1);
    }
    for (std::thread& thread : threads)
        thread.join();
}

struct Shape
{
    u32 producers;
    u32 messages;  // per producer
    u32 slowEvery; // 0: a fast consumer
};

class WorkerHandoff : public ::testing::TestWithParam<Shape>
{
};
} // namespace

TEST_P(WorkerHandoff, BurstsLargerThanTheRingArriveOnceAndInOrder)
{
    // A 4 KiB ring holds some 60 of these records: every burst overruns it,
    // so producers keep waiting for room while the worker keeps running dry.
    const Shape shape = GetParam();
    CheckingWorker worker(4'096, true, kWaitInfinite);
    worker.slowEvery = shape.slowEvery;
    worker.slowFor = std::chrono::microseconds(200);
    ASSERT_TRUE(worker.Start());
    RunThreads(
        shape.producers,
        [&](u32 p)
        {
            for (u32 i = 0; i < shape.messages; ++i)
                worker.Post(p, (i * 13 + p) % 57);
        },
        "burst");
    worker.Flush();
    EXPECT_EQ(worker.faults.load(), 0u);
    for (u32 p = 0; p < shape.producers; ++p)
        EXPECT_EQ(worker.lastHandled[p].load(), static_cast<i64>(shape.messages) - 1) << "producer " << p;
    worker.Stop();
}

TEST_P(WorkerHandoff, AWorkerThatFellAsleepWakesForEveryLoneCommand)
{
    // Each producer posts one message and waits until it is handled without
    // flushing: the worker runs dry and goes to sleep between messages, so a
    // commit that misses the sleeping worker would stall here for good.
    const Shape shape = GetParam();
    CheckingWorker worker(4'096, true, kWaitInfinite);
    worker.slowEvery = shape.slowEvery;
    worker.slowFor = std::chrono::microseconds(50);
    ASSERT_TRUE(worker.Start());
    const u32 rounds = shape.messages / 4;
    RunThreads(
        shape.producers,
        [&](u32 p)
        {
            for (u32 i = 0; i < rounds; ++i)
            {
                worker.Post(p, 0);
                // Varying gaps let the worker be awake, spinning or asleep.
                if (i % 3 == 0)
                    std::this_thread::sleep_for(std::chrono::microseconds(60));
                while (worker.lastHandled[p].load() < static_cast<i64>(i))
                    std::this_thread::yield();
            }
        },
        "lone command");
    EXPECT_EQ(worker.faults.load(), 0u);
    worker.Stop();
}

TEST_P(WorkerHandoff, EachConcurrentFlushWaitsForItsOwnEarlierCommands)
{
    const Shape shape = GetParam();
    CheckingWorker worker(4'096, true, kWaitInfinite);
    worker.slowEvery = shape.slowEvery;
    worker.slowFor = std::chrono::microseconds(50);
    ASSERT_TRUE(worker.Start());
    std::atomic<u32> early{0};
    const u32 rounds = shape.messages / 8;
    RunThreads(
        shape.producers,
        [&](u32 p)
        {
            for (u32 i = 0; i < rounds; ++i)
            {
                // Sometimes more than the ring holds before a flush.
                const u32 batch = i % 16 == 0 ? 100 : 1 + i % 3;
                for (u32 b = 0; b < batch; ++b)
                    worker.Post(p, 8);
                worker.Flush();
                if (worker.lastHandled[p].load() != static_cast<i64>(worker.Sent(p)) - 1)
                    early.fetch_add(1);
            }
        },
        "flush");
    EXPECT_EQ(early.load(), 0u) << "a flush returned before its own commands ran";
    EXPECT_EQ(worker.faults.load(), 0u);
    worker.Stop();
}

INSTANTIATE_TEST_SUITE_P(ProducersAndConsumers, WorkerHandoff,
                         ::testing::Values(Shape{1, 3'000, 0}, Shape{1, 1'000, 50}, Shape{4, 2'000, 0},
                                           Shape{4, 800, 50}),
                         [](const ::testing::TestParamInfo<Shape>& tested)
                         {
                             return std::to_string(tested.param.producers) + "Producers" +
                                    (tested.param.slowEvery ? "SlowConsumer" : "FastConsumer");
                         });
