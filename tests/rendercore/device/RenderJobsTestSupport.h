#pragma once
#include "platform/Event.h"
#include "platform/Types.h"
#include "rendercore/RenderTaskStream.h"
#include "rendercore/device/VornexRendererResourceAccessJob.h"
#include "rendercore/thread/RenderTaskTable.h"
#include "rendercore/thread/RenderThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Shared by the resource-job tests: they run on the program's real render
// thread, started and stopped around each test, with the test's own thread
// as the one that writes render tasks.
namespace jobtest
{
// What ran, in order, from whichever thread ran it.
class RunLog
{
public:
    void Add(std::string entry)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_entries.push_back(std::move(entry));
    }
    std::vector<std::string> Take()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        std::vector<std::string> taken;
        taken.swap(m_entries);
        return taken;
    }

private:
    std::mutex m_lock;
    std::vector<std::string> m_entries;
};

inline RunLog& TheRunLog()
{
    static RunLog s_log;
    return s_log;
}

// Posts a deferred render call (task 39) to `handler` with `bytes` of data.
inline void PostDeferredCall(RenderDeferredHandler handler, u32 subCommand, const void* data, u32 bytes)
{
    RenderTaskWriter writer = RenderTaskStream::BeginDeferredCall(handler, subCommand, bytes);
    if (bytes != 0)
        writer.Write(data, bytes);
}

// A render task that logs `name` (a string literal) when the render thread
// reaches it.
inline void RecordingTaskHandler(u32 subCommand, RenderTaskReader& payload)
{
    (void)subCommand;
    const char* name = payload.ReadPointer<const char>();
    TheRunLog().Add(name);
}

inline void PostRecordingTask(const char* name)
{
    const u64 address = static_cast<u64>(reinterpret_cast<uintptr_t>(name));
    PostDeferredCall(&RecordingTaskHandler, 0, &address, sizeof(address));
}

// Holds the render thread inside a render task until released, so that the
// test can line up tasks and frames behind it; the thread then runs them
// back to back, with no idle tick between blocks.
class RenderThreadBlocker
{
public:
    ~RenderThreadBlocker() { Release(); }

    // Posts the holding task and returns once the render thread is in it.
    void Hold()
    {
        RenderThreadBlocker* self = this;
        PostDeferredCall(&Handler, 0, &self, sizeof(self));
        GetRenderThread().FlushTasks(false);
        m_entered.Wait(platform::Event::kInfinite);
    }
    void Release() { m_released.Set(); }

private:
    static void Handler(u32 subCommand, RenderTaskReader& payload)
    {
        (void)subCommand;
        RenderThreadBlocker* self = payload.ReadPointer<RenderThreadBlocker>();
        self->m_entered.Set();
        self->m_released.Wait(platform::Event::kInfinite);
    }

    platform::Event m_entered{platform::Event::ResetMode::Manual};
    platform::Event m_released{platform::Event::ResetMode::Manual};
};

// Ends the test program when a wait it guards has not returned in time: the
// faults under test are hangs, which would otherwise hold the whole run.
class HangGuard
{
public:
    explicit HangGuard(const char* what, int seconds = 60) : m_what(what)
    {
        m_watcher = std::thread(
            [this, seconds]
            {
                std::unique_lock<std::mutex> lock(m_lock);
                if (!m_done.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_finished; }))
                {
                    std::fprintf(stderr, "Hung: %s\n", m_what);
                    std::abort();
                }
            });
    }
    ~HangGuard()
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_finished = true;
        }
        m_done.notify_all();
        m_watcher.join();
    }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    const char* m_what;
    std::mutex m_lock;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_watcher;
};

// A job whose work reports "not finished" a given number of times, may take
// time, and logs where and in which frame it finished.
class ProbeJob : public VornexRendererResourceAccessJob
{
public:
    static constexpr u32 kNeverFinishes = 0xFFFFFFFFu;

    struct Options
    {
        u32 cost = 0;
        u32 unfinishedAttempts = 0;
        u32 sleepMilliseconds = 0;
        bool taskStream = false;
        bool wantsEvent = true;
        bool deleteWhenDone = false;
    };

    ProbeJob(const char* name, const Options& options)
        : VornexRendererResourceAccessJob(options.taskStream, options.wantsEvent, options.deleteWhenDone),
          m_name(name), m_options(options)
    {
    }
    ~ProbeJob() override
    {
        if (!IsDeleteWhenDone())
            Wait();
        TheRunLog().Add(std::string("deleted ") + m_name +
                        (GetRenderThread().IsRenderThread() ? " on render thread" : " elsewhere"));
    }

    u32 GetCost() const override { return m_options.cost; }

    // Read after Wait (or once the render thread is quiet).
    u32 Attempts() const { return m_attempts.load(); }
    u32 FinishedInFrame() const { return m_frame.load(); }
    bool RanOnRenderThread() const { return m_onRenderThread.load(); }
    std::thread::id RanOn() const { return m_ranOn; }
    bool GiveUpHookRan() const { return m_givenUpHook.load(); }

protected:
    bool _DoJob() override
    {
        const u32 attempt = m_attempts.fetch_add(1) + 1;
        m_onRenderThread = GetRenderThread().IsRenderThread();
        m_ranOn = std::this_thread::get_id();
        if (m_options.unfinishedAttempts == kNeverFinishes || attempt <= m_options.unfinishedAttempts)
            return false;
        if (m_options.sleepMilliseconds != 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(m_options.sleepMilliseconds));
        m_frame = GetRenderThread().FramesPresented();
        TheRunLog().Add(m_name);
        return true;
    }
    void _OnGivenUp() override { m_givenUpHook = true; }

private:
    const char* m_name;
    Options m_options;
    std::atomic<u32> m_attempts{0};
    std::atomic<u32> m_frame{0};
    std::atomic<bool> m_onRenderThread{false};
    std::atomic<bool> m_givenUpHook{false};
    std::thread::id m_ranOn;
};

// Runs every test on a freshly started render thread and leaves nothing
// pending behind it.
class RenderThreadFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GetRenderThread().Begin());
        TheRunLog().Take();
    }
    void TearDown() override
    {
        GetRenderThread().FlushTasks(true);
        GetRenderThread().Stop();
        EXPECT_FALSE(GetRenderThread().GetResourceQueue().HasPendingWork());
        TheRunLog().Take();
    }
    static void Sync() { GetRenderThread().FlushTasks(true); }
};
} // namespace jobtest
