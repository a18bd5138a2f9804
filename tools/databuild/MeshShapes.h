#pragma once
#include "MeshSource.h"

// The shapes a mesh source builds from one line. Each appends its vertices,
// triangles and edges to the source, every vertex taking the bones and
// weights of `skin`; triangles face outwards (their corners run clockwise
// seen from outside).
namespace databuild
{
// Vertices a shape appends.
constexpr u32 kBoxVertexCount = 24;
u32 CylinderVertexCount(u32 sides);

void AppendBox(MeshSource& source, const float min[3], const float max[3], const MeshSourceVertex& skin);
// Stands on the Y axis through `base`; `sides` of at least 3.
void AppendCylinder(MeshSource& source, const float base[3], float radius, float height, u32 sides,
                    const MeshSourceVertex& skin);

// Appends triangle (a, b, c) with its corners ordered so that its front
// faces `outward`.
void AppendTriangleFacing(MeshSource& source, u16 a, u16 b, u16 c, const float outward[3]);
} // namespace databuild
