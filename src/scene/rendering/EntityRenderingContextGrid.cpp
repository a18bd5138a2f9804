#include "renderer/RenderGrid.h"
#include "scene/rendering/EntityRenderingContext.h"

#include <algorithm>
#include <cmath>

namespace
{
struct CellRect
{
    i32 x0 = -1;
    i32 z0 = -1;
    i32 x1 = -1;
    i32 z1 = -1;

    bool operator==(const CellRect&) const = default;
    bool IsEmpty() const { return x0 < 0 || x0 >= x1 || z0 >= z1; }
    bool Contains(i32 x, i32 z) const { return x >= x0 && x < x1 && z >= z0 && z < z1; }
};

// floor((value - origin) / size) + offset, clamped to 0..count; a value that
// is not a number gives 0.
i32 CellIndex(float value, float origin, float size, i32 offset, i32 count)
{
    const float index = std::floor((value - origin) / size) + static_cast<float>(offset);
    if (!(index >= 0.0f))
        return 0;
    if (index >= static_cast<float>(count))
        return count;
    return static_cast<i32>(index);
}

CellRect ComputeRect(const RenderGrid& grid, const BoundingBox4& worldBox)
{
    CellRect rect;
    rect.x0 = CellIndex(worldBox.min.x, grid.GetOriginX(), grid.GetCellSizeX(), 0, grid.GetColumns());
    rect.x1 = CellIndex(worldBox.max.x, grid.GetOriginX(), grid.GetCellSizeX(), 1, grid.GetColumns());
    rect.z0 = CellIndex(worldBox.min.z, grid.GetOriginZ(), grid.GetCellSizeZ(), 0, grid.GetRows());
    rect.z1 = CellIndex(worldBox.max.z, grid.GetOriginZ(), grid.GetCellSizeZ(), 1, grid.GetRows());
    return rect;
}
} // namespace

void EntityRenderingContext::UpdateGridCells()
{
    if ((m_creationFlags & kContextCreationNoGrid) != 0)
        return;
    RenderGrid& grid = GetRenderGrid();
    BoundingBox4 worldBox;
    m_localBounds.Transform3D(worldBox, m_world);
    const CellRect fresh = ComputeRect(grid, worldBox);
    const CellRect old{m_gridRect[0], m_gridRect[1], m_gridRect[2], m_gridRect[3]};
    if (fresh == old)
    {
        OnGridCellsUpdated();
        return;
    }
    // Only the cells whose membership changes are touched; the walk covers
    // the bounding rectangle of both, or the new one alone.
    CellRect walk = fresh;
    if (!old.IsEmpty())
    {
        walk.x0 = std::min(old.x0, fresh.x0);
        walk.z0 = std::min(old.z0, fresh.z0);
        walk.x1 = std::max(old.x1, fresh.x1);
        walk.z1 = std::max(old.z1, fresh.z1);
    }
    walk.x1 = std::min(walk.x1, grid.GetColumns());
    walk.z1 = std::min(walk.z1, grid.GetRows());
    const RenderGridEntry entry{m_entityId, m_category, this};
    for (i32 x = std::max(walk.x0, 0); x < walk.x1; ++x)
    {
        for (i32 z = std::max(walk.z0, 0); z < walk.z1; ++z)
        {
            const bool inNew = fresh.Contains(x, z);
            const bool inOld = !old.IsEmpty() && old.Contains(x, z);
            if (inNew && !inOld)
                RenderGrid::Insert(grid.GetCell(x, z), entry);
            else if (inOld && !inNew)
                RenderGrid::Remove(grid.GetCell(x, z), this);
        }
    }
    m_gridRect[0] = fresh.x0;
    m_gridRect[1] = fresh.z0;
    m_gridRect[2] = fresh.x1;
    m_gridRect[3] = fresh.z1;
    OnGridCellsUpdated();
}

void EntityRenderingContext::LeaveGridCells()
{
    const CellRect old{m_gridRect[0], m_gridRect[1], m_gridRect[2], m_gridRect[3]};
    if (old.IsEmpty())
        return;
    RenderGrid& grid = GetRenderGrid();
    const i32 x1 = std::min(old.x1, grid.GetColumns());
    const i32 z1 = std::min(old.z1, grid.GetRows());
    for (i32 x = old.x0; x < x1; ++x)
    {
        for (i32 z = old.z0; z < z1; ++z)
            RenderGrid::Remove(grid.GetCell(x, z), this);
    }
}
