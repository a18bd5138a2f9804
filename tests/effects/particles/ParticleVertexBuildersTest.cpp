// The particle vertex builders: quads from records, written with the
// running system's derived parameters (a real context, made from a
// definition; the render thread runs its init and then leaves it alone).
#include "effects/particles/ParticleRecord.h"
#include "effects/particles/ParticleSystem.h"
#include "effects/particles/ParticleSystemContext.h"
#include "effects/particles/ParticleTestAccess.h"
#include "effects/particles/ParticleVertex.h"
#include "rendercore/RenderTaskStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace particlebuilders
{
constexpr float kPi = 3.14159265f;

ParticleRecord Record(float birth, float life, u32 bits, const Vector& position,
                      const Vector& velocity = Vector(0.0f, 0.0f, 0.0f, 0.0f))
{
    return ParticleRecord{birth + life,
                          birth,
                          1.0f / life,
                          bits,
                          {position.x, position.y, position.z},
                          {velocity.x, velocity.y, velocity.z}};
}

// Every node the same size 1, so that the quad's size does not change with
// age.
void UnitSizes(ParticleSystem& definition)
{
    definition.m_node0Size = definition.m_node1Size = definition.m_node2Size = definition.m_node3Size = 1.0f;
}

Vector Corner(const ParticleVertex& vertex)
{
    return Vector(vertex.Position[0], vertex.Position[1], vertex.Position[2], 1.0f);
}

void ExpectNear(const Vector& actual, const Vector& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class ParticleBuilders : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (m_context != nullptr)
            m_context->Destroy();
        RenderTaskStream::FlushTasks(true);
    }

    // A system made from a definition that `configure` adjusts; its render
    // side settled.
    ParticleSystemContext& Make(const std::function<void(ParticleSystem&)>& configure = {})
    {
        ParticleSystem definition;
        definition.m_textureFileName = NameString();
        if (configure)
            configure(definition);
        m_context = new ParticleSystemContext(definition, Matrix::ONE, 0, 0);
        RenderTaskStream::FlushTasks(true);
        return *m_context;
    }
    ParticleSystemParameters& Parameters() { return ParticleSystemContextTestAccess::Parameters(*m_context); }

    // Four vertices per record, built at `now` with the facing axes A = +x
    // and B = -y (a camera looking along +z: right and down).
    std::vector<ParticleVertex> Build(ParticleVertexBuilder builder,
                                      const std::vector<ParticleRecord>& records, float now)
    {
        std::vector<ParticleVertex> vertices(records.size() * 4);
        ParticleBuildChunk chunk;
        chunk.First = records.data();
        chunk.Count = static_cast<u32>(records.size());
        chunk.Direction = 1;
        chunk.Out = vertices.data();
        chunk.Now = now;
        chunk.AxisA = Vector(1.0f, 0.0f, 0.0f, 0.0f);
        chunk.AxisB = Vector(0.0f, -1.0f, 0.0f, 0.0f);
        chunk.CameraPosition = Vector(0.0f, 0.0f, -10.0f, 1.0f);
        builder(*m_context, chunk);
        return vertices;
    }

    ParticleSystemContext* m_context = nullptr;
};

TEST_F(ParticleBuilders, AtlasFramesNextFramesAndBlendBytes)
{
    struct Case
    {
        const char* Name;
        u32 FramesX;
        u32 FramesY;
        u32 Mode;
        float Age; // of a 1-second life
        u32 RandomByte3;
        // Current frame's (left, top, right, bottom) and next frame's, bytes.
        u8 Current[4];
        u8 Next[4];
        u32 Blend;
    } const cases[] = {
        // Phase 2.4: frame 2 (column 0, row 1), next 3, blend 0.4 x 256.
        {"2 x 2 cycling at 0.6",
         2,
         2,
         kParticleAnimationCycle,
         0.6f,
         0,
         {0, 127, 127, 255},
         {127, 127, 255, 255},
         102},
        // The last frame's next is itself.
        {"2 x 2 at the end of life",
         2,
         2,
         kParticleAnimationCycleWithBlend,
         0.99f,
         0,
         {127, 127, 255, 255},
         {127, 127, 255, 255},
         245},
        {"4 x 1 at birth", 4, 1, kParticleAnimationCycle, 0.0f, 0, {0, 0, 63, 255}, {63, 0, 127, 255}, 0},
        // Byte 3 = 192: phase 192 / 255 x 8 = 6.02, whatever the age.
        {"4 x 2 random frame",
         4,
         2,
         kParticleAnimationRandomFrame,
         0.3f,
         192,
         {127, 127, 191, 255},
         {191, 127, 255, 255},
         6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Make(
            [&](ParticleSystem& s)
            {
                s.m_textureFramesX = c.FramesX;
                s.m_textureFramesY = c.FramesY;
                s.m_animationMode = c.Mode;
            });
        const auto v =
            Build(_BuildFacingAnimated, {Record(0.0f, 1.0f, c.RandomByte3 << 24, Vector())}, c.Age);
        const u8 expected[4][4] = {{c.Current[0], c.Current[1], c.Next[0], c.Next[1]},
                                   {c.Current[2], c.Current[1], c.Next[2], c.Next[1]},
                                   {c.Current[2], c.Current[3], c.Next[2], c.Next[3]},
                                   {c.Current[0], c.Current[3], c.Next[0], c.Next[3]}};
        for (int corner = 0; corner < 4; ++corner)
        {
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(v[corner].TexCoords[i], expected[corner][i])
                    << "corner " << corner << " byte " << i;
            EXPECT_EQ((v[corner].Colour >> 16) & 0xFF, c.Blend);
        }
        m_context->Destroy();
        m_context = nullptr;
    }
}

TEST_F(ParticleBuilders, ColourBytesCarryTheNodeSegmentAndTheWeights)
{
    // Nodes at 0, 0.1, 0.9, 1: at 0.6 a particle is 0.625 into segment 1.
    Make();
    struct Case
    {
        float Age;
        u32 Segment;
        u32 Fraction;
    } const cases[] = {{0.0f, 0, 0}, {0.05f, 0, 127}, {0.6f, 1, 159}, {0.95f, 2, 127}, {1.0f, 2, 255}};
    for (const Case& c : cases)
    {
        const auto v = Build(_BuildFacing, {Record(0.0f, 1.0f, 0, Vector())}, c.Age);
        const u32 colour = v[0].Colour;
        EXPECT_EQ(colour & 0xFF, c.Segment) << c.Age;
        EXPECT_EQ((colour >> 8) & 0xFF, c.Fraction) << c.Age;
        EXPECT_EQ(colour >> 24, 255 - c.Fraction) << c.Age;
        EXPECT_EQ((colour >> 16) & 0xFF, 0u) << "no frame blend without animation";
        for (int corner = 1; corner < 4; ++corner)
            EXPECT_EQ(v[corner].Colour, colour);
    }
    // The whole (1 x 1) texture on the fixed corners.
    const auto v = Build(_BuildFacing, {Record(0.0f, 1.0f, 0, Vector())}, 0.5f);
    const u8 corners[4][2] = {{0, 0}, {255, 0}, {255, 255}, {0, 255}};
    for (int corner = 0; corner < 4; ++corner)
    {
        EXPECT_EQ(v[corner].TexCoords[0], corners[corner][0]);
        EXPECT_EQ(v[corner].TexCoords[1], corners[corner][1]);
        EXPECT_EQ(v[corner].TexCoords[2], corners[corner][0]);
        EXPECT_EQ(v[corner].TexCoords[3], corners[corner][1]);
    }
}

TEST_F(ParticleBuilders, AnchorPlacesTheQuadAroundThePosition)
{
    // B is the camera's down (-y): anchor y = 1 puts the quad on the -B side,
    // above the particle; y = 0 below it; x = 0 to the right (+A).
    struct Case
    {
        float AnchorX;
        float AnchorY;
        float Left, Right, Bottom, Top; // corner extents around the position
    } const cases[] = {
        {0.5f, 1.0f, -0.5f, 0.5f, 0.0f, 2.0f},
        {0.5f, 0.0f, -0.5f, 0.5f, -2.0f, 0.0f},
        {0.0f, 0.5f, 0.0f, 1.0f, -1.0f, 1.0f},
    };
    const Vector position(3.0f, 4.0f, 5.0f, 1.0f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.AnchorY);
        Make(
            [&](ParticleSystem& s)
            {
                s.m_anchor = Vector(c.AnchorX, c.AnchorY, 0.0f, 0.0f);
                s.m_shape = Vector(1.0f, 2.0f, 0.0f, 0.0f);
                UnitSizes(s);
            });
        const auto v = Build(_BuildFacing, {Record(0.0f, 1.0f, 0, position)}, 0.5f);
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const ParticleVertex& vertex : v)
        {
            const Vector d = Corner(vertex) - position;
            EXPECT_NEAR(d.z, 0.0f, 1e-6f);
            minX = std::fmin(minX, d.x);
            maxX = std::fmax(maxX, d.x);
            minY = std::fmin(minY, d.y);
            maxY = std::fmax(maxY, d.y);
        }
        EXPECT_NEAR(minX, c.Left, 1e-5f);
        EXPECT_NEAR(maxX, c.Right, 1e-5f);
        EXPECT_NEAR(minY, c.Bottom, 1e-5f);
        EXPECT_NEAR(maxY, c.Top, 1e-5f);
        m_context->Destroy();
        m_context = nullptr;
    }
}

TEST_F(ParticleBuilders, RandomByteZeroPicksTheSmallestQuadAndTheContextScaleStretchesIt)
{
    // Shape 1 x 1 varying by 0.5: byte 0 = 0 gives 0.5, 255 gives 1.5; the
    // node size (1 throughout) and the transform's x scale of 2 multiply.
    ParticleSystem definition;
    definition.m_textureFileName = NameString();
    definition.m_shape = Vector(1.0f, 1.0f, 0.5f, 0.5f);
    UnitSizes(definition);
    Matrix scaled;
    scaled.LoadScale(Vector(2.0f, 1.0f, 1.0f, 1.0f));
    m_context = new ParticleSystemContext(definition, scaled, 0, 0);
    RenderTaskStream::FlushTasks(true);
    const auto v =
        Build(_BuildFacing, {Record(0.0f, 1.0f, 0x00, Vector()), Record(0.0f, 1.0f, 0xFF, Vector())}, 0.5f);
    EXPECT_NEAR(v[1].Position[0] - v[0].Position[0], 1.0f, 1e-5f); // 0.5 wide x 2
    EXPECT_NEAR(v[0].Position[1] - v[3].Position[1], 0.5f, 1e-5f); // 0.5 high
    EXPECT_NEAR(v[5].Position[0] - v[4].Position[0], 3.0f, 1e-5f); // 1.5 wide x 2
    EXPECT_NEAR(v[4].Position[1] - v[7].Position[1], 1.5f, 1e-5f);
}

TEST_F(ParticleBuilders, RotationSpeedTurnsOncePerLifeWhateverItsLength)
{
    // A centred unit square turning 360 degrees over its life: a quarter of
    // the way its corner 0 stands where corner 3 stood at birth, half way
    // where corner 2 stood, and at the end back where it began.
    Make(
        [](ParticleSystem& s)
        {
            s.m_rotationSpeed = 360.0f;
            UnitSizes(s);
        });
    ASSERT_EQ(SelectParticleVertexBuilder(*m_context), &_BuildFacingRotated);
    for (float life : {1.0f, 8.0f})
    {
        SCOPED_TRACE(life);
        const std::vector<ParticleRecord> particle = {Record(0.0f, life, 0, Vector(1.0f, 2.0f, 3.0f, 1.0f))};
        const auto birth = Build(_BuildFacingRotated, particle, 0.0f);
        ExpectNear(Corner(Build(_BuildFacingRotated, particle, 0.25f * life)[0]), Corner(birth[3]));
        ExpectNear(Corner(Build(_BuildFacingRotated, particle, 0.5f * life)[0]), Corner(birth[2]));
        ExpectNear(Corner(Build(_BuildFacingRotated, particle, life)[0]), Corner(birth[0]));
    }
    // Random byte 1 starts it turned: 64 x 2 pi / 255 is just over a
    // quarter turn.
    const std::vector<ParticleRecord> turned = {Record(0.0f, 1.0f, 64u << 8, Vector())};
    const Vector start = Corner(Build(_BuildFacingRotated, turned, 0.0f)[0]);
    const float angle = 64.0f * 2.0f * kPi / 255.0f;
    const float c = std::cos(angle), n = std::sin(angle);
    // Corner (-0.5, -0.5) at x A + y B with A = +x, B = -y, turned.
    const float x = -0.5f, y = -0.5f;
    ExpectNear(start, Vector(x * c + y * n, -(y * c - x * n), 0.0f, 1.0f));
}

TEST_F(ParticleBuilders, VelocityBuildersOrientTheQuadByTheVelocity)
{
    const Vector position(1.0f, 0.0f, 0.0f, 1.0f);
    const Vector velocity(0.0f, 3.0f, 1.0f, 0.0f);
    const std::vector<ParticleRecord> moving = {Record(0.0f, 1.0f, 0, position, velocity)};
    Make(
        [](ParticleSystem& s)
        {
            s.m_faceCameraMode = 4;
            UnitSizes(s);
        });
    ASSERT_EQ(SelectParticleVertexBuilder(*m_context), &_BuildVelocityAligned);
    {
        // Aligned: the quad's height runs against the velocity, its width
        // across both the velocity and the line of sight.
        const auto v = Build(_BuildVelocityAligned, moving, 0.5f);
        const Vector width = Corner(v[1]) - Corner(v[0]);
        const Vector height = Corner(v[3]) - Corner(v[0]);
        const Vector sight = position - Vector(0.0f, 0.0f, -10.0f, 1.0f);
        EXPECT_NEAR(Vector::Dot3(width, velocity), 0.0f, 1e-5f);
        EXPECT_NEAR(Vector::Dot3(width, sight), 0.0f, 1e-5f);
        EXPECT_NEAR(std::sqrt(width.LengthSquared3()), 1.0f, 1e-5f);
        ExpectNear(height, Vector::Normalized3(velocity) * -1.0f);
    }
    {
        // Normal: the quad lies across the velocity.
        const auto v = Build(_BuildVelocityNormal, moving, 0.5f);
        const Vector width = Corner(v[1]) - Corner(v[0]);
        const Vector height = Corner(v[3]) - Corner(v[0]);
        EXPECT_NEAR(Vector::Dot3(width, velocity), 0.0f, 1e-5f);
        EXPECT_NEAR(Vector::Dot3(height, velocity), 0.0f, 1e-5f);
        EXPECT_NEAR(std::sqrt(width.LengthSquared3()), 1.0f, 1e-5f);
        EXPECT_NEAR(std::sqrt(height.LengthSquared3()), 1.0f, 1e-5f);
    }
    // A particle at rest has no direction: its quad collapses onto its
    // position rather than into NaN.
    const std::vector<ParticleRecord> resting = {Record(0.0f, 1.0f, 0, position)};
    for (ParticleVertexBuilder builder : {&_BuildVelocityAligned, &_BuildVelocityNormalRotated})
        for (const ParticleVertex& vertex : Build(builder, resting, 0.5f))
            ExpectNear(Corner(vertex), position);
}

TEST_F(ParticleBuilders, BuilderTableFollowsFaceModeRotationAndFrameCount)
{
    struct Case
    {
        u32 FaceMode;
        bool Rotating;
        u32 FramesX;
        u32 Mode;
        ParticleVertexBuilder Expected;
    } const cases[] = {
        // One frame with "Cycle with blend" still needs no animation.
        {3, false, 1, kParticleAnimationCycleWithBlend, &_BuildFacing},
        {0, false, 2, kParticleAnimationCycleWithBlend, &_BuildFacingAnimated},
        {2, true, 1, kParticleAnimationCycle, &_BuildFacingRotated},
        {3, true, 4, kParticleAnimationRandomFrame, &_BuildFacingRotatedAnimated},
        {4, true, 1, kParticleAnimationCycle, &_BuildVelocityAlignedRotated},
        {4, false, 2, kParticleAnimationCycle, &_BuildVelocityAlignedAnimated},
        {5, false, 1, kParticleAnimationCycle, &_BuildVelocityNormal},
        {5, true, 2, kParticleAnimationCycle, &_BuildVelocityNormalRotatedAnimated},
    };
    for (const Case& c : cases)
    {
        Make(
            [&](ParticleSystem& s)
            {
                s.m_faceCameraMode = c.FaceMode;
                s.m_randomRotationAtStart = c.Rotating;
                s.m_textureFramesX = c.FramesX;
                s.m_animationMode = c.Mode;
            });
        EXPECT_EQ(SelectParticleVertexBuilder(*m_context), c.Expected)
            << "face " << c.FaceMode << " rotating " << c.Rotating << " frames " << c.FramesX;
        m_context->Destroy();
        m_context = nullptr;
    }
}
} // namespace particlebuilders
