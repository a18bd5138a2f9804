/*
 * Each comparison returns an AssertionResult, so EXPECT_TRUE can print the values and the failing
 * component. Matrices and quaternions are both compared through VectorNear.
 */
#pragma once
// Tolerant comparisons of math records for the math tests.
#include "core/math/Matrix.h"
#include "core/math/Quaternion.h"
#include "core/math/Vector.h"

#include <gtest/gtest.h>

#include <cmath>

// Absolute, not relative: floats near 1000 are about 6e-5 apart, so large values need a wider
// tolerance passed in.
inline constexpr float kTolerance = 1e-5f;

inline ::testing::AssertionResult VectorNear(const Vector& actual, const Vector& expected,
                                             float tolerance = kTolerance)
{
    for (int i = 0; i < 4; ++i)
    {
        // Negated so that NaN fails; a plain > test would be false for NaN and let it pass.
        if (!(std::fabs(actual[i] - expected[i]) <= tolerance))
        {
            return ::testing::AssertionFailure() << "got " << actual.ToString() << ", expected "
                                                 << expected.ToString() << " (component " << i << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult MatrixNear(const Matrix& actual, const Matrix& expected,
                                             float tolerance = kTolerance)
{
    for (int row = 0; row < 4; ++row)
    {
        ::testing::AssertionResult result = VectorNear(actual[row], expected[row], tolerance);
        if (!result)
        {
            return result << " in row " << row;
        }
    }
    return ::testing::AssertionSuccess();
}

inline Vector AsVector(const Quaternion& q)
{
    return {q.x, q.y, q.z, q.w};
}

// Compares components, not rotations: q and -q turn a vector alike but don't match here.
inline ::testing::AssertionResult QuaternionNear(const Quaternion& actual, const Quaternion& expected,
                                                 float tolerance = kTolerance)
{
    return VectorNear(AsVector(actual), AsVector(expected), tolerance);
}

// With w = 1 a matrix's translation applies; Direction uses 0 to leave it out.
inline Vector Point(float x, float y, float z)
{
    return {x, y, z, 1.0f};
}

inline Vector Direction(float x, float y, float z)
{
    return {x, y, z, 0.0f};
}

// Passes w through as given, so it takes directions as well as points.
inline Vector TransformPoint(const Matrix& m, const Vector& v)
{
    Vector out;
    Vector::Transform(out, m, v);
    return out;
}
