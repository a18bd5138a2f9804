// The small jobs that add and drop references of device objects, on the real
// render thread.
#include "RenderJobsTestSupport.h"

#include "rendercore/RenderingTexture.h"
#include "rendercore/TextureJobs.h"
#include "rendercore/device/RDRefCountedObject.h"
#include "rendercore/device/RenderJobs.h"
#include "rendercore/device/ResourceReleaseJobs.h"

using jobtest::TheRunLog;
using Strings = std::vector<std::string>;

namespace
{
// The parameter is the route a job is posted by, so every test of this suite runs once for each of
// the two routes.
class DeviceObjectJobsTest : public jobtest::RenderThreadFixture, public ::testing::WithParamInterface<bool>
{
protected:
    static bool TaskStream() { return GetParam(); }
};

// Not parameterised: the texture functions these tests call take no route argument.
class TextureUnloadJobTest : public jobtest::RenderThreadFixture
{
};

class DeferredCallSkipTest : public jobtest::RenderThreadFixture
{
};

// Makes its own deletion visible in the run log, so a test can tell a lowered count from a deleted
// object.
class CountedState final : public RDRefCountedObject
{
public:
    ~CountedState() override { TheRunLog().Add("state deleted"); }
};

// Stands in for the real release function and records both the handle it was given and whether it
// ran on the render thread.
void ReleaseShaderForTest(u64 shader)
{
    TheRunLog().Add(
        "shader " + std::to_string(shader) +
        (GetRenderThread().IsRenderThread() ? " released on render thread" : " released elsewhere"));
}
} // namespace

TEST_P(DeviceObjectJobsTest, TextureReferencesChangeOnTheRenderThreadAndTheLastDeletes)
{
    // Allocated with new because dropping the last reference deletes it. It starts with one
    // reference: two added make 3, two dropped leave 1.
    auto* texture = new RenderingTexture;
    RenderJobs::PostTextureAddRef(texture, TaskStream());
    RenderJobs::PostTextureAddRef(texture, TaskStream());
    // The jobs run on another thread, so the count is read only after Sync has let them finish.
    Sync();
    EXPECT_EQ(texture->GetRefCount(), 3);
    RenderJobs::PostTextureDeletion(texture, TaskStream());
    RenderJobs::PostTextureDeletion(texture, TaskStream());
    Sync();
    EXPECT_EQ(texture->GetRefCount(), 1) << "alive while referenced";
    // The last reference: the leak checker of the sanitized build reports
    // the texture should it outlive this.
    RenderJobs::PostTextureDeletion(texture, TaskStream());
    // Null textures are accepted by both functions; the jobs must get through Sync without
    // touching anything.
    RenderJobs::PostTextureDeletion(nullptr, TaskStream());
    RenderJobs::PostTextureAddRef(nullptr, TaskStream());
    Sync();
}

TEST_P(DeviceObjectJobsTest, PipelineStateReleaseOnlyLowersTheCount)
{
    // Lives on the stack, so a release that deleted it at zero would be an error as well as a log
    // entry.
    CountedState state;
    state.AddRef();
    RenderJobs::PostPipelineStateRelease(&state, TaskStream());
    RenderJobs::PostPipelineStateRelease(&state, TaskStream());
    Sync();
    EXPECT_TRUE(state.IsUnused());
    EXPECT_TRUE(TheRunLog().Take().empty()) << "deleting is the device's purge's business";
    // One release more than there are references: the count has to stay at 0 and not run below it.
    RenderJobs::PostPipelineStateRelease(&state, TaskStream());
    Sync();
    EXPECT_EQ(state.GetRefCount(), 0u);
}

TEST_P(DeviceObjectJobsTest, ShaderDeletionReleasesOnTheRenderThreadAndIsWaitedFor)
{
    VornexRendererShaderDeletionJob job(&ReleaseShaderForTest, 42, TaskStream(), true, false);
    // No Sync follows. The log is read at once, so the entry is there only if Post itself waited
    // for the job, which is also a local of this test.
    job.Post(true);
    EXPECT_EQ(TheRunLog().Take(), (Strings{"shader 42 released on render thread"}));
}

// Names the two runs after their route: false gives Queue, true gives TaskStream.
INSTANTIATE_TEST_SUITE_P(Routes, DeviceObjectJobsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param)
                         { return std::string(param.param ? "TaskStream" : "Queue"); });

TEST_F(TextureUnloadJobTest, UnloadAndDeletionKeepPostingOrder)
{
    auto* texture = new RenderingTexture;
    texture->hasData = true;
    // Called directly, before any job knows the texture. The count is now 2, so the first deletion
    // below leaves the object alive.
    texture->AddRef();
    PostTextureUnloadData(texture);
    EXPECT_FALSE(texture->hasData) << "the resource side sees the data gone at once";
    PostTextureDeletion(texture);
    PostTextureUnloadData(nullptr);
    PostTextureDeletion(nullptr);
    Sync();
    // The unload has left the count alone; only the deletion lowered it, from 2 to 1.
    EXPECT_EQ(texture->GetRefCount(), 1);
    // The last reference: an unload job run after it would touch a deleted
    // holder, which the sanitized build reports.
    PostTextureUnloadData(texture);
    PostTextureDeletion(texture);
    Sync();
    EXPECT_FALSE(GetRenderThread().GetResourceQueue().HasPendingWork());
}

// A deferred call's payload lies in front of the next task, so a handler that consumed too few or
// too many bytes would make that task be read from the wrong place.
TEST_F(DeferredCallSkipTest, SkipPointerPayloadConsumesExactlyThePointer)
{
    const u64 misreadBefore = GetRenderThread().MisreadTaskCount();
    // Any address will do, as the handler is only to step over it.
    const void* pointer = &misreadBefore;
    jobtest::PostDeferredCall(static_cast<RenderDeferredHandler>(&RenderJobs::SkipPointerPayload), 0,
                              &pointer, sizeof(pointer));
    // Posted directly behind the payload: it runs, and the misread count stays put, only if the
    // skip ended exactly where this task begins.
    jobtest::PostRecordingTask("next task");
    Sync();
    EXPECT_EQ(GetRenderThread().MisreadTaskCount(), misreadBefore);
    EXPECT_EQ(TheRunLog().Take(), (Strings{"next task"}));
}
