/*
 * Fills the three colour channels with one shared power curve whose exponent is blended from the
 * brightness.
 */
#include "renderer/thread/BrightnessRamp.h"

#include <cmath>

GammaRamp ComputeBrightnessRamp(float brightness)
{
    const float exponent = (1.0f - brightness) * 1.4f + brightness * 0.6f;
    GammaRamp ramp;
    for (u32 i = 0; i < GammaRamp::kEntries; ++i)
    {
        const float value = std::pow(static_cast<float>(i) * 0.003921569f, exponent);
        // Adding 0.5 makes the truncating cast round to nearest; a value of 1 gives 65535.5,
        // stored as 65535.
        const u16 level = static_cast<u16>(value * 65535.0f + 0.5f);
        ramp.red[i] = ramp.green[i] = ramp.blue[i] = level;
    }
    return ramp;
}
