/*
 * Lays square cells over the X-Z extent of a scene and turns world boxes into ranges of those
 * cells. Rebuild frees the old cells, counts the new ones and gives each its box; GetCellRange
 * then divides by the stored cell size. The counts stay 0 while there are no cells, so loops
 * bounded by them do nothing.
 */
#include "scene/spatial/EntityGrid.h"

#include "core/log/GameConsole.h"
#include "scene/spatial/GridCellCoordinate.h"

#include <algorithm>
#include <cmath>

namespace
{
// The integer part of (extent / size + 0.5): 0 for no cells (an empty or
// inverted extent, NaN), and at most 2^30, which the caller refuses as too
// many.
i32 CellCount(float extent, float size)
{
    // Rounding to nearest lets the cells stop short of the bounds or pass them: with size 30, an
    // extent of 100 gives 3 cells (90) and 110 gives 4 (120).
    const float count = std::floor(extent / size + 0.5f);
    if (!(count >= 1.0f))
        return 0;
    return count >= 1073741824.0f ? 1073741824 : static_cast<i32>(count);
}
} // namespace

EntityGrid::~EntityGrid()
{
    FreeCells();
}

void EntityGrid::FreeCells()
{
    delete[] m_cells;
    m_cells = nullptr;
    m_countX = 0;
    m_countZ = 0;
}

void EntityGrid::Reset()
{
    FreeCells();
    m_bounds = BoundingBox4::INVALID;
    m_cellSize = Vector(0.0f, 0.0f, 0.0f, 1.0f);
    m_cellEdge = 0.0f;
}

bool EntityGrid::Rebuild(const BoundingBox4& bounds, float cellSize)
{
    FreeCells();
    m_bounds = bounds;
    m_cellEdge = cellSize;
    m_cellSize = Vector(cellSize, cellSize, cellSize, 1.0f);
    if (!(cellSize > 0.0f))
        return true;
    const i32 countX = CellCount(bounds.max.x - bounds.min.x, cellSize);
    const i32 countZ = CellCount(bounds.max.z - bounds.min.z, cellSize);
    if (countX == 0 || countZ == 0)
        return true;
    // Each count can be as large as 2^30, so the product needs 64 bits. 4096 x 4096 is just
    // accepted, and the cap keeps cell indices and the i32 product in SetHeightRange from
    // overflowing.
    if (static_cast<i64>(countX) * countZ > 16 * 1024 * 1024)
    {
        GameConsole::PrintErrorMessage(
            kChannelEngine, "EntityGrid - %d x %d cells are too many; the scene has no grid", countX, countZ);
        return false;
    }
    m_cells = new EntityGridCell[static_cast<size_t>(countX) * static_cast<size_t>(countZ)];
    if (m_cells == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "EntityGrid - out of memory for %d x %d cells", countX,
                                       countZ);
        return false;
    }
    // GetCell multiplies by m_countZ, so the counts must be set before the loop below.
    m_countX = countX;
    m_countZ = countZ;
    const Vector& origin = bounds.min;
    for (i32 x = 0; x < countX; ++x)
    {
        for (i32 z = 0; z < countZ; ++z)
        {
            BoundingBox4& box = GetCell(x, z).Box;
            box.min = Vector(origin.x + static_cast<float>(x) * cellSize, bounds.min.y,
                             origin.z + static_cast<float>(z) * cellSize, 1.0f);
            // The far edge uses the same expression as the next cell's near edge, so neighbours
            // meet without a rounding gap.
            box.max = Vector(origin.x + static_cast<float>(x + 1) * cellSize, bounds.max.y,
                             origin.z + static_cast<float>(z + 1) * cellSize, 1.0f);
        }
    }
    return true;
}

void EntityGrid::SetHeightRange(float minY, float maxY)
{
    m_bounds.min.y = minY;
    m_bounds.max.y = maxY;
    const i32 count = m_countX * m_countZ;
    for (i32 i = 0; i < count; ++i)
    {
        m_cells[i].Box.min.y = minY;
        m_cells[i].Box.max.y = maxY;
    }
}

GridCellRange EntityGrid::GetCellRange(const BoundingBox4& box) const
{
    if (m_cells == nullptr)
        return GridCellRange{0, 0, 0, 0};
    const Vector& origin = m_bounds.min;
    GridCellRange rect;
    // With origin 0 and size 30, x from 35 to 65 gives floor(1.17) = 1 and floor(2.17) + 1 = 3:
    // columns 1 and 2. A finite box wholly to one side clamps both ends to the same value, an
    // empty range.
    rect.x0 = std::clamp(FloorToCellCoordinate((box.min.x - origin.x) / m_cellSize.x), 0, m_countX);
    rect.z0 = std::clamp(FloorToCellCoordinate((box.min.z - origin.z) / m_cellSize.z), 0, m_countZ);
    // The floor is at least INT32_MIN, so adding one cannot overflow; the
    // largest float below 2^31 leaves room for it too.
    rect.x1 = std::clamp(FloorToCellCoordinate((box.max.x - origin.x) / m_cellSize.x) + 1, 0, m_countX);
    rect.z1 = std::clamp(FloorToCellCoordinate((box.max.z - origin.z) / m_cellSize.z) + 1, 0, m_countZ);
    return rect;
}
