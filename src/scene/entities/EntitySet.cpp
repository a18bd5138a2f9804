#include "scene/entities/EntitySet.h"

#include "scene/entities/Entity.h"
#include "scene/entities/EntitySetList.h"

EntitySet::~EntitySet()
{
    for (const SafePointer<Entity>& member : m_members)
    {
        Entity* entity = member.Get();
        EntitySetList* list = entity != nullptr ? entity->GetSetList(false) : nullptr;
        if (list != nullptr)
        {
            list->Remove(this);
        }
    }
}

bool EntitySet::HasMember(const Entity* entity) const
{
    if (entity == nullptr)
    {
        return false;
    }
    for (const SafePointer<Entity>& member : m_members)
    {
        if (member.Get() == entity)
        {
            return true;
        }
    }
    return false;
}

bool EntitySet::AddEntity(Entity* entity)
{
    if (entity == nullptr || HasMember(entity))
    {
        return false;
    }
    EntitySetList* list = entity->GetSetList(true);
    if (list == nullptr || m_members.Add(SafePointer<Entity>(entity)) < 0)
    {
        return false;
    }
    if (!list->InsertSorted(this))
    {
        m_members.SetSize(m_members.Size() - 1);
        return false;
    }
    return true;
}

void EntitySet::ReRegisterMembers()
{
    for (const SafePointer<Entity>& member : m_members)
    {
        Entity* entity = member.Get();
        EntitySetList* list = entity != nullptr ? entity->GetSetList(true) : nullptr;
        if (list != nullptr)
        {
            list->InsertSorted(this);
        }
    }
}

void EntitySet::DropDeadMembers()
{
    i32 kept = 0;
    for (i32 i = 0; i < m_members.Size(); ++i)
    {
        if (m_members[i].Get() != nullptr)
        {
            m_members[kept++] = m_members[i];
        }
    }
    m_members.SetSize(kept);
}
