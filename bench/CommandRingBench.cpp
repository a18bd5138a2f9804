// The worker command ring against the plain alternative, a std::mutex-guarded
// std::deque of heap-allocated messages, with the same producers, payloads and
// a consumer draining on its own thread.
#include "core/thread/BaseThread.h"

#include <atomic>
#include <barrier>
#include <benchmark/benchmark.h>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
constexpr u32 kMessage = kFirstWorkerCommand;

class DrainingWorker : public BaseThread
{
public:
    DrainingWorker() : BaseThread("BenchRing", 65'536, true, kWaitInfinite, kWorkerReservedValue) {}
    std::atomic<u64> checksum{0};

protected:
    void ProcessCommand(CommandBuffer& ring, u32 id) override
    {
        if (id != kMessage)
            return;
        u8 buffer[256];
        const u32 length = ring.ReadRemaining();
        ring.Read(buffer, length);
        checksum.fetch_add(buffer[0] + length, std::memory_order_relaxed);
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
    u64 checksum = 0;

private:
    void Run()
    {
        u8 buffer[256];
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
            checksum += buffer[0] + message.size();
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

// Runs `producers` threads that, in every iteration, post `messages` messages
// between them; the iteration ends when `flush` saw every one consumed. The
// producer threads live across iterations, so only posting and draining are
// timed.
template <typename Post, typename Flush> void Measure(benchmark::State& state, Post post, Flush flush)
{
    const u32 producers = static_cast<u32>(state.range(0));
    const u32 messages = static_cast<u32>(state.range(2));
    std::barrier sync(static_cast<std::ptrdiff_t>(producers) + 1);
    std::atomic<bool> done{false};
    std::vector<std::thread> threads;
    for (u32 p = 0; p < producers; ++p)
    {
        threads.emplace_back(
            [&]
            {
                for (;;)
                {
                    sync.arrive_and_wait();
                    if (done.load())
                        return;
                    for (u32 i = 0; i < messages / producers; ++i)
                        post();
                    sync.arrive_and_wait();
                }
            });
    }
    for (auto _ : state)
    {
        sync.arrive_and_wait();
        sync.arrive_and_wait();
        flush();
    }
    done.store(true);
    sync.arrive_and_wait();
    for (std::thread& thread : threads)
        thread.join();
    state.SetItemsProcessed(state.iterations() * (messages / producers) * producers);
}

void BM_CommandRing(benchmark::State& state)
{
    const u32 payload = static_cast<u32>(state.range(1));
    std::vector<u8> bytes(payload, 0x5A);
    DrainingWorker worker;
    worker.Start();
    Measure(
        state,
        [&]
        {
            if (worker.BeginCommand(kMessage, payload))
            {
                worker.Ring().Write(bytes.data(), payload);
                worker.EndCommand();
            }
        },
        [&] { worker.Flush(); });
    worker.Stop();
    benchmark::DoNotOptimize(worker.checksum.load());
}

void BM_MutexDeque(benchmark::State& state)
{
    const u32 payload = static_cast<u32>(state.range(1));
    std::vector<u8> bytes(payload, 0x5A);
    MutexQueue queue;
    Measure(
        state, [&] { queue.Push(bytes.data(), payload); }, [&] { queue.Flush(); });
    benchmark::DoNotOptimize(queue.checksum);
}

// Batches of 200 messages fit the 64 KiB ring (the way the engine posts and
// flushes); bursts of 20,000 overrun it, so ring producers wait in 20 ms steps.
void Shapes(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"producers", "payload", "messages"});
    for (const int messages : {200, 20'000})
    {
        for (const int producers : {1, 4})
        {
            for (const int payload : {16, 256})
                bench->Args({producers, payload, messages});
        }
    }
    bench->UseRealTime()->Unit(benchmark::kMicrosecond);
}
} // namespace

BENCHMARK(BM_CommandRing)->Apply(Shapes);
BENCHMARK(BM_MutexDeque)->Apply(Shapes);
BENCHMARK_MAIN();
