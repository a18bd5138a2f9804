// The fake-shadow batch: where an entity's blob-shadow quads land under the
// scene's sun, with which texture rectangle and strength, and what a full
// batch drops.
#include "renderer/passes/FakeShadowBatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace meshdrawfakeshadow
{
class MeshDrawFakeShadow : public ::testing::Test
{
protected:
    void SetUp() override { Batch.Clear(); }

    static FakeShadowBatch::SceneLight Sun(const Vector& direction, float factor = 1.0f)
    {
        FakeShadowBatch::SceneLight light;
        light.sunDirection = direction;
        light.strengthFactor = factor;
        return light;
    }

    // The centre of quad `quad` of `batch` (the mean of its corners).
    Vector Centre(u32 batch, u32 quad) const
    {
        const FakeShadowVertex* v = Batch.GetVertices(batch) + quad * 4;
        Vector sum(0.0f, 0.0f, 0.0f, 0.0f);
        for (u32 i = 0; i < 4; ++i)
            sum += Vector(v[i].x, v[i].y, v[i].z, 0.0f);
        return sum * 0.25f;
    }

    FakeShadowBatch Batch;
    FakeShadowShape Shape;
};

void ExpectNear(const Vector& actual, const Vector& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1.0e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1.0e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1.0e-4f);
}
} // namespace meshdrawfakeshadow

using namespace meshdrawfakeshadow;

// Under an overhead sun the body quad lies on the ground around the
// entity's origin moved by its offset, sized by its size, with the texture
// rectangle's corners in order and the strength scaled by the scene.
TEST_F(MeshDrawFakeShadow, TheBodyQuadLiesUnderTheEntityWithItsRectangle)
{
    Shape.body.rectangle = Vector(0.25f, 0.0f, 0.5f, 0.5f);
    Shape.body.sizeOffset = Vector(2.0f, 4.0f, 1.0f, 0.0f);
    Shape.body.height = 3.0f;
    Shape.body.maxShift = 10.0f;
    Matrix world;
    world.LoadTranslation(10.0f, 5.0f, 20.0f);
    Matrix inverse;
    inverse.Inverse(world);
    Batch.AddQuadUnder(Sun(Vector(0.0f, -1.0f, 0.0f, 0.0f), 0.5f), world, inverse, nullptr, 0, Shape, 0.75f);

    ASSERT_EQ(Batch.GetQuadCount(0), 1u);
    EXPECT_EQ(Batch.GetQuadCount(1), 0u);
    const FakeShadowVertex* v = Batch.GetVertices(0);
    const float expected[4][5] = {{10.0f, 22.0f, 0.25f, 0.0f},
                                  {12.0f, 22.0f, 0.5f, 0.0f},
                                  {12.0f, 18.0f, 0.5f, 0.5f},
                                  {10.0f, 18.0f, 0.25f, 0.5f}};
    for (u32 i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(v[i].x, expected[i][0]);
        EXPECT_FLOAT_EQ(v[i].y, 5.0f);
        EXPECT_FLOAT_EQ(v[i].z, expected[i][1]);
        EXPECT_FLOAT_EQ(v[i].u, expected[i][2]);
        EXPECT_FLOAT_EQ(v[i].v, expected[i][3]);
        EXPECT_FLOAT_EQ(v[i].strength, 0.375f);
    }
}

// A slanted sun pushes the quad away from it by the height's shadow on the
// ground, limited to the maximum shift; shifts below 0.001 are dropped. The
// sun is taken into the entity's space, so a turned entity's shadow still
// falls away from the sun in the world.
TEST_F(MeshDrawFakeShadow, ASlantedSunShiftsTheQuadWithinItsLimit)
{
    const Vector slanted = Vector::Normalized3(Vector(1.0f, -1.0f, 0.0f, 0.0f));
    Matrix turned;
    turned.LoadYRotation(90.0f);
    Matrix turnedInverse;
    turnedInverse.Inverse(turned);
    struct Case
    {
        const char* what;
        float height;
        float maxShift;
        const Matrix* world;
        const Matrix* inverse;
        Vector sun;
        Vector centre;
    };
    const Case cases[] = {
        {"height 2 at 45 degrees", 2.0f, 10.0f, &Matrix::ONE, &Matrix::ONE, slanted, Vector(2, 0, 0, 0)},
        {"limited", 2.0f, 1.5f, &Matrix::ONE, &Matrix::ONE, slanted, Vector(1.5f, 0, 0, 0)},
        {"turned entity", 2.0f, 10.0f, &turned, &turnedInverse, slanted, Vector(2, 0, 0, 0)},
        {"sun at the horizon", 2.0f, 3.0f, &Matrix::ONE, &Matrix::ONE, Vector(0, 0, 1, 0),
         Vector(0, 0, 3, 0)},
        {"a shift too small", 0.0005f, 10.0f, &Matrix::ONE, &Matrix::ONE, slanted, Vector(0, 0, 0, 0)},
        {"no limit", 2.0f, 0.0f, &Matrix::ONE, &Matrix::ONE, slanted, Vector(0, 0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Batch.Clear();
        Shape.body.height = c.height;
        Shape.body.maxShift = c.maxShift;
        Batch.AddQuadUnder(Sun(c.sun), *c.world, *c.inverse, nullptr, 0, Shape, 1.0f);
        ASSERT_EQ(Batch.GetQuadCount(0), 1u);
        ExpectNear(Centre(0, 0), c.centre);
    }
}

// The strength is the entity's times the scene's factor, at most 1 and 0
// when not positive.
TEST_F(MeshDrawFakeShadow, TheStrengthIsClampedToZeroToOne)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float cases[][3] = {{2.0f, 0.8f, 1.0f}, {0.5f, 0.8f, 0.4f}, {-1.0f, 0.8f, 0.0f}, {nan, 1.0f, 0.0f}};
    for (const auto& c : cases)
    {
        Batch.Clear();
        Batch.AddQuadUnder(Sun(Vector(0, -1, 0, 0), c[1]), Matrix::ONE, Matrix::ONE, nullptr, 0, Shape, c[0]);
        ASSERT_EQ(Batch.GetQuadCount(0), 1u);
        EXPECT_FLOAT_EQ(Batch.GetVertices(0)[2].strength, c[2]) << c[0] << " x " << c[1];
    }
}

// A bone-attached quad is anchored where the pose carries its bind position
// and shifted by that point's height; it is added only for a bone below the
// palette's count, into the shape's batch.
TEST_F(MeshDrawFakeShadow, AttachedQuadsFollowTheirBone)
{
    Shape.batch = 1;
    Shape.attached[0].bone = 1;
    Shape.attached[0].bindPosition = Vector(0.0f, 1.5f, 0.0f, 1.0f);
    Shape.attached[0].quad.maxShift = 10.0f;
    Shape.attached[0].quad.rectangle = Vector(0.5f, 0.5f, 1.0f, 1.0f);
    Shape.attached[1].bone = 2;
    Matrix moved;
    moved.LoadTranslation(3.0f, 0.5f, -1.0f);
    BonePaletteMatrix palette[2];
    Matrix::ONE.GetTransposed3x4(palette[0].rows);
    moved.GetTransposed3x4(palette[1].rows);
    const Vector slanted = Vector::Normalized3(Vector(0.0f, -1.0f, 1.0f, 0.0f));

    Batch.AddQuadUnder(Sun(slanted), Matrix::ONE, Matrix::ONE, palette, 2, Shape, 1.0f);
    ASSERT_EQ(Batch.GetQuadCount(1), 2u);
    EXPECT_EQ(Batch.GetQuadCount(0), 0u);
    // The head stands at (3, 2, -1): its shadow falls 2 further along z.
    ExpectNear(Centre(1, 1), Vector(3.0f, 0.0f, 1.0f, 0.0f));
    EXPECT_FLOAT_EQ(Batch.GetVertices(1)[4].u, 0.5f);

    Batch.Clear();
    Batch.AddQuadUnder(Sun(slanted), Matrix::ONE, Matrix::ONE, nullptr, 0, Shape, 1.0f);
    Batch.AddQuadUnder(Sun(slanted), Matrix::ONE, Matrix::ONE, palette, 1, Shape, 1.0f);
    EXPECT_EQ(Batch.GetQuadCount(1), 2u);
}

// Each batch holds 128 quads; what does not fit is dropped.
TEST_F(MeshDrawFakeShadow, AFullBatchDropsFurtherQuads)
{
    for (u32 i = 0; i < FakeShadowBatch::kCapacity + 5; ++i)
        Batch.AddQuadUnder(Sun(Vector(0, -1, 0, 0)), Matrix::ONE, Matrix::ONE, nullptr, 0, Shape, 1.0f);
    EXPECT_EQ(Batch.GetQuadCount(0), FakeShadowBatch::kCapacity);
    Shape.batch = 1;
    Batch.AddQuadUnder(Sun(Vector(0, -1, 0, 0)), Matrix::ONE, Matrix::ONE, nullptr, 0, Shape, 1.0f);
    EXPECT_EQ(Batch.GetQuadCount(1), 1u);
    Batch.Clear();
    EXPECT_EQ(Batch.GetQuadCount(0), 0u);
    EXPECT_EQ(Batch.GetQuadCount(1), 0u);
}
