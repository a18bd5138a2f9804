#include "rendercore/RenderTexture.h"
#include "rendercore/gl/GlCore.h"

void RenderTexture::DeleteGlTexture(u32 name)
{
    glDeleteTextures(1, &name);
}
