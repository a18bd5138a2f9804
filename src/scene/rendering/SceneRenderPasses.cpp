#include "scene/rendering/SceneRenderPasses.h"

#include "core/profiler/Profiler.h"
#include "renderer/RenderFrontEnd.h"
#include "renderer/VornexRenderer.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"
#include "scene/entities/EntityPickListener.h"
#include "scene/layers/EntityLayerSystem.h"
#include "scene/spatial/EntityGrid.h"
#include "scene/spatial/VisitedEntityMask.h"

#include <span>

namespace
{
// The frustum test weighs the planes' distance term by w: boxes carry 1.
BoundingBox4 WithUnitW(BoundingBox4 box)
{
    box.min.w = 1.0f;
    box.max.w = 1.0f;
    return box;
}

BoundingBox4 WorldBoxOf(const Entity& entity)
{
    BoundingBox4 box;
    entity.GetStoredLocalBounds().Transform3D(box, entity.GetGlobalLocationMatrix());
    return WithUnitW(box);
}

bool IsLatePassEntity(const Entity& entity)
{
    return entity.CheckFlag(kLatePassMask) != 0;
}
} // namespace

void EntityManager::GatherVisibleEntities(bool editorView, u32 gatherFlags, u32 blockMask)
{
    ProfilerScope timing(GetProfiler(), kProfilerCounterGathering);
    LayerMask layers = editorView ? EntityLayerSystem::GetVisibleLayersMask()
                                  : EntityLayerSystem::GetVisibleInGameLayersMask();
    u32 exclusion = ENTITYFLAG_HIDDEN;
    if ((gatherFlags & kGatherSkipFrozen) != 0)
    {
        layers.Remove(EntityLayerSystem::GetFrozenLayersMask());
        exclusion = kGatherSkipFlags;
    }
    const u8 quality = RenderFrontEnd::GetQualityLevel();
    const MainSideCamera& camera = GetVornexRenderer().GetMainCamera();
    const std::span<const Vector, 6> frustum(camera.FrustumPlanes);
    if (m_grid == nullptr)
        return;
    EntityGrid& grid = *m_grid;
    const GridCellRange range = grid.GetCellRange(camera.FrustumBox);
    if (range.IsEmpty())
        return;
    VisitedEntityMask visited;
    for (i32 x = range.x0; x < range.x1; ++x)
    {
        for (i32 z = range.z0; z < range.z1; ++z)
        {
            const EntityGridCell& cell = grid.GetCell(x, z);
            if (cell.RenderEntries.IsEmpty() || !WithUnitW(cell.Box).IsInFrustum(frustum))
                continue;
            for (const EntityGridEntry& entry : cell.RenderEntries)
            {
                if (visited.TestAndMark(entry.EntityId))
                    continue;
                Entity* entity = entry.Object;
                if (!layers.Test(entity->GetLayer()) || entity->CheckFlag(exclusion) != 0)
                    continue;
                if ((blockMask & entity->GetBlockRenderingMask()) != 0 ||
                    quality < entity->GetMinimumQualityLevel())
                    continue;
                if (!WorldBoxOf(*entity).IsInFrustum(frustum))
                    continue;
                m_visibleEntities.Add(entity);
            }
        }
    }
}

void EntityManager::NotifyPointerHits(const PointerRay* rays, i32 count)
{
    for (i32 r = 0; r < count; ++r)
    {
        const PointerRay& ray = rays[r];
        const Vector end = ray.Origin + ray.Direction * kPointerRayLength;
        // A listener may change the list (hide, destroy): walk by index.
        for (i32 i = 0; i < m_visibleEntities.Size(); ++i)
        {
            Entity* entity = m_visibleEntities[i];
            if (entity->CheckFlag(kEntityFlagPickable) == 0 || entity->GetPickListener() == nullptr)
                continue;
            if (WorldBoxOf(*entity).CollidesWithSegment3D(ray.Origin, end))
                entity->GetPickListener()->OnPicked(entity);
        }
    }
}

void EntityManager::AnimateVisibleEntities(u32 drawFlags, u32 passFlags)
{
    u32 flags = drawFlags;
    if ((passFlags & kPassFlag2) != 0)
        flags |= kDrawPassFlag2;
    if ((passFlags & kPassFlag4) != 0)
        flags |= kDrawPassFlag4;
    for (i32 i = 0; i < m_visibleEntities.Size(); ++i)
    {
        Entity* entity = m_visibleEntities[i];
        if (entity->CheckFlag(kEntityFlagAnimatedByScene) != 0)
            entity->Animate(flags | entity->GetEnforcedRenderingFlags(), flags);
    }
}

void EntityManager::RenderVisibleEntities(u32 drawFlags, u32 passFlags, const MainSideCamera* camera)
{
    u32 flags = drawFlags;
    if ((passFlags & kPassFlag2) != 0)
        flags |= kDrawMainPassFlag2;
    if ((passFlags & kPassFlag4) != 0)
        flags |= kDrawPassFlag4;
    const bool ownBatch = (flags & kDrawNoOwnBatch) == 0;
    VornexRenderer& renderer = GetVornexRenderer();
    if (ownBatch)
        renderer.BeginSceneGathering();
    Dynarray<Entity*>& notRendered = m_notRenderedEntities;
    notRendered.Clear();
    for (i32 i = 0; i < m_visibleEntities.Size(); ++i)
    {
        Entity* entity = m_visibleEntities[i];
        if (IsLatePassEntity(*entity))
            m_latePassEntities.Add(entity);
        else if (!entity->Render(flags))
            notRendered.Add(entity);
    }
    // The caller has posted the pass's camera matrices already.
    (void)camera;
    if (ownBatch)
        renderer.RenderScenePass(flags);
    GetProfiler().AddCounterValue(kProfilerCounterMainPass, static_cast<float>(m_visibleEntities.Size()));
    for (i32 i = 0; i < notRendered.Size(); ++i)
        notRendered[i]->OnNotRendered(flags);
    notRendered.Clear();
    if ((drawFlags & kDrawEditorHelpers) == 0)
        return;
    for (i32 i = 0; i < m_visibleEntities.Size(); ++i)
    {
        Entity* entity = m_visibleEntities[i];
        if (!IsLatePassEntity(*entity))
            entity->DrawEditorHelpers(flags | entity->GetEnforcedRenderingFlags());
    }
}

void EntityManager::RenderLatePass(u32 drawFlags, u32 unused, u32 mask, u32 value)
{
    (void)unused;
    bool any = false;
    for (i32 i = 0; i < m_latePassEntities.Size() && !any; ++i)
        any = m_latePassEntities[i]->CheckFlag(mask) == value;
    if (!any)
        return;
    VornexRenderer& renderer = GetVornexRenderer();
    renderer.BeginSceneGathering();
    for (i32 i = 0; i < m_latePassEntities.Size(); ++i)
    {
        Entity* entity = m_latePassEntities[i];
        if (entity->CheckFlag(mask) != value)
            continue;
        entity->Render(drawFlags);
        if ((drawFlags & kDrawEditorHelpers) != 0)
            entity->DrawEditorHelpers(drawFlags | entity->GetEnforcedRenderingFlags());
    }
    renderer.RenderScenePass(drawFlags | kDrawLateBatchEnd);
}

void EntityManager::ClearFrameLists()
{
    m_visibleEntities.Clear();
    m_latePassEntities.Clear();
}
