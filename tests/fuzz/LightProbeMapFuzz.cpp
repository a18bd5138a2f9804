// Feeds arbitrary bytes to the light-probe map reader as a whole ".lpd"
// file image, through the path the loader hands files to. A refused image
// leaves the map empty; an accepted one is sampled at points taken from the
// input (on and off the grid, not-a-number included) and lit for a box,
// and every colour must lie between 0 and 2, as colour bytes allow, and the
// gradients must be finite.
#include "renderer/lighting/LightProbeMap.h"

#include <cmath>
#include <cstring>

namespace
{
float FloatFrom(const u8* data, size_t size, size_t offset)
{
    if (offset + 4 > size)
        return 0.0f;
    float value = 0.0f;
    std::memcpy(&value, data + offset, sizeof(value));
    return value;
}

bool IsLightInRange(const Vector& colour)
{
    for (int channel = 0; channel < 3; ++channel)
    {
        if (!(colour[channel] >= -1e-4f && colour[channel] <= 2.0001f))
            return false;
    }
    return colour.w == 0.0f;
}

bool IsFinite(const Vector& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    static LightProbeMap s_map;
    if (!s_map.LoadFromMemory(data, size))
    {
        if (!s_map.IsEmpty() || s_map.GetBounds()[2] != 1.0f)
            __builtin_trap(); // a refused image left something behind
        return 0;
    }
    if (s_map.IsEmpty())
        return 0;

    const float* bounds = s_map.GetBounds();
    const Vector points[] = {
        Vector(bounds[0], 5.0f, bounds[1], 1.0f),
        Vector(bounds[2], 35.0f, bounds[3], 1.0f),
        Vector((bounds[0] + bounds[2]) * 0.5f, 20.0f, (bounds[1] + bounds[3]) * 0.5f, 1.0f),
        Vector(FloatFrom(data, size, 28), FloatFrom(data, size, 32), FloatFrom(data, size, 36), 1.0f),
        Vector(NAN, NAN, NAN, 1.0f),
        Vector(-INFINITY, INFINITY, 3.0e38f, 1.0f),
    };
    for (const Vector& point : points)
    {
        Vector cube[6];
        s_map.SampleAmbientCube(point, cube);
        for (const Vector& colour : cube)
        {
            if (!IsLightInRange(colour))
                __builtin_trap();
        }
    }

    LightProbeLighting lighting;
    const BoundingBox4 box{Vector(-1.0f, 0.0f, -2.0f, 1.0f), Vector(1.0f, 0.0f, 2.0f, 1.0f)};
    Matrix world = Matrix::ONE;
    world.rows[3] = points[2];
    s_map.ComputeLighting(lighting, box, world, true);
    for (const Vector& colour : lighting.cube)
    {
        if (!IsLightInRange(colour))
            __builtin_trap();
    }
    for (const Vector& gradient : lighting.gradients)
    {
        if (!IsFinite(gradient))
            __builtin_trap(); // a flat axis gives none, never an unbounded one
    }
    return 0;
}
