/*
 * Keeps entity pointers in an array sorted by GUID, where every insertion, removal and lookup
 * starts from the same binary search. GUIDs are read through the pointers, not stored, so an
 * entity must be removed before its GUID changes or it is destroyed, and inserted again under the
 * new one.
 */
#include "scene/manager/EntityGUIDIndex.h"

#include "reflection/SimpleGUID.h"
#include "scene/entities/Entity.h"

i32 EntityGUIDIndex::LowerBound(const SimpleGUID& guid) const
{
    i32 low = 0;
    i32 high = m_entries.Size();
    while (low < high)
    {
        const i32 middle = low + (high - low) / 2;
        if (SimpleGUID::Compare(m_entries[middle]->GetGUID(), guid) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void EntityGUIDIndex::Insert(Entity* entity)
{
    if (!entity || entity->GetGUID().IsNull())
        return;
    const SimpleGUID& guid = entity->GetGUID();
    i32 low = LowerBound(guid);
    // Steps past equal GUIDs: if two entries at 0 and 1 share this GUID, the search gives 0 and
    // the new entry goes in at 2.
    while (low < m_entries.Size() && SimpleGUID::Compare(m_entries[low]->GetGUID(), guid) == 0)
        ++low;
    m_entries.InsertAt(entity, low);
}

void EntityGUIDIndex::Remove(Entity* entity)
{
    if (!entity)
        return;
    // Entities may share a GUID (a scene appended twice): remove this
    // entity's own entry, never another's, or a dying entity stays listed.
    const SimpleGUID& guid = entity->GetGUID();
    for (i32 index = LowerBound(guid); index < m_entries.Size() && m_entries[index]->GetGUID() == guid;
         ++index)
    {
        if (m_entries[index] == entity)
        {
            m_entries.RemoveAt(index);
            return;
        }
    }
}

Entity* EntityGUIDIndex::Find(const SimpleGUID& guid) const
{
    const i32 index = LowerBound(guid);
    if (index < m_entries.Size() && m_entries[index]->GetGUID() == guid)
        return m_entries[index];
    return nullptr;
}
