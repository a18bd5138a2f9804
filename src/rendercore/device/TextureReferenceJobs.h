#pragma once
#include "rendercore/device/VornexRendererResourceAccessJob.h"

struct RenderingTexture;

// Jobs that change a texture's references on the render thread, where its
// counts live.

// Adds a reference to the texture.
class VornexRendererResourceAddRefJob final : public VornexRendererResourceAccessJob
{
public:
    static constexpr u32 kCost = 50;

    VornexRendererResourceAddRefJob(RenderingTexture* texture, bool taskStreamJob, bool wantsCompletionEvent,
                                    bool deleteWhenDone);
    ~VornexRendererResourceAddRefJob() override;

    u32 GetCost() const override { return kCost; }

protected:
    bool _DoJob() override;

private:
    RenderingTexture* m_texture;
};

// Releases one reference; the texture is deleted with its last.
class VornexRendererTextureDeletionJob final : public VornexRendererResourceAccessJob
{
public:
    static constexpr u32 kCost = 50;

    VornexRendererTextureDeletionJob(RenderingTexture* texture, bool taskStreamJob, bool wantsCompletionEvent,
                                     bool deleteWhenDone);
    ~VornexRendererTextureDeletionJob() override;

    u32 GetCost() const override { return kCost; }

protected:
    bool _DoJob() override;

private:
    RenderingTexture* m_texture;
};

// Posted when a texture resource drops its pixel data: it orders the unload
// among the texture's other jobs and completes at once. Delete-when-done,
// through the queue.
class VornexRendererTextureUnloadDataJob final : public VornexRendererResourceAccessJob
{
public:
    explicit VornexRendererTextureUnloadDataJob(RenderingTexture* texture);
    ~VornexRendererTextureUnloadDataJob() override = default;

    RenderingTexture* GetTexture() const { return m_texture; }

private:
    RenderingTexture* m_texture;
};
