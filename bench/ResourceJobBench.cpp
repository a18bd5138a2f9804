// A resource-queue job's round trip against the plain alternative: the main
// thread hands a small piece of work to another thread and waits until it is
// done, 10,000 times. Ours posts a queue job with waiting to the idle render
// thread (stamped, queued, drained, its completion event set); the baseline
// hands a std::function to a worker thread under a std::mutex and waits on a
// condition variable for its completion. Both run interleaved in the same
// iterations (see BenchRatio.h); "speedup" = baseline time / ours.
#include "BenchRatio.h"
#include "rendercore/device/VornexRendererResourceAccessJob.h"
#include "rendercore/thread/RenderThread.h"

#include <benchmark/benchmark.h>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace
{
constexpr u32 kRoundTrips = 10'000;

// A queue job that counts its runs.
class CountingJob final : public VornexRendererResourceAccessJob
{
public:
    CountingJob() : VornexRendererResourceAccessJob(false, true, false) {}
    ~CountingJob() override { Wait(); }
    u32 runs = 0; // render thread; read after Wait

protected:
    bool _DoJob() override
    {
        ++runs;
        return true;
    }
};

// A worker thread that runs one handed-over function at a time.
class HandOffWorker
{
public:
    HandOffWorker() : m_thread([this] { Run(); }) {}
    ~HandOffWorker()
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_stopping = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    void RunAndWait(std::function<void()> work)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_work = std::move(work);
        m_pending = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return !m_pending; });
    }

private:
    void Run()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        for (;;)
        {
            m_changed.wait(lock, [this] { return m_stopping || m_pending; });
            if (!m_pending)
                return;
            m_work();
            m_pending = false;
            m_changed.notify_all();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::function<void()> m_work;
    bool m_pending = false;
    bool m_stopping = false;
    std::thread m_thread;
};

void BM_QueueJobRoundTrip(benchmark::State& state)
{
    RenderThread& thread = GetRenderThread();
    thread.Begin();
    HandOffWorker worker;
    CountingJob job;
    u32 handedRuns = 0;

    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            job.runs = 0;
            for (u32 i = 0; i < kRoundTrips; ++i)
                job.Post(true);
            if (job.runs != kRoundTrips)
                state.SkipWithError("a queue job did not run exactly once per posting");
        },
        [&]
        {
            handedRuns = 0;
            for (u32 i = 0; i < kRoundTrips; ++i)
                worker.RunAndWait([&handedRuns] { ++handedRuns; });
            if (handedRuns != kRoundTrips)
                state.SkipWithError("a handed-over function did not run exactly once");
        });
    thread.Stop();
}
BENCHMARK(BM_QueueJobRoundTrip)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace

BENCHMARK_MAIN();
