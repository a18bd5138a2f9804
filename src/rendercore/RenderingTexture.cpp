/*
 * Deletes a GL texture name when its holder stops owning it, on replacement or with the last
 * reference; detaching clears the stored name first, so destroying the holder afterwards deletes
 * nothing.
 */
#include "rendercore/RenderingTexture.h"
#include "rendercore/gl/GlCore.h"

namespace
{
void DeleteHolderTexture(u32 name)
{
    if (name != 0)
        glDeleteTextures(1, &name);
}
} // namespace

RenderingTexture::~RenderingTexture()
{
    DeleteHolderTexture(m_glTexture);
}

void RenderingTexture::Release()
{
    if (m_refCount > 0 && --m_refCount == 0)
        delete this;
}

void RenderingTexture::SetHandle(u32 glTexture, u32 glTarget, u32 format, u8 cube, u8 srgb, u8 spare)
{
    // Setting the name already held keeps the texture and only updates its description.
    if (m_glTexture != glTexture)
        DeleteHolderTexture(m_glTexture);
    m_glTexture = glTexture;
    m_glTarget = glTarget;
    m_format = format;
    m_cube = cube;
    m_srgb = srgb;
    m_spare = spare;
}

u32 RenderingTexture::DetachHandle()
{
    const u32 name = m_glTexture;
    m_glTexture = 0;
    return name;
}

u32 RenderingTexture::GetGlTarget() const
{
    if (m_glTarget != 0)
        return m_glTarget;
    return m_cube != 0 ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
}
