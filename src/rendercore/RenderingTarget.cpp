/*
 * Ties a GL texture to a reference-counted target, keeping size and surface in step with the
 * texture holder.
 */
#include "rendercore/RenderingTarget.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/gl/GlCore.h"

RenderingTarget::RenderingTarget() : m_texture(new RenderingTexture) {}

RenderingTarget::~RenderingTarget()
{
    m_surface = 0;
    m_texture->Release();
}

void RenderingTarget::Release()
{
    if (m_refCount > 0 && --m_refCount == 0)
        delete this;
}

void RenderingTarget::Attach(u32 glTexture, u32 format, bool srgb, u32 width, u32 height)
{
    // Cleared first and set last, so the surface does not name the old texture while SetHandle
    // replaces it.
    m_surface = 0;
    m_texture->SetHandle(glTexture, glTexture != 0 ? GL_TEXTURE_2D : 0, format, 0, srgb ? 1 : 0, 0);
    m_texture->width = width;
    m_texture->height = height;
    m_texture->levels = glTexture != 0 ? 1 : 0;
    m_width = width;
    m_height = height;
    m_surface = glTexture;
}
