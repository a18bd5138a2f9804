/*
 * Maintains the global list of live entities and the two-way parent and child links, which
 * SetParent keeps in step on both sides.
 */
#include "app/entities/Entity.h"

static const RTTIRegistration<Entity> s_entityRegistration;

namespace
{
Dynarray<Entity*>& LiveEntities()
{
    static Dynarray<Entity*> list;
    return list;
}
} // namespace

const Dynarray<Entity*>& GetLiveEntities()
{
    return LiveEntities();
}

Entity::Entity()
{
    LiveEntities().Add(this);
}

Entity::~Entity()
{
    // Children outlive their parent here. Their pointer is cleared directly, since SetParent would
    // change m_children while this loop walks it.
    for (Entity* child : m_children)
        child->m_parent = nullptr;
    SetParent(nullptr);
    LiveEntities().RemoveAll(this);
}

void Entity::SetParent(Entity* parent)
{
    if (parent == m_parent)
        return;
    if (m_parent)
        m_parent->m_children.RemoveAll(this);
    m_parent = parent;
    if (m_parent)
        m_parent->m_children.Add(this);
}

void Entity::ClearFlag(u32 flags, bool withChildren)
{
    m_flags &= ~flags;
    if (!withChildren)
        return;
    for (Entity* child : m_children)
        child->ClearFlag(flags, true);
}
