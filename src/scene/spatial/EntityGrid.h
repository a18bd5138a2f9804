#pragma once
#include "core/math/BoundingBox4.h"
#include "core/math/Vector.h"
#include "platform/Types.h"
#include "scene/spatial/EntityGridCell.h"
#include "scene/spatial/GridCellRange.h"

// The scene's uniform grid of square cells over the X-Z extent (Y never
// selects cells). Cell (x, z) is element x * CountZ + z, so each column's
// cells are contiguous. Every spatial walker turns its box into a rectangle
// of cells with GetCellRange and walks x ascending, then z ascending.
//
// Owned by the entity manager from start-up; it has no cells until the first
// scene gives it bounds. Main thread only, no lock: no query may run while
// entities are inserted or removed.
class EntityGrid
{
public:
    EntityGrid() = default;
    ~EntityGrid();
    EntityGrid(const EntityGrid&) = delete;
    EntityGrid& operator=(const EntityGrid&) = delete;

    // Destroys the old cells and lays out new ones over `bounds` with square
    // cells of `cellSize`: round(extent / cellSize) per axis, none when either
    // count is 0 or the size is not positive. The entities' rectangles refer
    // to the old layout: the scene's entities must be out of the grid first.
    // False, with no cells, when the cells could not be allocated (logged).
    bool Rebuild(const BoundingBox4& bounds, float cellSize);
    // Back to the state before the first scene: no cells, empty bounds.
    void Reset();
    // Updates the Y range of the grid and of every cell box in place.
    void SetHeightRange(float minY, float maxY);

    // The cells covered by `box`, clamped to the grid; empty when the box is
    // outside the grid on X or Z or the grid has no cells.
    GridCellRange GetCellRange(const BoundingBox4& box) const;

    EntityGridCell& GetCell(i32 x, i32 z) { return m_cells[x * m_countZ + z]; }
    const EntityGridCell& GetCell(i32 x, i32 z) const { return m_cells[x * m_countZ + z]; }

    const BoundingBox4& GetBounds() const { return m_bounds; }
    const Vector& GetCellSize() const { return m_cellSize; }
    float GetCellEdge() const { return m_cellEdge; }
    i32 GetCountX() const { return m_countX; }
    i32 GetCountZ() const { return m_countZ; }
    bool HasCells() const { return m_cells != nullptr; }

private:
    void FreeCells();

    BoundingBox4 m_bounds = BoundingBox4::INVALID;
    Vector m_cellSize{0.0f, 0.0f, 0.0f, 1.0f};
    float m_cellEdge = 0.0f;
    i32 m_countX = 0;
    i32 m_countZ = 0;
    EntityGridCell* m_cells = nullptr;
};
