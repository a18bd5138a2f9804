#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"

class Entity;

// Walks a snapshot of entities taken from the scene's entity sets: the
// members of one named set, or every entity that shares a set with a given
// one. It exists for scripts only (EntitySetIterator). The snapshot is weak:
// entities destroyed after Init are skipped, entities added later are not
// seen. Main thread only.
class EntitySetIterator
{
public:
    EntitySetIterator() = default;
    explicit EntitySetIterator(const char* setName) { Init(setName); }
    explicit EntitySetIterator(Entity& entity) { Init(entity); }
    // A copy takes its own weak references on the same entities and keeps
    // the read position.
    EntitySetIterator(const EntitySetIterator& other);
    EntitySetIterator& operator=(const EntitySetIterator&) = delete;

    // The members of the first set of that name (ignoring case), in the set's
    // order; empty for null or a name no set has.
    void Init(const char* setName);
    // Every other entity that shares at least one set with `entity`, once
    // each, in order of first appearance over the entity's sets.
    void Init(Entity& entity);
    // The next entity still alive, or null at the end (where it stays).
    Entity* GetNext();

    i32 GetPosition() const { return m_position; }
    i32 GetCount() const { return m_entities.Size(); }

private:
    void Restart();

    i32 m_position = 0;
    DynarraySafe<SafePointer<Entity>> m_entities;
};
