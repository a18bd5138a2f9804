#pragma once
#include "platform/Types.h"

#include <vector>

// The vertices and 16-bit index lists of the renderer's built-in meshes: the
// light volumes (sphere, cone, tube), the debug shapes and the two quads.
// Pure functions of no input, computed on the render thread whenever the
// device objects are built; the layouts below are the vertex buffers' bytes.
//
// The closed volumes (sphere, cone, tube) are wound counter-clockwise as seen
// from outside under a left-handed view: (v1 - v0) x (v2 - v0) of each
// triangle points into the volume. The light pass chooses its cull mode from
// that.

// Position only: the layout of the "position" declaration (12 bytes).
struct BuiltInVertex
{
    float x;
    float y;
    float z;
};
static_assert(sizeof(BuiltInVertex) == 12);

// Position and a colour 0xAARRGGBB, stored little endian (bytes B, G, R, A):
// the "position-colour" declaration (16 bytes).
struct BuiltInColourVertex
{
    float x;
    float y;
    float z;
    u32 colour;
};
static_assert(sizeof(BuiltInColourVertex) == 16);

// Position and texture coordinates: the "position-texture" declaration (20
// bytes).
struct BuiltInTextureVertex
{
    float x;
    float y;
    float z;
    float u;
    float v;
};
static_assert(sizeof(BuiltInTextureVertex) == 20);

// One mesh: its vertices, its triangle list and its line list (either list
// may be empty).
template <typename Vertex> struct BuiltInGeometry
{
    std::vector<Vertex> vertices;
    std::vector<u16> triangleIndices;
    std::vector<u16> lineIndices;
};
using BuiltInMeshGeometry = BuiltInGeometry<BuiltInVertex>;

// The unit box: the corners of [0, 1]^3, corner n = (bit 2, bit 1, bit 0 of
// n); 12 triangles and 12 edges.
BuiltInMeshGeometry BuildUnitBoxGeometry();
// The unit sphere: the two poles, then 16 meridians of 15 vertices (242);
// 480 triangles and 496 line segments (meridians and rings).
BuiltInMeshGeometry BuildSphereGeometry();
// The spot-light cone: apex at the origin, a 128-segment unit circle at
// z = 1 and its centre (130 vertices); 256 triangles.
BuiltInMeshGeometry BuildConeGeometry();
// The tube-light volume: two interleaved 128-vertex rings at z = -1 and
// z = 1 and their centres (258 vertices); 512 triangles; lines: both rings
// and every eighth side edge.
BuiltInMeshGeometry BuildTubeGeometry();
// Three 128-segment unit circles in the XZ, YZ and XY planes; lines only.
BuiltInMeshGeometry BuildWireSphereGeometry();
// The spot light's wireframe: the apex, a 128-segment unit circle at z = 1
// with every eighth rim vertex joined to the apex, and an 8-sided cylinder
// of radius 0.1 from z = 0 back to z = -0.1; lines only.
BuiltInMeshGeometry BuildSpotWireframeGeometry();
// The debug marker: a disc, a cone, a pole, its cap and a two-sided pennant
// (101 vertices, 194 triangles).
BuiltInMeshGeometry BuildMarkerGeometry();
// The debug grid: 1,024 line pairs along z at x = i from z = 0 to 1024, and
// 1,024 along x at z = i from x = 0 to 1023 (4,096 vertices, drawn as a
// plain line list, no indices). The x-direction lines stop one unit short:
// drawings made against the grid expect that.
std::vector<BuiltInVertex> BuildGridVertices();
// The three coloured axes with arrow heads: x red, z blue, y green (12
// vertices, 9 lines).
BuiltInGeometry<BuiltInColourVertex> BuildAxesGeometry();
// The unit quad over [0, 1]^2 in x and y and the screen quad over the clip
// rectangle, four vertices each in the order of the device's quad index
// pattern.
std::vector<BuiltInTextureVertex> BuildUnitQuadVertices();
std::vector<BuiltInTextureVertex> BuildScreenQuadVertices();
