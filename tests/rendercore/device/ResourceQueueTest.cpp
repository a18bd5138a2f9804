// The resource queue on the real render thread: ordering against render
// tasks, budgeted slices across frames, queued calls, delete-when-done jobs,
// re-posting, and the jobs that would once have stalled everything.
#include "RenderJobsTestSupport.h"

#include "rendercore/device/RenderJobs.h"
#include "rendercore/device/ResourceQueue.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>

using jobtest::ProbeJob;
using jobtest::RenderThreadBlocker;
using jobtest::TheRunLog;
using Strings = std::vector<std::string>;

namespace
{
class ResourceQueueTest : public jobtest::RenderThreadFixture
{
};

// A queued call that logs its name (the data pointer) and value.
void RecordingQueuedCall(RenderThread* thread, u32 value, CommandBuffer& queue)
{
    (void)thread;
    u64 name = 0;
    queue.ReadValue(name);
    TheRunLog().Add(std::string(reinterpret_cast<const char*>(static_cast<uintptr_t>(name))) + ":" +
                    std::to_string(value));
}

// A queued call that logs the u32 its poster wrote after the data pointer.
void ExtraPayloadQueuedCall(RenderThread* thread, u32 value, CommandBuffer& queue)
{
    (void)thread;
    (void)value;
    u64 data = 0;
    u32 extra = 0;
    queue.ReadValue(data);
    queue.ReadValue(extra);
    TheRunLog().Add("extra:" + std::to_string(extra));
}

// A queued call that posts `value` delete-when-done jobs from the render
// thread.
void PostJobsFromTheRenderThread(RenderThread* thread, u32 value, CommandBuffer& queue)
{
    (void)thread;
    (void)queue;
    ProbeJob::Options options;
    options.deleteWhenDone = true;
    for (u32 i = 0; i < value; ++i)
    {
        if (auto* job = new ProbeJob("inner", options))
            job->Post(false);
    }
}

void PostRecordingCall(const char* name, u32 value)
{
    CommandBuffer* queue = RenderJobs::BeginQueuedCall(&RecordingQueuedCall, name, value, 0);
    ASSERT_NE(queue, nullptr);
    RenderJobs::EndQueuedCall();
}

ProbeJob::Options CostOf(u32 cost)
{
    ProbeJob::Options options;
    options.cost = cost;
    return options;
}
} // namespace

TEST_F(ResourceQueueTest, JobNeverOvertakesATaskWrittenBeforeIt)
{
    jobtest::PostRecordingTask("task");
    ProbeJob job("job", CostOf(50));
    job.Post(false);

    // The render thread wakes for the job and tries the queue while the task
    // is still in the open block: the job must wait for it.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(job.Attempts(), 0u);

    GetRenderThread().FlushTasks(false);
    job.Wait();
    EXPECT_TRUE(job.RanOnRenderThread());
    EXPECT_EQ(TheRunLog().Take(), (Strings{"task", "job"}));
}

TEST_F(ResourceQueueTest, QueuedCallsRunInOrderWithTheJobsAroundThem)
{
    jobtest::PostRecordingTask("task");
    ProbeJob first("first job", CostOf(1000));
    ProbeJob second("second job", CostOf(1000));
    first.Post(false);
    PostRecordingCall("call", 7);
    // A call whose function reads only the pointer, then one with bytes of
    // its own: each must leave the next record framed.
    ASSERT_NE(RenderJobs::BeginQueuedCall(&RenderJobs::SkipPointerPayload, &first, 0, 0), nullptr);
    RenderJobs::EndQueuedCall();
    CommandBuffer* queue = RenderJobs::BeginQueuedCall(&ExtraPayloadQueuedCall, nullptr, 0, sizeof(u32));
    ASSERT_NE(queue, nullptr);
    queue->WriteValue(u32{0xABCD});
    RenderJobs::EndQueuedCall();
    second.Post(false);
    PostRecordingCall("last call", 9);

    // The calls carry no stamp, yet none may pass the first job, which waits
    // for the task.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_TRUE(TheRunLog().Take().empty());

    Sync();
    EXPECT_EQ(TheRunLog().Take(),
              (Strings{"task", "first job", "call:7", "extra:43981", "second job", "last call:9"}));
    EXPECT_FALSE(GetRenderThread().GetResourceQueue().HasPendingWork());
}

// How jobs posted together spread over end-of-frame slices (budget 1000 or
// 5 ms) when the render thread runs the frames back to back.
struct SliceCase
{
    const char* name;
    u32 cost;
    u32 sleepMilliseconds;
    u32 jobs;
    // The frame (counted from the first after posting) each job finishes in.
    std::vector<u32> expectedFrames;
};

void PrintTo(const SliceCase& slice, std::ostream* out)
{
    *out << slice.name;
}

class ResourceQueueSliceTest : public jobtest::RenderThreadFixture,
                               public ::testing::WithParamInterface<SliceCase>
{
};

TEST_P(ResourceQueueSliceTest, JobsSpreadOverFramesByCostAndTime)
{
    const SliceCase& slice = GetParam();
    RenderThreadBlocker blocker;
    blocker.Hold();
    const u32 firstFrame = GetRenderThread().FramesPresented() + 1;

    std::vector<std::unique_ptr<ProbeJob>> jobs;
    ProbeJob::Options options = CostOf(slice.cost);
    options.sleepMilliseconds = slice.sleepMilliseconds;
    for (u32 i = 0; i < slice.jobs; ++i)
    {
        jobs.push_back(std::make_unique<ProbeJob>("job", options));
        jobs.back()->Post(false);
    }
    const u32 frames = slice.expectedFrames.back() + 1;
    for (u32 i = 0; i < frames; ++i)
        GetRenderThread().Present(0);
    blocker.Release();
    GetRenderThread().WaitForRenderThread(0);

    std::vector<u32> finishedIn;
    for (const auto& job : jobs)
    {
        job->Wait();
        finishedIn.push_back(job->FinishedInFrame() - firstFrame);
    }
    // The expected frames are where the budget alone puts each job. A slice
    // may also end early on time when the machine is slow (a sanitizer, a
    // loaded machine): that only ever moves jobs to later frames. So no job
    // finishes before its frame, jobs finish in order, and no frame runs more
    // jobs than the budget lets it.
    ASSERT_EQ(finishedIn.size(), slice.expectedFrames.size());
    std::map<u32, u32> expectedPerFrame;
    std::map<u32, u32> perFrame;
    for (size_t i = 0; i < finishedIn.size(); ++i)
    {
        EXPECT_GE(finishedIn[i], slice.expectedFrames[i]) << "job " << i;
        if (i > 0)
        {
            EXPECT_GE(finishedIn[i], finishedIn[i - 1]) << "job " << i;
        }
        ++expectedPerFrame[slice.expectedFrames[i]];
        ++perFrame[finishedIn[i]];
    }
    u32 budgetCount = 0;
    for (const auto& [frame, count] : expectedPerFrame)
        budgetCount = std::max(budgetCount, count);
    for (const auto& [frame, count] : perFrame)
        EXPECT_LE(count, budgetCount) << "frame " << frame;
}

INSTANTIATE_TEST_SUITE_P(
    Budgets, ResourceQueueSliceTest,
    ::testing::Values(
        // Creation jobs: one per frame.
        SliceCase{"creation", 1000, 0, 2, {0, 1}},
        // Reference jobs: twenty per frame.
        SliceCase{"reference", 50, 0, 22, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}},
        // Free jobs count against the time only: each takes longer than a
        // slice may.
        SliceCase{"time", 0, 6, 3, {0, 1, 2}}),
    [](const ::testing::TestParamInfo<SliceCase>& param) { return std::string(param.param.name); });

// A job that reports "not finished" pays its cost on every attempt.
struct RetryCostCase
{
    const char* name;
    u32 unfinishedAttempts;
    // Whether the 50-cost job behind it still fits the same slice.
    bool nextFitsSameFrame;
};

void PrintTo(const RetryCostCase& retry, std::ostream* out)
{
    *out << retry.name;
}

class ResourceQueueRetryCostTest : public jobtest::RenderThreadFixture,
                                   public ::testing::WithParamInterface<RetryCostCase>
{
};

TEST_P(ResourceQueueRetryCostTest, EveryAttemptCountsAgainstTheBudget)
{
    RenderThreadBlocker blocker;
    blocker.Hold();
    const u32 firstFrame = GetRenderThread().FramesPresented() + 1;

    ProbeJob::Options options = CostOf(250);
    options.unfinishedAttempts = GetParam().unfinishedAttempts;
    ProbeJob retried("retried", options);
    ProbeJob next("next", CostOf(50));
    retried.Post(false);
    next.Post(false);
    GetRenderThread().Present(0);
    GetRenderThread().Present(0);
    blocker.Release();
    GetRenderThread().WaitForRenderThread(0);
    retried.Wait();
    next.Wait();

    EXPECT_EQ(retried.Attempts(), GetParam().unfinishedAttempts + 1);
    EXPECT_GE(retried.FinishedInFrame(), firstFrame);
    // A slow machine may also end a slice on time, which only moves work to
    // later frames: a job that does not fit behind the retries never shares
    // their frame, one that fits shares it unless time ran out.
    if (GetParam().nextFitsSameFrame)
    {
        EXPECT_GE(next.FinishedInFrame(), retried.FinishedInFrame());
    }
    else
    {
        EXPECT_GT(next.FinishedInFrame(), retried.FinishedInFrame());
    }
}

INSTANTIATE_TEST_SUITE_P(Attempts, ResourceQueueRetryCostTest,
                         ::testing::Values(
                             // 4 x 250 reaches the budget of 1000 exactly.
                             RetryCostCase{"ThreeRetries", 3, false},
                             // 3 x 250 leaves room.
                             RetryCostCase{"TwoRetries", 2, true}),
                         [](const ::testing::TestParamInfo<RetryCostCase>& param)
                         { return std::string(param.param.name); });

TEST_F(ResourceQueueTest, DeleteWhenDoneJobIsDeletedByTheRenderThreadAndNeverWaitedFor)
{
    RenderThreadBlocker blocker;
    blocker.Hold();
    ProbeJob::Options options;
    options.deleteWhenDone = true;
    options.wantsEvent = true; // forced off: nobody may wait for it
    auto* job = new ProbeJob("forgotten", options);
    {
        jobtest::HangGuard guard("posting a delete-when-done job with wait");
        job->Post(true);
    }
    EXPECT_TRUE(TheRunLog().Take().empty()) << "the render thread is held: nothing ran yet";
    blocker.Release();
    Sync();
    EXPECT_EQ(TheRunLog().Take(), (Strings{"forgotten", "deleted forgotten on render thread"}));
}

TEST_F(ResourceQueueTest, PostingAPendingJobAgainPostsItOnce)
{
    RenderThreadBlocker blocker;
    blocker.Hold();
    ResourceQueue& queue = GetRenderThread().GetResourceQueue();
    const u32 postedBefore = queue.PostedCount();
    ProbeJob job("job", CostOf(50));
    job.Post(false);
    job.Post(false);
    EXPECT_EQ(queue.PostedCount(), postedBefore + 1);
    blocker.Release();
    job.Wait();
    EXPECT_EQ(job.Attempts(), 1u);

    // Idle again after the wait: it may be posted anew.
    EXPECT_TRUE(job.IsIdle());
    job.Post(true);
    EXPECT_EQ(job.Attempts(), 2u);
}

TEST_F(ResourceQueueTest, JobThatNeverFinishesIsGivenUpAndNothingStallsBehindIt)
{
    LogCapture log;
    ProbeJob::Options options = CostOf(50);
    options.unfinishedAttempts = ProbeJob::kNeverFinishes;
    ProbeJob stuck("stuck", options);
    ProbeJob behind("behind", CostOf(50));
    {
        jobtest::HangGuard guard("a queue job that never finishes");
        stuck.Post(false);
        behind.Post(false);
        PostRecordingCall("call", 1);
        stuck.Wait();
        behind.Wait();
        Sync();
    }
    EXPECT_TRUE(stuck.WasGivenUp());
    EXPECT_TRUE(stuck.GiveUpHookRan());
    EXPECT_EQ(stuck.Attempts(), VornexRendererResourceAccessJob::kMaxAttempts);
    EXPECT_FALSE(behind.WasGivenUp());
    EXPECT_EQ(TheRunLog().Take(), (Strings{"behind", "call:1"}));
    EXPECT_EQ(log.Count("did not finish after 100 attempts"), 1) << log.All();
}

TEST_F(ResourceQueueTest, TaskStreamJobThatNeverFinishesIsGivenUpAndLaterTasksRun)
{
    LogCapture log;
    ProbeJob::Options options = CostOf(1000);
    options.unfinishedAttempts = ProbeJob::kNeverFinishes;
    options.taskStream = true;
    ProbeJob stuck("stuck", options);
    {
        jobtest::HangGuard guard("a task-stream job that never finishes");
        stuck.Post(true);
        jobtest::PostRecordingTask("later task");
        Sync();
    }
    EXPECT_TRUE(stuck.WasGivenUp());
    EXPECT_TRUE(stuck.RanOnRenderThread());
    EXPECT_EQ(stuck.Attempts(), VornexRendererResourceAccessJob::kMaxAttempts);
    EXPECT_EQ(TheRunLog().Take(), (Strings{"later task"}));
    EXPECT_EQ(log.Count("did not finish after 100 attempts"), 1) << log.All();
}

// The task writer waiting for a queue job stamped behind its own open block:
// the block is handed over first, or the stamp could never be reached.
TEST_F(ResourceQueueTest, WaitingOnTheTaskWriterHandsOverTheOpenBlock)
{
    jobtest::PostRecordingTask("task before post");
    ProbeJob postedWithWait("posted with wait", CostOf(50));
    {
        jobtest::HangGuard guard("posting a queue job with wait behind an open block");
        postedWithWait.Post(true);
    }

    jobtest::PostRecordingTask("task before wait");
    ProbeJob waitedLater("waited later", CostOf(50));
    waitedLater.Post(false);
    {
        jobtest::HangGuard guard("waiting for a queue job behind an open block");
        waitedLater.Wait();
    }
    EXPECT_EQ(TheRunLog().Take(),
              (Strings{"task before post", "posted with wait", "task before wait", "waited later"}));
}

TEST_F(ResourceQueueTest, TaskStreamJobRunsAtItsPlaceInTheStream)
{
    ProbeJob::Options options;
    options.taskStream = true;
    ProbeJob job("stream job", options);
    jobtest::PostRecordingTask("before");
    job.Post(false);
    jobtest::PostRecordingTask("after");
    job.Wait();
    Sync();
    EXPECT_TRUE(job.RanOnRenderThread());
    EXPECT_EQ(TheRunLog().Take(), (Strings{"before", "stream job", "after"}));
}

TEST_F(ResourceQueueTest, FullQueueDelaysProducersWithoutLosingRecords)
{
    LogCapture log;
    RenderThreadBlocker blocker;
    blocker.Hold();
    // Far more records than the queue holds: the producer waits in steps
    // until the held render thread is released by another thread.
    constexpr u32 kCalls = 1'200;
    std::thread releaser(
        [&blocker]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            blocker.Release();
        });
    {
        jobtest::HangGuard guard("posting into a full queue");
        for (u32 i = 0; i < kCalls; ++i)
            PostRecordingCall("call", i);
    }
    releaser.join();
    Sync();
    const Strings ran = TheRunLog().Take();
    ASSERT_EQ(ran.size(), kCalls);
    for (u32 i = 0; i < kCalls; ++i)
        ASSERT_EQ(ran[i], "call:" + std::to_string(i));
    EXPECT_GE(log.Count("Resource creation queue is causing delay!!!"), 1);
}

TEST_F(ResourceQueueTest, StreamJobFromAThreadThatDoesNotWriteTasksGoesThroughTheQueue)
{
    LogCapture log;
    jobtest::PostRecordingTask("task");
    ProbeJob::Options options;
    options.taskStream = true;
    ProbeJob job("job from another thread", options);
    std::thread other([&job] { job.Post(false); });
    other.join();
    job.Wait();
    EXPECT_TRUE(job.RanOnRenderThread());
    EXPECT_EQ(TheRunLog().Take(), (Strings{"task", "job from another thread"}));
    EXPECT_FALSE(log.Contains("off the main thread")) << log.All();
}

TEST_F(ResourceQueueTest, RenderThreadPostingIntoAFullQueueRunsTheJobsItself)
{
    LogCapture log;
    // More job records than the queue holds, posted by the one thread that
    // could empty it.
    constexpr u32 kJobs = 800;
    {
        jobtest::HangGuard guard("the render thread posting into a full queue");
        ASSERT_NE(RenderJobs::BeginQueuedCall(&PostJobsFromTheRenderThread, nullptr, kJobs, 0), nullptr);
        RenderJobs::EndQueuedCall();
        Sync();
    }
    const Strings ran = TheRunLog().Take();
    EXPECT_EQ(std::count(ran.begin(), ran.end(), "inner"), kJobs);
    EXPECT_EQ(std::count(ran.begin(), ran.end(), "deleted inner on render thread"), kJobs);
    EXPECT_GE(log.Count("Resource queue full on the render thread"), 1);
}

class ResourceQueueStackJobTest : public jobtest::RenderThreadFixture,
                                  public ::testing::WithParamInterface<bool>
{
};

TEST_P(ResourceQueueStackJobTest, JobPostedWithoutWaitIsWaitedForByItsDestructor)
{
    RenderThreadBlocker blocker;
    blocker.Hold();
    std::thread releaser(
        [&blocker]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            blocker.Release();
        });
    {
        jobtest::HangGuard guard("a job's destructor waiting for it");
        ProbeJob::Options options;
        options.taskStream = GetParam();
        ProbeJob job("stack job", options);
        job.Post(false);
    }
    releaser.join();
    EXPECT_EQ(TheRunLog().Take(), (Strings{"stack job", "deleted stack job elsewhere"}));
}

INSTANTIATE_TEST_SUITE_P(Routes, ResourceQueueStackJobTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param)
                         { return std::string(param.param ? "TaskStream" : "Queue"); });

// A queue job stamped behind a task the writer has not handed over yet waits;
// while it does, its poster reports the stamp beside the tasks executed, so a
// load that never ends names what it waits for. Once the block is handed
// over the job runs and the reports stop.
TEST_F(ResourceQueueTest, AJobWaitingLongReportsItsStampAgainstTheTasksExecuted)
{
    struct ReportSlices
    {
        ReportSlices() { VornexRendererResourceAccessJob::SetWaitReportSlices(3); }
        ~ReportSlices()
        {
            VornexRendererResourceAccessJob::SetWaitReportSlices(
                VornexRendererResourceAccessJob::kDefaultWaitReportSlices);
        }
    } shortReports;
    LogCapture log;
    Sync();
    jobtest::PostRecordingTask("unhanded task");
    const u32 begun = GetRenderThread().TasksBegun();
    ProbeJob job("behind the open block", CostOf(1));
    std::atomic<bool> done{false};
    {
        jobtest::HangGuard guard("a loader's job behind an open block");
        std::thread loader(
            [&]
            {
                job.Post(true);
                done = true;
            });
        while (log.Count("Render job (cost 1) has waited") < 2)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_FALSE(done.load());
        GetRenderThread().FlushTasks(false);
        loader.join();
    }
    EXPECT_EQ(TheRunLog().Take(), (Strings{"unhanded task", "behind the open block"}));
    const std::string expected = "stamped at task " + std::to_string(job.GetStamp()) +
                                 ", render tasks begun " + std::to_string(begun) + ", executed " +
                                 std::to_string(begun - 1);
    EXPECT_EQ(job.GetStamp(), begun);
    EXPECT_GE(log.Count(expected), 2) << log.All();
}

// A slice that runs out of time just after it read a job (on a loaded
// machine the render thread can lose the processor right there) leaves the
// job for the next one. Its poster waits for it and nothing else is on its
// way, so the idle render thread must still come back for it rather than
// sleep until new work arrives. Idle slices without any time make every one
// of them end that way.
TEST_F(ResourceQueueTest, AJobReadWhenTheSliceRanOutOfTimeStillRunsOnAnIdleRenderThread)
{
    struct NoIdleSliceTime
    {
        NoIdleSliceTime() { GetRenderThread().SetIdleSliceSeconds(0.0f); }
        ~NoIdleSliceTime() { GetRenderThread().SetIdleSliceSeconds(RenderThread::kIdleSliceSeconds); }
    } noTime;
    Sync();
    // Long enough for the render thread to go to sleep for want of work.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::atomic<int> completed{0};
    {
        jobtest::HangGuard guard("a job left over by an idle slice that ran out of time", 20);
        std::thread loader(
            [&completed]
            {
                for (int i = 0; i < 3; ++i)
                {
                    ProbeJob job("read at the end of a slice", CostOf(1));
                    job.Post(true);
                    if (job.RanOnRenderThread())
                        completed.fetch_add(1);
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                }
            });
        loader.join();
    }
    EXPECT_EQ(completed.load(), 3);
}
