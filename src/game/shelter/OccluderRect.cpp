#include "game/shelter/OccluderRect.h"

#include <cmath>

namespace
{
bool OccluderEdgesMeet(float a, float b)
{
    return std::fabs(a - b) <= kOccluderMergeTolerance;
}

// Applies the first of the four rules that joins b into a; false when none
// does.
bool OccluderJoin(OccluderRect& a, const OccluderRect& b)
{
    const bool sameZ = OccluderEdgesMeet(a.MinZ, b.MinZ) && OccluderEdgesMeet(a.MaxZ, b.MaxZ);
    const bool sameX = OccluderEdgesMeet(a.MinX, b.MinX) && OccluderEdgesMeet(a.MaxX, b.MaxX);
    if (sameZ && OccluderEdgesMeet(a.MaxX, b.MinX))
        a.MaxX = b.MaxX;
    else if (sameZ && OccluderEdgesMeet(a.MinX, b.MaxX))
        a.MinX = b.MinX;
    else if (sameX && OccluderEdgesMeet(a.MaxZ, b.MinZ))
        a.MaxZ = b.MaxZ;
    else if (sameX && OccluderEdgesMeet(a.MinZ, b.MaxZ))
        a.MinZ = b.MinZ;
    else
        return false;
    return true;
}
} // namespace

void MergeOccluderRects(DynarraySafe<OccluderRect>& rects)
{
    // Every join removes a rectangle, so the passes end.
    bool joined = true;
    while (joined)
    {
        joined = false;
        for (i32 a = 0; a < rects.Size(); ++a)
        {
            for (i32 b = a + 1; b < rects.Size(); ++b)
            {
                if (!OccluderJoin(rects[a], rects[b]))
                    continue;
                // The last one moves into b's slot and waits for the next
                // pass; the pass goes on with the next slot.
                rects.RemoveAtSwappingLast(b);
                joined = true;
            }
        }
    }
}
