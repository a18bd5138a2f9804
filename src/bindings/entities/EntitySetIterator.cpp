/*
 * Fills a list of weak entity references once, in Init, and then reads it forward through GetNext.
 * Both Init forms restart first, so an early return leaves an empty iterator, not the previous
 * contents. The position and the list are the only state, and the sets are not consulted again
 * after Init.
 */
#include "bindings/entities/EntitySetIterator.h"

#include "bindings/LuaBindingRoutines.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"
#include "scene/entities/EntitySet.h"
#include "scene/entities/EntitySetList.h"
#include "scene/spatial/VisitedEntityMask.h"

#include <memory>
#include <new>

EntitySetIterator::EntitySetIterator(const EntitySetIterator& other) : m_position(other.m_position)
{
    CopyEntityReferences(other.m_entities, m_entities);
}

void EntitySetIterator::Restart()
{
    m_position = 0;
    m_entities.Clear();
}

void EntitySetIterator::Init(const char* setName)
{
    Restart();
    const EntitySet* set = GetEntityManager().FindSet(setName);
    if (!set)
        return;
    for (i32 i = 0; i < set->GetEntityCount(); ++i)
    {
        if (Entity* member = set->GetEntity(i))
            m_entities.Add(SafePointer<Entity>(member));
    }
}

void EntitySetIterator::Init(Entity& entity)
{
    Restart();
    EntitySetList* sets = entity.GetSetList(false);
    if (!sets)
        return;
    // Reusable ids tell live entities apart (random ids may repeat, and two
    // entities sharing one must both be listed). 4 KB: kept off the stack.
    auto seen = std::unique_ptr<VisitedEntityMask>(new (std::nothrow) VisitedEntityMask);
    if (!seen)
        return;
    seen->TestAndMark(entity.GetReusableId());
    for (i32 s = 0; s < sets->GetCount(); ++s)
    {
        const EntitySet* set = sets->GetSet(s);
        for (i32 i = 0; i < set->GetEntityCount(); ++i)
        {
            Entity* member = set->GetEntity(i);
            // TestAndMark also marks, so it must come last, after the null and self checks. For
            // entity A in sets A,B,C and B,A,D the list becomes B,C,D: the second B is already
            // marked.
            if (member && member != &entity && !seen->TestAndMark(member->GetReusableId()))
                m_entities.Add(SafePointer<Entity>(member));
        }
    }
}

Entity* EntitySetIterator::GetNext()
{
    while (m_position < m_entities.Size())
    {
        Entity* entity = m_entities[m_position].Get();
        // Advancing before the test steps past destroyed entities for good.
        ++m_position;
        if (entity)
            return entity;
    }
    return nullptr;
}
