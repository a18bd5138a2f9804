/*
 * Fills the character controller's m_triangles with what a query box may hit: first its move
 * constraints, then triangles of nearby mesh entities. _GatherTriangles walks the grid cells under
 * the box and gives each entity at most once to AddEntityTriangles, which filters by kind, layer
 * and collision type and chooses between the collision box and the mesh's collision faces. Both
 * ways bring corners into world space and pass them to a TriangleSink, which drops triangles whose
 * bounds miss the query, stores the rest and counts them.
 */
#include "reflection/TemplateTypeTable.h"
#include "renderer/meshes/MeshRayTest.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "scene/MeshEntity.h"
#include "scene/entities/Entity.h"
#include "scene/entities/EntityServices.h"
#include "scene/layers/EntityLayerSystem.h"
#include "scene/spatial/EntityGrid.h"
#include "scene/spatial/VerySimpleCharacterController.h"
#include "scene/spatial/VisitedEntityMask.h"
#include "scene/templates/MeshTemplate.h"

#include <cstring>

namespace
{
// Corner triples of a box whose corner i takes max x with bit 0, max y with
// bit 1 and max z with bit 2; under a right-handed matrix every normal points
// out of the box.
constexpr u8 kBoxFaces[12][3] = {{0, 3, 1}, {0, 2, 3}, {1, 7, 5}, {1, 3, 7}, {4, 5, 7}, {4, 7, 6},
                                 {0, 4, 2}, {2, 4, 6}, {2, 7, 3}, {2, 6, 7}, {0, 1, 4}, {4, 1, 5}};

// Collects the triangles of one mesh entity that reach the query box.
class TriangleSink
{
public:
    TriangleSink(Dynarray<CollisionTriangle>& triangles, const BoundingBox4& query, bool mirrored)
        : m_triangles(triangles), m_query(query), m_mirrored(mirrored)
    {
    }

    // The test compares bounds only, so a triangle that passes can still miss the query box; it is
    // a cheap cut, not an exact one.
    void Add(const Vector& p0, const Vector& p1, const Vector& p2)
    {
        BoundingBox4 bounds = BoundingBox4::INVALID;
        bounds.ExpandByPoint(p0);
        bounds.ExpandByPoint(p1);
        bounds.ExpandByPoint(p2);
        if (!m_query.Overlaps3D(bounds))
            return;
        CollisionTriangle triangle = CollisionTriangle::FromCorners(p0, p1, p2);
        // A mirroring matrix turns the winding over; negating the plane keeps
        // the normal on the outside.
        if (m_mirrored)
            triangle.plane = -triangle.plane;
        if (m_triangles.Add(triangle) >= 0)
            ++m_added;
    }

    i32 GetAdded() const { return m_added; }

private:
    Dynarray<CollisionTriangle>& m_triangles;
    const BoundingBox4& m_query;
    bool m_mirrored;
    i32 m_added = 0;
};

void AddBoxTriangles(const BoundingBox4& box, const Matrix& global, TriangleSink& sink)
{
    // Each corner is transformed by itself, so a rotated box stays a rotated box and does not grow
    // into an axis-aligned one.
    Vector corners[8];
    for (u32 i = 0; i < 8; ++i)
    {
        box.GetVertex(corners[i], i);
        corners[i].Transform3D(global);
    }
    // Face {0, 3, 1} of a unit box runs (0,0,0), (1,1,0), (1,0,0); the cross product of the edges
    // from its first corner is (0,0,-1), out through the min z side.
    for (const auto& face : kBoxFaces)
        sink.Add(corners[face[0]], corners[face[1]], corners[face[2]]);
}

// Vertex `index` of the mesh's collision copy in mesh space; false for a
// format that carries no positions the controller reads.
bool ReadPosition(const MeshTemplateRenderingData& mesh, u32 index, Vector& out)
{
    const u32 format = mesh.m_collisionVertexFormat;
    if ((format & kMeshCollisionPositionsFloat3) != 0)
    {
        // A stride of zero is read as tightly packed, here three floats: vertex 5 then starts at
        // byte 60.
        const u32 stride = mesh.m_collisionVertexStride != 0 ? mesh.m_collisionVertexStride : 12;
        float values[3];
        // Copied bytewise because the stride need not keep the floats aligned.
        std::memcpy(values, mesh.m_collisionVertices + static_cast<size_t>(index) * stride, sizeof(values));
        out = Vector(values[0], values[1], values[2], 1.0f);
        return true;
    }
    if ((format & kMeshCollisionPositionsShort4N) != 0)
    {
        const u32 stride = mesh.m_collisionVertexStride != 0 ? mesh.m_collisionVertexStride : 8;
        out = DecodePackedPosition(mesh.m_collisionVertices + static_cast<size_t>(index) * stride,
                                   mesh.m_positionOffset, mesh.m_positionScale);
        return true;
    }
    return false;
}

void AddFaceTriangles(const MeshEntity& entity, const MeshTemplate& meshTemplate, TriangleSink& sink)
{
    const MeshTemplateRenderingData* mesh = meshTemplate.GetCurrentMeshData();
    if (!mesh || !mesh->m_collisionVertices || !mesh->m_collisionIndices)
        return;
    if ((mesh->m_collisionVertexFormat & (kMeshCollisionPositionsFloat3 | kMeshCollisionPositionsShort4N)) ==
        0)
        return;
    const i32 presetIndex = entity.GetShaderPresetIndex();
    if (presetIndex >= mesh->m_shaderPresets.Size())
        return;
    const Matrix& global = entity.GetGlobalLocationMatrix();
    const u64 indexCount = mesh->m_collisionIndexCount;
    for (const MeshMaterial& material : mesh->m_shaderPresets[presetIndex].m_materials)
    {
        if ((material.m_flags & kMeshMaterialNoWalkMapCollision) != 0)
            continue;
        const u64 first = material.m_firstIndex;
        // Widened to 64 bits before the multiplication so that a large count does not wrap. With
        // first 6, four triangles and 16 indices in the copy, end is 18 and the loop takes the
        // triangles at 6, 9 and 12; the one at 15 would need index 17.
        const u64 end = first + static_cast<u64>(material.m_triangleCount) * 3;
        // A material reaching past the index copy is cut at its end.
        for (u64 at = first; at + 3 <= end && at + 3 <= indexCount; at += 3)
        {
            Vector corners[3];
            bool readable = true;
            for (u32 k = 0; k < 3 && readable; ++k)
            {
                const u32 vertex = mesh->m_collisionIndices[at + k];
                // The range check must come first, since ReadPosition does not test the index; one
                // bad corner drops the whole triangle.
                readable = vertex < mesh->m_collisionVertexCount && ReadPosition(*mesh, vertex, corners[k]);
                if (readable)
                    corners[k].Transform3D(global);
            }
            if (readable)
                sink.Add(corners[0], corners[1], corners[2]);
        }
    }
}

// The triangles one grid entry contributes by its template's "Player
// collision type"; zero for entities the controller does not collide with.
i32 AddEntityTriangles(Entity& entity, const BoundingBox4& query, const LayerMask& activeLayers,
                       Dynarray<CollisionTriangle>& triangles)
{
    if (entity.IsGhostMode() || !entity.IsKindOf(ENTITY_MESH) || !activeLayers.Test(entity.GetLayer()))
        return 0;
    const MeshEntity* mesh = MeshEntity::From(&entity);
    const MeshTemplate* meshTemplate = MeshTemplate::Of(entity.GetTemplate());
    if (!mesh || !meshTemplate)
        return 0;
    const u32 type = meshTemplate->GetPlayerCollisionType();
    if (type != kMeshCollisionBox && type != kMeshCollisionFace)
        return 0;
    const Matrix& global = entity.GetGlobalLocationMatrix();
    // Tests the whole collision box first, placed in the world by `global`, so a distant mesh
    // costs no vertex reads. This applies to face collision too: faces are looked at only if this
    // box meets the query.
    if (!meshTemplate->GetCollisionBox().CollidesWithOtherBox3D(global, query, Matrix::ONE))
        return 0;

    TriangleSink sink(triangles, query,
                      (entity.GetEnforcedRenderingFlags() & kEnforcedRenderingMirrored) != 0);
    if (type == kMeshCollisionBox)
        AddBoxTriangles(meshTemplate->GetCollisionBoxNonSource(), global, sink);
    else
        AddFaceTriangles(*mesh, *meshTemplate, sink);
    return sink.GetAdded();
}
} // namespace

i32 VerySimpleCharacterController::_GatherTriangles(const BoundingBox4& query, const Entity* ignored)
{
    m_triangles.Clear();

    i32 count = 0;
    if (!m_moveConstraints.IsEmpty())
    {
        // All constraints together count as one in the result, so it is not the array's size: five
        // constraints and a box adding all twelve triangles give 13 with 17 stored.
        count = 1;
        if (m_triangles.MaxSize < m_moveConstraints.Size())
            m_triangles.SetCapacity(m_moveConstraints.Size());
        for (const CollisionTriangle& constraint : m_moveConstraints)
        {
            const float distance = Vector::Dot3(constraint.plane, m_position) + constraint.plane.w;
            if (distance >= 0.0f)
            {
                m_triangles.Add(constraint);
                continue;
            }
            // Already beyond this face: move it out to the centre, so the
            // controller may come back in but go no further out.
            const Vector shift = constraint.plane.XYZ0() * distance;
            // A copy is moved, so m_moveConstraints keeps the original face and the next gathering
            // starts from it again.
            CollisionTriangle moved = constraint;
            moved.p0 = constraint.p0 + shift;
            moved.p1 = constraint.p1 + shift;
            moved.p2 = constraint.p2 + shift;
            // `distance` is negative, so the shift runs against the normal. A face at y = 2 with
            // normal (0,1,0) has w = -2; a centre at y = -1 gives distance -3, corners at y = -1
            // and w = 1, which puts the centre exactly on the plane.
            moved.plane.w = constraint.plane.w - distance;
            m_triangles.Add(moved);
        }
    }

    EntityServices* services = EntityServices::GetInstalled();
    const EntityGrid* grid = services ? services->GetSceneGrid() : nullptr;
    if (!grid || !grid->HasCells())
        return count;

    const Entity* own = m_entity.Get();
    const LayerMask activeLayers = EntityLayerSystem::GetVisibleInGameLayersMask();
    // An entity can be listed in several cells; marking its id keeps its triangles from being
    // added twice.
    VisitedEntityMask visited;
    const GridCellRange rect = grid->GetCellRange(query);
    for (i32 x = rect.x0; x < rect.x1; ++x)
    {
        for (i32 z = rect.z0; z < rect.z1; ++z)
        {
            for (const EntityGridEntry& entry : grid->GetCell(x, z).QueryEntries)
            {
                Entity* entity = entry.Object;
                if (entity == own || entity == ignored || visited.TestAndMark(entry.EntityId))
                    continue;
                count += AddEntityTriangles(*entity, query, activeLayers, m_triangles);
            }
        }
    }
    return count;
}
