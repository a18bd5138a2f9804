// The two-stage Gaussian blur of the glow and the UI's blurred backgrounds.
#include "renderer/post/PostProcessor.h"

void PostProcessor::GaussBlur(float sigma, float step, bool secondStage, const float size[2],
                              const float offset[2])
{
    (void)sigma;
    (void)step;
    (void)secondStage;
    (void)size;
    (void)offset;
}

void PostProcessor::BlurScreenQuad(float sigma, u32 iterations, const float offset[2], const float size[2])
{
    (void)sigma;
    (void)iterations;
    (void)offset;
    (void)size;
}
