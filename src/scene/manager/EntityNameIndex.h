#pragma once
#include "core/containers/Dynarray.h"
#include "platform/Types.h"

class Entity;

// The entities with a non-empty name, sorted by name without regard to case
// (lower-cased both sides). Entities of equal names keep the order in which
// they were inserted, so a lookup finds whichever was named first. Names are
// compared in full, however long. Main thread only.
class EntityNameIndex
{
public:
    // Places the entity after every entry whose name is not greater; an entity
    // with an empty name is not indexed.
    void Insert(Entity* entity);
    // Removes that very entity from the run of its name; nothing when absent.
    void Remove(Entity* entity);
    // The first entity whose name equals `name` without regard to case; null
    // for none or a null name.
    Entity* FindFirst(const char* name) const;
    // Appends every entity named exactly `name` (case-sensitive), in index
    // order; a null name adds nothing.
    void FindAll(const char* name, Dynarray<Entity*>& out) const;
    // Appends every entity whose name contains `part` (case-sensitive).
    void FindAllContaining(const char* part, Dynarray<Entity*>& out) const;

    i32 Size() const { return m_entries.Size(); }
    // Null outside 0..Size()-1.
    Entity* Get(i32 index) const;
    void Clear() { m_entries.Clear(); }

private:
    // Index of the first entry whose name is not less than `name`.
    i32 LowerBound(const char* name) const;
    // Index of the first entry whose name is greater than `name`.
    i32 UpperBound(const char* name) const;

    Dynarray<Entity*> m_entries;
};
