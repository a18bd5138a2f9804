// Screen-space ambient occlusion.
#include "renderer/post/PostProcessor.h"

void PostProcessor::RenderAmbientOcclusion(const ScenePostParameters& parameters)
{
    (void)parameters;
}
