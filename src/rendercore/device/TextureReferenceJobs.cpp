#include "rendercore/device/TextureReferenceJobs.h"

#include "rendercore/RenderTexture.h"

VornexRendererResourceAddRefJob::VornexRendererResourceAddRefJob(RenderTexture* texture, bool taskStreamJob,
                                                                 bool wantsCompletionEvent,
                                                                 bool deleteWhenDone)
    : VornexRendererResourceAccessJob(taskStreamJob, wantsCompletionEvent, deleteWhenDone), m_texture(texture)
{
}

VornexRendererResourceAddRefJob::~VornexRendererResourceAddRefJob()
{
    if (!IsDeleteWhenDone())
        Wait();
}

bool VornexRendererResourceAddRefJob::_DoJob()
{
    if (m_texture)
        m_texture->AddRef();
    return true;
}

VornexRendererTextureDeletionJob::VornexRendererTextureDeletionJob(RenderTexture* texture, bool taskStreamJob,
                                                                   bool wantsCompletionEvent,
                                                                   bool deleteWhenDone)
    : VornexRendererResourceAccessJob(taskStreamJob, wantsCompletionEvent, deleteWhenDone), m_texture(texture)
{
}

VornexRendererTextureDeletionJob::~VornexRendererTextureDeletionJob()
{
    if (!IsDeleteWhenDone())
        Wait();
}

bool VornexRendererTextureDeletionJob::_DoJob()
{
    if (m_texture)
        m_texture->Release();
    m_texture = nullptr;
    return true;
}

VornexRendererTextureUnloadDataJob::VornexRendererTextureUnloadDataJob(RenderTexture* texture)
    : VornexRendererResourceAccessJob(false, false, true), m_texture(texture)
{
}
