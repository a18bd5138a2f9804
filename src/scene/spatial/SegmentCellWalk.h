#pragma once
#include "core/math/Vector.h"
#include "platform/Types.h"

class EntityGrid;

// The grid cells a segment crosses, in order from the cell of its start.
// Each step leaves the current cell through the side the segment's ray
// crosses first (the X side on a tie); once the column (or row) of the end
// is reached the walk goes straight along the row (or column) to the end
// cell. The walk ends at the end cell, at the grid's border, where the ray
// leaves the current cell through no side, or once the segment is used up.
//
// The segment must not have zero length, and the walk means something only
// when StartsInGrid.
class SegmentCellWalk
{
public:
    SegmentCellWalk(const EntityGrid& grid, const Vector& from, const Vector& to);

    bool StartsInGrid() const;
    i32 X() const { return m_x; }
    i32 Z() const { return m_z; }
    // Moves to the next cell; false, staying, when the walk is over. A walk
    // point beyond the segment's end by more than 0.1 means the stepping
    // went wrong: logged with both ends.
    bool Next();

private:
    // The next cell, with the walk point moved onto the side crossed; false
    // when no side is crossed.
    bool ChooseNext(i32& x, i32& z, Vector& walkPoint) const;

    const EntityGrid& m_grid;
    Vector m_from;
    Vector m_to;
    Vector m_direction;
    float m_length = 0.0f;
    Vector m_walkPoint;
    i32 m_x = 0;
    i32 m_z = 0;
    i32 m_endX = 0;
    i32 m_endZ = 0;
};
