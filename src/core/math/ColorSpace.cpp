/*
 * Holds one process-wide linear-colour flag and converts colours with a 2.2 power. The conversion
 * does not consult the flag, so the caller decides when it applies.
 */
#include "core/math/ColorSpace.h"

#include "core/math/Vector.h"

#include <atomic>
#include <cmath>

namespace
{
std::atomic<bool> g_linearColorSpace{false};
}

bool IsLinearColorSpace()
{
    return g_linearColorSpace.load(std::memory_order_relaxed);
}

void SetLinearColorSpace(bool linear)
{
    g_linearColorSpace.store(linear, std::memory_order_relaxed);
}

void RaiseToGamma(Vector& colour)
{
    constexpr float kGammaToLinear = 2.2f;
    colour.x = std::pow(colour.x, kGammaToLinear);
    colour.y = std::pow(colour.y, kGammaToLinear);
    colour.z = std::pow(colour.z, kGammaToLinear);
}
