#include "core/thread/BaseThread.h"
#include "core/thread/PhysicsThread.h"
#include "support/ConsoleCapture.h"
#include "support/TempHome.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <mutex>
#include <pthread.h>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr u32 kRecord = kFirstWorkerCommand;

struct Entry
{
    u32 producer;
    u32 sequence;
};

// A worker that records what it handles, in order.
class RecordingThread : public BaseThread
{
public:
    RecordingThread(const char* name, u32 ring, bool lock, i32 wait) : BaseThread(name, ring, lock, wait, 0)
    {
    }
    RecordingThread(const WorkerSpec& spec) : BaseThread(spec) {}

    void Post(u32 producer, u32 sequence, u32 padding = 0)
    {
        ASSERT_TRUE(BeginCommand(kRecord, sizeof(Entry) + padding));
        const Entry entry{producer, sequence};
        Ring().WriteValue(entry);
        Ring().SkipWrite(padding);
        EndCommand();
    }

    std::vector<Entry> entries; // worker only, read after Flush or Stop
    std::vector<std::string> events;
    std::atomic<u32> handled{0};
    std::chrono::milliseconds delay{0};
    std::string threadName;

protected:
    void OnThreadStart() override
    {
        events.push_back("start");
        char name[32] = {};
        pthread_getname_np(pthread_self(), name, sizeof(name));
        threadName = name;
    }
    void OnThreadExit() override { events.push_back("exit"); }
    void ProcessCommand(CommandBuffer& ring, u32 id) override
    {
        Entry entry{};
        if (id == kRecord && ring.ReadValue(entry))
        {
            if (delay.count())
                std::this_thread::sleep_for(delay);
            entries.push_back(entry);
            events.push_back("command");
            handled.fetch_add(1);
        }
    }
};
} // namespace

TEST(BaseThread, ManyProducersWithTheLockDeliverEveryCommandOnceInProducerOrder)
{
    // A small ring forces wraps, fillers and producers waiting on a full ring.
    RecordingThread worker("Recorder", 16'384, true, kWaitInfinite);
    ASSERT_TRUE(worker.Start());
    constexpr u32 kProducers = 4;
    constexpr u32 kPerProducer = 3'000;
    std::vector<std::thread> producers;
    for (u32 p = 0; p < kProducers; ++p)
    {
        producers.emplace_back(
            [&worker, p]
            {
                for (u32 i = 0; i < kPerProducer; ++i)
                    worker.Post(p, i, (i * 7 + p) % 61);
            });
    }
    for (std::thread& producer : producers)
        producer.join();
    worker.Flush();
    worker.Stop();

    ASSERT_EQ(worker.entries.size(), kProducers * kPerProducer);
    std::vector<u32> next(kProducers, 0);
    for (const Entry& entry : worker.entries)
    {
        ASSERT_LT(entry.producer, kProducers);
        ASSERT_EQ(entry.sequence, next[entry.producer]) << "producer " << entry.producer;
        ++next[entry.producer];
    }
}

TEST(BaseThread, FlushReturnsOnlyAfterEarlierCommandsRan)
{
    RecordingThread worker("Flusher", 8'192, false, kWaitInfinite);
    worker.delay = std::chrono::milliseconds(2);
    ASSERT_TRUE(worker.Start());
    for (u32 i = 0; i < 25; ++i)
        worker.Post(0, i);
    worker.Flush();
    EXPECT_EQ(worker.handled.load(), 25u);
    worker.Stop();
}

TEST(BaseThread, ConcurrentFlushesEachWaitForTheirOwnCommand)
{
    // Several threads flushing at once (every error line flushes the logger)
    // must each return, and only after what they posted before the flush.
    RecordingThread worker("Flushers", 65'536, true, kWaitInfinite);
    ASSERT_TRUE(worker.Start());
    constexpr u32 kFlushers = 4;
    constexpr u32 kRounds = 2'000;
    std::atomic<u32> finished{0};
    std::atomic<bool> early{false};
    std::vector<std::thread> flushers;
    for (u32 f = 0; f < kFlushers; ++f)
    {
        flushers.emplace_back(
            [&, f]
            {
                for (u32 i = 0; i < kRounds; ++i)
                {
                    worker.Post(f, i);
                    worker.Flush();
                    // At least this thread's own records are handled by now.
                    if (worker.handled.load() < i + 1)
                        early.store(true);
                }
                finished.fetch_add(1);
            });
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (finished.load() < kFlushers && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (finished.load() < kFlushers)
    {
        // A flusher is stuck for good; joining would hang the test program.
        std::fprintf(stderr, "a concurrent Flush never returned\n");
        std::fflush(stderr);
        std::_Exit(1);
    }
    for (std::thread& flusher : flushers)
        flusher.join();
    EXPECT_FALSE(early.load());
    worker.Stop();
}

TEST(BaseThread, StartRunsFirstAndStopRunsAfterEveryEarlierCommand)
{
    RecordingThread worker("PhysicalFileReader", 8'192, true, 10);
    ASSERT_TRUE(worker.Start());
    worker.Post(0, 0);
    worker.Post(0, 1);
    worker.Stop();
    EXPECT_EQ(worker.events, (std::vector<std::string>{"start", "command", "command", "exit"}));
    EXPECT_FALSE(worker.IsRunning());
    // Linux keeps 15 characters of a thread name.
    EXPECT_EQ(worker.threadName, "PhysicalFileRea");
}

TEST(BaseThread, StopAndFlushOnANeverStartedThreadReturnAtOnce)
{
    RecordingThread worker("Idle", 8'192, false, kWaitInfinite);
    worker.Flush();
    worker.Stop();
    EXPECT_TRUE(worker.StopWithin(0));
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_TRUE(worker.events.empty());
}

namespace
{
constexpr u32 kWedge = kFirstWorkerCommand + 1;

// A worker shaped like the engine's: it stops in its own destructor, and
// records into a journal that outlives it. kWedge blocks its handler until
// the test releases it.
class JournalThread final : public BaseThread
{
public:
    JournalThread(const char* name, std::vector<std::string>& journal)
        : BaseThread(name, 8'192, true, kWaitInfinite, 0), m_journal(journal)
    {
    }
    ~JournalThread() override { StopWithin(kDestructorStopMilliseconds); }

    void Post(u32 id)
    {
        ASSERT_TRUE(BeginCommand(id, 0));
        EndCommand();
    }
    void WaitUntilWedged()
    {
        while (!m_wedged.load())
            std::this_thread::yield();
    }
    void Release() { m_release.Set(); }
    bool HasExited() const { return m_exited.load(); }

protected:
    void OnThreadExit() override
    {
        m_journal.push_back("exit");
        m_exited.store(true);
    }
    void ProcessCommand(CommandBuffer&, u32 id) override
    {
        if (id == kWedge)
        {
            m_wedged.store(true);
            m_release.Wait(platform::Event::kInfinite);
        }
        m_journal.push_back("command");
    }

private:
    std::vector<std::string>& m_journal;
    std::atomic<bool> m_wedged{false};
    std::atomic<bool> m_exited{false};
    platform::Event m_release{platform::Event::ResetMode::Manual};
};
} // namespace

TEST(BaseThread, DestroyingARunningWorkerStopsItAfterEveryEarlierCommand)
{
    std::vector<std::string> journal;
    {
        JournalThread worker("Journal", journal);
        ASSERT_TRUE(worker.Start());
        worker.Post(kRecord);
        worker.Post(kRecord);
        // Nobody calls Stop, as with a static worker at exit.
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"command", "command", "exit"}));
}

TEST(BaseThread, StopWithinGivesUpOnAWedgedWorkerAndLeavesItWhatItStillUses)
{
    // Static storage, as the workers this is for: the object outlives the
    // worker that is left running.
    static std::vector<std::string> journal;
    static JournalThread worker("Wedged", journal);
    ASSERT_TRUE(worker.Start());
    worker.Post(kWedge);
    worker.WaitUntilWedged();

    const auto before = std::chrono::steady_clock::now();
    EXPECT_FALSE(worker.StopWithin(100));
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5)) << "the wait is bounded";
    EXPECT_FALSE(worker.IsRunning());
    worker.Stop(); // nothing left to stop: returns at once
    worker.Flush();

    // Released later, the worker finds its ring and the stop command intact.
    worker.Release();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!worker.HasExited() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(worker.HasExited());
}

namespace
{
struct CallLog
{
    BaseThread* thread = nullptr;
    u32 value = 0;
    std::string payload;
    u32 calls = 0;
};
CallLog g_callLog;

void RecordCall(BaseThread* thread, u32 value, CommandBuffer& ring)
{
    g_callLog.thread = thread;
    g_callLog.value = value;
    g_callLog.payload.assign(reinterpret_cast<const char*>(ring.ReadCursor()), ring.ReadRemaining());
    ++g_callLog.calls;
}
} // namespace

TEST(BaseThread, CallCommandsRunTheFunctionWithItsPayloadFromTheRing)
{
    g_callLog = {};
    RecordingThread worker("Caller", 8'192, true, kWaitInfinite);
    ASSERT_TRUE(worker.Start());
    const std::string text = "payload in the ring";
    ASSERT_TRUE(worker.BeginCall(&RecordCall, 42, static_cast<u32>(text.size())));
    worker.Ring().Write(text.data(), static_cast<u32>(text.size()));
    worker.EndCommand();
    worker.Flush();
    EXPECT_EQ(g_callLog.calls, 1u);
    EXPECT_EQ(g_callLog.thread, &worker);
    EXPECT_EQ(g_callLog.value, 42u);
    EXPECT_EQ(g_callLog.payload, text);

    ASSERT_TRUE(worker.PostCall(&RecordCall, 7));
    worker.Flush();
    EXPECT_EQ(g_callLog.calls, 2u);
    EXPECT_EQ(g_callLog.value, 7u);
    EXPECT_TRUE(g_callLog.payload.empty());
    worker.Stop();
}

TEST(BaseThread, WaitModeSwitchesBetweenTheConfiguredWaitAndWaitingForWork)
{
    RecordingThread worker(kSoundEngineWorker);
    ASSERT_TRUE(worker.Start());
    EXPECT_EQ(worker.CurrentWait(), 10);

    worker.SetWaitMode(1);
    worker.Flush();
    EXPECT_EQ(worker.CurrentWait(), kWaitInfinite);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const u32 asleep = worker.TickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(worker.TickCount(), asleep) << "a worker waiting without time-out only wakes for commands";

    worker.SetWaitMode(0);
    worker.Flush();
    EXPECT_EQ(worker.CurrentWait(), 10);
    // Without commands it keeps ticking on its own; a loaded machine may hold
    // it off the processor for a while, so the test waits for the ticks
    // rather than for a fixed time.
    const u32 awake = worker.TickCount();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (worker.TickCount() <= awake + 3 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GT(worker.TickCount(), awake + 3);
    // Ticks with an empty ring count as idle once the next command arrives.
    worker.Post(0, 0);
    worker.Flush();
    EXPECT_GT(worker.IdleTotal(), Time::ZERO);
    worker.Stop();
}

TEST(BaseThread, PollingWorkerWithoutSignalAndWithStepSemaphoreStillDrains)
{
    // The renderer's shape: no wake on commit, poll every tick, one step per
    // command.
    RecordingThread worker(kRendererWorker);
    ASSERT_TRUE(worker.Start());
    for (u32 i = 0; i < 100; ++i)
        worker.Post(0, i, 1'000);
    worker.Flush();
    EXPECT_EQ(worker.handled.load(), 100u);
    worker.Stop();
}

TEST(BaseThread, RefusesAPayloadTheRingCanNeverHold)
{
    testsupport::TempHome home;
    testsupport::ConsoleCapture log(home.Path());
    RecordingThread worker("Small", 8'192, true, kWaitInfinite);
    EXPECT_FALSE(worker.BeginCommand(kRecord, 8'192 - 520));
    EXPECT_TRUE(log.Contains(
        "BaseThread::BeginCommand - payload of 7672 bytes never fits the 8192-byte ring of [Small]"));
    // The lock was not kept: a normal command still goes through.
    ASSERT_TRUE(worker.Start());
    worker.Post(0, 0);
    worker.Flush();
    EXPECT_EQ(worker.handled.load(), 1u);
    worker.Stop();
}

TEST(PhysicsThread, IsTheIdlePhysicsWorker)
{
    EXPECT_STREQ(g_physicsThread.Name(), "Physics");
    EXPECT_EQ(g_physicsThread.ConfiguredWait(), 33);
    EXPECT_EQ(g_physicsThread.Ring().Capacity(), 8'192u);
    EXPECT_FALSE(g_physicsThread.IsRunning());
    EXPECT_FALSE(g_physicalWorld.IsActive());
    g_physicalWorld.Release(); // inactive: must not flush the never-started worker
    g_physicalWorld.Step(PhysicsThread::kStepSeconds);
}
