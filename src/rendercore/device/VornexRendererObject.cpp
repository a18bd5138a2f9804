#include "rendercore/device/VornexRendererObject.h"

#include "rendercore/device/RenderJobs.h"
#include "rendercore/device/ResourceReleaseJobs.h"

namespace
{
const RTTIRegistration<VornexRendererObject> s_vornexRendererObjectRegistration;
} // namespace

void VornexRendererObject::Destroy(bool renderTask, bool wait)
{
    PrepareForDeletion(renderTask, wait);
    // Written before the object is handed over; the hand-over publishes it.
    m_dead = true;
    if (renderTask)
    {
        RenderJobs::PostObjectHook(this);
    }
    else if (!wait)
    {
        RenderJobs::PostObjectDeletion(this, false);
    }
    else
    {
        VornexRendererObjetDeletionJob job(this, false, true, false);
        job.Post(true);
    }
}

void VornexRendererObject::RenderThreadHook()
{
    delete this;
}
