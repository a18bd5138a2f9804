// The post-processing chain: full and reduced.
#include "renderer/post/PostProcessor.h"

void PostProcessor::Render(u32 flags)
{
    (void)flags;
}

void PostProcessor::_RefreshCameraRows() {}

void PostProcessor::_RenderFullChain(u32 flags)
{
    (void)flags;
}

void PostProcessor::_RenderReducedChain(u32 flags)
{
    (void)flags;
}
