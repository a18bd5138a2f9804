// The scene's occluder rectangles: taken from its meshes, merged at start
// and switched by their owners.
#include "core/log/GameConsole.h"
#include "core/math/Matrix.h"
#include "game/entities/DravonGameEntity.h"
#include "game/shelter/DravonScene.h"
#include "scene/MeshEntity.h"
#include "scene/entities/Entity.h"
#include "scene/templates/MeshTemplate.h"

#include <algorithm>
#include <cstdio>

namespace
{
// The hierarchy nodes that span a mesh's occluders, numbered from 1 in
// pairs; two digits at least.
constexpr const char* kOccluderNodeFormat = "Occlusion%02d";
// Number pairs beyond this are not looked for (the format's names stay
// short and a broken hierarchy cannot keep the loop going).
constexpr i32 kOccluderMaxNodeNumber = 99;

OccluderRect OccluderSpanning(float ax, float az, float bx, float bz)
{
    OccluderRect rect;
    rect.MinX = std::min(ax, bx);
    rect.MinZ = std::min(az, bz);
    rect.MaxX = std::max(ax, bx);
    rect.MaxZ = std::max(az, bz);
    return rect;
}

// The world position of a node's bind pose on `mesh`.
Vector OccluderNodePosition(const MeshEntity& mesh, i32 node)
{
    Matrix bind;
    mesh.GetTemplateHierarchyPosition(node, bind);
    Matrix world;
    world.Mul(mesh.GetGlobalLocationMatrix(), bind);
    return world[3];
}

// Appends one rectangle per complete node pair of `mesh`; the count added.
i32 OccluderAddNodePairs(const MeshEntity& mesh, DynarraySafe<OccluderRect>& target)
{
    i32 added = 0;
    for (i32 first = 1; first + 1 <= kOccluderMaxNodeNumber; first += 2)
    {
        char firstName[16];
        char secondName[16];
        std::snprintf(firstName, sizeof(firstName), kOccluderNodeFormat, first);
        std::snprintf(secondName, sizeof(secondName), kOccluderNodeFormat, first + 1);
        const i32 a = mesh.GetHierarchySubobjectIndex(firstName);
        const i32 b = mesh.GetHierarchySubobjectIndex(secondName);
        if (a < 0 || b < 0)
            break;
        const Vector pa = OccluderNodePosition(mesh, a);
        const Vector pb = OccluderNodePosition(mesh, b);
        target.Add(OccluderSpanning(pa.x, pa.z, pb.x, pb.z));
        ++added;
    }
    return added;
}

// The first child that is a game entity: the owner of a dynamic mesh's
// rectangles.
DravonGameEntity* OccluderOwnerAmongChildren(const Entity& entity)
{
    for (i32 i = 0; i < entity.GetChildCount(); ++i)
    {
        if (DravonGameEntity* child = DravonGameEntity::From(entity.GetChild(i)))
            return child;
    }
    return nullptr;
}

void OccluderLogOptimization(const char* format, i32 initial, i32 final)
{
    GameConsole::PrintMessage(0, kChannelScriptConsole, format, initial, final);
}

// [first, end) clipped to a list of `count`.
bool OccluderClipRange(i32& first, i32& end, i32 count)
{
    first = std::max(first, 0);
    end = std::min(end, count);
    return first < end;
}
} // namespace

void DravonScene::TakeMeshOccluders(Entity& entity)
{
    const MeshTemplate* meshTemplate = MeshTemplate::Of(entity.GetTemplate());
    if (meshTemplate == nullptr)
        return;
    if (meshTemplate->GetPlayerCollisionType() == kMeshCollisionBox)
        AddMeshOccluders(&entity);
    if (meshTemplate->ExpandsWalkableArea())
    {
        const BoundingBox4 box = entity.ComputeWorldBounds();
        OccluderRect rect = OccluderSpanning(box.min.x, box.min.z, box.max.x, box.max.z);
        rect.Enabled = 1;
        m_fallOccluders.Add(rect);
    }
}

void DravonScene::AddMeshOccluders(Entity* entity)
{
    if (entity == nullptr)
        return;
    const MeshTemplate* meshTemplate = MeshTemplate::Of(entity->GetTemplate());
    DravonGameEntity* owner = meshTemplate != nullptr && meshTemplate->HasDynamicPlayerCollision()
                                  ? OccluderOwnerAmongChildren(*entity)
                                  : nullptr;
    DynarraySafe<OccluderRect>& target = owner != nullptr ? m_dynamicOccluders : m_boxOccluders;
    const i32 before = target.Size();

    const MeshEntity* mesh = MeshEntity::From(entity);
    if (mesh == nullptr || OccluderAddNodePairs(*mesh, target) == 0)
    {
        BoundingBox4 box;
        entity->GetLocalBounds().Transform3D(box, entity->GetGlobalLocationMatrix());
        target.Add(OccluderSpanning(box.min.x, box.min.z, box.max.x, box.max.z));
    }
    if (owner != nullptr)
        owner->SetOccluderCells(before, target.Size());
}

void DravonScene::OptimizeBoxOccluders()
{
    const i32 initial = m_boxOccluders.Size();
    MergeOccluderRects(m_boxOccluders);
    OccluderLogOptimization("Dravon box occluder optimization. Initial: %d, final: %d", initial,
                            m_boxOccluders.Size());
}

void DravonScene::OptimizeFallOccluders()
{
    const i32 initial = m_fallOccluders.Size();
    MergeOccluderRects(m_fallOccluders);
    OccluderLogOptimization("Dravon FALL occluders optimization. Initial: %d, final: %d", initial,
                            m_fallOccluders.Size());
}

void DravonScene::SetDynamicOccludersEnabled(i32 first, i32 end, u8 enabled)
{
    if (!OccluderClipRange(first, end, m_dynamicOccluders.Size()))
        return;
    for (i32 i = first; i < end; ++i)
        m_dynamicOccluders[i].Enabled = enabled;
}

bool DravonScene::SetDynamicOccludersState(i32 first, i32 end, u8 key)
{
    if (!OccluderClipRange(first, end, m_dynamicOccluders.Size()))
        return false;
    bool changed = false;
    for (i32 i = first; i < end; ++i)
    {
        OccluderRect& rect = m_dynamicOccluders[i];
        if (rect.StateKey == key)
            continue;
        rect.StateKey = key;
        rect.Counter = 0.0f;
        changed = true;
    }
    return changed;
}
