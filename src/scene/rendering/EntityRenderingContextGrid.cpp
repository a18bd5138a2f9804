#include "renderer/VornexRenderer.h"
#include "renderer/thread/ShadowCasterGrid.h"
#include "scene/rendering/EntityRenderingContext.h"

#include <algorithm>

namespace
{
// The stored rectangle as a range; an empty range while in no cell.
ShadowCasterCellRange StoredRange(const i32 rect[4])
{
    if (rect[0] < 0 || rect[1] < 0 || rect[2] < 0 || rect[3] < 0)
        return {};
    return {static_cast<u32>(rect[0]), static_cast<u32>(rect[1]), static_cast<u32>(rect[2]),
            static_cast<u32>(rect[3])};
}
} // namespace

void EntityRenderingContext::UpdateGridCells()
{
    m_localBounds.Transform3D(m_worldBounds, m_world);
    if ((m_creationFlags & kContextCreationNoGrid) != 0)
        return;
    ShadowCasterGrid& grid = GetVornexRenderer().GetShadowCasterGrid();
    const ShadowCasterCellRange fresh = grid.GetCellRange(m_worldBounds);
    const ShadowCasterCellRange old = StoredRange(m_gridRect);
    if (fresh == old)
    {
        OnGridCellsUpdated();
        return;
    }
    // Only the cells whose membership changes are touched; the walk covers
    // the bounding rectangle of both, or the new one alone, within the grid
    // as it is now (a rebuilt grid may be smaller than the stored range).
    ShadowCasterCellRange walk = fresh;
    if (!old.IsEmpty())
    {
        walk = fresh.IsEmpty() ? old : walk;
        walk.x0 = std::min(old.x0, walk.x0);
        walk.z0 = std::min(old.z0, walk.z0);
        walk.x1 = std::max(old.x1, walk.x1);
        walk.z1 = std::max(old.z1, walk.z1);
    }
    walk.x1 = std::min(walk.x1, grid.GetCellsAlongX());
    walk.z1 = std::min(walk.z1, grid.GetCellsAlongZ());
    const ShadowCasterEntry entry{m_entityId, this};
    for (u32 x = walk.x0; x < walk.x1; ++x)
    {
        for (u32 z = walk.z0; z < walk.z1; ++z)
        {
            const bool inNew = fresh.Contains(x, z);
            const bool inOld = old.Contains(x, z);
            if (inNew && !inOld)
                ShadowCasterGridCell::Insert(grid.GetCell(x, z).Casters, entry);
            else if (inOld && !inNew)
                ShadowCasterGridCell::Remove(grid.GetCell(x, z).Casters, this);
        }
    }
    m_gridRect[0] = static_cast<i32>(fresh.x0);
    m_gridRect[1] = static_cast<i32>(fresh.z0);
    m_gridRect[2] = static_cast<i32>(fresh.x1);
    m_gridRect[3] = static_cast<i32>(fresh.z1);
    OnGridCellsUpdated();
}

void EntityRenderingContext::LeaveGridCells()
{
    const ShadowCasterCellRange old = StoredRange(m_gridRect);
    if (old.IsEmpty())
        return;
    ShadowCasterGrid& grid = GetVornexRenderer().GetShadowCasterGrid();
    const u32 x1 = std::min(old.x1, grid.GetCellsAlongX());
    const u32 z1 = std::min(old.z1, grid.GetCellsAlongZ());
    for (u32 x = old.x0; x < x1; ++x)
    {
        for (u32 z = old.z0; z < z1; ++z)
            ShadowCasterGridCell::Remove(grid.GetCell(x, z).Casters, this);
    }
}
