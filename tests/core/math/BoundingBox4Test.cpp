/*
 * Checks the basic operations of aligned and oriented boxes: corners, validity, growth, transforms
 * and closest points. The transform tests share one box and one quarter turn with a move, so the
 * aligned result, the centre and extent, and the oriented box can be compared with the same
 * hand-worked numbers. Several cases give w odd values to pin down which operations carry it,
 * compare it or ignore it.
 */
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "core/math/OBBox4.h"

#include "MathExpect.h"

namespace
{
// The three sides differ in length, so a result with two axes swapped cannot pass.
const BoundingBox4 kBox{Point(0, 0, 0), Point(2, 4, 6)};

// Quarter turn about z, then moved by (10, 0, 0).
Matrix TurnedAndMoved()
{
    Matrix m;
    m.LoadComplexTransformation(Point(10, 0, 0), Vector(0, 0, 90, 0), Vector(1, 1, 1, 0));
    return m;
}

// kBox under TurnedAndMoved: x = 10 - y, y = x.
const BoundingBox4 kTurnedBox{Point(6, 0, 0), Point(10, 2, 6)};

::testing::AssertionResult BoxNear(const BoundingBox4& actual, const BoundingBox4& expected)
{
    ::testing::AssertionResult result = VectorNear(actual.min, expected.min);
    // Compares max only when min matched. The "(min)" note tells which corner a failure message is
    // about.
    return result ? VectorNear(actual.max, expected.max) : result << " (min)";
}
} // namespace

TEST(BoundingBox4, CentreSizeAndVertices)
{
    Vector v;
    kBox.GetCenter(v);
    EXPECT_EQ(v, Point(1, 2, 3));
    kBox.GetSize(v);
    EXPECT_EQ(v, Direction(2, 4, 6));

    const BoundingBox4 box{Vector(0, 0, 0, 5), Vector(2, 4, 6, 9)};
    box.GetVertex(v, 0);
    EXPECT_EQ(v, Vector(0, 0, 0, 5));
    box.GetVertex(v, 7);
    EXPECT_EQ(v, Vector(2, 4, 6, 5)); // w always from min
    // Bits 0, 1 and 2 of the index pick max for x, y and z. Index 5 is binary 101, so x and z come
    // from max and y from min.
    box.GetVertex(v, 5);
    EXPECT_EQ(v, Vector(2, 0, 6, 5));
    box.GetVertex(v, 8 + 2); // only the low three bits count
    EXPECT_EQ(v, Vector(0, 4, 0, 5));
}

TEST(BoundingBox4, ValidityAndEquality)
{
    EXPECT_TRUE(kBox.IsValid());
    EXPECT_TRUE(BoundingBox4{}.IsValid()); // a point box
    EXPECT_FALSE(BoundingBox4::INVALID.IsValid());
    // Inverted on y alone (1 above 0), which is enough to make the box invalid.
    EXPECT_FALSE((BoundingBox4{Point(0, 1, 0), Point(1, 0, 1)}).IsValid());
    EXPECT_TRUE((BoundingBox4{Vector(0, 0, 0, 5), Vector(1, 1, 1, 0)}).IsValid()); // w is not checked

    EXPECT_TRUE(kBox.Equals(BoundingBox4{Point(0, 0, 0), Point(2, 4, 6)}));
    // The boxes differ only in the w of max, 1 against 0, so equality covers w although validity
    // does not.
    EXPECT_FALSE(kBox.Equals(BoundingBox4{Point(0, 0, 0), Vector(2, 4, 6, 0)}));
}

TEST(BoundingBox4, ExpandAndGrow)
{
    // Starting from INVALID, the first point becomes both corners. Starting from a default box
    // would keep the origin inside.
    BoundingBox4 box = BoundingBox4::INVALID;
    box.ExpandByPoint(Point(1, 2, 3));
    EXPECT_EQ(box, (BoundingBox4{Point(1, 2, 3), Point(1, 2, 3)}));
    box.ExpandByPoint(Point(-1, 5, 3));
    EXPECT_EQ(box, (BoundingBox4{Point(-1, 2, 3), Point(1, 5, 3)}));

    // Expanding by a box takes w along: the smaller of 1 and 0 goes to min, the larger of 1 and 2
    // to max.
    box.Expand(BoundingBox4{Vector(0, 0, 4, 0), Vector(0, 0, 4, 2)});
    EXPECT_EQ(box, (BoundingBox4{Vector(-1, 0, 3, 0), Vector(1, 5, 4, 2)}));

    // Moves both corners outwards by 0.5 on x, y and z, so each side grows by 1. The w values stay
    // at 0 and 2.
    box.Grow(0.5f);
    EXPECT_EQ(box, (BoundingBox4{Vector(-1.5f, -0.5f, 2.5f, 0), Vector(1.5f, 5.5f, 4.5f, 2)}));

    BoundingBox4 grown = BoundingBox4::INVALID;
    grown.Expand3D(kBox, TurnedAndMoved());
    EXPECT_TRUE(BoxNear(grown, kTurnedBox));
}

TEST(BoundingBox4, TransformsToAlignedBoxes)
{
    BoundingBox4 out;
    kBox.Transform3D(out, TurnedAndMoved());
    EXPECT_TRUE(BoxNear(out, kTurnedBox));

    Vector centre;
    Vector extent;
    // The centre (1, 2, 3) maps to (10 - 2, 1, 3). The half sizes (1, 2, 3) swap x and y under the
    // turn and stay positive, giving (2, 1, 3).
    kBox.TransformToCentreExtent(centre, extent, TurnedAndMoved());
    EXPECT_TRUE(VectorNear(centre, Point(8, 1, 3)));
    EXPECT_TRUE(VectorNear(extent, Direction(2, 1, 3)));

    // At 45 degrees the cube -1..1 widens to sqrt(2) on x and y.
    Matrix turned;
    turned.LoadZRotation(45.0f);
    const float r = std::sqrt(2.0f);
    const BoundingBox4 cube{Point(-1, -1, -1), Point(1, 1, 1)};
    cube.Transform3D(out, turned);
    EXPECT_TRUE(BoxNear(out, BoundingBox4{Point(-r, -r, -1), Point(r, r, 1)}));

    OBBox4 oriented;
    oriented.Transform3D(cube, turned);
    BoundingBox4::FromOrientedBox(out, oriented);
    EXPECT_TRUE(BoxNear(out, BoundingBox4{Point(-r, -r, -1), Point(r, r, 1)}));
}

TEST(OBBox4, FromBoxUnderMatrix)
{
    OBBox4 oriented;
    oriented.Transform3D(kBox, TurnedAndMoved());
    // Extents are half edges that keep their direction: x of length 1 now points along y, and y of
    // length 2 along negative x. Going back to an aligned box has to drop that sign, giving 8 - 2
    // to 8 + 2 on x.
    EXPECT_TRUE(VectorNear(oriented.center, Point(8, 1, 3)));
    EXPECT_TRUE(VectorNear(oriented.xExtent, Direction(0, 1, 0)));
    EXPECT_TRUE(VectorNear(oriented.yExtent, Direction(-2, 0, 0)));
    EXPECT_TRUE(VectorNear(oriented.zExtent, Direction(0, 0, 3)));

    BoundingBox4 aligned;
    BoundingBox4::FromOrientedBox(aligned, oriented);
    EXPECT_TRUE(BoxNear(aligned, kTurnedBox));
}

TEST(OBBox4, ClosestPoint)
{
    OBBox4 oriented;
    oriented.Transform3D(kBox, TurnedAndMoved());
    struct Case
    {
        Vector point;
        Vector closest;
    };
    // In world space the box is 6..10, 0..2, 0..6. The second point is clamped on x alone, the
    // third on three axes at once.
    const Case cases[] = {
        {Point(7, 1.5f, 2), Point(7, 1.5f, 2)}, // inside: the point itself
        {Point(20, 1, 3), Point(10, 1, 3)},
        {Point(0, -5, 10), Point(6, 0, 6)},
    };
    for (const Case& c : cases)
    {
        Vector out;
        oriented.GetClosestPoint(c.point, out);
        EXPECT_TRUE(VectorNear(out, c.closest)) << c.point.ToString();
    }

    // A flat box (zero z extent) still answers with finite points.
    OBBox4 flat = OBBox4::ONE;
    flat.zExtent = Direction(0, 0, 0);
    Vector out;
    flat.GetClosestPoint(Point(5, 1.5f, 7), out);
    // x is clamped from 5 to 2, y is kept, and z falls to 1, the plane in which the flat box lies.
    EXPECT_TRUE(VectorNear(out, Vector(2, 1.5f, 1, 0)));
}
