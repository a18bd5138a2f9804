/*
 * Hooks the effect contexts' frame-timing callback into the render task table and removes it again
 * with the same arguments.
 */
#include "effects/sfx/SFXRendering.h"

#include "effects/sfx/SFXContext.h"
#include "rendercore/thread/RenderTaskTable.h"

void InstallEffectRendering()
{
    // Paused updates leave effects where they are.
    RenderTaskTable::AddTimingListener(&SFXContext::OnFrameTiming, nullptr, false);
}

void RemoveEffectRendering()
{
    RenderTaskTable::RemoveTimingListener(&SFXContext::OnFrameTiming, nullptr);
}
