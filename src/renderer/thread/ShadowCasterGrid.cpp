/*
 * Lays square cells over a box's x-z extent and maps world boxes to ranges of those cells. Rebuild
 * fixes the layout that cell addressing and GetCellRange rely on. The entry lists are filled
 * through the cell's static functions, which share one binary search, so a list changed in any
 * other way must stay sorted by context address.
 */
#include "renderer/thread/ShadowCasterGrid.h"

#include "core/log/GameConsole.h"

#include <functional>

namespace
{
// More cells than this per axis (or in all) are taken for a broken scene box
// rather than allocated.
constexpr float kShadowGridMaxCellsPerAxis = 65536.0f;
constexpr u64 kShadowGridMaxCells = 1u << 24;

// (extent / size + 0.5) truncated; 0 for what is not a positive count.
u32 ShadowGridCellCount(float extent, float cellSize)
{
    // Rounds to the nearest count, so the cells can end up to half a cell short of the box or
    // beyond it: with size 10, an extent of 94 gives 9 cells and 95 gives 10.
    const float count = extent / cellSize + 0.5f;
    // Written as a negated test so that NaN gives 0 too.
    if (!(count >= 1.0f))
        return 0;
    // Limiting before the cast matters, since converting a float too large for u32 is undefined.
    return count >= kShadowGridMaxCellsPerAxis ? static_cast<u32>(kShadowGridMaxCellsPerAxis)
                                               : static_cast<u32>(count);
}

// (value - origin) / size truncated, plus `offset`, clamped to 0..count.
u32 ShadowGridCellCoordinate(float value, float origin, float cellSize, u32 offset, u32 count)
{
    float index = (value - origin) / cellSize;
    // Only NaN differs from itself.
    if (!(index == index))
        index = 0.0f;
    // Also keeps the i32 cast below in range. A box wholly past the far side gets count for both
    // ends, which is an empty range.
    if (index >= static_cast<float>(count))
        return count;
    // Everything from -1 down becomes -1, so an end coordinate with offset 1 lands on 0 and covers
    // nothing. An index of -0.4 truncates to 0 and so still reaches the first cell.
    const float truncated = index <= -1.0f ? -1.0f : static_cast<float>(static_cast<i32>(index));
    const float shifted = truncated + static_cast<float>(offset);
    if (shifted <= 0.0f)
        return 0;
    return shifted >= static_cast<float>(count) ? count : static_cast<u32>(shifted);
}

// First entry whose context address is above `context` (`above` false: not
// below it).
i32 ShadowCasterBound(const Dynarray<ShadowCasterEntry>& list, const RenderingContextBase* context,
                      bool above)
{
    // std::less orders unrelated pointers consistently, which the built-in < does not promise.
    std::less<const RenderingContextBase*> less;
    i32 low = 0;
    i32 high = list.Size();
    while (low < high)
    {
        const i32 middle = low + (high - low) / 2;
        const RenderingContextBase* at = list[middle].Context;
        // For addresses A, B, B, C and context B, `above` gives index 3, behind the equals, and
        // otherwise index 1, the first of them.
        const bool goRight = above ? !less(context, at) : less(at, context);
        if (goRight)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}
} // namespace

bool ShadowCasterGridCell::Insert(Dynarray<ShadowCasterEntry>& list, const ShadowCasterEntry& entry)
{
    // A context already listed is not refused; it gets a second entry.
    return list.InsertAt(entry, ShadowCasterBound(list, entry.Context, true)) >= 0;
}

void ShadowCasterGridCell::Remove(Dynarray<ShadowCasterEntry>& list, const RenderingContextBase* context)
{
    const i32 index = ShadowCasterBound(list, context, false);
    // The bound equals the size when every address is lower, so the range check must come first.
    // Of several equal entries only the first goes.
    if (index < list.Size() && list[index].Context == context)
        list.RemoveAt(index);
}

bool ShadowCasterGridCell::Contains(const Dynarray<ShadowCasterEntry>& list,
                                    const RenderingContextBase* context)
{
    const i32 index = ShadowCasterBound(list, context, false);
    return index < list.Size() && list[index].Context == context;
}

void ShadowCasterGrid::Clear()
{
    m_cells.Free();
    m_cellsAlongX = 0;
    m_cellsAlongZ = 0;
}

void ShadowCasterGrid::Rebuild(const BoundingBox4& box, float cellSize)
{
    // Clearing first means each early return below leaves an empty grid, though with the new box
    // and cell size.
    Clear();
    m_box = box;
    m_cellSize = cellSize;
    m_cellSizeVector = Vector(cellSize, cellSize, cellSize, 1.0f);
    if (!(cellSize > 0.0f) || !box.IsValid())
        return;
    const u32 alongX = ShadowGridCellCount(box.max.x - box.min.x, cellSize);
    const u32 alongZ = ShadowGridCellCount(box.max.z - box.min.z, cellSize);
    if (alongX == 0 || alongZ == 0)
        return;
    // Widened before multiplying: two counts at the limit of 65536 give 2^32, which would wrap to
    // 0 in 32 bits.
    const u64 count = static_cast<u64>(alongX) * alongZ;
    if (count > kShadowGridMaxCells || !m_cells.SetSize(static_cast<i32>(count)))
    {
        GameConsole::PrintMessage(kLogError, kChannelRenderer,
                                  "Shadow caster grid: no memory for %u x %u cells", alongX, alongZ);
        m_cells.Free();
        return;
    }
    // Set only once the cells exist, and before the loop, because GetCell computes its index from
    // the count along z.
    m_cellsAlongX = alongX;
    m_cellsAlongZ = alongZ;
    for (u32 i = 0; i < alongX; ++i)
    {
        for (u32 j = 0; j < alongZ; ++j)
        {
            BoundingBox4& cellBox = GetCell(i, j).Box;
            // Each corner is computed from the column and row numbers, not by adding up steps, so
            // rounding errors do not pile up across the grid.
            cellBox.min = Vector(box.min.x + static_cast<float>(i) * cellSize, box.min.y,
                                 box.min.z + static_cast<float>(j) * cellSize, 1.0f);
            cellBox.max = Vector(cellBox.min.x + cellSize, box.max.y, cellBox.min.z + cellSize, 1.0f);
        }
    }
}

void ShadowCasterGrid::SetHeight(float minimum, float maximum)
{
    m_box.min.y = minimum;
    m_box.max.y = maximum;
    // Only heights change, so cell ranges, which use x and z alone, stay valid.
    for (ShadowCasterGridCell& cell : m_cells)
    {
        cell.Box.min.y = minimum;
        cell.Box.max.y = maximum;
    }
}

void ShadowCasterGrid::FreeAllEntries(void (*afterEighthCell)(void*), void* owner)
{
    u32 freed = 0;
    for (ShadowCasterGridCell& cell : m_cells)
    {
        cell.Casters.Free();
        cell.Others.Free();
        // Counts from 1, so 20 cells give two calls, after the 8th and the 16th. The cells and
        // their boxes stay.
        if ((++freed & 7) == 0 && afterEighthCell != nullptr)
            afterEighthCell(owner);
    }
}

ShadowCasterCellRange ShadowCasterGrid::GetCellRange(const BoundingBox4& worldBox) const
{
    ShadowCasterCellRange range;
    // The default range is all zeros and counts as empty; returning here also avoids dividing by a
    // cell size of 0.
    if (IsEmpty())
        return range;
    range.x0 = ShadowGridCellCoordinate(worldBox.min.x, m_box.min.x, m_cellSize, 0, m_cellsAlongX);
    // Offset 1 makes the end exclusive: with size 10 and the grid starting at 0, x from 12 to 37
    // gives columns 1 up to but not including 4. A maximum of exactly 30 still includes column 3.
    range.x1 = ShadowGridCellCoordinate(worldBox.max.x, m_box.min.x, m_cellSize, 1, m_cellsAlongX);
    range.z0 = ShadowGridCellCoordinate(worldBox.min.z, m_box.min.z, m_cellSize, 0, m_cellsAlongZ);
    range.z1 = ShadowGridCellCoordinate(worldBox.max.z, m_box.min.z, m_cellSize, 1, m_cellsAlongZ);
    return range;
}
