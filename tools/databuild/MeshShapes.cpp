/*
 * Builds boxes and cylinders as vertices, triangles and edges at the end of a mesh source's
 * arrays. A shape appends a face's or ring's vertices first and its triangles after them, because
 * AppendTriangleFacing reads the corner positions back from the source to choose the winding.
 * Indices count from the start of the whole mesh and are narrowed to u16 without a check, so the
 * caller must keep the mesh within 65,536 vertices. Parts and their triangle counts are left
 * untouched here.
 */
#include "MeshShapes.h"

#include <cmath>

namespace databuild
{
namespace
{
constexpr float kTwoPi = 6.28318530718f;

// Which end of each axis a box vertex lies at (bit a set: the max of axis a).
using CornerCode = u8;

// Starts from a copy of `skin`, so bones, weights and the skinned flag carry over while position,
// normal and texture coordinates are replaced. Returns the new vertex's index in the whole mesh:
// with 24 vertices present it returns 24.
u16 AddVertex(MeshSource& source, const MeshSourceVertex& skin, const float position[3],
              const float normal[3], float u, float v)
{
    MeshSourceVertex vertex = skin;
    for (int i = 0; i < 3; ++i)
    {
        vertex.position[i] = position[i];
        vertex.normal[i] = normal[i];
    }
    vertex.uv[0] = u;
    vertex.uv[1] = v;
    source.vertices.push_back(vertex);
    return static_cast<u16>(source.vertices.size() - 1);
}
} // namespace

// Must equal what AppendCylinder appends. For 12 sides: 2 x 13 side vertices and 2 x (1 centre +
// 12 rim) cap vertices, 52 in all.
u32 CylinderVertexCount(u32 sides)
{
    // Two rings of side vertices (the seam twice), and per cap a centre and
    // a ring of its own (flat normals).
    return 2 * (sides + 1) + 2 * (sides + 1);
}

// Keeps `a` first and swaps `b` and `c` when their cross product points against `outward`. For
// corners (0,0,0), (1,0,0), (0,1,0) the cross product is (0,0,1); with outward (0,0,-1) the result
// is a, c, b. The sign alone matters, so `outward` need not have unit length, and a triangle
// without area keeps the given order.
void AppendTriangleFacing(MeshSource& source, u16 a, u16 b, u16 c, const float outward[3])
{
    const float* p = source.vertices[a].position;
    const float* q = source.vertices[b].position;
    const float* r = source.vertices[c].position;
    const float e1[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
    const float e2[3] = {r[0] - p[0], r[1] - p[1], r[2] - p[2]};
    const float cross[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                            e1[0] * e2[1] - e1[1] * e2[0]};
    const float facing = cross[0] * outward[0] + cross[1] * outward[1] + cross[2] * outward[2];
    // (q - p) x (r - p) along the front: clockwise seen from the front in
    // the renderer's left-handed space.
    source.triangles.insert(source.triangles.end(), {a, facing >= 0.0f ? b : c, facing >= 0.0f ? c : b});
}

// Expects min below max on each axis: the normals are fixed at -1 on the min side and +1 on the
// max side, and the winding follows them.
void AppendBox(MeshSource& source, const float min[3], const float max[3], const MeshSourceVertex& skin)
{
    const u16 first = static_cast<u16>(source.vertices.size());
    // Runs parallel to the appended vertices: corners[i] describes vertex first + i.
    std::vector<CornerCode> corners;
    for (int axis = 0; axis < 3; ++axis)
    {
        const int uAxis = (axis + 1) % 3;
        const int vAxis = (axis + 2) % 3;
        for (int side = 0; side < 2; ++side)
        {
            float normal[3] = {};
            normal[axis] = side == 0 ? -1.0f : 1.0f;
            const u16 base = static_cast<u16>(source.vertices.size());
            // The face's corners around it: (u, v) = (0,0), (1,0), (1,1), (0,1).
            const int us[4] = {0, 1, 1, 0};
            const int vs[4] = {0, 0, 1, 1};
            for (int k = 0; k < 4; ++k)
            {
                float position[3];
                position[axis] = side == 0 ? min[axis] : max[axis];
                position[uAxis] = us[k] == 0 ? min[uAxis] : max[uAxis];
                position[vAxis] = vs[k] == 0 ? min[vAxis] : max[vAxis];
                // V is flipped, so texture coordinate 0 lies at the max end of vAxis.
                AddVertex(source, skin, position, normal, static_cast<float>(us[k]),
                          1.0f - static_cast<float>(vs[k]));
                corners.push_back(
                    static_cast<CornerCode>((side << axis) | (us[k] << uAxis) | (vs[k] << vAxis)));
            }
            // The two triangles share the diagonal from base to base + 2. The same corner order
            // winds oppositely on the min and max faces, which the normal passed here corrects.
            AppendTriangleFacing(source, base, static_cast<u16>(base + 1), static_cast<u16>(base + 2),
                                 normal);
            AppendTriangleFacing(source, base, static_cast<u16>(base + 2), static_cast<u16>(base + 3),
                                 normal);
        }
    }
    // The twelve edges: corner pairs that differ along one axis, each drawn
    // once between the first vertices at those corners.
    auto vertexAt = [&](CornerCode code)
    {
        // Three faces meet at each corner, so three vertices carry the same code; the search
        // settles on the earliest.
        for (size_t i = 0; i < corners.size(); ++i)
        {
            if (corners[i] == code)
                return static_cast<u16>(first + i);
        }
        return first;
    };
    for (CornerCode code = 0; code < 8; ++code)
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            // Starting from the min end visits each edge once: code 5 (x and z at max) leaves just
            // axis 1, the edge from 5 to 7.
            if ((code & (1 << axis)) != 0)
                continue;
            source.edges.push_back(vertexAt(code));
            source.edges.push_back(vertexAt(static_cast<CornerCode>(code | (1 << axis))));
        }
    }
}

void AppendCylinder(MeshSource& source, const float base[3], float radius, float height, u32 sides,
                    const MeshSourceVertex& skin)
{
    const u16 first = static_cast<u16>(source.vertices.size());
    const u16 ring = static_cast<u16>(sides + 1);
    // The side: ring 0 at the base, ring 1 at the top.
    for (u32 level = 0; level < 2; ++level)
    {
        for (u32 k = 0; k <= sides; ++k)
        {
            // The last k wraps to angle 0, so the seam vertices coincide exactly while their u
            // differs, 0 and 1. Zero sides would divide by zero here.
            const float angle = kTwoPi * static_cast<float>(k % sides) / static_cast<float>(sides);
            const float normal[3] = {std::cos(angle), 0.0f, std::sin(angle)};
            const float position[3] = {base[0] + radius * normal[0],
                                       base[1] + height * static_cast<float>(level),
                                       base[2] + radius * normal[2]};
            AddVertex(source, skin, position, normal, static_cast<float>(k) / static_cast<float>(sides),
                      1.0f - static_cast<float>(level));
        }
    }
    for (u16 k = 0; k < sides; ++k)
    {
        const u16 b0 = static_cast<u16>(first + k);
        const u16 b1 = static_cast<u16>(b0 + 1);
        const u16 t0 = static_cast<u16>(b0 + ring);
        const u16 t1 = static_cast<u16>(b1 + ring);
        // The angle halfway between both side vertices points straight out of the flat quad: 45
        // degrees for the first of four sides.
        const float angle = kTwoPi * (static_cast<float>(k) + 0.5f) / static_cast<float>(sides);
        const float outward[3] = {std::cos(angle), 0.0f, std::sin(angle)};
        AppendTriangleFacing(source, b0, b1, t1, outward);
        AppendTriangleFacing(source, b0, t1, t0, outward);
        // One segment of the bottom rim and one of the top; the last pair closes the loop at the
        // seam's duplicate.
        source.edges.insert(source.edges.end(), {b0, b1, t0, t1});
    }
    // The caps: a centre and a ring of their own.
    for (u32 level = 0; level < 2; ++level)
    {
        const float normal[3] = {0.0f, level == 0 ? -1.0f : 1.0f, 0.0f};
        const float y = base[1] + height * static_cast<float>(level);
        const float centre[3] = {base[0], y, base[2]};
        const u16 middle = AddVertex(source, skin, centre, normal, 0.5f, 0.5f);
        for (u32 k = 0; k < sides; ++k)
        {
            const float angle = kTwoPi * static_cast<float>(k) / static_cast<float>(sides);
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            const float position[3] = {base[0] + radius * c, y, base[2] + radius * s};
            // Maps the cap's circle into the unit texture square: angle 0 lands at (1, 0.5), a
            // quarter turn at (0.5, 0).
            AddVertex(source, skin, position, normal, 0.5f + 0.5f * c, 0.5f - 0.5f * s);
        }
        for (u32 k = 0; k < sides; ++k)
        {
            const u16 a = static_cast<u16>(middle + 1 + k);
            // Wraps to the first rim vertex, since caps have no seam: with 12 sides, k = 11 gives
            // middle + 1.
            const u16 b = static_cast<u16>(middle + 1 + (k + 1) % sides);
            AppendTriangleFacing(source, middle, a, b, normal);
        }
    }
}
} // namespace databuild
