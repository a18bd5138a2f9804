/*
 * Builds rotations from axes, angles, matrices and direction pairs, then combines, blends and
 * conjugates them. The angle loaders halve the angle before taking sines and cosines, because a
 * unit quaternion stores half angles. No quaternion result is renormalised, so the formulas rely
 * on unit inputs. Apart from Conjugate, each result is assembled in full before it is assigned,
 * which lets an operand be the object itself.
 */
#include "core/math/Quaternion.h"

#include "core/math/MathConstants.h"
#include "core/math/Matrix.h"

#include <cmath>

void Quaternion::SetAxisAlpha(const Vector& axis, float degrees)
{
    const float half = degrees * kHalfDegToRad;
    // The axis may have any length except zero, because normalising divides by it.
    const Vector n = Vector::Normalized3(axis) * std::sin(half);
    *this = Quaternion(n.x, n.y, n.z, std::cos(half));
}

void Quaternion::LoadXRotation(float degrees)
{
    // 90 degrees gives a half angle of 45 and so (0.7071, 0, 0, 0.7071).
    const float half = degrees * kHalfDegToRad;
    *this = Quaternion(std::sin(half), 0.0f, 0.0f, std::cos(half));
}

void Quaternion::LoadYRotation(float degrees)
{
    const float half = degrees * kHalfDegToRad;
    *this = Quaternion(0.0f, std::sin(half), 0.0f, std::cos(half));
}

void Quaternion::LoadZRotation(float degrees)
{
    const float half = degrees * kHalfDegToRad;
    *this = Quaternion(0.0f, 0.0f, std::sin(half), std::cos(half));
}

void Quaternion::LoadEulerAngles(const Vector& degrees)
{
    // The result is the product qZ (x) qY (x) qX written out, so X acts first. With y and z zero
    // it reduces to the LoadXRotation result.
    const float sx = std::sin(degrees.x * kHalfDegToRad);
    const float cx = std::cos(degrees.x * kHalfDegToRad);
    const float sy = std::sin(degrees.y * kHalfDegToRad);
    const float cy = std::cos(degrees.y * kHalfDegToRad);
    const float sz = std::sin(degrees.z * kHalfDegToRad);
    const float cz = std::cos(degrees.z * kHalfDegToRad);
    *this = Quaternion(sx * cy * cz - cx * sy * sz, sx * cy * sz + cx * sy * cz, cx * cy * sz - sx * sy * cz,
                       cx * cy * cz + sx * sy * sz);
}

void Quaternion::LoadMatrix(const Matrix& m)
{
    const float trace = m[0][0] + m[1][1] + m[2][2];
    // For a unit rotation the trace is 4w² - 1, so a positive trace means |w| > 0.5 and the
    // division by root is well conditioned.
    if (trace > 0.0f)
    {
        const float root = std::sqrt(trace + 1.0f);
        const float s = 0.5f / root;
        *this = Quaternion((m[1][2] - m[2][1]) * s, (m[2][0] - m[0][2]) * s, (m[0][1] - m[1][0]) * s,
                           root * 0.5f);
        return;
    }
    int i = 0;
    // Here w may be near zero, so the largest of x, y and z is solved first; it belongs to the
    // largest diagonal entry.
    if (m[0][0] < m[1][1])
    {
        i = 1;
    }
    if (m[2][2] > m[i][i])
    {
        i = 2;
    }
    const int j = (i + 1) % 3;
    const int k = (j + 1) % 3;
    // A half turn about Y has the diagonal (-1, 1, -1): i = 1, root = sqrt(1 + 2 + 1) = 2, and y =
    // 1.
    const float root = std::sqrt(m[i][i] - (m[j][j] + m[k][k]) + 1.0f);
    const float s = root != 0.0f ? 0.5f / root : 0.0f;
    float q[3];
    q[i] = root * 0.5f;
    q[j] = (m[i][j] + m[j][i]) * s;
    q[k] = (m[i][k] + m[k][i]) * s;
    *this = Quaternion(q[0], q[1], q[2], (m[j][k] - m[k][j]) * s);
}

void Quaternion::LoadRotationArc(const Vector& from, const Vector& to)
{
    const float d = Vector::Dot3(from, to);
    if (d >= -0.999f)
    {
        const Vector c = Vector::Cross3(from, to);
        // s is twice the cosine of the half angle, so dividing the cross product by it leaves the
        // axis times the half angle's sine. Perpendicular directions give s = 1.4142 and w =
        // 0.7071. The cutoff above keeps s away from zero.
        const float s = std::sqrt(2.0f * d + 2.0f);
        const float inverse = 1.0f / s;
        *this = Quaternion(c.x * inverse, c.y * inverse, c.z * inverse, s * 0.5f);
        return;
    }
    // Nearly opposite: any axis perpendicular to `from` gives the half turn.
    Vector axis = Vector::Cross3(Vector(0.0f, 0.0f, 1.0f, 0.0f), from);
    // A short product means `from` lies close to the Z axis; X is then nearly perpendicular to it
    // and gives a usable axis.
    if (axis.LengthSquared3() < 0.01f)
    {
        axis = Vector::Cross3(Vector(1.0f, 0.0f, 0.0f, 0.0f), from);
    }
    axis.Normalize3();
    *this = Quaternion(axis.x, axis.y, axis.z, 1.2167964e-8f);
}

void Quaternion::Mul(const Quaternion& a, const Quaternion& b)
{
    *this = Quaternion(
        a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
        a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
}

void Quaternion::Mul(const Quaternion& b)
{
    Mul(*this, b);
}

void Quaternion::Slerp(const Quaternion& q0, const Quaternion& q1, float t)
{
    float d = Dot(q0, q1);
    Quaternion target = q1;
    // q and -q are the same rotation, so flipping q1 on a negative dot product selects the shorter
    // arc.
    if (d < 0.0f)
    {
        d = -d;
        target = Quaternion(-q1.x, -q1.y, -q1.z, -q1.w);
    }
    float w0 = 1.0f - t;
    float w1 = t;
    // Nearly equal inputs keep the linear weights: sin(theta) tends to zero there, and rounding
    // could lift d above 1, where acos gives NaN.
    if (d < 0.999f)
    {
        const float theta = std::acos(d);
        const float inverseSin = 1.0f / std::sin(theta);
        w0 = std::sin((1.0f - t) * theta) * inverseSin;
        w1 = std::sin(t * theta) * inverseSin;
    }
    *this = Quaternion(w0 * q0.x + w1 * target.x, w0 * q0.y + w1 * target.y, w0 * q0.z + w1 * target.z,
                       w0 * q0.w + w1 * target.w);
}

void Quaternion::Conjugate()
{
    x = -x;
    y = -y;
    z = -z;
}

Vector Quaternion::GetZAxis() const
{
    return Vector(2.0f * (x * z + y * w), 2.0f * (y * z - x * w), 1.0f - 2.0f * (x * x + y * y), 1.0f);
}
