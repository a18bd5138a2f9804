/*
 * Keeps entity pointers sorted by name, with two binary searches that mark the start and the end
 * of a run of equal names. Insert uses the end; Remove and FindFirst use the start. Names are read
 * through the pointers at each comparison, so an entity must be removed before it is renamed or
 * destroyed and inserted again afterwards.
 */
#include "scene/manager/EntityNameIndex.h"

#include "reflection/NameCompare.h"
#include "scene/entities/Entity.h"

#include <cstring>

namespace
{
const char* NameOf(const Entity* entity)
{
    return entity->GetName().c_str();
}
} // namespace

i32 EntityNameIndex::LowerBound(const char* name) const
{
    i32 low = 0;
    i32 high = m_entries.Size();
    while (low < high)
    {
        const i32 middle = low + (high - low) / 2;
        if (CompareNamesNoCase(NameOf(m_entries[middle]), name) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

i32 EntityNameIndex::UpperBound(const char* name) const
{
    i32 low = 0;
    i32 high = m_entries.Size();
    while (low < high)
    {
        const i32 middle = low + (high - low) / 2;
        // Equal names count as lying before the result, unlike in LowerBound: for a, B, b, c and
        // the name b, LowerBound gives 1 and this gives 3.
        if (CompareNamesNoCase(NameOf(m_entries[middle]), name) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void EntityNameIndex::Insert(Entity* entity)
{
    if (!entity || NameOf(entity)[0] == '\0')
        return;
    m_entries.InsertAt(entity, UpperBound(NameOf(entity)));
}

void EntityNameIndex::Remove(Entity* entity)
{
    if (!entity)
        return;
    const char* name = NameOf(entity);
    for (i32 i = LowerBound(name); i < m_entries.Size(); ++i)
    {
        // The run of equal names has ended, so the entity is not indexed under its present name.
        if (CompareNamesNoCase(NameOf(m_entries[i]), name) != 0)
            return;
        if (m_entries[i] == entity)
        {
            m_entries.RemoveAt(i);
            return;
        }
    }
}

Entity* EntityNameIndex::FindFirst(const char* name) const
{
    if (!name)
        return nullptr;
    const i32 index = LowerBound(name);
    if (index < m_entries.Size() && CompareNamesNoCase(NameOf(m_entries[index]), name) == 0)
        return m_entries[index];
    return nullptr;
}

void EntityNameIndex::FindAll(const char* name, Dynarray<Entity*>& out) const
{
    if (!name)
        return;
    for (Entity* entity : m_entries)
    {
        // Case matters here but not in the order, so a "door" may stand between two entries named
        // "Door"; a mismatch must not end the scan.
        if (std::strcmp(NameOf(entity), name) == 0)
            out.Add(entity);
    }
}

void EntityNameIndex::FindAllContaining(const char* part, Dynarray<Entity*>& out) const
{
    if (!part)
        return;
    for (Entity* entity : m_entries)
    {
        // The part may start anywhere in a name, so the sort order cannot narrow the scan. An
        // empty part matches every entry.
        if (std::strstr(NameOf(entity), part))
            out.Add(entity);
    }
}

Entity* EntityNameIndex::Get(i32 index) const
{
    if (index < 0 || index >= m_entries.Size())
        return nullptr;
    return m_entries[index];
}
