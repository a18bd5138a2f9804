/*
 * Joins an entity to sets by name through the entity manager, and reads its memberships back from
 * its own set list. Changes go through EntitySet, which updates both sides.
 */
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"
#include "scene/entities/EntitySet.h"
#include "scene/entities/EntitySetList.h"

void Entity::AddToSet(const char* setName, bool create)
{
    EntityManager& manager = GetEntityManager();
    EntitySet* set = manager.FindSet(setName);
    if (set == nullptr && create)
    {
        // Purged before creation, as the new set stays empty until Add below.
        manager.PurgeEmptySets();
        set = manager.CreateSet();
        if (set != nullptr)
        {
            set->SetName(setName);
        }
    }
    if (set != nullptr)
    {
        set->Add(this);
    }
}

void Entity::RemoveFromSet(const char* setName)
{
    if (EntitySet* set = GetEntityManager().FindSet(setName))
    {
        set->Remove(this);
    }
}

i32 Entity::GetSetsCount()
{
    const EntitySetList* list = GetSetList(true);
    return list != nullptr ? list->GetCount() : 0;
}

const char* Entity::GetSetName(i32 index)
{
    const EntitySetList* list = GetSetList(true);
    // Null also comes back for a valid index whose set has no name.
    if (list == nullptr || index < 0 || index >= list->GetCount())
    {
        return nullptr;
    }
    return list->GetSet(index)->GetName();
}
