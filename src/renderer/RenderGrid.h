#pragma once
#include "core/containers/Dynarray.h"
#include "platform/Types.h"

class EntityRenderingContext;

// One listing of a rendering context in a render-grid cell.
struct RenderGridEntry
{
    u32 EntityId = 0;
    u32 Category = 0;
    EntityRenderingContext* Context = nullptr;
};

// A cell's entries, sorted by context address so that one context's entry is
// found by halving.
using RenderGridCell = Dynarray<RenderGridEntry>;

// The renderer's grid of rendering contexts: a rectangle of cells over the
// x-z plane, an origin, a cell size per axis and the column and row counts.
// Cell (column, row) is element row * columns + column.
//
// Touched by the render thread only; Layout is called when no task that
// reaches the grid is pending (at a new scene, after a waiting flush).
class RenderGrid
{
public:
    RenderGrid() = default;
    RenderGrid(const RenderGrid&) = delete;
    RenderGrid& operator=(const RenderGrid&) = delete;

    // Drops every cell and lays out `columns` x `rows` empty ones. Counts
    // that are not positive, or a cell size that is not above 0, give none.
    void Layout(float originX, float originZ, float cellSizeX, float cellSizeZ, i32 columns, i32 rows);

    float GetOriginX() const { return m_originX; }
    float GetOriginZ() const { return m_originZ; }
    float GetCellSizeX() const { return m_cellSizeX; }
    float GetCellSizeZ() const { return m_cellSizeZ; }
    i32 GetColumns() const { return m_columns; }
    i32 GetRows() const { return m_rows; }

    RenderGridCell& GetCell(i32 column, i32 row) { return m_cells[row * m_columns + column]; }

    // Inserts after every entry whose context address is lower or equal.
    // False when the cell could not grow.
    static bool Insert(RenderGridCell& cell, const RenderGridEntry& entry);
    // Removes the entry of `context` (binary search); nothing when absent.
    static void Remove(RenderGridCell& cell, const EntityRenderingContext* context);
    static bool Contains(const RenderGridCell& cell, const EntityRenderingContext* context);

private:
    float m_originX = 0.0f;
    float m_originZ = 0.0f;
    float m_cellSizeX = 0.0f;
    float m_cellSizeZ = 0.0f;
    i32 m_columns = 0;
    i32 m_rows = 0;
    DynarraySafe<RenderGridCell> m_cells;
};

// The renderer's render grid.
RenderGrid& GetRenderGrid();
