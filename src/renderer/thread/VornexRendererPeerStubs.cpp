// Placeholders for the renderer object's calls into work built beside it:
// the pipeline-state sets, the pass states, the shadow-caster grid, the
// render camera and the frame's start and end. Each file that builds one of
// them replaces its placeholder here. Render thread only.
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "renderer/VornexRenderer.h"

// The pass states are, so far, the two ambient-light states.
void VornexRenderer::_CreatePassStates()
{
    CreateAmbientLightStates();
}

void VornexRenderer::_ReleasePassStates()
{
    ReleaseAmbientLightStates();
}

void VornexRenderer::_CreateShadowCasterGrid() {}

void VornexRenderer::_DeleteShadowCasterGrid() {}
