// The fake-shadow batch's device objects on a device without a graphics
// interface, and the tiles of the terrain lightmap composition under a
// frustum.
#include "RecordingStateDevice.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/states/VertexDeclaration.h"
#include "renderer/passes/FakeShadowBatch.h"

#include <gtest/gtest.h>

#include <vector>

namespace fakeshadowdrawingtest
{
// Six planes that keep everything, with the first replaced.
std::vector<Vector> PlanesKeepingAllBut(const Vector& first)
{
    std::vector<Vector> planes(6, Vector(0.0f, 0.0f, 0.0f, 1.0f));
    planes[0] = first;
    return planes;
}

// Where a tile matrix puts a corner (u, v) of the unit quad.
Vector TileCorner(const Matrix& tile, float u, float v)
{
    Vector corner(u, v, 0.0f, 1.0f);
    corner.Transform3D(tile);
    return corner;
}

TEST(FakeShadowBatchDrawing, TheBatchMakesItsDeclarationAndSkipsStatesWithoutTheirShaders)
{
    passtest::RecordingStateDevice device;
    FakeShadowBatch batch;
    batch.Create(device);
    ASSERT_NE(batch.GetDeclaration(), nullptr);
    const VertexDeclarationDesc& description = batch.GetDeclaration()->GetDescription();
    EXPECT_EQ(description.stride0, sizeof(FakeShadowVertex));
    EXPECT_EQ(description.elements[0].offset, 0u);
    EXPECT_EQ(description.elements[0].type, d3d::kDeclFloat3);
    EXPECT_EQ(description.elements[0].usage, d3d::kUsagePosition);
    EXPECT_EQ(description.elements[1].offset, 12u);
    EXPECT_EQ(description.elements[1].type, d3d::kDeclFloat3);
    EXPECT_EQ(description.elements[1].usage, d3d::kUsageTexCoord);
    // No shader manager runs here: the mobile shader pairs are not loaded.
    EXPECT_EQ(batch.GetBatchState(0), nullptr);
    EXPECT_EQ(batch.GetBatchState(1), nullptr);
    EXPECT_EQ(batch.GetCompositionState(), nullptr);

    // A second creation replaces the first; releasing twice is harmless
    // and leaves nothing held.
    batch.Create(device);
    batch.Release(device);
    batch.Release(device);
    EXPECT_EQ(batch.GetDeclaration(), nullptr);
    device.PurgeUnusedStateObjects();
    EXPECT_EQ(device.GetVertexDeclarationCacheSize(), 0u);
}

TEST(FakeShadowBatchDrawing, LightmapTilesAreTheThirdsOfThePositionBoxInView)
{
    struct Case
    {
        const char* name;
        Vector positionBox;
        Vector plane;
        // (x, z) of the tiles kept, in order.
        std::vector<std::pair<float, float>> tiles;
    };
    const Case cases[] = {
        {"all in view",
         Vector(0.0f, 30.0f, 30.0f, 60.0f),
         Vector(0.0f, 0.0f, 0.0f, 1.0f),
         {{0, 30}, {10, 30}, {20, 30}, {0, 40}, {10, 40}, {20, 40}, {0, 50}, {10, 50}, {20, 50}}},
        // x <= 9: the first column only.
        {"first column",
         Vector(0.0f, 30.0f, 30.0f, 60.0f),
         Vector(-1.0f, 0.0f, 0.0f, 9.0f),
         {{0, 30}, {0, 40}, {0, 50}}},
        // z >= 55: the last row only.
        {"last row",
         Vector(0.0f, 30.0f, 30.0f, 60.0f),
         Vector(0.0f, 0.0f, 1.0f, -55.0f),
         {{0, 50}, {10, 50}, {20, 50}}},
        // A plane under the ground's thin box (y >= 0.2) keeps nothing.
        {"above the ground", Vector(0.0f, 30.0f, 30.0f, 60.0f), Vector(0.0f, 1.0f, 0.0f, -0.2f), {}},
        // Given from its far corner, the box keeps its ground: x <= 9
        // keeps the column whose ground runs from 0 to 10.
        {"reversed box",
         Vector(30.0f, 60.0f, 0.0f, 30.0f),
         Vector(-1.0f, 0.0f, 0.0f, 9.0f),
         {{10, 60}, {10, 50}, {10, 40}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<Vector> planes = PlanesKeepingAllBut(c.plane);
        Matrix tiles[FakeShadowBatch::kLightmapTiles];
        const u32 count = FakeShadowBatch::CollectLightmapTiles(
            c.positionBox, std::span<const Vector, 6>(planes.data(), 6), tiles);
        ASSERT_EQ(count, c.tiles.size());
        const float width = (c.positionBox.z - c.positionBox.x) / 3.0f;
        const float depth = (c.positionBox.w - c.positionBox.y) / 3.0f;
        for (u32 i = 0; i < count; ++i)
        {
            // The unit quad lies on the ground over the tile.
            const Vector origin = TileCorner(tiles[i], 0.0f, 0.0f);
            const Vector far = TileCorner(tiles[i], 1.0f, 1.0f);
            EXPECT_FLOAT_EQ(origin.x, c.tiles[i].first) << i;
            EXPECT_FLOAT_EQ(origin.z, c.tiles[i].second) << i;
            EXPECT_EQ(origin.y, 0.0f);
            EXPECT_FLOAT_EQ(far.x, c.tiles[i].first + width) << i;
            EXPECT_FLOAT_EQ(far.z, c.tiles[i].second + depth) << i;
            EXPECT_EQ(far.y, 0.0f);
        }
    }
}
} // namespace fakeshadowdrawingtest
