#pragma once
#include "core/math/HDRColor.h"

// The outline parameters the chain draws with, as task 22 hands them over:
// the group colours in the order hostile, friendly, neutral, hero, the
// dilation kernel size and the softness. Defaults: red, green, blue and
// white at intensity 1, kernel size 1, softness 0.5.
struct PostOutlineParameters
{
    HDRColor hostile{255, 0, 0, 255, 1.0f};
    HDRColor friendly{0, 255, 0, 255, 1.0f};
    HDRColor neutral{0, 0, 255, 255, 1.0f};
    HDRColor hero{255, 255, 255, 255, 1.0f};
    float dilationKernelSize = 1.0f;
    float softness = 0.5f;
};
static_assert(sizeof(PostOutlineParameters) == 40);
