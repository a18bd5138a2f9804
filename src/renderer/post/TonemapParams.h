#pragma once
#include "core/math/Vector.h"

// The scene's four custom vectors ("Param 1".."Param 4") as tone mapping
// uploads them; the renderer delegate's AdjustTonemapParams may change the
// vertex-side and pixel-side copies before the upload.
struct TonemapParams
{
    Vector params[4];
};
