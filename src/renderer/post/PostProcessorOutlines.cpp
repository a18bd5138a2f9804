// The outline passes: stencil bits to group channels, dilation, composite.
#include "renderer/post/PostProcessor.h"

void PostProcessor::GenerateOutlinesFromStencil(u32 flags, const PostOutlineParameters& parameters)
{
    (void)flags;
    (void)parameters;
}

void PostProcessor::_DilateOutlines(const PostOutlineParameters& parameters, u32 flags)
{
    (void)parameters;
    (void)flags;
}

void PostProcessor::RenderOutlines(bool lowEnd, bool fxaaFollows, bool lowQuality)
{
    (void)lowEnd;
    (void)fxaaFollows;
    (void)lowQuality;
}

void PostProcessor::_CreateOutlineStates() {}
void PostProcessor::_ReleaseOutlineStates() {}
