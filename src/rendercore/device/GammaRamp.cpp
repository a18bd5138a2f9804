/*
 * Builds the identity ramp and compares ramps byte for byte across the three channels.
 */
#include "rendercore/device/GammaRamp.h"

#include <cstring>

GammaRamp GammaRamp::Identity()
{
    GammaRamp ramp;
    // Multiplying by 257 repeats the byte in both halves: 128 gives 32896, 255 gives 65535.
    for (u32 i = 0; i < kEntries; ++i)
        ramp.red[i] = ramp.green[i] = ramp.blue[i] = static_cast<u16>(i * 257u);
    return ramp;
}

bool GammaRamp::IsIdentity() const
{
    return *this == Identity();
}

bool GammaRamp::operator==(const GammaRamp& other) const
{
    return std::memcmp(red, other.red, sizeof(red)) == 0 &&
           std::memcmp(green, other.green, sizeof(green)) == 0 &&
           std::memcmp(blue, other.blue, sizeof(blue)) == 0;
}
