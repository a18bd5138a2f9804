/*
 * Keeps entity sets ordered by GUID and queues one coloured debug box for each set drawn.
 */
#include "app/entities/EntitySetList.h"

#include "app/entities/DebugDrawQueue.h"
#include "app/entities/EntitySet.h"

bool EntitySetList::InsertSorted(EntitySet* set)
{
    if (set == nullptr)
    {
        return false;
    }
    // Binary search over the half-open range [lo, hi). An equal GUID moves lo past it, so a
    // duplicate goes in after the ones already there.
    i32 lo = 0;
    i32 hi = m_sets.Size();
    while (lo < hi)
    {
        const i32 mid = (lo + hi) / 2;
        if (SimpleGUID::Compare(set->GetGUID(), m_sets[mid]->GetGUID()) < 0)
        {
            hi = mid;
        }
        else
        {
            lo = mid + 1;
        }
    }
    return m_sets.InsertAt(set, lo) >= 0;
}

void EntitySetList::DrawSetMarkers(const Vector& position, i32 index, DebugDrawQueue& queue,
                                   float helperScale) const
{
    const float half = kMarkerHalfSize * helperScale;
    const Vector minCorner(-half, -half, -half, helperScale);
    const Vector maxCorner(half, half, half, helperScale);
    const Vector step(0.0f, kMarkerStep, 0.0f, 0.0f);

    i32 first = 0;
    i32 last = m_sets.Size() - 1;
    if (index != kAllSets)
    {
        if (index < 0 || index >= m_sets.Size())
        {
            return;
        }
        first = last = index;
    }
    for (i32 k = first; k <= last; ++k)
    {
        Matrix world = Matrix::ONE;
        // The offset follows the set's own index: set 2 sits three steps from the position whether
        // it is drawn alone or with all the others.
        world[3] = position + step * static_cast<float>(k + 1);
        Vector colour;
        m_sets[k]->GetColor().ToLinearVector(colour);
        queue.DrawDebugBoxEx(minCorner, maxCorner, world, colour, 0, 1);
    }
}
