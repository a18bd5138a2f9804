/*
 * Checks negating a vector in place and testing a point against an oriented box, including points
 * on, just beyond and far outside its faces.
 */
#include "bindings/LuaBindingRoutines.h"
#include "core/math/OBBox4.h"
#include "core/math/Vector.h"

#include <gtest/gtest.h>
#include <limits>

TEST(LuaBindingRoutines, NegationFlipsAllFourComponents)
{
    Vector v(1.0f, -2.0f, 0.0f, 4.0f);
    NegateVector(v);
    EXPECT_EQ(v, Vector(-1.0f, 2.0f, -0.0f, -4.0f));
}

TEST(LuaBindingRoutines, OrientedBoxContainsPointsWithinEveryExtent)
{
    // Centre (1, 2, 3); half sizes 2 along a rotated x, 1 along y, 0.5 along z.
    const OBBox4 box{Vector(1.0f, 2.0f, 3.0f, 1.0f), Vector(0.0f, 2.0f, 0.0f, 0.0f),
                     Vector(-1.0f, 0.0f, 0.0f, 0.0f), Vector(0.0f, 0.0f, 0.5f, 0.0f)};
    struct Case
    {
        Vector point;
        bool inside;
    };
    // For (0, 0, 3.5) the offset from the centre is (-1, -2, 0.5), which measures 2, 1 and 0.5
    // along the three axes: exactly the half sizes, so this corner counts as inside. The NaN row
    // needs comparisons that fail, not pass, on unordered values.
    const Case cases[] = {
        {Vector(1.0f, 2.0f, 3.0f, 1.0f), true},
        {Vector(1.0f, 4.0f, 3.0f, 1.0f), true}, // on the boundary
        {Vector(1.0f, 4.1f, 3.0f, 1.0f), false},
        {Vector(0.0f, 0.0f, 3.5f, 1.0f), true},
        {Vector(-0.1f, 2.0f, 3.0f, 1.0f), false},
        {Vector(1.0f, 2.0f, 2.4f, 1.0f), false},
        {Vector(1.0f, 2.0f, 3.0f, 99.0f), true}, // w plays no part
        {Vector(std::numeric_limits<float>::quiet_NaN(), 2.0f, 3.0f, 1.0f), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OBBox4Inside3D(box, c.point), c.inside)
            << c.point.x << " " << c.point.y << " " << c.point.z;
}
