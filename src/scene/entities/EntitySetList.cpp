/*
 * Keeps one entity's sets ordered by GUID through a binary search on insertion, and draws a column
 * of marker boxes whose heights follow that order.
 */
#include "scene/entities/EntitySetList.h"

#include "scene/entities/DebugDrawQueue.h"
#include "scene/entities/EntitySet.h"

#include <algorithm>

bool EntitySetList::InsertSorted(EntitySet* set)
{
    if (set == nullptr)
    {
        return false;
    }
    // upper_bound finds the first greater GUID: adding 3 to 1, 3, 5 gives index 2, behind the
    // equal one.
    EntitySet* const* at =
        std::upper_bound(m_sets.begin(), m_sets.end(), set,
                         [](const EntitySet* added, const EntitySet* listed)
                         { return SimpleGUID::Compare(added->GetGUID(), listed->GetGUID()) < 0; });
    return m_sets.InsertAt(set, static_cast<i32>(at - m_sets.begin())) >= 0;
}

void EntitySetList::DrawSetMarkers(const Vector& position, i32 index, DebugDrawQueue& queue,
                                   float helperScale) const
{
    const float half = kMarkerHalfSize * helperScale;
    const Vector minCorner(-half, -half, -half, helperScale);
    const Vector maxCorner(half, half, half, helperScale);
    const Vector step(0.0f, kMarkerStep, 0.0f, 0.0f);

    i32 first = 0;
    // An empty list gives last = -1, so the loop does not run.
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
        // List position 2 is raised by 2.4 * 3 = 7.2, also when it is drawn alone.
        world[3] = position + step * static_cast<float>(k + 1);
        Vector colour;
        m_sets[k]->GetColor().ToLinearVector(colour);
        queue.DrawDebugBoxEx(minCorner, maxCorner, world, colour, 0, 1);
    }
}
