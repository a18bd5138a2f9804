/*
 * Keeps the names of the events already read as a hash set of pairs, and converts between that set
 * and the plain list the campaign stores. Fill loads the list through Insert, which drops repeats,
 * and WriteTo rebuilds events from the two stored names.
 */
#include "game/ui/panels/DravonHeadquartersSeenSet.h"

#include "text/HashMapKeys.h"

u32 DravonHeadquartersSeenSet::PairKeys::Hash(const Pair& key)
{
    const u32 first = NameStringKeys::Hash(key.First);
    // Shifting the first hash into the sum makes the order of the two names count, so swapped
    // names do not simply cancel to the same value.
    return first ^ (NameStringKeys::Hash(key.Second) + 0x9E3779B9u + (first << 6) + (first >> 2));
}

int DravonHeadquartersSeenSet::PairKeys::Compare(const Pair& a, const Pair& b)
{
    const int first = NameStringKeys::Compare(a.First, b.First);
    return first != 0 ? first : NameStringKeys::Compare(a.Second, b.Second);
}

bool DravonHeadquartersSeenSet::Contains(const DravonEventDef& event) const
{
    // Find gives an index, negative when the pair is absent.
    return m_map.Find(PairOf(event)) >= 0;
}

bool DravonHeadquartersSeenSet::Insert(const DravonEventDef& event)
{
    Entry entry;
    entry.Key = PairOf(event);
    return m_map.Insert(entry);
}

void DravonHeadquartersSeenSet::Fill(const DynarraySafe<DravonEventDef>& seen)
{
    m_map.Clear();
    for (const DravonEventDef& event : seen)
        Insert(event);
}

void DravonHeadquartersSeenSet::WriteTo(DynarraySafe<DravonEventDef>& out) const
{
    out.Clear();
    for (const Entry& entry : m_map)
        out.Add(DravonEventDef::Of(entry.Key.First, entry.Key.Second));
}
