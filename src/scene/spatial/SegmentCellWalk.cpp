/*
 * Steps from cell to cell along a segment, seen on the X/Z plane. The constructor turns both ends
 * into cell coordinates; ChooseNext then proposes a neighbour and the point where its side is
 * crossed, and Next accepts it only inside the grid and short of the segment's end. Members change
 * only on acceptance, so a finished walk keeps its last cell.
 */
#include "scene/spatial/SegmentCellWalk.h"

#include "core/log/GameConsole.h"
#include "scene/spatial/EntityGrid.h"
#include "scene/spatial/GridCellCoordinate.h"

namespace
{
// How far the walk point may pass the segment's end before the walk counts
// as broken.
constexpr float kOvershootTolerance = 0.1f;

// Equal coordinates would give -1. ChooseNext asks only about an axis on which the end is still
// away, because Next returns first when both match.
i32 StepTowards(i32 from, i32 to)
{
    return to > from ? 1 : -1;
}
} // namespace

SegmentCellWalk::SegmentCellWalk(const EntityGrid& grid, const Vector& from, const Vector& to)
    : m_grid(grid), m_from(from.x, from.y, from.z, 1.0f), m_to(to.x, to.y, to.z, 1.0f)
{
    const Vector delta = m_to - m_from;
    m_length = delta.Length3();
    m_direction = delta.XYZ0() * (1.0f / m_length);
    m_walkPoint = m_from;
    const Vector& origin = grid.GetBounds().min;
    const Vector& cellSize = grid.GetCellSize();
    // Coordinates count from the grid's minimum corner and may fall outside the grid. StartsInGrid
    // tests the start; the end is not tested, since Next stops at the border.
    m_x = FloorToCellCoordinate((m_from.x - origin.x) / cellSize.x);
    m_z = FloorToCellCoordinate((m_from.z - origin.z) / cellSize.z);
    m_endX = FloorToCellCoordinate((m_to.x - origin.x) / cellSize.x);
    m_endZ = FloorToCellCoordinate((m_to.z - origin.z) / cellSize.z);
}

bool SegmentCellWalk::StartsInGrid() const
{
    return m_x >= 0 && m_x < m_grid.GetCountX() && m_z >= 0 && m_z < m_grid.GetCountZ();
}

bool SegmentCellWalk::ChooseNext(i32& x, i32& z, Vector& walkPoint) const
{
    const Vector& origin = m_grid.GetBounds().min;
    const float edge = m_grid.GetCellEdge();
    x = m_x;
    z = m_z;
    if (m_x == m_endX)
    {
        const i32 step = StepTowards(m_z, m_endZ);
        z = m_z + step;
        // The side shared by two cells lies at the higher index: from 4 to 5 it is 5 * edge, from
        // 4 to 3 it is 4 * edge.
        walkPoint.z = origin.z + static_cast<float>(step > 0 ? z : m_z) * edge;
        return true;
    }
    if (m_z == m_endZ)
    {
        const i32 step = StepTowards(m_x, m_endX);
        x = m_x + step;
        walkPoint.x = origin.x + static_cast<float>(step > 0 ? x : m_x) * edge;
        return true;
    }

    // The sides the ray can leave through: the far X side and the far Z side
    // in the direction of travel, as planes n . p + d = 0.
    Vector hitX(0.0f, 0.0f, 0.0f, 1.0f);
    Vector hitZ(0.0f, 0.0f, 0.0f, 1.0f);
    float distanceX = 0.0f;
    float distanceZ = 0.0f;
    const i32 stepX = m_direction.x > 0.0f ? 1 : -1;
    const i32 stepZ = m_direction.z > 0.0f ? 1 : -1;
    bool crossesX = false;
    bool crossesZ = false;
    if (m_direction.x != 0.0f)
    {
        const i32 side = stepX > 0 ? m_x + 1 : m_x;
        const Vector plane(1.0f, 0.0f, 0.0f, -(origin.x + static_cast<float>(side) * edge));
        crossesX = hitX.ProjectForwardOntoPlane(plane, m_walkPoint, m_direction, distanceX);
    }
    if (m_direction.z != 0.0f)
    {
        const i32 side = stepZ > 0 ? m_z + 1 : m_z;
        const Vector plane(0.0f, 0.0f, 1.0f, -(origin.z + static_cast<float>(side) * edge));
        crossesZ = hitZ.ProjectForwardOntoPlane(plane, m_walkPoint, m_direction, distanceZ);
    }
    // The flags are needed beside the distances: an axis that was skipped still has distance 0 and
    // would otherwise look nearest.
    if (crossesZ && (!crossesX || distanceZ < distanceX))
    {
        z = m_z + stepZ;
        walkPoint = hitZ;
        return true;
    }
    if (crossesX)
    {
        x = m_x + stepX;
        walkPoint = hitX;
        return true;
    }
    return false;
}

bool SegmentCellWalk::Next()
{
    if (m_x == m_endX && m_z == m_endZ)
        return false;
    i32 x = 0;
    i32 z = 0;
    Vector walkPoint = m_walkPoint;
    if (!ChooseNext(x, z, walkPoint))
        return false;
    // Tested before anything is stored, so a walk that started in the grid reports only valid
    // cells.
    if (x < 0 || x >= m_grid.GetCountX() || z < 0 || z >= m_grid.GetCountZ())
        return false;
    const float travelled = Vector::Dot3(walkPoint - m_from, m_direction);
    // Either way the walk ends here. For a length of 10, a travelled distance of 10.05 ends it
    // quietly, while 10.2 is logged first.
    if (travelled >= m_length)
    {
        if (travelled > m_length + kOvershootTolerance)
        {
            GameConsole::PrintErrorMessage(
                kChannelEngine, "Internal LOS error. Please contact the nearest programmer immediately!");
            m_from.Log(kLogError, kChannelEngine, nullptr);
            m_to.Log(kLogError, kChannelEngine, nullptr);
        }
        return false;
    }
    m_x = x;
    m_z = z;
    m_walkPoint = walkPoint;
    return true;
}
