#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"

class DebugDrawQueue;
class EntitySet;

// The sets one entity belongs to, in ascending SimpleGUID::Compare order of
// their GUIDs. The list borrows the sets. Main thread only.
class EntitySetList
{
public:
    // The marker boxes of one set are this far apart vertically, whatever the
    // helper scale.
    static constexpr float kMarkerStep = 2.4f;
    // Half the width of a marker box at helper scale 1.
    static constexpr float kMarkerHalfSize = 1.2f;
    // DrawSetMarkers' index for every set.
    static constexpr i32 kAllSets = -1;

    // Inserts `set` after every set whose GUID is not greater than its own,
    // so equal GUIDs keep their insertion order. A set already present is
    // inserted again. False for null or when memory runs out.
    bool InsertSorted(EntitySet* set);
    // Removes every entry of `set`.
    void Remove(const EntitySet* set) { m_sets.RemoveAll(const_cast<EntitySet*>(set)); }

    i32 GetCount() const { return m_sets.Size(); }
    EntitySet* GetSet(i32 index) const { return m_sets[index]; }

    // Queues one box per set, stacked above `position`: the set at list
    // position k is centred kMarkerStep * (k + 1) above it, kMarkerHalfSize *
    // `helperScale` wide on each side, in the set's colour. `index` is
    // kAllSets or one list position; any other index draws nothing.
    void DrawSetMarkers(const Vector& position, i32 index, DebugDrawQueue& queue, float helperScale) const;

private:
    Dynarray<EntitySet*> m_sets;
};
