/*
 * Provides the length, matrix, plane and reflection arithmetic of four-float vectors, and their
 * text output. The matrix operations all go through one row-vector product and differ in the w
 * they feed it: 1 lets the fourth row act as a translation, 0 shuts it out. The plane projections
 * take a four-component dot product, so their points need w = 1.
 */
#include "core/math/Vector.h"

#include "core/log/GameConsole.h"
#include "core/math/Matrix.h"

#include <cmath>
#include <cstdio>

float Vector::Length3() const
{
    return std::sqrt(LengthSquared3());
}

void Vector::Normalize3()
{
    *this = XYZ0() * (1.0f / Length3());
}

Vector Vector::Normalized3(const Vector& v)
{
    Vector result = v;
    result.Normalize3();
    return result;
}

void Vector::Abs(Vector& out, const Vector& v)
{
    out = {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z), std::fabs(v.w)};
}

void Vector::Transform(Vector& out, const Matrix& m, const Vector& v)
{
    // The whole sum is formed before the assignment, so `out` may be the same object as `v`, as
    // the in-place overload requires.
    out = m.rows[0] * v.x + m.rows[1] * v.y + m.rows[2] * v.z + m.rows[3] * v.w;
}

void Vector::Transform(const Matrix& m)
{
    Transform(*this, m, *this);
}

void Vector::TransformPlane(Vector& out, const Matrix& m, const Vector& plane)
{
    Transform(out, m, plane);
}

void Vector::Transform3D(const Matrix& m)
{
    Transform(*this, m, Vector(x, y, z, 1.0f));
}

void Vector::Transform3DNormal(const Matrix& m)
{
    Transform(*this, m, XYZ0());
}

void Vector::LoadTransformHomogen(const Matrix& m, const Vector& v)
{
    Vector product;
    // The product goes to a local because its w is still needed as the divisor; that w must not be
    // zero.
    Transform(product, m, v);
    *this = product * (1.0f / product.w);
}

void Vector::TransformHomogen(const Matrix& m)
{
    LoadTransformHomogen(m, *this);
}

bool Vector::BuildPlaneFromPoints(const Vector& p1, const Vector& p2, const Vector& p3)
{
    Vector normal = Cross3(p3 - p2, p1 - p2);
    // The cross product's length is twice the triangle's area, so tiny triangles fail too:
    // perpendicular sides of 0.03 give 0.0009, squared 8.1e-7.
    if (normal.LengthSquared3() < 1e-6f)
    {
        return false;
    }
    normal.Normalize3();
    *this = Vector(normal.x, normal.y, normal.z, -Dot3(normal, p1));
    return true;
}

void Vector::ProjectOntoPlane(const Vector& plane, const Vector& point)
{
    *this = point - plane.XYZ0() * Dot4(plane, point);
}

bool Vector::ProjectOntoPlane(const Vector& plane, const Vector& point, const Vector& direction)
{
    const float denominator = Dot3(plane, direction);
    if (std::fabs(denominator) <= 0.001f)
    {
        return false;
    }
    // Plane (0, 1, 0, -2), point (0, 5, 0, 1) and direction (0, -1, 0, 0) give t = -3 / -1 = 3 and
    // the point (0, 2, 0, 1).
    const float t = -Dot4(plane, point) / denominator;
    *this = point + direction.XYZ0() * t;
    return true;
}

bool Vector::ProjectForwardOntoPlane(const Vector& plane, const Vector& origin, const Vector& direction,
                                     float& distance)
{
    const float denominator = Dot3(plane, direction);
    if (std::fabs(denominator) <= 0.001f)
    {
        return false;
    }
    const float t = -Dot4(plane, origin) / denominator;
    // Stored before the sign test, so a plane behind the origin still reports its negative t. The
    // unit is the length of `direction`, not necessarily world distance.
    distance = t;
    if (t < 0.0f)
    {
        return false;
    }
    *this = origin + direction.XYZ0() * t;
    return true;
}

// A true mirror image needs a unit n: v = (1, -1, 0) with n = (0, 1, 0) has the dot product -1 and
// becomes (1, 1, 0).
void Vector::Reflect(const Vector& v, const Vector& n)
{
    *this = v - n * (2.0f * Dot3(v, n));
}

void Vector::Reflect(const Vector& n)
{
    Reflect(*this, n);
}

void Vector::SinCos(Vector& sines, Vector& cosines) const
{
    // The sines are written first, so `sines` must not be this vector, or the cosines would be
    // taken from them.
    sines = {std::sin(x), std::sin(y), std::sin(z), std::sin(w)};
    cosines = {std::cos(x), std::cos(y), std::cos(z), std::cos(w)};
}

void Vector::Log(u8 severity, u8 channel, const char* label) const
{
    if (label)
    {
        GameConsole::PrintMessage(severity, channel, "%s %.6f, %.6f, %.6f, %.6f", label, x, y, z, w);
    }
    else
    {
        GameConsole::PrintMessage(severity, channel, "%.6f, %.6f, %.6f, %.6f", x, y, z, w);
    }
}

const char* Vector::ToString() const
{
    // Per thread rather than one shared buffer, so that logging from two
    // threads cannot tear a line; the "valid until the next call" contract
    // is unchanged for any one caller.
    thread_local char buffer[1024];
    std::snprintf(buffer, sizeof(buffer), "[%.6f, %.6f, %.6f, %.6f]", x, y, z, w);
    return buffer;
}
