// The scene pass (render task 41): the gathered lists drawn through the
// deferred and forward passes.
#include "renderer/VornexRenderer.h"

void VornexRenderer::_RenderScenePass(u32 flags, const Vector& clearColour)
{
    (void)flags;
    (void)clearColour;
}

void VornexRenderer::_RenderDeferredPasses(u32 flags, const Vector& clearColour)
{
    (void)flags;
    (void)clearColour;
}

void VornexRenderer::_RenderForwardItems() {}

void VornexRenderer::_SortDeferredByDepth() {}

void VornexRenderer::_RenderFakeShadows() {}
