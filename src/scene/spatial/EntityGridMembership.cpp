#include "scene/spatial/EntityGridMembership.h"

#include "scene/entities/Entity.h"
#include "scene/spatial/EntityGrid.h"

#include <algorithm>

// The entity records each rectangle in its own fields; the grid reads them as
// half-open cell ranges, x in [MinX, MaxX) and z in [MinZ, MaxZ).
namespace
{
using CellListOf = EntityGridList EntityGridCell::*;

GridCellRange ToRange(const EntityGridRect& rect)
{
    return GridCellRange{rect.MinX, rect.MinZ, rect.MaxX, rect.MaxZ};
}

void Store(EntityGridRect& rect, const GridCellRange& range)
{
    rect.MinX = range.x0;
    rect.MinZ = range.z0;
    rect.MaxX = range.x1;
    rect.MaxZ = range.z1;
}

// The part of `range` that lies on the grid: a rectangle recorded for an
// older layout may reach past it.
GridCellRange OnGrid(const EntityGrid& grid, GridCellRange range)
{
    range.x0 = std::max(range.x0, 0);
    range.z0 = std::max(range.z0, 0);
    range.x1 = std::min(range.x1, grid.GetCountX());
    range.z1 = std::min(range.z1, grid.GetCountZ());
    return range;
}

void RemoveFromList(EntityGrid& grid, CellListOf list, const Entity& entity, EntityGridRect& rect)
{
    const GridCellRange walk = OnGrid(grid, ToRange(rect));
    for (i32 x = walk.x0; x < walk.x1; ++x)
    {
        for (i32 z = walk.z0; z < walk.z1; ++z)
            RemoveGridEntry(grid.GetCell(x, z).*list, &entity);
    }
    rect = EntityGridRect{};
}

void RefreshGroupInList(EntityGrid& grid, CellListOf list, const Entity& entity, const EntityGridRect& rect)
{
    const GridCellRange walk = OnGrid(grid, ToRange(rect));
    for (i32 x = walk.x0; x < walk.x1; ++x)
    {
        for (i32 z = walk.z0; z < walk.z1; ++z)
            SetGridEntryGroup(grid.GetCell(x, z).*list, &entity, entity.GetGroup());
    }
}

// The cells to visit to go from `current` to `wanted`: their union, or only
// `wanted` when the entity is in no cell, clipped to the grid.
GridCellRange WalkBetween(const EntityGrid& grid, const GridCellRange& current, const GridCellRange& wanted)
{
    GridCellRange walk = wanted;
    if (!current.IsEmpty())
    {
        walk.x0 = std::min(current.x0, wanted.x0);
        walk.z0 = std::min(current.z0, wanted.z0);
        walk.x1 = std::max(current.x1, wanted.x1);
        walk.z1 = std::max(current.z1, wanted.z1);
    }
    return OnGrid(grid, walk);
}

EntityGridEntry EntryOf(Entity& entity)
{
    return EntityGridEntry{entity.GetReusableId(), &entity, static_cast<i32>(entity.GetEntityKind()),
                           entity.GetGroup()};
}

void UpdateList(EntityGrid& grid, CellListOf list, u32 exclusionMask, Entity& entity, EntityGridRect& rect,
                const GridCellRange& wanted)
{
    if ((entity.GetFlags() & exclusionMask) != 0)
    {
        RemoveFromList(grid, list, entity, rect);
        return;
    }
    const GridCellRange current = ToRange(rect);
    if (wanted == current)
        return;
    const GridCellRange walk = WalkBetween(grid, current, wanted);
    const EntityGridEntry entry = EntryOf(entity);
    for (i32 x = walk.x0; x < walk.x1; ++x)
    {
        for (i32 z = walk.z0; z < walk.z1; ++z)
        {
            const bool inOld = current.Contains(x, z);
            const bool inNew = wanted.Contains(x, z);
            if (inOld == inNew)
                continue;
            EntityGridList& cellList = grid.GetCell(x, z).*list;
            if (inNew)
                InsertGridEntry(cellList, entry);
            else
                RemoveGridEntry(cellList, &entity);
        }
    }
    Store(rect, wanted);
}

// The common case of an entity listed alike in both lists (no exclusion, one
// rectangle): the same cells change in both, so one walk serves the two, and
// each cell is visited once.
void UpdateBothLists(EntityGrid& grid, Entity& entity, const GridCellRange& wanted)
{
    const GridCellRange current = ToRange(entity.GridRects[kGridListQuery]);
    if (wanted == current)
        return;
    const GridCellRange walk = WalkBetween(grid, current, wanted);
    // Each cell's lists live in blocks of their own: ask for all the blocks
    // this move changes first, so that their loads overlap.
    for (i32 x = walk.x0; x < walk.x1; ++x)
    {
        for (i32 z = walk.z0; z < walk.z1; ++z)
        {
            if (current.Contains(x, z) == wanted.Contains(x, z))
                continue;
            const EntityGridCell& cell = grid.GetCell(x, z);
            __builtin_prefetch(cell.QueryEntries.Data, 1);
            __builtin_prefetch(cell.RenderEntries.Data, 1);
        }
    }
    const EntityGridEntry entry = EntryOf(entity);
    for (i32 x = walk.x0; x < walk.x1; ++x)
    {
        for (i32 z = walk.z0; z < walk.z1; ++z)
        {
            const bool inOld = current.Contains(x, z);
            const bool inNew = wanted.Contains(x, z);
            if (inOld == inNew)
                continue;
            EntityGridCell& cell = grid.GetCell(x, z);
            if (inNew)
            {
                InsertGridEntry(cell.QueryEntries, entry);
                InsertGridEntry(cell.RenderEntries, entry);
            }
            else
            {
                RemoveGridEntry(cell.QueryEntries, &entity);
                RemoveGridEntry(cell.RenderEntries, &entity);
            }
        }
    }
    Store(entity.GridRects[kGridListQuery], wanted);
    Store(entity.GridRects[kGridListRender], wanted);
}
} // namespace

void UpdateGridMembership(EntityGrid& grid, Entity& entity, const BoundingBox4& worldBox)
{
    const GridCellRange wanted = grid.GetCellRange(worldBox);
    if ((entity.GetFlags() & (kGridQueryExclusionMask | kGridRenderExclusionMask)) == 0 &&
        ToRange(entity.GridRects[kGridListQuery]) == ToRange(entity.GridRects[kGridListRender]))
    {
        UpdateBothLists(grid, entity, wanted);
        return;
    }
    UpdateList(grid, &EntityGridCell::QueryEntries, kGridQueryExclusionMask, entity,
               entity.GridRects[kGridListQuery], wanted);
    UpdateList(grid, &EntityGridCell::RenderEntries, kGridRenderExclusionMask, entity,
               entity.GridRects[kGridListRender], wanted);
}

void RefreshGridGroup(EntityGrid& grid, Entity& entity)
{
    RefreshGroupInList(grid, &EntityGridCell::QueryEntries, entity, entity.GridRects[kGridListQuery]);
    RefreshGroupInList(grid, &EntityGridCell::RenderEntries, entity, entity.GridRects[kGridListRender]);
}

void RemoveFromGrid(EntityGrid& grid, Entity& entity)
{
    RemoveFromList(grid, &EntityGridCell::QueryEntries, entity, entity.GridRects[kGridListQuery]);
    RemoveFromList(grid, &EntityGridCell::RenderEntries, entity, entity.GridRects[kGridListRender]);
}
