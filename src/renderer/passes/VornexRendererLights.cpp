// The deferred lighting: the sun pass and the light volumes.
#include "renderer/VornexRenderer.h"

void VornexRenderer::_RenderLightFinal(bool allowShadow)
{
    (void)allowShadow;
}

void VornexRenderer::_RenderLights() {}
