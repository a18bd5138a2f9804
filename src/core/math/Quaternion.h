#pragma once
#include "core/math/Vector.h"

// Four floats x, y, z, w (w is the scalar part), 16 bytes, 16-byte aligned,
// no padding; serialised field by field in this order. A rotation by angle a
// about the unit axis n is (n sin(a/2), cos(a/2)). Its matrix (see
// Matrix::LoadQuaternion) follows the row-vector convention, so the matrix
// of a (x) b is M(b) x M(a): b acts first, as with Matrix::Mul.
//
// Angles are in degrees. Pure values, callable from any thread.
struct alignas(16) Quaternion
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float qx, float qy, float qz, float qw) : x(qx), y(qy), z(qz), w(qw) {}
    constexpr bool operator==(const Quaternion&) const = default;

    static constexpr float Dot(const Quaternion& a, const Quaternion& b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    void LoadIdentity() { *this = Quaternion(); }
    // (normalise(axis.xyz) sin(a/2), cos(a/2)).
    void SetAxisAlpha(const Vector& axis, float degrees);
    void LoadXRotation(float degrees);
    void LoadYRotation(float degrees);
    void LoadZRotation(float degrees);
    // The rotation whose matrix equals Rx x Ry x Rz (X first); angles.xyz in
    // degrees, w ignored.
    void LoadEulerAngles(const Vector& degrees);
    // From the rotation part (rows 0-2, unscaled) of m.
    void LoadMatrix(const Matrix& m);
    // Shortest rotation turning the unit direction `from` into `to`; a half
    // turn about a perpendicular axis when they are (nearly) opposite.
    void LoadRotationArc(const Vector& from, const Vector& to);
    // this = a (x) b (Hamilton product): b acts first, then a.
    void Mul(const Quaternion& a, const Quaternion& b);
    // this = this (x) b.
    void Mul(const Quaternion& b);
    // Spherical interpolation along the shorter arc; not renormalised.
    void Slerp(const Quaternion& q0, const Quaternion& q1, float t);
    void Conjugate();
    // The rotated Z axis (third matrix row) with w = 1.
    Vector GetZAxis() const;
};

static_assert(sizeof(Quaternion) == 16 && alignof(Quaternion) == 16);
static_assert(std::is_standard_layout_v<Quaternion> && std::is_trivially_copyable_v<Quaternion>);
