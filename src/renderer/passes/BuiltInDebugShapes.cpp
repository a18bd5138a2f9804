// The debug shapes (box, wire sphere, spot wireframe, marker, grid, axes)
// and the two quads of the renderer's built-in meshes.
#include "renderer/passes/BuiltInMeshGeometry.h"

#include <cmath>
#include <initializer_list>

namespace
{
// Computes the vertices and indices of simple shapes in code, so no mesh data has to be loaded for
// them. The builders share no state: each returns a fresh container by value and can be called in
// any order. ShapeCircle appends only vertices and ShapeLoop only indices, so a builder that
// combines them has to know the index at which its circle starts. Line indices come in pairs and
// triangle indices in threes.
constexpr double kShapePi = 3.14159265358979323846;
constexpr u32 kCircleSegments = 128;
constexpr u32 kMarkerSegments = 32;
constexpr u32 kGridLines = 1024;

BuiltInVertex ShapeVertex(double x, double y, double z)
{
    return BuiltInVertex{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

// Narrows to 16 bits without a check, so a shape must stay within 65536 vertices. The largest
// index used here is 383, in the wire sphere.
void ShapeIndices(std::vector<u16>& indices, std::initializer_list<u32> values)
{
    for (u32 value : values)
        indices.push_back(static_cast<u16>(value));
}

// Appends a closed line loop over `count` vertices from `first`.
void ShapeLoop(std::vector<u16>& indices, u32 first, u32 count)
{
    // The modulo applies to the offset before `first` is added, which closes the loop: with first
    // 129 and count 8 the last pair is 136, 129.
    for (u32 i = 0; i < count; ++i)
        ShapeIndices(indices, {first + i, first + (i + 1) % count});
}

// Appends `segments` vertices of a circle of `radius`: `axisA` and `axisB`
// (0 x, 1 y, 2 z) receive cos and sin, the third axis `offset`.
void ShapeCircle(std::vector<BuiltInVertex>& vertices, u32 segments, double radius, u32 axisA, u32 axisB,
                 double offset)
{
    for (u32 i = 0; i < segments; ++i)
    {
        // The factor 2.0 makes this floating-point arithmetic, so the division does not truncate.
        // With 128 segments, i = 32 gives a quarter turn. The start point is not repeated at the
        // end; ShapeLoop closes the circle through its indices.
        const double angle = i * 2.0 * kShapePi / segments;
        // All three start at the offset and two are then overwritten, so axisA and axisB must
        // differ and lie in 0 to 2.
        double values[3] = {offset, offset, offset};
        values[axisA] = radius * std::cos(angle);
        values[axisB] = radius * std::sin(angle);
        vertices.push_back(ShapeVertex(values[0], values[1], values[2]));
    }
}
} // namespace

BuiltInMeshGeometry BuildUnitBoxGeometry()
{
    BuiltInMeshGeometry mesh;
    // The bits of n are the corner's coordinates, x in bit 2, y in bit 1, z in bit 0: corner 6 is
    // (1, 1, 0). The box spans 0 to 1 and is not centred on the origin.
    for (u32 n = 0; n < 8; ++n)
        mesh.vertices.push_back(ShapeVertex((n >> 2) & 1, (n >> 1) & 1, n & 1));
    // The winding is the same on all faces: for a triangle a, b, c the cross product (b - a) x (c
    // - a) points out of the box. The first, 0, 1, 2, gives (-1, 0, 0) on the face x = 0. Keep
    // that order when editing, or back-face culling would drop a face.
    ShapeIndices(mesh.triangleIndices, {0, 1, 2, 1, 3, 2, 1, 5, 3, 5, 7, 3, 5, 4, 7, 4, 6, 7,
                                        0, 2, 4, 2, 6, 4, 2, 3, 7, 2, 7, 6, 0, 4, 1, 4, 5, 1});
    // The twelve edges join corners whose numbers differ in exactly one bit, such as 1 and 5.
    ShapeIndices(mesh.lineIndices, {0, 1, 1, 3, 3, 2, 2, 0, 4, 5, 5, 7, 7, 6, 6, 4, 0, 4, 1, 5, 2, 6, 3, 7});
    return mesh;
}

BuiltInMeshGeometry BuildWireSphereGeometry()
{
    BuiltInMeshGeometry mesh;
    ShapeCircle(mesh.vertices, kCircleSegments, 1.0, 0, 2, 0.0); // XZ
    ShapeCircle(mesh.vertices, kCircleSegments, 1.0, 1, 2, 0.0); // YZ
    ShapeCircle(mesh.vertices, kCircleSegments, 1.0, 0, 1, 0.0); // XY
    // The circles lie one after another in the vertex array, starting at 0, 128 and 256.
    for (u32 circle = 0; circle < 3; ++circle)
        ShapeLoop(mesh.lineIndices, circle * kCircleSegments, kCircleSegments);
    return mesh;
}

BuiltInMeshGeometry BuildSpotWireframeGeometry()
{
    constexpr u32 kCylinderSides = 8;
    constexpr double kCylinderRadius = 0.1;
    BuiltInMeshGeometry mesh;
    mesh.vertices.push_back(ShapeVertex(0.0, 0.0, 0.0));
    // Vertex 0 is the apex, the rim takes 1 to 128, the front ring 129 to 136 and the back ring
    // 137 to 144. The starts are derived from the counts and hold only while the vertices are
    // appended in this order.
    const u32 rim = 1;
    ShapeCircle(mesh.vertices, kCircleSegments, 1.0, 0, 1, 1.0);
    const u32 cylinderFront = rim + kCircleSegments;
    ShapeCircle(mesh.vertices, kCylinderSides, kCylinderRadius, 0, 1, 0.0);
    const u32 cylinderBack = cylinderFront + kCylinderSides;
    ShapeCircle(mesh.vertices, kCylinderSides, kCylinderRadius, 0, 1, -0.1);

    ShapeLoop(mesh.lineIndices, rim, kCircleSegments);
    // Every eighth rim vertex gets a line to the apex, 16 in all and evenly spaced because 8
    // divides 128.
    for (u32 i = 0; i < kCircleSegments; i += 8)
        ShapeIndices(mesh.lineIndices, {0, rim + i});
    ShapeLoop(mesh.lineIndices, cylinderFront, kCylinderSides);
    ShapeLoop(mesh.lineIndices, cylinderBack, kCylinderSides);
    for (u32 i = 0; i < kCylinderSides; ++i)
        ShapeIndices(mesh.lineIndices, {cylinderFront + i, cylinderBack + i});
    return mesh;
}

BuiltInMeshGeometry BuildMarkerGeometry()
{
    BuiltInMeshGeometry mesh;
    mesh.vertices.push_back(ShapeVertex(0.0, 0.0, 0.0));
    // Segment i adds three vertices: 3i + 1 on the base rim, 3i + 2 at the foot of the pole and 3i
    // + 3 at its top.
    for (u32 i = 0; i < kMarkerSegments; ++i)
    {
        const double angle = i * 2.0 * kShapePi / kMarkerSegments;
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        mesh.vertices.push_back(ShapeVertex(1.5 * c, 0.0, 1.5 * s));
        mesh.vertices.push_back(ShapeVertex(0.01 * c, 0.9, 0.01 * s));
        mesh.vertices.push_back(ShapeVertex(0.01 * c, 4.8, 0.01 * s));
    }
    // The literal indices 97 to 100 follow from 1 + 3 * 32 vertices before this point, so they
    // must change along with kMarkerSegments.
    mesh.vertices.push_back(ShapeVertex(0.0, 4.8, 0.0)); // 97, the pole's cap centre
    mesh.vertices.push_back(ShapeVertex(0.0, 3.0, 0.0)); // 98..100, the pennant
    mesh.vertices.push_back(ShapeVertex(0.0, 4.8, 0.0));
    mesh.vertices.push_back(ShapeVertex(0.0, 3.9, 1.95));
    for (u32 i = 0; i < kMarkerSegments; ++i)
    {
        const u32 a = 3 * i;
        // The last segment wraps to the first: i = 31 gives a = 93 and b = 0, which joins vertices
        // 94 to 96 with 1 to 3.
        const u32 b = 3 * ((i + 1) % kMarkerSegments);
        ShapeIndices(mesh.triangleIndices, {0, a + 1, b + 1});
        ShapeIndices(mesh.triangleIndices, {a + 1, a + 2, b + 2, a + 1, b + 2, b + 1});
        ShapeIndices(mesh.triangleIndices, {a + 2, a + 3, b + 3, a + 2, b + 3, b + 2});
        ShapeIndices(mesh.triangleIndices, {b + 3, a + 3, 97});
    }
    // The pennant is a single flat triangle, listed in both windings so that it shows from either
    // side under back-face culling.
    ShapeIndices(mesh.triangleIndices, {98, 99, 100, 98, 100, 99});
    return mesh;
}

std::vector<BuiltInVertex> BuildGridVertices()
{
    std::vector<BuiltInVertex> vertices;
    vertices.reserve(4 * kGridLines);
    // Each step adds the end points of two lines, one at x = i and one at z = i, which makes the
    // 4096 vertices reserved above.
    for (u32 i = 0; i < kGridLines; ++i)
    {
        vertices.push_back(ShapeVertex(i, 0.0, 0.0));
        vertices.push_back(ShapeVertex(i, 0.0, kGridLines));
        vertices.push_back(ShapeVertex(0.0, 0.0, i));
        vertices.push_back(ShapeVertex(kGridLines - 1, 0.0, i));
    }
    return vertices;
}

BuiltInGeometry<BuiltInColourVertex> BuildAxesGeometry()
{
    constexpr u32 kRed = 0xFFFF0000;
    constexpr u32 kGreen = 0xFF00FF00;
    constexpr u32 kBlue = 0xFF0000FF;
    BuiltInGeometry<BuiltInColourVertex> mesh;
    mesh.vertices = {
        {0.0f, 0.0f, 0.0f, kRed},   {1.0f, 0.0f, 0.0f, kRed},   {0.8f, 0.0f, 0.2f, kRed},
        {0.8f, 0.0f, -0.2f, kRed},  {0.0f, 0.0f, 0.0f, kBlue},  {0.0f, 0.0f, 1.0f, kBlue},
        {0.2f, 0.0f, 0.8f, kBlue},  {-0.2f, 0.0f, 0.8f, kBlue}, {0.0f, 0.0f, 0.0f, kGreen},
        {0.0f, 1.0f, 0.0f, kGreen}, {0.2f, 0.8f, 0.2f, kGreen}, {-0.2f, 0.8f, -0.2f, kGreen},
    };
    // Per axis: the shaft from the origin to the tip, and both head lines
    // from the tip.
    for (u32 axis = 0; axis < 3; ++axis)
    {
        // The vertex table holds four entries per axis: origin, tip and two head ends. Its order
        // is x, z, y, so axis 1 is the blue z axis with indices 4, 5, 5, 6, 5, 7.
        const u32 first = 4 * axis;
        ShapeIndices(mesh.lineIndices, {first, first + 1, first + 1, first + 2, first + 1, first + 3});
    }
    return mesh;
}

std::vector<BuiltInTextureVertex> BuildUnitQuadVertices()
{
    // The texture coordinates equal x and y, so v grows upwards. The corners run round the edge,
    // so as a triangle strip they would not cover the quad.
    return {{0.0f, 1.0f, 0.0f, 0.0f, 1.0f},
            {1.0f, 1.0f, 0.0f, 1.0f, 1.0f},
            {1.0f, 0.0f, 0.0f, 1.0f, 0.0f},
            {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}};
}

std::vector<BuiltInTextureVertex> BuildScreenQuadVertices()
{
    // Here v runs against y: the top edge, y = 1, has v = 0 and the bottom edge, y = -1, has v =
    // 1.
    return {{-1.0f, 1.0f, 0.0f, 0.0f, 0.0f},
            {1.0f, 1.0f, 0.0f, 1.0f, 0.0f},
            {1.0f, -1.0f, 0.0f, 1.0f, 1.0f},
            {-1.0f, -1.0f, 0.0f, 0.0f, 1.0f}};
}
