#pragma once
#include "core/math/Quaternion.h"
#include "core/math/Vector.h"

// Facing modes of Matrix::LoadBillboard: the values of the "Face camera mode"
// property of entity templates and effect elements. Other values copy the
// source matrix.
enum BillboardMode : u32
{
    kBillboardNone = 0,
    kBillboardScreenFull = 1,
    kBillboardCameraFull = 2,
    kBillboardFixX = 3,
    kBillboardFixY = 4,
    kBillboardScreenFixX = 5,
    kBillboardScreenFixY = 6,
    kBillboardCameraOffset = 7,
    kBillboardWorldGround = 8,
};

// A 4x4 matrix of floats: four rows of four, each row a Vector, 64 bytes,
// 16-byte aligned, no padding; serialised row by row, x to w.
//
// Row-vector convention: a point transforms as v x M = v.x row0 + v.y row1 +
// v.z row2 + v.w row3. Rows 0-2 are the transformed axes (with scale), row 3
// the translation with w = 1, and in v x A x B, A acts first. Left-handed, as
// the original renderer. Builder angles are in degrees.
//
// Operations that name no output write this matrix. Pure values, callable
// from any thread.
struct alignas(16) Matrix
{
    Vector rows[4];

    // Identity (script constant ONE) and all zeros (ZERO).
    static const Matrix ONE;
    static const Matrix ZERO;

    constexpr bool operator==(const Matrix&) const = default;
    Vector& operator[](int row) { return rows[row]; }
    const Vector& operator[](int row) const { return rows[row]; }

    void LoadIdentity();
    void LoadZero();
    // All 16 components equal.
    bool Equals(const Matrix& other) const;
    void Copy(const Matrix& source);
    void Set(const Vector& row0, const Vector& row1, const Vector& row2, const Vector& row3);

    // this = b x a: b acts first, then a. Either argument may be this.
    void Mul(const Matrix& a, const Matrix& b);
    // this = m x this: m acts first.
    void Mul(const Matrix& m);
    void Transpose();
    void Transpose(const Matrix& m);
    // out = transpose of (rows 0-2 of this, row 3 = (0, 0, 0, 1)).
    void TransposeRotation(Matrix& out) const;
    // Full inverse by cofactors. No singularity test: a singular matrix gives
    // non-finite values, so callers that may hold one test it first.
    void Inverse();
    void Inverse(const Matrix& m);
    float Det() const;

    void LoadTranslation(const Vector& t);
    void LoadTranslation(float x, float y, float z);
    void LoadScale(const Vector& s);
    void LoadScale(float s);
    void LoadXRotation(float degrees);
    void LoadYRotation(float degrees);
    void LoadZRotation(float degrees);
    // Rotation rows from q, row 3 = (t.x, t.y, t.z, 1).
    void LoadQuaternion(const Quaternion& q, const Vector& translation);
    // As LoadQuaternion, then rows 0, 1, 2 times scale.x, .y, .z.
    void LoadQuaternionTranslationScale(const Quaternion& q, const Vector& translation, const Vector& scale);
    // S x Rx x Ry x Rz with row 3 = (t, 1): scale, then rotations about X, Y,
    // Z in that order; angles.xyz in degrees.
    void LoadComplexTransformation(const Vector& translation, const Vector& degrees, const Vector& scale);
    // Maps the unit cube 0..1 onto the box min..max.
    void LoadZeroOneToBox(const Vector& min, const Vector& max);

    // Camera-to-world: rows (x, y, z, eye) with z towards the target; the
    // inverse of LoadLookAtLH for the same arguments.
    void LoadInverseLookAtLH(const Vector& eye, const Vector& target, const Vector& up);
    // Left-handed view and projection matrices with the standard Direct3D 9
    // layout (depth mapped to 0..1, w' = view z for perspective).
    void LoadLookAtLH(const Vector& eye, const Vector& at, const Vector& up);
    void LoadPerspectiveLH(float width, float height, float nearZ, float farZ);
    // Vertical field of view in degrees.
    void LoadPerspectiveFovLH(float fovDegrees, float aspect, float nearZ, float farZ);
    void LoadPerspectiveOffCenterLH(float left, float right, float bottom, float top, float nearZ,
                                    float farZ);
    void LoadOrthoOffCenterLH(float left, float right, float bottom, float top, float nearZ, float farZ);

    // Facing matrix of `source` for a camera whose world matrix is `camera`;
    // `offset` moves the result towards the camera (see BillboardMode).
    void LoadBillboard(const Matrix& source, u32 mode, const Matrix& camera, float offset);
    // The first three columns, translation included, as three rows (the form
    // uploaded to shaders).
    void GetTransposed3x4(Vector out[3]) const;

    // Translation (row 3), Euler angles in degrees 0..360 (w = 1) such that
    // LoadComplexTransformation rebuilds the matrix, and scale (w untouched);
    // the z scale is negative for a mirrored matrix.
    void Decompose(Vector& translation, Vector& degrees, Vector& scale) const;

    // Four lines "r0:" ... "r3:" as Vector::Log prints them.
    void Log(u8 severity, u8 channel) const;
};

inline constexpr Matrix Matrix::ONE{{Vector(1.0f, 0.0f, 0.0f, 0.0f), Vector(0.0f, 1.0f, 0.0f, 0.0f),
                                     Vector(0.0f, 0.0f, 1.0f, 0.0f), Vector(0.0f, 0.0f, 0.0f, 1.0f)}};
inline constexpr Matrix Matrix::ZERO{};

static_assert(sizeof(Matrix) == 64 && alignof(Matrix) == 16);
static_assert(std::is_standard_layout_v<Matrix> && std::is_trivially_copyable_v<Matrix>);
