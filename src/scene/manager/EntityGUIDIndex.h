#pragma once
#include "core/containers/Dynarray.h"
#include "platform/Types.h"

class Entity;
struct SimpleGUID;

// The entities with a non-null GUID in SimpleGUID::Compare order. An entity
// whose GUID equals an indexed one goes after it, so lookups find the older
// entry. Main thread only.
class EntityGUIDIndex
{
public:
    // Nothing for an entity with the null GUID.
    void Insert(Entity* entity);
    // Removes the entity's own entry; entities sharing its GUID keep theirs.
    void Remove(Entity* entity);
    Entity* Find(const SimpleGUID& guid) const;

    i32 Size() const { return m_entries.Size(); }
    void Clear() { m_entries.Clear(); }

private:
    i32 LowerBound(const SimpleGUID& guid) const;

    Dynarray<Entity*> m_entries;
};
