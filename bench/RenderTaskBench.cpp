// Render tasks against the plain alternative: the main thread posts
// 1,000,000 small tasks (a u32 each) and waits until a second thread has run
// them all. Ours writes them into the render thread's blocks and flushes with
// waiting; the baseline pushes a std::function carrying the same value into
// a std::mutex-guarded std::deque that a consumer thread drains, and waits on
// a condition variable until it is empty. Both run interleaved in the same
// iterations (see BenchRatio.h); "speedup" = baseline time / ours.
//
// Both consumers sum what they receive; a lost or doubled task fails the
// benchmark.
#include "BenchRatio.h"
#include "rendercore/RenderTaskStream.h"
#include "rendercore/thread/RenderTaskTable.h"
#include "rendercore/thread/RenderThread.h"

#include <benchmark/benchmark.h>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace
{
constexpr u32 kTasks = 1'000'000;
// A listed task with a four-byte payload that nothing else registers for.
constexpr u32 kBenchTask = 20;

u64 g_renderSum = 0; // render thread

void SumTask(void*, RenderTaskReader& payload)
{
    g_renderSum += payload.Read<u32>();
}

// A consumer thread draining a locked queue of functions.
class FunctionQueue
{
public:
    FunctionQueue() : m_thread([this] { Run(); }) {}
    ~FunctionQueue()
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_stopping = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    void Post(std::function<void()> task)
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_tasks.push_back(std::move(task));
        }
        m_wake.notify_one();
    }
    void WaitUntilDone()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_done.wait(lock, [this] { return m_tasks.empty() && !m_running; });
    }
    u64 sum = 0; // consumer thread; read after WaitUntilDone

private:
    void Run()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        for (;;)
        {
            m_wake.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
            if (m_tasks.empty())
                return;
            std::function<void()> task = std::move(m_tasks.front());
            m_tasks.pop_front();
            m_running = true;
            lock.unlock();
            task();
            lock.lock();
            m_running = false;
            if (m_tasks.empty())
                m_done.notify_all();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<std::function<void()>> m_tasks;
    bool m_running = false;
    bool m_stopping = false;
    std::thread m_thread;
};

void BM_RenderTasks(benchmark::State& state)
{
    RenderThread& thread = GetRenderThread();
    thread.Begin();
    RenderTaskTable::Register(kBenchTask, &SumTask, nullptr);
    FunctionQueue queue;
    const u64 expected = u64{kTasks} * (kTasks - 1) / 2;

    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            g_renderSum = 0;
            for (u32 i = 0; i < kTasks; ++i)
                RenderTaskWriter(RenderTaskStream::BeginTask(kBenchTask, sizeof(u32))).Write(i);
            RenderTaskStream::FlushTasks(true);
            if (g_renderSum != expected)
                state.SkipWithError("the render thread lost or doubled a task");
        },
        [&]
        {
            queue.sum = 0;
            for (u32 i = 0; i < kTasks; ++i)
                queue.Post([&queue, i] { queue.sum += i; });
            queue.WaitUntilDone();
            if (queue.sum != expected)
                state.SkipWithError("the queue lost or doubled a task");
        });
    RenderTaskTable::Register(kBenchTask, nullptr, nullptr);
    thread.Stop();
}
BENCHMARK(BM_RenderTasks)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace

BENCHMARK_MAIN();
