#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "scene/MeshEntity.h"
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
    if (meshTemplate == nullptr)
        return false;
    box = meshTemplate->GetCollisionBox();
    return true;
}

WalkMap* SceneWalkMap()
{
    EntityServices* services = EntityServices::GetInstalled();
    return services != nullptr ? services->GetSceneWalkMap() : nullptr;
}

u32 ChooseCollisionType(const MeshTemplate& meshTemplate, u32 flags)
{
    if ((flags & LOSFLAG_QUERYWALKMAP) != 0)
        return meshTemplate.GetPlayerCollisionType();
    if ((flags & LOSFLAG_EXACT) != 0)
        return meshTemplate.GetExactLOSCollisionType();
    return meshTemplate.GetRoughLOSCollisionType();
}

Vector ToSpace(const Vector& point, const Matrix& m)
{
    Vector out = point;
    out.Transform3D(m);
    return out;
}
} // namespace

bool MeshEntity::TestLOS(const Vector& from, const Vector& to, u32 flags, u32 mask, LOSResult& result)
{
    const MeshTemplate* meshTemplate = GetMeshTemplate();
    if (meshTemplate == nullptr || (meshTemplate->GetLOSMask() & mask) != 0)
        return true;
    if ((flags & LOSFLAG_ALLOWCOLLISIONDISABLE) != 0 && CheckFlag(ENTITYFLAG_DISABLE_LOS) != 0)
        return true;
    const u32 type = ChooseCollisionType(*meshTemplate, flags);
    if (type == kMeshCollisionNone)
        return true;

    const Matrix& inverse = GetInversedGlobalLocationMatrix();
    const Vector localFrom = ToSpace(from, inverse);
    const Vector localTo = ToSpace(to, inverse);
    // A walk-map query that asks for exact shapes always tests the faces.
    const u32 walkExact = LOSFLAG_QUERYWALKMAP | LOSFLAG_EXACT;
    if (type == kMeshCollisionBox && (flags & walkExact) != walkExact)
    {
        const BoundingBox4& box =
            (flags & LOSFLAG_BBOX) != 0 ? GetLocalBounds() : meshTemplate->GetCollisionBoxNonSource();
        Vector hit;
        if (!box.CollidesWithSegment3D(localFrom, localTo, hit))
            return true;
        result.Result = LOSRESULT_ENTITY;
        result.Entity = this;
        result.Point = ToSpace(hit, GetGlobalLocationMatrix());
        result.Normal = to - from;
        return false;
    }

    // The triangle test comes with the mesh ray test.
    return true;
}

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
