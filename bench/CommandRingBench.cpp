// The worker command ring against the plain alternative, a std::mutex-guarded
// std::deque of heap-allocated messages, with the same producers, payloads and
// a consumer draining on its own thread. Both run interleaved in the same
// iterations (see BenchRatio.h); "speedup" = queue time / ring time.
//
// Every message carries its producer and its sequence number, and both
// consumers check them on arrival: a lost, doubled or reordered message fails
// the benchmark.
//
// Argument busy 1 runs both sides beside eight threads that spin on
// arithmetic for the whole benchmark, as on a machine that has other work:
// there a side that spins while it waits takes a core from the other side,
// and a side that sleeps may wait for a core to wake up on.
#include "BenchRatio.h"
#include "BusyNeighbours.h"
#include "core/thread/BaseThread.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
constexpr u32 kMessage = kFirstWorkerCommand;
constexpr u32 kMaxProducers = 4;
constexpr u32 kMaxPayload = 256;

struct Stamp
{
    u32 producer;
    u32 sequence;
};

// Checks what a consumer receives: per producer, the sequence numbers must
// arrive in order without gaps. Consumer thread only; read after a flush.
class ArrivalCheck
{
public:
    void Arrived(const u8* payload, u32 length)
    {
        Stamp stamp{};
        if (length < sizeof(stamp))
        {
            ++faults;
            return;
        }
        std::memcpy(&stamp, payload, sizeof(stamp));
        if (stamp.producer >= kMaxProducers || stamp.sequence != m_next[stamp.producer])
            ++faults;
        else
            ++m_next[stamp.producer];
        ++received;
    }
    u64 received = 0;
    u64 faults = 0;

private:
    u32 m_next[kMaxProducers] = {};
};

class CheckingWorker : public BaseThread
{
public:
    CheckingWorker() : BaseThread("BenchRing", 65'536, true, kWaitInfinite, kWorkerReservedValue) {}
    ArrivalCheck check;

protected:
    void ProcessCommand(CommandBuffer& ring, u32 id) override
    {
        if (id != kMessage)
            return;
        u8 buffer[kMaxPayload];
        const u32 length = ring.ReadRemaining();
        ring.Read(buffer, length);
        check.Arrived(buffer, length);
    }
};

class MutexQueue
{
public:
    MutexQueue() : m_consumer([this] { Run(); }) {}
    ~MutexQueue()
    {
        {
            std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        m_ready.notify_one();
        m_consumer.join();
    }

    void Push(const u8* bytes, u32 length)
    {
        std::vector<u8> message(bytes, bytes + length);
        {
            std::lock_guard lock(m_mutex);
            m_queue.push_back(std::move(message));
            ++m_pushed;
        }
        m_ready.notify_one();
    }

    // Waits until every message pushed so far was consumed.
    void Flush()
    {
        std::unique_lock lock(m_mutex);
        m_drained.wait(lock, [this] { return m_consumed == m_pushed; });
    }
    ArrivalCheck check;

private:
    void Run()
    {
        u8 buffer[kMaxPayload];
        std::unique_lock lock(m_mutex);
        for (;;)
        {
            m_ready.wait(lock, [this] { return m_quit || !m_queue.empty(); });
            if (m_queue.empty() && m_quit)
                return;
            std::vector<u8> message = std::move(m_queue.front());
            m_queue.pop_front();
            lock.unlock();
            std::memcpy(buffer, message.data(), message.size());
            check.Arrived(buffer, static_cast<u32>(message.size()));
            lock.lock();
            ++m_consumed;
            if (m_consumed == m_pushed)
                m_drained.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::condition_variable m_drained;
    std::deque<std::vector<u8>> m_queue;
    u64 m_pushed = 0;
    u64 m_consumed = 0;
    bool m_quit = false;
    std::thread m_consumer;
};

// Producers that live across iterations and both sides, so that only posting
// and draining are timed. Producer 0 is the calling thread; the others spin
// (yielding) on a round counter rather than sleep, so that waking them does
// not weigh on the batch. Run hands each producer `post` (called with its
// index) and returns once all have finished posting.
class ProducerGang
{
public:
    explicit ProducerGang(u32 producers)
    {
        for (u32 p = 1; p < producers; ++p)
        {
            m_threads.emplace_back(
                [this, p]
                {
                    u64 seen = 0;
                    for (;;)
                    {
                        u64 round;
                        while ((round = m_round.load(std::memory_order_acquire)) == seen)
                            std::this_thread::yield();
                        seen = round;
                        if (m_done.load(std::memory_order_relaxed))
                            return;
                        m_post(p);
                        m_finished.fetch_add(1, std::memory_order_release);
                    }
                });
        }
    }
    ~ProducerGang()
    {
        m_done.store(true, std::memory_order_relaxed);
        m_round.fetch_add(1, std::memory_order_release);
        for (std::thread& thread : m_threads)
            thread.join();
    }

    template <typename Post> void Run(Post post)
    {
        m_post = post;
        m_finished.store(0, std::memory_order_relaxed);
        m_round.fetch_add(1, std::memory_order_release);
        post(0);
        while (m_finished.load(std::memory_order_acquire) < m_threads.size())
            std::this_thread::yield();
    }

private:
    std::function<void(u32)> m_post;
    std::atomic<u64> m_round{0};
    std::atomic<u64> m_finished{0};
    std::atomic<bool> m_done{false};
    std::vector<std::thread> m_threads;
};


// Arguments: producers, payload bytes (at least the 8-byte stamp), messages
// per iteration (split evenly between the producers), busy neighbours (0 or
// 1: eight threads spinning beside the benchmark).
void BM_CommandRingVsMutexDeque(benchmark::State& state)
{
    const u32 producers = static_cast<u32>(state.range(0));
    const u32 payload = static_cast<u32>(state.range(1));
    const u32 perProducer = static_cast<u32>(state.range(2)) / producers;
    BusyNeighbours neighbours(state.range(3) != 0 ? kBusyNeighbours : 0);

    CheckingWorker worker;
    worker.Start();
    MutexQueue queue;
    ProducerGang gang(producers);
    // Per side and producer: the next sequence number to send.
    std::vector<u32> ringNext(producers, 0);
    std::vector<u32> queueNext(producers, 0);

    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            gang.Run(
                [&](u32 p)
                {
                    u8 bytes[kMaxPayload] = {};
                    for (u32 i = 0; i < perProducer; ++i)
                    {
                        const Stamp stamp{p, ringNext[p]++};
                        std::memcpy(bytes, &stamp, sizeof(stamp));
                        if (worker.BeginCommand(kMessage, payload))
                        {
                            worker.Ring().Write(bytes, payload);
                            worker.EndCommand();
                        }
                    }
                });
            worker.Flush();
        },
        [&]
        {
            gang.Run(
                [&](u32 p)
                {
                    u8 bytes[kMaxPayload] = {};
                    for (u32 i = 0; i < perProducer; ++i)
                    {
                        const Stamp stamp{p, queueNext[p]++};
                        std::memcpy(bytes, &stamp, sizeof(stamp));
                        queue.Push(bytes, payload);
                    }
                });
            queue.Flush();
        });
    worker.Stop();
    queue.Flush();

    const u64 expected = static_cast<u64>(state.iterations()) * perProducer * producers;
    if (worker.check.faults || worker.check.received != expected)
        state.SkipWithError("the command ring lost, doubled or reordered messages");
    if (queue.check.faults || queue.check.received != expected)
        state.SkipWithError("the mutex queue lost, doubled or reordered messages");
    state.SetItemsProcessed(static_cast<int64_t>(expected));
}

// 2,000 messages of 16 bytes fit the 64 KiB ring (the way the engine posts
// and flushes); 2,000 of 256 bytes and every 100,000-message burst overrun
// it, so producers wait for the worker to free space. Large batches keep the
// per-batch hand-offs (starting the producers, the flush) from dominating.
void Shapes(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"producers", "payload", "messages", "busy"});
    for (const int busy : {0, 1})
    {
        for (const int messages : {2'000, 100'000})
        {
            for (const int producers : {1, 4})
            {
                for (const int payload : {16, 256})
                    bench->Args({producers, payload, messages, busy});
            }
        }
    }
    bench->UseRealTime()->Unit(benchmark::kMicrosecond);
}
} // namespace

BENCHMARK(BM_CommandRingVsMutexDeque)->Apply(Shapes);
BENCHMARK_MAIN();
