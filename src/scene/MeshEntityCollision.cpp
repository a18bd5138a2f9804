/*
 * Answers whether a segment is blocked by a mesh entity and keeps the scene's walk map informed
 * about entities that block movement. TestLOS picks a shape from the template's collision types,
 * moves the segment into local space and tests it against a box or against triangles. The
 * triangles come from _GetCollisionVertices, which prefers positions skinned to the current pose
 * and reuses the instance's cached copy where it can. For walk maps, InitInGame registers the
 * entity as a blocker, and later moves or ghost mode changes mark the map dirty.
 */
#include "core/profiler/Profiler.h"
#include "renderer/RenderFrontEnd.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "renderer/passes/FrameScratchArena.h"
#include "scene/MeshEntity.h"
#include "scene/SkinCollisionVertices.h"
#include "scene/animation/MeshHierarchyInstance.h"
#include "scene/entities/DebugDrawQueue.h"
#include "scene/entities/EntityServices.h"
#include "scene/spatial/LOSResult.h"
#include "scene/templates/MeshTemplate.h"
#include "scene/walkmap/WalkMap.h"

// Line of sight, world bounds, debug shape and walk-map blocking: what the
// template's collision settings mean for one entity.

namespace
{
// The walk map's question for any blocker: a mesh entity blocks under its
// template's collision box; other entities block nothing.
bool MeshBlockerBox(const Entity& entity, BoundingBox4& box)
{
    const MeshEntity* mesh = MeshEntity::From(&entity);
    const MeshTemplate* meshTemplate = mesh != nullptr ? mesh->GetMeshTemplate() : nullptr;
    // On false the caller's box is left as it was, so it may be read only after a true return.
    if (meshTemplate == nullptr)
        return false;
    box = meshTemplate->GetCollisionBox();
    return true;
}

// Null while no services are installed, or when they hold no walk map; callers then skip their
// walk-map work.
WalkMap* SceneWalkMap()
{
    EntityServices* services = EntityServices::GetInstalled();
    return services != nullptr ? services->GetSceneWalkMap() : nullptr;
}

// The shape a query tests for this template.
enum class LOSShape
{
    None,
    Box,
    Triangles,
};

// The walk-map flag decides first: it selects the player collision type even when the exact flag
// is set too. Exact then still turns a box into triangles. So with a player type of box,
// QUERYWALKMAP alone gives Box and QUERYWALKMAP with EXACT gives Triangles, whereas EXACT alone
// with an exact type of box stays Box. A type of none yields None on each path.
LOSShape ChooseLOSShape(const MeshTemplate& meshTemplate, u32 flags)
{
    const bool exact = (flags & LOSFLAG_EXACT) != 0;
    if ((flags & LOSFLAG_QUERYWALKMAP) == 0 && exact)
    {
        const u32 type = meshTemplate.GetExactLOSCollisionType();
        if (type == kMeshCollisionNone)
            return LOSShape::None;
        return type == kMeshCollisionBox ? LOSShape::Box : LOSShape::Triangles;
    }
    const u32 type = (flags & LOSFLAG_QUERYWALKMAP) != 0 ? meshTemplate.GetPlayerCollisionType()
                                                         : meshTemplate.GetRoughLOSCollisionType();
    if (type == kMeshCollisionNone)
        return LOSShape::None;
    return type == kMeshCollisionFace || exact ? LOSShape::Triangles : LOSShape::Box;
}

Vector ToSpace(const Vector& point, const Matrix& m)
{
    Vector out = point;
    out.Transform3D(m);
    return out;
}
} // namespace

// True means the segment passes this entity, false means it is blocked. The result is written only
// on a hit, so a caller can carry one result through several entities without a miss disturbing
// it.
bool MeshEntity::TestLOS(const Vector& from, const Vector& to, u32 flags, u32 mask, LOSResult& result)
{
    const MeshTemplate* meshTemplate = GetMeshTemplate();
    // The template's mask lists what may see through it: one bit shared with the query's mask lets
    // the segment pass.
    if (meshTemplate == nullptr || (meshTemplate->GetLOSMask() & mask) != 0)
        return true;
    if ((flags & LOSFLAG_ALLOWCOLLISIONDISABLE) != 0 && CheckFlag(ENTITYFLAG_DISABLE_LOS) != 0)
        return true;
    const LOSShape shape = ChooseLOSShape(*meshTemplate, flags);
    if (shape == LOSShape::None)
        return true;

    // Moving two points into local space is cheaper than moving the box or every vertex into the
    // world, and it keeps the box aligned to its axes.
    const Matrix& inverse = GetInversedGlobalLocationMatrix();
    const Vector localFrom = ToSpace(from, inverse);
    const Vector localTo = ToSpace(to, inverse);
    if (shape == LOSShape::Box)
    {
        const BoundingBox4& box =
            (flags & LOSFLAG_BBOX) != 0 ? GetLocalBounds() : meshTemplate->GetCollisionBoxNonSource();
        Vector hit;
        if (!box.CollidesWithSegment3D(localFrom, localTo, hit))
            return true;
        result.Point = ToSpace(hit, GetGlobalLocationMatrix());
        result.Normal = to - from;
    }
    else
    {
        u32 format = 0;
        const u8* vertices = nullptr;
        u32 stride = 0;
        u32 vertexCount = 0;
        // Without vertex data there is nothing to hit, so the segment counts as clear.
        if (!_GetCollisionVertices(format, vertices, stride, vertexCount))
            return true;
        // The triangle test reports in local space, so it fills a separate result, and the point
        // and normal are converted before they reach the caller.
        LOSResult local;
        if (meshTemplate->TestLOSTriangles(localFrom, localTo, flags, local, format, vertices, stride,
                                           vertexCount, GetShaderPresetIndex()))
            return true;
        result.Point = ToSpace(local.Point, GetGlobalLocationMatrix());
        result.Normal = local.Normal;
        result.Normal.Transform3DNormal(GetGlobalLocationMatrix());
    }
    result.Result = LOSRESULT_ENTITY;
    result.Entity = this;
    return false;
}

// Fills the outputs with the template's own collision vertices, then replaces them with skinned
// positions if the mesh has blend data and an instance. If skinning fails, the unskinned vertices
// stay in place and the call still succeeds. The caller borrows the data and must not free it.
bool MeshEntity::_GetCollisionVertices(u32& format, const u8*& data, u32& stride, u32& vertexCount)
{
    format = kMeshCollisionPositionsFloat3;
    data = nullptr;
    stride = 0;
    vertexCount = 0;
    const MeshTemplate* meshTemplate = GetMeshTemplate();
    const MeshTemplateRenderingData* mesh = meshTemplate != nullptr ? meshTemplate->GetMeshData(0) : nullptr;
    if (mesh == nullptr)
        return false;
    format = mesh->m_collisionVertexFormat;
    data = mesh->m_collisionVertices;
    stride = mesh->m_collisionVertexStride;
    vertexCount = data != nullptr ? mesh->m_collisionVertexCount : 0;

    MeshHierarchyInstance* instance = GetHierarchyInstance();
    // Rigid meshes leave here with the raw data. A true return promises a pointer, not a count:
    // vertexCount may still be zero.
    if (instance == nullptr || data == nullptr || vertexCount == 0 || (format & kMeshCollisionBlendData) == 0)
        return data != nullptr;
    u32 cachedCount = 0;
    const float* skinned = instance->GetSkinnedPositionCache(cachedCount);
    // A copy of another length was skinned from other mesh data.
    if (skinned == nullptr || cachedCount != vertexCount)
        skinned = SkinIntoScratch(*instance, *mesh);
    if (skinned != nullptr)
    {
        // Skinned positions are plain floats in their own layout, so format and stride must change
        // together with the pointer. The vertex count stays the same.
        format = kMeshCollisionPositionsFloat3;
        data = reinterpret_cast<const u8*>(skinned);
        stride = kSkinnedPositionBytes;
    }
    return true;
}

// Skins all collision vertices into frame scratch memory and caches the outcome on the instance.
// Null means that no palette, no memory or an unsuitable format prevented it, and the cache is
// then left alone.
const float* MeshEntity::SkinIntoScratch(MeshHierarchyInstance& instance,
                                         const MeshTemplateRenderingData& mesh)
{
    const u32 vertexCount = mesh.m_collisionVertexCount;
    // Dividing the largest u32 by the size of one position keeps the byte count passed to Alloc
    // below from wrapping round to a small block.
    if (instance.GetPaletteCount() == 0 || instance.GetSkinningMatrices() == nullptr ||
        vertexCount > 0xFFFFFFFFu / kSkinnedPositionBytes)
        return nullptr;
    void* block = nullptr;
    u32 generation = 0;
    if (!FrameScratchArena::Alloc(vertexCount * kSkinnedPositionBytes, block, generation))
        return nullptr;
    auto* scratch = static_cast<float*>(block);
    ProfilerScope scope(GetProfiler(), kCounterCPUSkinning);
    if (!SkinCollisionVertices(mesh.m_collisionVertexFormat, mesh.m_collisionVertices,
                               mesh.m_collisionVertexStride, vertexCount, instance.GetSkinningMatrices(),
                               instance.GetPaletteCount(), mesh.m_positionOffset, mesh.m_positionScale,
                               scratch))
        return nullptr;
    // The block belongs to the arena and not to the instance, so the cache receives the frame
    // number and the arena's generation along with the pointer. It is stored only after skinning
    // has succeeded.
    instance.SetSkinnedPositionCache(scratch, vertexCount, RenderFrontEnd::GetFrameNumber(), generation);
    return scratch;
}

// Grows the given box by both collision boxes and never resets it, so bounds gathered earlier are
// kept.
void MeshEntity::ExtendWorldBounds(BoundingBox4& box, const Matrix& global) const
{
    const MeshTemplate* meshTemplate = GetMeshTemplate();
    if (meshTemplate == nullptr)
        return;
    box.Expand3D(meshTemplate->GetCollisionBoxNonSource(), global);
    box.Expand3D(meshTemplate->GetCollisionBox(), global);
}

void MeshEntity::DrawDebugShape(const BoundingBox4& box, const Vector& colour) const
{
    const MeshTemplate* meshTemplate = GetMeshTemplate();
    DebugDrawQueue* queue = GetDebugDrawQueue();
    // The green box appears only if at least one of the three collision types is in use. The base
    // shape is drawn either way.
    if (meshTemplate != nullptr && queue != nullptr &&
        (meshTemplate->GetPlayerCollisionType() != kMeshCollisionNone ||
         meshTemplate->GetRoughLOSCollisionType() != kMeshCollisionNone ||
         meshTemplate->GetExactLOSCollisionType() != kMeshCollisionNone))
    {
        const BoundingBox4& collision = meshTemplate->GetCollisionBoxNonSource();
        queue->DrawDebugBoxEx(collision.min, collision.max, GetGlobalLocationMatrix(),
                              Vector(0.0f, 1.0f, 0.0f, 1.0f), 0, 0);
    }
    Entity::DrawDebugShape(box, colour);
}

// ---- Walk-map blocking ----

void MeshEntity::MarkWalkMapDirty() const
{
    const MeshTemplate* meshTemplate = GetMeshTemplate();
    // InitInGame registers blockers under the same condition, so a mesh that was never added does
    // not dirty the map when it moves.
    if (meshTemplate == nullptr || !meshTemplate->HasDynamicPlayerCollision())
        return;
    if (WalkMap* walkMap = SceneWalkMap())
        walkMap->SetDirty();
}

void MeshEntity::InitInGame()
{
    Entity::InitInGame();
    const MeshTemplate* meshTemplate = GetMeshTemplate();
    if (meshTemplate == nullptr || !meshTemplate->HasDynamicPlayerCollision())
        return;
    WalkMap* walkMap = SceneWalkMap();
    if (walkMap == nullptr)
        return;
    // The query is static and shared by all walk maps. It is set before the blocker is added, so
    // that the map can ask for this entity's box from then on.
    WalkMap::SetBlockerBoxQuery(&MeshBlockerBox);
    walkMap->AddBlocker(this);
    walkMap->SetDirty();
}

void MeshEntity::OnLocationChanged()
{
    Entity::OnLocationChanged();
    MarkWalkMapDirty();
}

void MeshEntity::OnGhostModeOn()
{
    MarkWalkMapDirty();
}

void MeshEntity::OnGhostModeOff()
{
    MarkWalkMapDirty();
}
