/*
 * Builds, multiplies, inverts and decomposes 4x4 row-vector matrices. Both Mul overloads and the
 * Euler builder go through Product, whose first argument acts first, while Det and Inverse share
 * the minors from ComputeMinors. Multiplication, transposition and inversion fill a local result
 * before assigning it, so their inputs may be the matrix being written. Decompose undoes
 * LoadComplexTransformation and depends on its rotation order and signs, so the two must change
 * together.
 */
#include "core/math/Matrix.h"

#include "core/log/GameConsole.h"
#include "core/math/MathConstants.h"

#include <cmath>

namespace
{
// a x b in the row-vector convention: a acts first.
Matrix Product(const Matrix& a, const Matrix& b)
{
    Matrix result;
    for (int i = 0; i < 4; ++i)
    {
        Vector::Transform(result.rows[i], b, a.rows[i]);
    }
    return result;
}

// The 2x2 minors of the top and bottom row pairs shared by the determinant
// and the cofactor inverse.
struct Minors
{
    float s[6];
    float c[6];
    float det;
};

// Element i of s (rows 0 and 1) and of c (rows 2 and 3) uses the same column pair, in the order
// 01, 02, 03, 12, 13, 23. Minors i and 5 - i therefore cover complementary columns, and the
// determinant sums their signed products. For the identity only s[0] and c[5] are 1, so det is 1.
Minors ComputeMinors(const Matrix& m)
{
    Minors n;
    n.s[0] = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    n.s[1] = m[0][0] * m[1][2] - m[1][0] * m[0][2];
    n.s[2] = m[0][0] * m[1][3] - m[1][0] * m[0][3];
    n.s[3] = m[0][1] * m[1][2] - m[1][1] * m[0][2];
    n.s[4] = m[0][1] * m[1][3] - m[1][1] * m[0][3];
    n.s[5] = m[0][2] * m[1][3] - m[1][2] * m[0][3];
    n.c[5] = m[2][2] * m[3][3] - m[3][2] * m[2][3];
    n.c[4] = m[2][1] * m[3][3] - m[3][1] * m[2][3];
    n.c[3] = m[2][1] * m[3][2] - m[3][1] * m[2][2];
    n.c[2] = m[2][0] * m[3][3] - m[3][0] * m[2][3];
    n.c[1] = m[2][0] * m[3][2] - m[3][0] * m[2][2];
    n.c[0] = m[2][0] * m[3][1] - m[3][0] * m[2][1];
    n.det = n.s[0] * n.c[5] - n.s[1] * n.c[4] + n.s[2] * n.c[3] + n.s[3] * n.c[2] - n.s[4] * n.c[1] +
            n.s[5] * n.c[0];
    return n;
}
} // namespace

void Matrix::LoadIdentity()
{
    *this = ONE;
}

void Matrix::LoadZero()
{
    *this = ZERO;
}

bool Matrix::Equals(const Matrix& other) const
{
    return *this == other;
}

void Matrix::Copy(const Matrix& source)
{
    *this = source;
}

void Matrix::Set(const Vector& row0, const Vector& row1, const Vector& row2, const Vector& row3)
{
    rows[0] = row0;
    rows[1] = row1;
    rows[2] = row2;
    rows[3] = row3;
}

// The arguments swap on the way to Product, since b has to act first.
void Matrix::Mul(const Matrix& a, const Matrix& b)
{
    *this = Product(b, a);
}

void Matrix::Mul(const Matrix& m)
{
    *this = Product(m, *this);
}

void Matrix::Transpose(const Matrix& m)
{
    Matrix result;
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
        {
            result[i][j] = m[j][i];
        }
    }
    *this = result;
}

void Matrix::Transpose()
{
    Transpose(*this);
}

void Matrix::TransposeRotation(Matrix& out) const
{
    // Works on a copy, so this matrix keeps its translation and `out` may be this matrix. The
    // result inverts the rotation only when rows 0-2 are orthonormal; scale is not undone.
    Matrix rotation = *this;
    rotation.rows[3] = Vector(0.0f, 0.0f, 0.0f, 1.0f);
    out.Transpose(rotation);
}

float Matrix::Det() const
{
    return ComputeMinors(*this).det;
}

void Matrix::Inverse(const Matrix& source)
{
    const Matrix& m = source;
    const Minors n = ComputeMinors(m);
    const float* s = n.s;
    const float* c = n.c;
    const float k = 1.0f / n.det;
    // The adjugate is collected here because every row of it still reads elements of the source,
    // which may be this matrix.
    Matrix r;
    r[0] = Vector(
        m[1][1] * c[5] - m[1][2] * c[4] + m[1][3] * c[3], -m[0][1] * c[5] + m[0][2] * c[4] - m[0][3] * c[3],
        m[3][1] * s[5] - m[3][2] * s[4] + m[3][3] * s[3], -m[2][1] * s[5] + m[2][2] * s[4] - m[2][3] * s[3]);
    r[1] = Vector(
        -m[1][0] * c[5] + m[1][2] * c[2] - m[1][3] * c[1], m[0][0] * c[5] - m[0][2] * c[2] + m[0][3] * c[1],
        -m[3][0] * s[5] + m[3][2] * s[2] - m[3][3] * s[1], m[2][0] * s[5] - m[2][2] * s[2] + m[2][3] * s[1]);
    r[2] = Vector(
        m[1][0] * c[4] - m[1][1] * c[2] + m[1][3] * c[0], -m[0][0] * c[4] + m[0][1] * c[2] - m[0][3] * c[0],
        m[3][0] * s[4] - m[3][1] * s[2] + m[3][3] * s[0], -m[2][0] * s[4] + m[2][1] * s[2] - m[2][3] * s[0]);
    r[3] = Vector(
        -m[1][0] * c[3] + m[1][1] * c[1] - m[1][2] * c[0], m[0][0] * c[3] - m[0][1] * c[1] + m[0][2] * c[0],
        -m[3][0] * s[3] + m[3][1] * s[1] - m[3][2] * s[0], m[2][0] * s[3] - m[2][1] * s[1] + m[2][2] * s[0]);
    for (Vector& row : r.rows)
    {
        row *= k;
    }
    *this = r;
}

void Matrix::Inverse()
{
    Inverse(*this);
}

void Matrix::LoadTranslation(float x, float y, float z)
{
    *this = ONE;
    rows[3] = Vector(x, y, z, 1.0f);
}

void Matrix::LoadTranslation(const Vector& t)
{
    LoadTranslation(t.x, t.y, t.z);
}

void Matrix::LoadScale(const Vector& s)
{
    *this = ZERO;
    rows[0].x = s.x;
    rows[1].y = s.y;
    rows[2].z = s.z;
    rows[3].w = 1.0f;
}

void Matrix::LoadScale(float s)
{
    LoadScale(Vector(s, s, s, 1.0f));
}

// A positive angle turns +Y towards +Z: at 90 degrees row 1 becomes (0, 0, 1). The Y builder
// likewise turns +Z towards +X, and the Z builder +X towards +Y.
void Matrix::LoadXRotation(float degrees)
{
    const float c = std::cos(degrees * kDegToRad);
    const float s = std::sin(degrees * kDegToRad);
    Set(Vector(1.0f, 0.0f, 0.0f, 0.0f), Vector(0.0f, c, s, 0.0f), Vector(0.0f, -s, c, 0.0f),
        Vector(0.0f, 0.0f, 0.0f, 1.0f));
}

void Matrix::LoadYRotation(float degrees)
{
    const float c = std::cos(degrees * kDegToRad);
    const float s = std::sin(degrees * kDegToRad);
    Set(Vector(c, 0.0f, -s, 0.0f), Vector(0.0f, 1.0f, 0.0f, 0.0f), Vector(s, 0.0f, c, 0.0f),
        Vector(0.0f, 0.0f, 0.0f, 1.0f));
}

void Matrix::LoadZRotation(float degrees)
{
    const float c = std::cos(degrees * kDegToRad);
    const float s = std::sin(degrees * kDegToRad);
    Set(Vector(c, s, 0.0f, 0.0f), Vector(-s, c, 0.0f, 0.0f), Vector(0.0f, 0.0f, 1.0f, 0.0f),
        Vector(0.0f, 0.0f, 0.0f, 1.0f));
}

// The formula assumes a unit quaternion; another length distorts the axes, as nothing here
// normalises it. With z = w = 0.7071 row 0 comes out as about (0, 1, 0), the same as
// LoadZRotation(90).
void Matrix::LoadQuaternion(const Quaternion& q, const Vector& translation)
{
    const float x = q.x;
    const float y = q.y;
    const float z = q.z;
    const float w = q.w;
    rows[0] = Vector(1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + z * w), 2.0f * (x * z - y * w), 0.0f);
    rows[1] = Vector(2.0f * (x * y - z * w), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z + x * w), 0.0f);
    rows[2] = Vector(2.0f * (x * z + y * w), 2.0f * (y * z - x * w), 1.0f - 2.0f * (x * x + y * y), 0.0f);
    rows[3] = Vector(translation.x, translation.y, translation.z, 1.0f);
}

void Matrix::LoadQuaternionTranslationScale(const Quaternion& q, const Vector& translation,
                                            const Vector& scale)
{
    LoadQuaternion(q, translation);
    // Scaling whole rows applies the scale before the rotation, along the object's own axes. Row 3
    // is left out so the translation is not scaled.
    rows[0] *= scale.x;
    rows[1] *= scale.y;
    rows[2] *= scale.z;
}

void Matrix::LoadComplexTransformation(const Vector& translation, const Vector& degrees, const Vector& scale)
{
    Matrix rx;
    Matrix ry;
    Matrix rz;
    rx.LoadXRotation(degrees.x);
    ry.LoadYRotation(degrees.y);
    rz.LoadZRotation(degrees.z);
    *this = Product(Product(rx, ry), rz);
    rows[0] *= scale.x;
    rows[1] *= scale.y;
    rows[2] *= scale.z;
    rows[3] = Vector(translation.x, translation.y, translation.z, 1.0f);
}

void Matrix::LoadZeroOneToBox(const Vector& min, const Vector& max)
{
    // LoadScale rewrites the whole matrix, so the translation must follow it. For an axis from -1
    // to 3 the scale is 4, and 0.5 maps to 0.5 * 4 - 1 = 1.
    LoadScale(max - min);
    rows[3] = Vector(min.x, min.y, min.z, 1.0f);
}

void Matrix::GetTransposed3x4(Vector out[3]) const
{
    for (int column = 0; column < 3; ++column)
    {
        // Each output is one column, so a shader gets a transformed coordinate as the dot product
        // of one row with (x, y, z, 1).
        out[column] = Vector(rows[0][column], rows[1][column], rows[2][column], rows[3][column]);
    }
}

void Matrix::Decompose(Vector& translation, Vector& degrees, Vector& scale) const
{
    translation = rows[3];
    const float scaleX = rows[0].Length3();
    const float scaleY = rows[1].Length3();
    float scaleZ = rows[2].Length3();
    // Row lengths cannot show a reflection, but the determinant's sign does. The flip is put on Z
    // whichever axis was mirrored, and the angles make up the difference: a scale of (-1, 1, 1)
    // comes back as (1, 1, -1) with angles (180, 0, 180).
    if (Det() < 0.0f)
    {
        scaleZ = -scaleZ;
    }
    scale.x = scaleX;
    scale.y = scaleY;
    scale.z = scaleZ;

    // A nearly zero row stays as it is, to avoid dividing by zero.
    const auto unscaled = [](const Vector& row, float s)
    { return std::fabs(s) > 0.0001f ? row * (1.0f / s) : row; };
    const Vector ax = unscaled(rows[0], scaleX);
    const Vector ay = unscaled(rows[1], scaleY);
    const Vector az = unscaled(rows[2], scaleZ);

    float angles[3];
    // In the matrix LoadComplexTransformation builds, ax.z is -sin(y). Near plus or minus 1 the X
    // and Z rotations turn about the same axis and cannot be told apart, so Z is set to 0 and X
    // takes the whole turn. The bounds also keep the asin argument in its domain.
    if (ax.z >= 0.999999f)
    {
        angles[0] = std::atan2(-ay.x, -az.x);
        angles[1] = 1.5f * kPi;
        angles[2] = 0.0f;
    }
    else if (ax.z > -0.999999f)
    {
        angles[0] = std::atan2(ay.z, az.z);
        angles[1] = std::asin(-ax.z);
        angles[2] = std::atan2(ax.y, ax.x);
    }
    else
    {
        angles[0] = std::atan2(ay.x, az.x);
        angles[1] = 0.5f * kPi;
        angles[2] = 0.0f;
    }
    // Negative results wrap into the positive range, so -90 becomes 270.
    for (float& angle : angles)
    {
        angle *= kRadToDeg;
        if (angle < 0.0f)
        {
            angle += 360.0f;
        }
    }
    degrees = Vector(angles[0], angles[1], angles[2], 1.0f);
}

void Matrix::Log(u8 severity, u8 channel) const
{
    static const char* const kLabels[4] = {"r0:", "r1:", "r2:", "r3:"};
    for (int i = 0; i < 4; ++i)
    {
        rows[i].Log(severity, channel, kLabels[i]);
    }
}
