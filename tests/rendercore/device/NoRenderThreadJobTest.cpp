// Jobs posted while no render thread runs (before the renderer starts, after
// it stopped): nothing else would ever run them, so they run on the posting
// thread at once, and a wait for them returns.
#include "RenderJobsTestSupport.h"

#include "rendercore/device/RenderJobs.h"
#include "rendercore/device/ResourceQueue.h"

using jobtest::ProbeJob;
using jobtest::TheRunLog;
using Strings = std::vector<std::string>;

namespace
{
// The render thread has run and stopped; before it first starts the state is
// the same (no thread, stream not started).
class NoRenderThreadJobTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GetRenderThread().Begin());
        GetRenderThread().FlushTasks(true);
        GetRenderThread().Stop();
        ASSERT_EQ(GetRenderThread().ThreadId(), 0u);
        ASSERT_FALSE(GetRenderThread().IsStarted());
        TheRunLog().Take();
    }
    void TearDown() override
    {
        EXPECT_FALSE(GetRenderThread().GetResourceQueue().HasPendingWork());
        TheRunLog().Take();
    }
};

void RecordingCallWithoutThread(RenderThread* thread, u32 value, CommandBuffer& queue)
{
    (void)thread;
    (void)queue;
    TheRunLog().Add("call:" + std::to_string(value));
}
} // namespace

TEST_F(NoRenderThreadJobTest, PostedJobsRunAtOnceOnThePostingThread)
{
    jobtest::HangGuard guard("a job posted without a render thread");
    for (const bool taskStream : {false, true})
    {
        SCOPED_TRACE(taskStream ? "task stream" : "queue");
        ProbeJob::Options options;
        options.taskStream = taskStream;
        ProbeJob job("job", options);
        job.Post(false);
        EXPECT_EQ(job.Attempts(), 1u) << "ran before Post returned";
        EXPECT_EQ(job.RanOn(), std::this_thread::get_id());
        job.Wait();
        EXPECT_TRUE(job.IsIdle());
    }
}

TEST_F(NoRenderThreadJobTest, RetriedAndForgottenJobsAndCallsComplete)
{
    jobtest::HangGuard guard("jobs posted without a render thread");
    ProbeJob::Options retried;
    retried.unfinishedAttempts = 2;
    ProbeJob waited("waited", retried);
    waited.Post(true);
    EXPECT_EQ(waited.Attempts(), 3u);

    ProbeJob::Options forgotten;
    forgotten.deleteWhenDone = true;
    (new ProbeJob("forgotten", forgotten))->Post(false);

    ASSERT_NE(RenderJobs::BeginQueuedCall(&RecordingCallWithoutThread, nullptr, 5, 0), nullptr);
    RenderJobs::EndQueuedCall();

    EXPECT_EQ(TheRunLog().Take(), (Strings{"waited", "forgotten", "deleted forgotten elsewhere", "call:5"}));
}
