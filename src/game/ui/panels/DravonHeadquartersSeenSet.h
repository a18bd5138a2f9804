#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/content/DravonEventDef.h"
#include "platform/Types.h"
#include "text/HashMap.h"

// The headquarters entries the player has read, by the two names of each
// entry's event: a hash set of name pairs over the text services' HashMap
// (100 buckets to start, doubled once an insertion would pass three
// quarters of them; each pair stored once). The pairs keep the order in
// which they were first inserted, the order the campaign's seen list is
// written back in.
//
// Main thread only.
class DravonHeadquartersSeenSet
{
public:
    // The first name is the event group, the second the event.
    struct Pair
    {
        NameString First;
        NameString Second;
    };
    // Any hash of the interned names; each chain ordered by the handles of
    // the first names, then of the second.
    struct PairKeys
    {
        using Key = Pair;
        static u32 Hash(const Pair& key);
        static int Compare(const Pair& a, const Pair& b);
    };
    struct Entry
    {
        Pair Key;
        i32 Next = -1;
    };

    DravonHeadquartersSeenSet() = default;
    DravonHeadquartersSeenSet(const DravonHeadquartersSeenSet&) = delete;
    DravonHeadquartersSeenSet& operator=(const DravonHeadquartersSeenSet&) = delete;

    // Whether the event's pair (the empty pair included) is in the set.
    bool Contains(const DravonEventDef& event) const;
    // Adds the pair unless it is there already; false then, or when memory
    // runs out.
    bool Insert(const DravonEventDef& event);
    // Empties the set and inserts `seen` in its order (repeated pairs once).
    void Fill(const DynarraySafe<DravonEventDef>& seen);
    // Replaces `out` with the pairs in insertion order.
    void WriteTo(DynarraySafe<DravonEventDef>& out) const;
    // Empties the set, keeping its buckets.
    void Clear() { m_map.Clear(); }

    i32 GetCount() const { return m_map.GetCount(); }
    u32 GetBucketCount() const { return m_map.GetBucketCount(); }

private:
    static Pair PairOf(const DravonEventDef& event) { return Pair{event.m_eventGroupId, event.m_eventId}; }

    HashMap<Entry, PairKeys> m_map;
};
