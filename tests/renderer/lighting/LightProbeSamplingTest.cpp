/*
 * Checks how a light probe map turns stored bytes into light: small probe files are built in
 * memory, loaded, and sampled at points whose colours are known by formula. The main field is
 * linear in the grid coordinates, so FieldColour gives the expected colour without repeating the
 * eight-probe blend. In these maps a cell is ten units wide and the four layers lie at heights 5,
 * 15, 25 and 35. The fixture's tests build on that sampling to light a placed box, covering its
 * colour cube, its gradients and when an earlier result is kept.
 */
#include "renderer/lighting/LightProbeMap.h"
#include "support/LightProbeFileBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// A byte of 255 stands for light 2.0, so one byte step is about 0.0078. That is far above the
// tolerance below, and a result off by a single step fails.
constexpr float kByteToLight = 2.0f / 255.0f;
constexpr float kLightTolerance = 1e-5f;

// A probe of layer `layer` whose sides all carry r = v and g = 255 - v, and
// b = (10 + 5 x layer) x the side's number, so that every side and channel
// is told apart, also in how it changes with height.
LightProbeFileBytes::Probe ValueProbe(u8 v, u32 layer)
{
    LightProbeFileBytes::Probe probe;
    for (u32 side = 0; side < 6; ++side)
    {
        probe[side * 3 + 0] = v;
        // Green falls as red rises, so swapped channels or a slope of the wrong sign show up. The
        // casts lose nothing: v peaks at 220 in the linear field, and blue at (10 + 15) x 5 = 125.
        probe[side * 3 + 1] = static_cast<u8>(255 - v);
        probe[side * 3 + 2] = static_cast<u8>((10 + 5 * layer) * side);
    }
    return probe;
}

// 2 x 2 cells over (0, 0)-(20, 20) whose probe at cell (x, z) of layer l has
// v = 10 + 20x + 40z + 50l: trilinear sampling then gives v at the point's
// grid coordinates, a different slope on each axis. Each layer lists its
// probes in its own order (and layer 2 holds one that no cell names), so a
// cell read in the wrong place shows.
LightProbeFileBytes LinearProbeField()
{
    LightProbeFileBytes file;
    file.width = 2;
    file.depth = 2;
    file.bounds[2] = 20.0f;
    file.bounds[3] = 20.0f;
    for (u32 layer = 0; layer < 4; ++layer)
    {
        LightProbeFileBytes::Layer& out = file.layers[layer];
        // The unused probe takes index 0 in layer 2 and pushes the real ones to 1 to 4, which the
        // cell table below makes up for by adding one.
        if (layer == 2)
            out.probes.push_back(ValueProbe(255, layer));
        for (u32 cell = 0; cell < 4; ++cell)
        {
            // Layers 1 and 3 list the cells backwards.
            const u32 listed = (layer % 2 == 1) ? 3 - cell : cell;
            const u32 x = listed % 2;
            const u32 z = listed / 2;
            out.probes.push_back(ValueProbe(static_cast<u8>(10 + 20 * x + 40 * z + 50 * layer), layer));
        }
        out.cells.resize(4);
        for (u32 i = 0; i < 4; ++i)
        {
            const u32 listed = (layer % 2 == 1) ? 3 - i : i;
            // A cell holds the position at which its probe was pushed, so this order must match
            // the loop above. In layer 1 the first probe pushed (i = 0) is that of cell 3, with v
            // = 10 + 20 + 40 + 50 = 120, hence cells[3] = 0.
            out.cells[listed] = i + (layer == 2 ? 1 : 0);
        }
    }
    return file;
}

// The field's colour of side `side` at grid coordinates (gx, gz, gy).
Vector FieldColour(float gx, float gz, float gy, u32 side)
{
    // The arguments run x, z, height. At (0.5, 0.25, 0.5) v is 10 + 10 + 10 + 25 = 55.
    const float v = 10.0f + 20.0f * gx + 40.0f * gz + 50.0f * gy;
    return Vector(v * kByteToLight, (255.0f - v) * kByteToLight, (10.0f + 5.0f * gy) * side * kByteToLight,
                  0.0f);
}

void ExpectNear(const Vector& actual, const Vector& expected, float tolerance = kLightTolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

// ASSERT_TRUE returns only from this helper, so after a failed load the calling test still runs
// on. The byte buffer ends here too, while the tests sample the map later.
void LoadProbeBytes(LightProbeMap& map, const LightProbeFileBytes& file)
{
    const std::vector<u8> bytes = file.Bytes();
    ASSERT_TRUE(map.LoadFromMemory(bytes.data(), bytes.size()));
}

// Only the translation row changes, so a box keeps its axes and its size in world units.
Matrix PlacedAt(const Vector& position)
{
    Matrix m = Matrix::ONE;
    m.rows[3] = Vector(position.x, position.y, position.z, 1.0f);
    return m;
}

// The grid coordinates are written by hand and already clamped, so a case states where a point
// must land instead of computing it the way the map does.
struct ProbePointCase
{
    const char* what;
    Vector point;
    float gx, gz, gy; // where the point falls on the grid
};
} // namespace

TEST(LightProbeSampling, TrilinearBlendOfTheEightProbesAroundAPointClampedOntoTheGrid)
{
    LightProbeMap map;
    LoadProbeBytes(map, LinearProbeField());
    ASSERT_EQ(map.GetWidth(), 2u);
    ASSERT_EQ(map.GetDepth(), 2u);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Height maps as (y - 5) / 10, so y = 32 gives 2.7. In the fourth case x = 13 would be 1.3,
    // but the last probe column is 1. A coordinate that is not a number must land on 0, not
    // produce an invalid cell index.
    const ProbePointCase cases[] = {
        {"the minimum corner", Vector(0.0f, 5.0f, 0.0f, 1.0f), 0.0f, 0.0f, 0.0f},
        {"inside the first cell", Vector(5.0f, 10.0f, 2.5f, 1.0f), 0.5f, 0.25f, 0.5f},
        {"on a cell and layer border", Vector(10.0f, 25.0f, 10.0f, 1.0f), 1.0f, 1.0f, 2.0f},
        {"beyond the last probe, inside the bounds", Vector(13.0f, 32.0f, 7.0f, 1.0f), 1.0f, 0.7f, 2.7f},
        {"exactly at the maximum bounds and height", Vector(20.0f, 35.0f, 20.0f, 1.0f), 1.0f, 1.0f, 3.0f},
        {"outside on every side", Vector(-40.0f, 75.0f, 300.0f, 1.0f), 0.0f, 1.0f, 3.0f},
        {"below the lowest layer", Vector(6.0f, -20.0f, 1.0f, 1.0f), 0.6f, 0.1f, 0.0f},
        {"not a number", Vector(nan, nan, nan, 1.0f), 0.0f, 0.0f, 0.0f},
    };
    for (const ProbePointCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        Vector cube[6];
        map.SampleAmbientCube(c.point, cube);
        for (u32 side = 0; side < 6; ++side)
            ExpectNear(cube[side], FieldColour(c.gx, c.gz, c.gy, side));
    }
}

// A linear field also comes out right under other blends, such as one over tetrahedra. A single
// bright probe shows the weight of one corner by itself.
TEST(LightProbeSampling, EachCornerWeighsTheProductOfItsThreeFractions)
{
    // One bright probe at cell (1, 1) of layer 1, every other probe dark.
    LightProbeFileBytes file;
    file.width = 2;
    file.depth = 2;
    file.bounds[2] = 20.0f;
    file.bounds[3] = 20.0f;
    for (LightProbeFileBytes::Layer& layer : file.layers)
    {
        layer.probes = {LightProbeFileBytes::Uniform(0), LightProbeFileBytes::Uniform(255)};
        layer.cells = {0, 0, 0, 0};
    }
    // Cells are stored row by row, so (1, 1) is index 1 + 1 * 2 = 3. Its probe sits at world (10,
    // 15, 10).
    file.layers[1].cells[1 + 1 * 2] = 1;
    LightProbeMap map;
    LoadProbeBytes(map, file);

    // In the third case the height 22.5 is grid 1.75, three quarters of the way past the bright
    // layer, which leaves a weight of 0.25. With 0.25 along x and 0.75 along z the product is
    // about 0.047.
    const struct
    {
        Vector point;
        float weight;
    } cases[] = {
        {Vector(5.0f, 10.0f, 5.0f, 1.0f), 0.5f * 0.5f * 0.5f},
        {Vector(7.5f, 12.5f, 2.5f, 1.0f), 0.75f * 0.25f * 0.75f},
        {Vector(2.5f, 22.5f, 7.5f, 1.0f), 0.25f * 0.75f * 0.25f},
        {Vector(10.0f, 15.0f, 10.0f, 1.0f), 1.0f},
        {Vector(0.0f, 15.0f, 10.0f, 1.0f), 0.0f},
    };
    for (const auto& c : cases)
    {
        Vector cube[6];
        map.SampleAmbientCube(c.point, cube);
        for (const Vector& colour : cube)
            ExpectNear(colour, Vector(2.0f, 2.0f, 2.0f, 0.0f) * c.weight);
    }
}

// With one cell there is no neighbour to blend with along x or z, so points far outside must still
// read cell 0.
TEST(LightProbeSampling, AOneCellMapVariesOnlyWithHeight)
{
    LightProbeFileBytes file;
    file.width = 1;
    file.depth = 1;
    file.bounds[2] = 10.0f;
    file.bounds[3] = 10.0f;
    for (u32 layer = 0; layer < 4; ++layer)
    {
        file.layers[layer].probes = {LightProbeFileBytes::Uniform(static_cast<u8>(40 * (layer + 1)))};
        file.layers[layer].cells = {0};
    }
    LightProbeMap map;
    LoadProbeBytes(map, file);

    // The layers hold 40, 80, 120 and 160. Height 27.5 is grid 2.25, giving 120 + 0.25 x 40 = 130;
    // heights 0 and 40 clamp to the end layers.
    const struct
    {
        Vector point;
        float level;
    } cases[] = {
        {Vector(-50.0f, 5.0f, 300.0f, 1.0f), 40.0f}, {Vector(3.0f, 10.0f, 7.0f, 1.0f), 60.0f},
        {Vector(9.9f, 27.5f, 0.1f, 1.0f), 130.0f},   {Vector(10.0f, 40.0f, 10.0f, 1.0f), 160.0f},
        {Vector(25.0f, 0.0f, -5.0f, 1.0f), 40.0f},
    };
    for (const auto& c : cases)
    {
        Vector cube[6];
        map.SampleAmbientCube(c.point, cube);
        const float light = c.level * kByteToLight;
        for (const Vector& colour : cube)
            ExpectNear(colour, Vector(light, light, light, 0.0f));
    }
}

class LightProbeLightingOfABox : public ::testing::Test
{
protected:
    void SetUp() override { LoadProbeBytes(m_map, LinearProbeField()); }

    // Half extents (2, 1, 1.5) about the local origin.
    const BoundingBox4 m_box{Vector(-2.0f, -1.0f, -1.5f, 1.0f), Vector(2.0f, 1.0f, 1.5f, 1.0f)};
    // On the grid this is (0.5, 0.5, 0.7). The box around it spans x 3 to 7, y 11 to 13 and z 3.5
    // to 6.5, which stays within one cell and between two layers. The field is linear there, so a
    // slope doesn't depend on how far apart its samples are.
    const Vector m_centre{5.0f, 12.0f, 5.0f, 1.0f};
    LightProbeMap m_map;
};

TEST_F(LightProbeLightingOfABox, SevenSamplesGiveTheCubeAtTheCentreAndTheUpColourGradients)
{
    LightProbeLighting lighting;
    m_map.ComputeLighting(lighting, m_box, PlacedAt(m_centre), true);

    // The box is centred on its local origin, so its world centre is exactly the translation.
    EXPECT_EQ(lighting.centre, m_centre);
    for (u32 side = 0; side < 6; ++side)
        ExpectNear(lighting.cube[side], FieldColour(0.5f, 0.5f, 0.7f, side));
    // The up colour's slopes per world unit: 20 / 10 along x, 50 / 10 along
    // y, 40 / 10 along z (green falls as red rises); its blue rises by 5 x 3
    // per layer.
    ExpectNear(lighting.gradients[0], Vector(2.0f, -2.0f, 0.0f, 0.0f) * kByteToLight, 1e-4f);
    ExpectNear(lighting.gradients[1], Vector(5.0f, -5.0f, 1.5f, 0.0f) * kByteToLight, 1e-4f);
    ExpectNear(lighting.gradients[2], Vector(4.0f, -4.0f, 0.0f, 0.0f) * kByteToLight, 1e-4f);
}

TEST_F(LightProbeLightingOfABox, LightingIsKeptWhileTheCentreStaysWithinATenthUnlessForced)
{
    // The moves lie well to either side of the limit, so rounding can't tip a case. The third is
    // about 0.087 long although its components add up to 0.15, so their sum is not what counts.
    const struct
    {
        Vector move;
        bool force;
        bool recomputed;
    } cases[] = {
        {Vector(0.05f, 0.0f, 0.0f, 0.0f), false, false},    {Vector(0.0f, -0.05f, 0.0f, 0.0f), false, false},
        {Vector(0.05f, 0.05f, -0.05f, 0.0f), false, false}, {Vector(0.2f, 0.0f, 0.0f, 0.0f), false, true},
        {Vector(0.0f, 0.2f, 0.0f, 0.0f), false, true},      {Vector(0.0f, 0.0f, -0.2f, 0.0f), false, true},
        {Vector(0.05f, 0.0f, 0.0f, 0.0f), true, true},      {Vector(0.0f, 0.0f, 0.0f, 0.0f), true, true},
    };
    for (const auto& c : cases)
    {
        LightProbeLighting lighting;
        m_map.ComputeLighting(lighting, m_box, PlacedAt(m_centre), true);
        // Marks what a recomputation would overwrite.
        lighting.cube[0] = Vector(-1.0f, -1.0f, -1.0f, -1.0f);
        // A recomputed gradient can have negative colour slopes, but its w is 0. That is why the
        // check below looks at w here and at x in the cube.
        lighting.gradients[0] = Vector(-1.0f, -1.0f, -1.0f, -1.0f);

        const Vector moved = m_centre + c.move;
        m_map.ComputeLighting(lighting, m_box, PlacedAt(moved), c.force);
        // Kept lighting must keep its old centre as well. If the centre followed each small move,
        // many of them could add up to a long way without a recomputation.
        EXPECT_EQ(lighting.centre, c.recomputed ? moved : m_centre)
            << c.move.x << " " << c.move.y << " " << c.force;
        EXPECT_EQ(lighting.cube[0].x < 0.0f, !c.recomputed);
        EXPECT_EQ(lighting.gradients[0].w < 0.0f, !c.recomputed);
    }
}

TEST_F(LightProbeLightingOfABox, AFlatBoxHasNoGradientAcrossItsFlatAxis)
{
    // A slope over zero height would divide by zero, and one over 5e-7 would magnify rounding
    // noise, so both must give an exact zero. The other two axes keep their slopes.
    for (float halfHeight : {0.0f, 5e-7f})
    {
        const BoundingBox4 flat{Vector(-2.0f, -halfHeight, -1.5f, 1.0f),
                                Vector(2.0f, halfHeight, 1.5f, 1.0f)};
        LightProbeLighting lighting;
        m_map.ComputeLighting(lighting, flat, PlacedAt(m_centre), true);
        EXPECT_EQ(lighting.gradients[1], Vector(0.0f, 0.0f, 0.0f, 0.0f)) << halfHeight;
        ExpectNear(lighting.gradients[0], Vector(2.0f, -2.0f, 0.0f, 0.0f) * kByteToLight, 1e-4f);
        ExpectNear(lighting.gradients[2], Vector(4.0f, -4.0f, 0.0f, 0.0f) * kByteToLight, 1e-4f);
    }
}

TEST_F(LightProbeLightingOfABox, AnEmptyMapLightsEverythingWhite)
{
    LightProbeLighting lighting;
    // Real lighting is put in first, so the white and the zeros checked below must have been
    // written by the second call.
    m_map.ComputeLighting(lighting, m_box, PlacedAt(m_centre), true);
    m_map.Clear();
    EXPECT_TRUE(m_map.IsEmpty());
    EXPECT_EQ(m_map.GetBounds()[2], 1.0f);

    // Neither a move nor the force flag asks for a recomputation here. The empty map must replace
    // the old lighting all the same.
    m_map.ComputeLighting(lighting, m_box, PlacedAt(m_centre), false);
    for (const Vector& colour : lighting.cube)
        EXPECT_EQ(colour, Vector(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(lighting.centre, Vector(0.0f, 0.0f, 0.0f, 0.0f));
    for (const Vector& gradient : lighting.gradients)
        EXPECT_EQ(gradient, Vector(0.0f, 0.0f, 0.0f, 0.0f));
}
