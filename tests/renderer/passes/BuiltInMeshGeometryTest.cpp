// The built-in meshes as their generators make them, without a device: the
// counts the light passes draw with, indices that stay inside their vertex
// lists, closed volumes that are watertight and wound the way the light
// pass culls, and the shapes' fixed ends.
#include "renderer/passes/BuiltInMeshGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <utility>

namespace
{
struct MeshCounts
{
    const char* name;
    std::function<BuiltInMeshGeometry()> build;
    size_t vertices;
    size_t triangleIndices;
    size_t lineIndices;
};

const MeshCounts kMeshCounts[] = {
    {"box", BuildUnitBoxGeometry, 8, 36, 24},
    {"sphere", BuildSphereGeometry, 242, 1440, 992},
    {"cone", BuildConeGeometry, 130, 768, 0},
    {"tube", BuildTubeGeometry, 258, 1536, 544},
    {"wire sphere", BuildWireSphereGeometry, 384, 0, 768},
    {"spot wireframe", BuildSpotWireframeGeometry, 145, 0, 336},
    {"marker", BuildMarkerGeometry, 101, 194 * 3, 0},
};

float Dot(const BuiltInVertex& a, const BuiltInVertex& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
BuiltInVertex Minus(const BuiltInVertex& a, const BuiltInVertex& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
BuiltInVertex Cross(const BuiltInVertex& a, const BuiltInVertex& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
} // namespace

TEST(BuiltInMeshGeometry, CountsMatchWhatTheLightAndDebugPassesDraw)
{
    for (const MeshCounts& expected : kMeshCounts)
    {
        SCOPED_TRACE(expected.name);
        const BuiltInMeshGeometry mesh = expected.build();
        EXPECT_EQ(mesh.vertices.size(), expected.vertices);
        EXPECT_EQ(mesh.triangleIndices.size(), expected.triangleIndices);
        EXPECT_EQ(mesh.lineIndices.size(), expected.lineIndices);
        for (u16 index : mesh.triangleIndices)
            ASSERT_LT(index, mesh.vertices.size());
        for (u16 index : mesh.lineIndices)
            ASSERT_LT(index, mesh.vertices.size());
    }
}

// Every edge of a closed volume is shared by exactly two triangles that run
// along it in opposite directions (no hole, no flipped triangle), and every
// triangle's (v1 - v0) x (v2 - v0) points into the volume: counter-clockwise
// seen from outside under a left-handed view, which the light pass culls by.
TEST(BuiltInMeshGeometry, ClosedVolumesAreWatertightAndFaceInwards)
{
    struct Volume
    {
        const char* name;
        BuiltInMeshGeometry mesh;
        BuiltInVertex inside;
    };
    const Volume volumes[] = {
        {"sphere", BuildSphereGeometry(), {0.0f, 0.0f, 0.0f}},
        {"cone", BuildConeGeometry(), {0.0f, 0.0f, 0.7f}},
        {"tube", BuildTubeGeometry(), {0.0f, 0.0f, 0.0f}},
    };
    for (const Volume& volume : volumes)
    {
        SCOPED_TRACE(volume.name);
        const auto& indices = volume.mesh.triangleIndices;
        const auto& v = volume.mesh.vertices;
        std::map<std::pair<u16, u16>, int> directedEdges;
        int outward = 0;
        for (size_t t = 0; t + 2 < indices.size(); t += 3)
        {
            const u16 a = indices[t], b = indices[t + 1], c = indices[t + 2];
            ++directedEdges[{a, b}];
            ++directedEdges[{b, c}];
            ++directedEdges[{c, a}];
            const BuiltInVertex normal = Cross(Minus(v[b], v[a]), Minus(v[c], v[a]));
            const BuiltInVertex centroid{(v[a].x + v[b].x + v[c].x) / 3.0f, (v[a].y + v[b].y + v[c].y) / 3.0f,
                                         (v[a].z + v[b].z + v[c].z) / 3.0f};
            ASSERT_GT(Dot(normal, normal), 1e-10f) << "degenerate triangle " << t / 3;
            if (Dot(normal, Minus(volume.inside, centroid)) <= 0.0f)
                ++outward;
        }
        EXPECT_EQ(outward, 0);
        int badEdges = 0;
        for (const auto& [edge, uses] : directedEdges)
        {
            if (uses == 1 && directedEdges.count({edge.second, edge.first}) == 1)
                continue;
            if (++badEdges <= 3)
                ADD_FAILURE() << "edge " << edge.first << "-" << edge.second << " runs " << uses
                              << " time(s) this way and has no single partner the other way";
        }
        EXPECT_EQ(badEdges, 0);
    }
}

TEST(BuiltInMeshGeometry, VolumesSpanTheirUnitShapes)
{
    for (const BuiltInVertex& vertex : BuildSphereGeometry().vertices)
        EXPECT_NEAR(Dot(vertex, vertex), 1.0f, 1e-5f);

    const BuiltInMeshGeometry cone = BuildConeGeometry();
    EXPECT_EQ(Dot(cone.vertices[0], cone.vertices[0]), 0.0f); // apex
    for (size_t i = 1; i <= 128; ++i)
    {
        EXPECT_EQ(cone.vertices[i].z, 1.0f);
        EXPECT_NEAR(cone.vertices[i].x * cone.vertices[i].x + cone.vertices[i].y * cone.vertices[i].y, 1.0f,
                    1e-5f);
    }

    const BuiltInMeshGeometry tube = BuildTubeGeometry();
    for (size_t j = 0; j < 128; ++j)
    {
        EXPECT_EQ(tube.vertices[2 * j].z, -1.0f);
        EXPECT_EQ(tube.vertices[2 * j + 1].z, 1.0f);
    }
}

TEST(BuiltInMeshGeometry, GridLinesAlongXStopOneUnitShortOfTheLinesAlongZ)
{
    const std::vector<BuiltInVertex> grid = BuildGridVertices();
    ASSERT_EQ(grid.size(), 4096u);
    float furthestX = 0.0f;
    float furthestZ = 0.0f;
    for (const BuiltInVertex& vertex : grid)
    {
        EXPECT_EQ(vertex.y, 0.0f);
        furthestX = std::max(furthestX, vertex.x);
        furthestZ = std::max(furthestZ, vertex.z);
    }
    EXPECT_EQ(furthestX, 1023.0f);
    EXPECT_EQ(furthestZ, 1024.0f);
    // Line 5 of each direction: along z at x = 5, along x at z = 5.
    EXPECT_EQ(grid[20].x, 5.0f);
    EXPECT_EQ(grid[21].z, 1024.0f);
    EXPECT_EQ(grid[22].z, 5.0f);
    EXPECT_EQ(grid[23].x, 1023.0f);
}

TEST(BuiltInMeshGeometry, EachAxisIsDrawnInItsColourFromTheOriginToItsUnitPoint)
{
    const BuiltInGeometry<BuiltInColourVertex> axes = BuildAxesGeometry();
    ASSERT_EQ(axes.vertices.size(), 12u);
    ASSERT_EQ(axes.lineIndices.size(), 18u);
    struct Axis
    {
        float x, y, z;
        u32 colour;
    };
    const Axis expected[3] = {
        {1.0f, 0.0f, 0.0f, 0xFFFF0000}, {0.0f, 0.0f, 1.0f, 0xFF0000FF}, {0.0f, 1.0f, 0.0f, 0xFF00FF00}};
    for (u32 axis = 0; axis < 3; ++axis)
    {
        SCOPED_TRACE(axis);
        // Its three lines: both ends of each carry the axis colour, and the
        // shaft runs from the origin to the tip.
        for (u32 line = 0; line < 3; ++line)
            for (u32 end = 0; end < 2; ++end)
                EXPECT_EQ(axes.vertices[axes.lineIndices[axis * 6 + line * 2 + end]].colour,
                          expected[axis].colour);
        const BuiltInColourVertex& origin = axes.vertices[axes.lineIndices[axis * 6]];
        const BuiltInColourVertex& tip = axes.vertices[axes.lineIndices[axis * 6 + 1]];
        EXPECT_EQ(origin.x * origin.x + origin.y * origin.y + origin.z * origin.z, 0.0f);
        EXPECT_EQ(tip.x, expected[axis].x);
        EXPECT_EQ(tip.y, expected[axis].y);
        EXPECT_EQ(tip.z, expected[axis].z);
    }
}

// The screen quad maps clip space onto the picture with v growing downwards
// (its top-left corner samples texel row 0); the unit quad keeps v = y.
TEST(BuiltInMeshGeometry, QuadsMapTheirCornersToTextureCorners)
{
    for (const BuiltInTextureVertex& vertex : BuildScreenQuadVertices())
    {
        EXPECT_EQ(vertex.u, (vertex.x + 1.0f) / 2.0f);
        EXPECT_EQ(vertex.v, (1.0f - vertex.y) / 2.0f);
    }
    for (const BuiltInTextureVertex& vertex : BuildUnitQuadVertices())
    {
        EXPECT_EQ(vertex.u, vertex.x);
        EXPECT_EQ(vertex.v, vertex.y);
    }
}
