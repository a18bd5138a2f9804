#include "rendercore/device/RenderJobs.h"

#include "rendercore/RenderTaskStream.h"
#include "rendercore/device/RenderThreadAccess.h"
#include "rendercore/device/ResourceReleaseJobs.h"
#include "rendercore/device/TextureReferenceJobs.h"
#include "rendercore/device/VornexRendererObject.h"
#include "rendercore/thread/RenderTaskTable.h"
#include "rendercore/thread/RenderThread.h"

namespace
{
// Posts a delete-when-done job carrying `target`. Should the job not be
// allocated, the same work is done by a job on this stack, waited for: the
// target is never left behind.
template <class Job, class Target> void PostForgottenJob(Target* target, bool taskStream)
{
    if (!target)
        return;
    if (Job* job = new Job(target, taskStream, false, true))
    {
        job->Post(false);
        return;
    }
    Job job(target, taskStream, true, false);
    job.Post(true);
}
} // namespace

namespace RenderJobs
{
void PostTextureAddRef(RenderingTexture* texture, bool taskStream)
{
    PostForgottenJob<VornexRendererResourceAddRefJob>(texture, taskStream);
}

void PostTextureDeletion(RenderingTexture* texture, bool taskStream)
{
    PostForgottenJob<VornexRendererTextureDeletionJob>(texture, taskStream);
}

void PostPipelineStateRelease(RDRefCountedObject* state, bool taskStream)
{
    PostForgottenJob<VornexRendererPipelineStateReleaseJob>(state, taskStream);
}

void PostObjectDeletion(VornexRendererObject* object, bool taskStream)
{
    PostForgottenJob<VornexRendererObjetDeletionJob>(object, taskStream);
}

void PostObjectHook(VornexRendererObject* object)
{
    if (!object)
        return;
    RenderThread& thread = GetRenderThread();
    if (RenderThreadAccess::IsTaskWriterThread(thread))
    {
        RenderTaskWriter(thread.BeginTask(kRenderTaskObjectHook, RenderTaskWriter::kPointerBytes))
            .WritePointer(object);
    }
    else if (thread.IsRenderThread() || !RenderThreadAccess::HasRunningThread(thread))
    {
        object->RenderThreadHook();
    }
    else
    {
        // A thread that does not write tasks: the queue runs the hook after
        // every task written so far.
        PostObjectDeletion(object, false);
    }
}

CommandBuffer* BeginQueuedCall(ResourceQueueCall function, const void* data, u32 value, u32 extraBytes)
{
    return GetRenderThread().GetResourceQueue().BeginQueuedCall(function, data, value, extraBytes);
}

void EndQueuedCall()
{
    GetRenderThread().GetResourceQueue().EndQueuedCall();
}

void SkipPointerPayload(RenderThread* thread, u32 value, CommandBuffer& queue)
{
    (void)thread;
    (void)value;
    queue.SkipRead(ResourceQueue::kPointerBytes);
}

void SkipPointerPayload(u32 subCommand, RenderTaskReader& payload)
{
    (void)subCommand;
    (void)payload.Read<u64>();
}
} // namespace RenderJobs
