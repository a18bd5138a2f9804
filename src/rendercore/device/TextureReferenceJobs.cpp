#include "rendercore/device/TextureReferenceJobs.h"

#include "rendercore/RenderingTexture.h"

VornexRendererResourceAddRefJob::VornexRendererResourceAddRefJob(RenderingTexture* texture,
                                                                 bool taskStreamJob,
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

VornexRendererTextureDeletionJob::VornexRendererTextureDeletionJob(RenderingTexture* texture,
                                                                   bool taskStreamJob,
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

VornexRendererTextureUnloadDataJob::VornexRendererTextureUnloadDataJob(RenderingTexture* texture)
    : VornexRendererResourceAccessJob(false, false, true), m_texture(texture)
{
}
