/*
 * Keeps GUID renamings in an array sorted by original, so that both insertion and lookup can use
 * one binary search. Every insertion must go through that search, since an entry out of order
 * could make others unfindable.
 */
#include "reflection/GUIDReplacementTable.h"

static const RTTIRegistration<GUIDReplacementEntry> s_entryRegistration;
static const RTTIRegistration<GUIDReplacementTable> s_tableRegistration;

void GUIDReplacementEntry::RegisterRTTI(RTTIClassBuilder<GUIDReplacementEntry>& builder)
{
    builder.Add("Original", &GUIDReplacementEntry::m_original);
    builder.Add("Replacement", &GUIDReplacementEntry::m_replacement);
}

void GUIDReplacementTable::RegisterRTTI(RTTIClassBuilder<GUIDReplacementTable>& builder)
{
    builder.Add("Entries", &GUIDReplacementTable::m_entries);
}

// Returns the first position whose original is greater than the GUID (upper) or not less than it
// (lower). For originals A, B, B, C, searching B gives 3 with upper and 1 without.
i32 GUIDReplacementTable::Search(const SimpleGUID& guid, bool upper) const
{
    i32 low = 0;
    i32 high = m_entries.CurrentSize;
    while (low < high)
    {
        const i32 mid = low + (high - low) / 2;
        const int order = SimpleGUID::Compare(m_entries.Data[mid].m_original, guid);
        if (order < 0 || (upper && order == 0))
        {
            low = mid + 1;
        }
        else
        {
            high = mid;
        }
    }
    return low;
}

bool GUIDReplacementTable::Add(const SimpleGUID& original, const SimpleGUID& replacement, bool replace)
{
    const i32 index = Search(original, true);
    // An equal entry, if there is one, sits just before the upper position; index 0 means there is
    // none.
    if (replace && index > 0 && m_entries.Data[index - 1].m_original == original)
    {
        m_entries.Data[index - 1].m_replacement = replacement;
        return true;
    }
    GUIDReplacementEntry entry;
    entry.m_original = original;
    entry.m_replacement = replacement;
    return m_entries.InsertAt(entry, index) >= 0;
}

SimpleGUID GUIDReplacementTable::Find(const SimpleGUID& guid) const
{
    const i32 index = Search(guid, false);
    if (index < m_entries.CurrentSize && m_entries.Data[index].m_original == guid)
    {
        // Applied once, not chained: with A to B and B to C, looking up A gives B.
        return m_entries.Data[index].m_replacement;
    }
    return guid;
}
