/*
 * Checks Quaternion mainly by turning it into a matrix and comparing that with the matching Matrix
 * loader or with the image of a vector. This ties both classes to one rotation sense and one order
 * of composition. The helpers build unscaled matrices at the origin, so only rotation is compared.
 * Components are compared directly where their sign or exact form matters, and since q and -q are
 * the same rotation, such checks must settle the sign first.
 */
#include "core/math/Quaternion.h"
#include "core/math/Matrix.h"

#include "MathExpect.h"

#include <cmath>

namespace
{
// Equals sin(45) and cos(45), the components of a quarter turn, because a quaternion stores half
// the angle.
const float kHalfRoot2 = std::sqrt(0.5f);

Matrix MatrixOf(const Quaternion& q)
{
    Matrix m;
    m.LoadQuaternion(q, Point(0, 0, 0));
    return m;
}

// Reference for Euler angles: unit scale and no translation leave only the turns about x, then y,
// then z.
Matrix Complex(const Vector& degrees)
{
    Matrix m;
    m.LoadComplexTransformation(Point(0, 0, 0), degrees, Vector(1, 1, 1, 0));
    return m;
}

Quaternion AxisAlpha(const Vector& axis, float degrees)
{
    Quaternion q;
    q.SetAxisAlpha(axis, degrees);
    return q;
}
} // namespace

TEST(Quaternion, AxisRotationsMatchTheMatrices)
{
    Quaternion q;
    // The axis has length 2, so SetAxisAlpha must normalise it; otherwise z would come out twice
    // as large.
    q.SetAxisAlpha(Direction(0, 0, 2), 90.0f);
    EXPECT_TRUE(QuaternionNear(q, Quaternion(0, 0, kHalfRoot2, kHalfRoot2)));

    struct Case
    {
        void (Quaternion::*loadQuaternion)(float);
        void (Matrix::*loadMatrix)(float);
    };
    const Case cases[] = {
        {&Quaternion::LoadXRotation, &Matrix::LoadXRotation},
        {&Quaternion::LoadYRotation, &Matrix::LoadYRotation},
        {&Quaternion::LoadZRotation, &Matrix::LoadZRotation},
    };
    // One q is reused for all the turns, so each loader must set all four components.
    for (const Case& c : cases)
    {
        for (float degrees : {37.0f, -120.0f})
        {
            (q.*c.loadQuaternion)(degrees);
            Matrix expected;
            (expected.*c.loadMatrix)(degrees);
            EXPECT_TRUE(MatrixNear(MatrixOf(q), expected)) << degrees;
        }
    }
}

TEST(Quaternion, MatrixWithTranslationAndScale)
{
    Matrix m;
    // Scale acts first, then rotation, then translation: (1, 0, 0) becomes (2, 0, 0), (0, 2, 0)
    // and finally (1, 4, 3).
    m.LoadQuaternionTranslationScale(AxisAlpha(Direction(0, 0, 1), 90.0f), Point(1, 2, 3),
                                     Vector(2, 3, 4, 0));
    EXPECT_TRUE(VectorNear(TransformPoint(m, Point(1, 0, 0)), Point(1, 4, 3)));
    EXPECT_TRUE(VectorNear(TransformPoint(m, Point(0, 1, 0)), Point(-2, 2, 3)));
    EXPECT_TRUE(VectorNear(TransformPoint(m, Point(0, 0, 1)), Point(1, 2, 7)));
}

TEST(Quaternion, EulerAnglesMatchTheComplexTransformation)
{
    // The cases cover a single axis, three small turns, and a y angle beyond 90 degrees.
    for (const Vector& degrees : {Vector(90, 0, 0, 0), Vector(10, 20, 30, 0), Vector(-70, 135, 45, 0)})
    {
        Quaternion q;
        q.LoadEulerAngles(degrees);
        EXPECT_TRUE(MatrixNear(MatrixOf(q), Complex(degrees))) << degrees.ToString();
    }
}

TEST(Quaternion, FromMatrixCoversEveryBranch)
{
    struct Case
    {
        const char* name;
        Quaternion expected;
    };
    // Small turns take the positive-trace path; half turns about each axis
    // take the largest-diagonal path with i = 0, 1 and 2.
    const Case cases[] = {
        {"small", AxisAlpha(Direction(1, 2, 3), 40.0f)},
        {"half turn about x", Quaternion(1, 0, 0, 0)},
        {"half turn about y", Quaternion(0, 1, 0, 0)},
        {"half turn about z", Quaternion(0, 0, 1, 0)},
        {"near half turn", AxisAlpha(Direction(1, -2, 0.5f), 170.0f)},
    };
    for (const Case& c : cases)
    {
        Quaternion q;
        // The trace of a rotation is 1 + 2 cos(angle): about 2.53 for 40 degrees, -1 for a half
        // turn and about -0.97 for 170 degrees. In the last case the axis is longest in y, so the
        // largest diagonal entry is the one with i = 1.
        q.LoadMatrix(MatrixOf(c.expected));
        if (Quaternion::Dot(q, c.expected) < 0.0f) // q and -q are the same rotation
        {
            q = Quaternion(-q.x, -q.y, -q.z, -q.w);
        }
        EXPECT_TRUE(QuaternionNear(q, c.expected, 1e-5f)) << c.name;
    }
}

TEST(Quaternion, MulComposesInTheMatrixOrder)
{
    const Quaternion a = AxisAlpha(Direction(1, 0, 0), 90.0f);
    const Quaternion b = AxisAlpha(Direction(0, 0, 1), 90.0f);
    Quaternion product;
    product.Mul(a, b);
    Matrix expected;
    // Matrix::Mul applies its second argument first, so agreement here shows that
    // Quaternion::Mul(a, b) does the same.
    expected.Mul(MatrixOf(a), MatrixOf(b));
    EXPECT_TRUE(MatrixNear(MatrixOf(product), expected));
    // b (about z) acts first: x -> y, then a (about x): y -> z.
    EXPECT_TRUE(VectorNear(TransformPoint(MatrixOf(product), Direction(1, 0, 0)), Direction(0, 0, 1)));

    Quaternion inPlace = a;
    // The one-argument form puts its argument on the right, so b still acts before a.
    inPlace.Mul(b);
    EXPECT_TRUE(QuaternionNear(inPlace, product));

    // q (x) conjugate(q) is the identity.
    Quaternion conjugate = a;
    // Conjugation negates the vector part and keeps w. It inverts the rotation only because a has
    // unit length.
    conjugate.Conjugate();
    EXPECT_TRUE(QuaternionNear(conjugate, Quaternion(-a.x, -a.y, -a.z, a.w)));
    inPlace = a;
    inPlace.Mul(conjugate);
    EXPECT_TRUE(QuaternionNear(inPlace, Quaternion()));
}

TEST(Quaternion, RotationArc)
{
    struct Case
    {
        Vector from;
        Vector to;
    };
    const Case cases[] = {
        {Direction(1, 0, 0), Direction(0, 1, 0)},
        {Direction(0, 0, 1), Direction(kHalfRoot2, 0, kHalfRoot2)},
        {Direction(1, 0, 0), Direction(1, 0, 0)},
    };
    for (const Case& c : cases)
    {
        Quaternion q;
        q.LoadRotationArc(c.from, c.to);
        // Tests the effect on the vector, not the components.
        EXPECT_TRUE(VectorNear(TransformPoint(MatrixOf(q), c.from), c.to)) << c.to.ToString();
    }
    Quaternion same;
    // Any turn about the shared direction would pass the check in the loop, so equal directions
    // are also compared with the identity.
    same.LoadRotationArc(Direction(0, 1, 0), Direction(0, 1, 0));
    EXPECT_TRUE(QuaternionNear(same, Quaternion()));

    // Opposite directions: a half turn about a perpendicular axis, including
    // the fallback axis when `from` is the z axis itself.
    for (const Vector& from : {Direction(1, 0, 0), Direction(0, 0, 1)})
    {
        Quaternion q;
        // The cross product of opposite vectors is zero and yields no axis, so one has to be
        // chosen. The checks accept any perpendicular axis; w is cos(90) = 0 for a half turn.
        q.LoadRotationArc(from, -from);
        EXPECT_NEAR(q.w, 0.0f, 1e-6f);
        EXPECT_NEAR(Vector::Dot3(Direction(q.x, q.y, q.z), from), 0.0f, 1e-6f);
        EXPECT_TRUE(VectorNear(TransformPoint(MatrixOf(q), from), -from));
    }
}

TEST(Quaternion, Slerp)
{
    const Quaternion q0 = AxisAlpha(Direction(0, 0, 1), 0.0f);
    const Quaternion q1 = AxisAlpha(Direction(0, 0, 1), 90.0f);
    Quaternion q;
    q.Slerp(q0, q1, 0.0f);
    EXPECT_TRUE(QuaternionNear(q, q0));
    q.Slerp(q0, q1, 1.0f);
    EXPECT_TRUE(QuaternionNear(q, q1));
    // Half way through the quarter turn is 45 degrees, stored as z = sin(22.5) and w = cos(22.5).
    q.Slerp(q0, q1, 0.5f);
    EXPECT_TRUE(QuaternionNear(q, AxisAlpha(Direction(0, 0, 1), 45.0f)));

    // The shorter arc: a negated end is the same rotation and gives the same
    // path; t = 1 returns it negated back.
    const Quaternion negated(-q1.x, -q1.y, -q1.z, -q1.w);
    // The dot product is now about -0.707. Without flipping one end, the path would take the long
    // way round and be at -135 degrees half way.
    q.Slerp(q0, negated, 0.5f);
    EXPECT_TRUE(QuaternionNear(q, AxisAlpha(Direction(0, 0, 1), 45.0f)));
    q.Slerp(q0, negated, 1.0f);
    EXPECT_TRUE(QuaternionNear(q, q1));

    // Nearly equal inputs are blended linearly.
    const Quaternion near0(0, 0, 0.01f, 1.0f);
    const Quaternion near1(0, 0, 0.02f, 1.0f);
    q.Slerp(near0, near1, 0.25f);
    // z is 0.01 + 0.25 * (0.02 - 0.01) = 0.0125, and w stays 1.
    EXPECT_TRUE(QuaternionNear(q, Quaternion(0, 0, 0.0125f, 1.0f)));
}

TEST(Quaternion, ZAxisIsTheThirdMatrixRow)
{
    const Quaternion q = AxisAlpha(Direction(1, 1, 0), 60.0f);
    // Row 2 is the image of (0, 0, 1) under the row-vector convention, which is what GetZAxis
    // computes without building a matrix. Its w is expected to be 1, so the row's own w is not
    // used.
    const Vector row2 = MatrixOf(q)[2];
    EXPECT_TRUE(VectorNear(q.GetZAxis(), Vector(row2.x, row2.y, row2.z, 1.0f)));
}
