#pragma once
#include "core/math/BoundingBox4.h"

#include <gtest/gtest.h>

// The box's corners equal `min` and `max` in x, y and z (w is not compared).
inline void ExpectBoxCorners(const BoundingBox4& box, const Vector& min, const Vector& max)
{
    EXPECT_FLOAT_EQ(box.min.x, min.x);
    EXPECT_FLOAT_EQ(box.min.y, min.y);
    EXPECT_FLOAT_EQ(box.min.z, min.z);
    EXPECT_FLOAT_EQ(box.max.x, max.x);
    EXPECT_FLOAT_EQ(box.max.y, max.y);
    EXPECT_FLOAT_EQ(box.max.z, max.z);
}
