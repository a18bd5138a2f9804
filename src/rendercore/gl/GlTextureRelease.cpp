/*
 * Deletes one GL texture by name; GL ignores the name 0.
 */
#include "rendercore/RenderingTexture.h"
#include "rendercore/gl/GlCore.h"

void RenderingTexture::DeleteGlTexture(u32 name)
{
    glDeleteTextures(1, &name);
}
