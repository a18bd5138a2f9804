#include "rendercore/device/ResourceReleaseJobs.h"

#include "rendercore/device/RDRefCountedObject.h"
#include "rendercore/device/VornexRendererObject.h"

VornexRendererPipelineStateReleaseJob::VornexRendererPipelineStateReleaseJob(RDRefCountedObject* state,
                                                                             bool taskStreamJob,
                                                                             bool wantsCompletionEvent,
                                                                             bool deleteWhenDone)
    : VornexRendererResourceAccessJob(taskStreamJob, wantsCompletionEvent, deleteWhenDone), m_state(state)
{
}

VornexRendererPipelineStateReleaseJob::~VornexRendererPipelineStateReleaseJob()
{
    if (!IsDeleteWhenDone())
        Wait();
}

bool VornexRendererPipelineStateReleaseJob::_DoJob()
{
    if (m_state)
        m_state->Release();
    m_state = nullptr;
    return true;
}

VornexRendererObjetDeletionJob::VornexRendererObjetDeletionJob(VornexRendererObject* object,
                                                               bool taskStreamJob, bool wantsCompletionEvent,
                                                               bool deleteWhenDone)
    : VornexRendererResourceAccessJob(taskStreamJob, wantsCompletionEvent, deleteWhenDone), m_object(object)
{
}

VornexRendererObjetDeletionJob::~VornexRendererObjetDeletionJob()
{
    if (!IsDeleteWhenDone())
        Wait();
}

bool VornexRendererObjetDeletionJob::_DoJob()
{
    VornexRendererObject* object = m_object;
    m_object = nullptr;
    if (object)
        object->RenderThreadHook();
    return true;
}

VornexRendererShaderDeletionJob::VornexRendererShaderDeletionJob(DeviceShaderRelease release, u64 shader,
                                                                 bool taskStreamJob,
                                                                 bool wantsCompletionEvent,
                                                                 bool deleteWhenDone)
    : VornexRendererResourceAccessJob(taskStreamJob, wantsCompletionEvent, deleteWhenDone),
      m_release(release), m_shader(shader)
{
}

VornexRendererShaderDeletionJob::~VornexRendererShaderDeletionJob()
{
    if (!IsDeleteWhenDone())
        Wait();
}

bool VornexRendererShaderDeletionJob::_DoJob()
{
    if (m_release && m_shader != 0)
        m_release(m_shader);
    m_shader = 0;
    return true;
}
