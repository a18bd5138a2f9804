#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/BoundingBox4.h"
#include "core/math/Vector.h"
#include "platform/Types.h"

class RenderingContextBase;

// One listing of a context in a grid cell: the caster id the shadow pass
// de-duplicates by (the entity's reusable id) and the context.
struct ShadowCasterEntry
{
    u32 CasterId = 0;
    RenderingContextBase* Context = nullptr;
};
static_assert(sizeof(ShadowCasterEntry) == 16);

// One square of the grid: its box (the square with the grid's height), the
// contexts whose world box reaches into it, kept sorted by context address
// so that one context's entry is found by halving, and a second list of the
// same entries for the scene's own use.
struct ShadowCasterGridCell
{
    BoundingBox4 Box = BoundingBox4::INVALID;
    Dynarray<ShadowCasterEntry> Casters;
    Dynarray<ShadowCasterEntry> Others;

    // Inserts after every entry whose context address is lower or equal.
    // False when the list could not grow.
    static bool Insert(Dynarray<ShadowCasterEntry>& list, const ShadowCasterEntry& entry);
    // Removes the entry of `context`; nothing when absent.
    static void Remove(Dynarray<ShadowCasterEntry>& list, const RenderingContextBase* context);
    static bool Contains(const Dynarray<ShadowCasterEntry>& list, const RenderingContextBase* context);
};

// The cells a world box covers: columns [x0, x1) and rows [z0, z1).
struct ShadowCasterCellRange
{
    u32 x0 = 0;
    u32 z0 = 0;
    u32 x1 = 0;
    u32 z1 = 0;

    bool IsEmpty() const { return x0 >= x1 || z0 >= z1; }
    bool Contains(u32 x, u32 z) const { return x >= x0 && x < x1 && z >= z0 && z < z1; }
    bool operator==(const ShadowCasterCellRange&) const = default;
};

// The grid of shadow casters over the scene: square cells over the x-z
// extent of a box. Column i (along x) and row j (along z) is cell
// i x (cells along z) + j; the scene's placement, the grid tasks and the
// shadow pass all address cells through CellIndex and GetCellRange.
//
// The renderer owns it; only the render thread touches it (the main thread
// reaches it through render tasks 7 and 8, or directly while no render
// thread runs).
class ShadowCasterGrid
{
public:
    ShadowCasterGrid() = default;
    ShadowCasterGrid(const ShadowCasterGrid&) = delete;
    ShadowCasterGrid& operator=(const ShadowCasterGrid&) = delete;

    // Drops every cell, then lays out (width / size + 0.5) x (depth / size +
    // 0.5) empty cells over `box` (counts truncated). A size that is not
    // above 0, an invalid box or a zero count gives an empty grid; so does a
    // count so large that the cells cannot be allocated (logged).
    void Rebuild(const BoundingBox4& box, float cellSize);
    // The grid's and every cell's minimum and maximum height.
    void SetHeight(float minimum, float maximum);
    // Frees both entry lists of every cell; `afterEighthCell` (may be null)
    // runs after every 8th cell, so that a loading screen keeps moving
    // while a large grid is emptied.
    void FreeAllEntries(void (*afterEighthCell)(void*), void* owner);
    // Drops every cell: the grid becomes empty.
    void Clear();

    const BoundingBox4& GetBox() const { return m_box; }
    const Vector& GetCellSizeVector() const { return m_cellSizeVector; }
    float GetCellSize() const { return m_cellSize; }
    u32 GetCellsAlongX() const { return m_cellsAlongX; }
    u32 GetCellsAlongZ() const { return m_cellsAlongZ; }
    u32 GetCellCount() const { return m_cellsAlongX * m_cellsAlongZ; }
    bool IsEmpty() const { return GetCellCount() == 0; }

    u32 CellIndex(u32 column, u32 row) const { return column * m_cellsAlongZ + row; }
    // Column < cells along x, row < cells along z.
    ShadowCasterGridCell& GetCell(u32 column, u32 row)
    {
        return m_cells[static_cast<i32>(CellIndex(column, row))];
    }
    const ShadowCasterGridCell& GetCell(u32 column, u32 row) const
    {
        return m_cells[static_cast<i32>(CellIndex(column, row))];
    }
    // The cells under the x-z extent of a world box: from (minimum - grid
    // minimum) / size truncated, to (maximum - grid minimum) / size truncated
    // plus 1, each clamped to the cell count. A coordinate that is not a
    // number counts as 0.
    ShadowCasterCellRange GetCellRange(const BoundingBox4& worldBox) const;

private:
    BoundingBox4 m_box = BoundingBox4::INVALID;
    Vector m_cellSizeVector{0.0f, 0.0f, 0.0f, 1.0f};
    float m_cellSize = 0.0f;
    u32 m_cellsAlongX = 0;
    u32 m_cellsAlongZ = 0;
    DynarraySafe<ShadowCasterGridCell> m_cells;
};
