/*
 * Lays out the grid's cells and keeps each cell sorted by context address. Insert, Remove and
 * Contains all find their place through Bound, so entries added in any other way would break the
 * searches.
 */
#include "renderer/RenderGrid.h"

#include "core/log/GameConsole.h"

#include <functional>

namespace
{
// First entry whose context address is above `context` (`orEqual` false:
// not below it).
i32 Bound(const RenderGridCell& cell, const EntityRenderingContext* context, bool above)
{
    // std::less orders pointers to unrelated objects, which the built-in < does not guarantee. For
    // addresses 10, 20, 20, 30 and context 20, the result is 1 with `above` false and 3 with it
    // true.
    std::less<const EntityRenderingContext*> less;
    i32 low = 0;
    i32 high = cell.Size();
    while (low < high)
    {
        const i32 middle = low + (high - low) / 2;
        const EntityRenderingContext* at = cell[middle].Context;
        const bool goRight = above ? !less(context, at) : less(at, context);
        if (goRight)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}
} // namespace

void RenderGrid::Layout(float originX, float originZ, float cellSizeX, float cellSizeZ, i32 columns, i32 rows)
{
    m_cells.Free();
    m_originX = originX;
    m_originZ = originZ;
    m_cellSizeX = cellSizeX;
    m_cellSizeZ = cellSizeZ;
    // The counts stay 0 until the cells exist, so a refused or failed layout reads as an empty
    // grid.
    m_columns = 0;
    m_rows = 0;
    // The negated comparisons also refuse a NaN cell size.
    if (columns <= 0 || rows <= 0 || !(cellSizeX > 0.0f) || !(cellSizeZ > 0.0f))
        return;
    if (!m_cells.SetSize(columns * rows))
    {
        GameConsole::PrintMessage(kLogError, kChannelEngine, "Render grid: no memory for %d x %d cells",
                                  columns, rows);
        m_cells.Free();
        return;
    }
    m_columns = columns;
    m_rows = rows;
}

bool RenderGrid::Insert(RenderGridCell& cell, const RenderGridEntry& entry)
{
    return cell.InsertAt(entry, Bound(cell, entry.Context, true)) >= 0;
}

void RenderGrid::Remove(RenderGridCell& cell, const EntityRenderingContext* context)
{
    // Takes out the first entry only: a context inserted twice needs two removals.
    const i32 index = Bound(cell, context, false);
    if (index < cell.Size() && cell[index].Context == context)
        cell.RemoveAt(index);
}

bool RenderGrid::Contains(const RenderGridCell& cell, const EntityRenderingContext* context)
{
    const i32 index = Bound(cell, context, false);
    return index < cell.Size() && cell[index].Context == context;
}

RenderGrid& GetRenderGrid()
{
    static RenderGrid grid;
    return grid;
}
