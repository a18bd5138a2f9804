/*
 * Keeps the entity tree and carries location changes down it. _SetParent checks a move, relinks
 * the entity between its old and new parent, then either recomputes its local matrix or pushes new
 * global matrices through the subtree. That push flattens the subtree with ListMeAndChildren,
 * parents first, into a buffer borrowed from a shared stack of lists. Code that changes a local
 * matrix ends in _UpdateGlobalLocations, so descendants and their OnLocationChanged hooks follow.
 */
#include "core/log/GameConsole.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/entities/Entity.h"
#include "scene/entities/EntityServices.h"
#include "scene/entities/EntityTransformMath.h"

#include <memory>
#include <vector>

namespace
{
// Null when no services are installed; the callers then treat a null parent as the top of the
// tree.
Entity* SceneRoot()
{
    EntityServices* services = EntityServices::GetInstalled();
    return services != nullptr ? services->GetRootEntity() : nullptr;
}

// The three values an entity shows in the parenting refusal message.
struct EntityLabel
{
    // These defaults stand for a missing entity or an unnamed template, so the %s arguments of the
    // message do not receive a null pointer from those cases.
    i32 Id = NULL_ENTITY_MULTIPLAYER_ID;
    const char* Name = "";
    const char* TemplateName = "";

    // Borrows the name pointers rather than copying them, so a label must not outlive its entity
    // or a rename.
    explicit EntityLabel(const Entity* entity)
    {
        if (entity == nullptr)
            return;
        Id = entity->GetMultiplayerId();
        Name = entity->GetName().c_str();
        const EntityTemplate* owner = entity->GetTemplate();
        if (owner != nullptr && owner->GetName() != nullptr)
            TemplateName = owner->GetName();
    }
};

// The update lists: one per nesting depth, so that an OnLocationChanged that
// moves another entity never overwrites the list its caller is walking. The
// outermost list is allocated once and reused.
class UpdateListStack
{
public:
    // Hands out the list for the current depth, creating it the first time that depth is reached.
    // Growing the vector moves the unique_ptrs but not the arrays, so pointers held by outer
    // callers stay valid.
    EntityListEntry* Acquire()
    {
        if (m_depth == m_lists.size())
            m_lists.push_back(std::make_unique<EntityListEntry[]>(Entity::kUpdateListCapacity));
        return m_lists[m_depth++].get();
    }
    // Must pair with each Acquire, innermost first; the array is kept for the next use.
    void Leave() { --m_depth; }

private:
    std::vector<std::unique_ptr<EntityListEntry[]>> m_lists;
    // Number of lists in use, which is also the index of the next one: an update nested in another
    // takes list 1 while the outer one walks list 0.
    size_t m_depth = 0;
};

UpdateListStack& UpdateLists()
{
    static UpdateListStack stack;
    return stack;
}
} // namespace

Entity* Entity::GetChild(i32 index) const
{
    if (index < 0 || index >= m_children.Size())
        return nullptr;
    return m_children[index];
}

// Looks at direct children only and returns the first match in child order. Unnamed children are
// skipped before the compare.
Entity* Entity::GetChildByName(const char* name) const
{
    for (Entity* child : m_children)
    {
        if (!child->m_name.IsEmpty() && child->m_name.Equals(name))
            return child;
    }
    return nullptr;
}

// Appends to `out` without clearing it, so results of several calls can be gathered.
void Entity::GetChildrenByName(const char* name, Dynarray<Entity*>& out) const
{
    for (Entity* child : m_children)
    {
        if (!child->m_name.IsEmpty() && child->m_name.Equals(name))
            out.Add(child);
    }
}

// Depth first, starting with the entity itself: a mesh deep under the first child wins over a mesh
// that is the second child.
Entity* Entity::FindMeshInSubtree()
{
    if (IsKindOf(ENTITY_MESH))
        return this;
    for (Entity* child : m_children)
    {
        if (Entity* mesh = child->FindMeshInSubtree())
            return mesh;
    }
    return nullptr;
}

// Climbs until the parent is the scene root or null, so a direct child of the root, and the root
// itself, return themselves.
Entity* Entity::GetSceneLevelAncestor()
{
    Entity* root = SceneRoot();
    Entity* entity = this;
    while (entity->m_parent != nullptr && entity->m_parent != root)
        entity = entity->m_parent;
    return entity;
}

// Strict test: the walk starts at the parent, so an entity is not its own descendant.
bool Entity::IsDescendantOf(const Entity* ancestor) const
{
    if (ancestor == nullptr)
        return false;
    for (const Entity* parent = m_parent; parent != nullptr; parent = parent->m_parent)
    {
        if (parent == ancestor)
            return true;
    }
    return false;
}

// The checks all come before the first change, so a refused call leaves the tree as it was. With
// keepWorld the entity stays in place and its local matrix changes; otherwise the local matrix is
// kept and the entity moves with its new parent.
void Entity::_SetParent(Entity* parent, bool keepWorld, bool duringInit)
{
    Entity* root = SceneRoot();
    if (this == root)
        return;
    if (parent == nullptr)
        parent = root;
    if (IsMultiplayerAuthority())
    {
        // An entity with authority may be reparented only during initialization, and only to no
        // parent, the root or another entity with authority.
        const bool toAllowedParent = parent == nullptr || parent == root || parent->IsMultiplayerAuthority();
        if (!duringInit || !toAllowedParent)
        {
            const EntityLabel self(this);
            const EntityLabel from(m_parent);
            const EntityLabel to(parent);
            GameConsole::PrintErrorMessage(
                kChannelEngine,
                "SetParent of multiplayer entity %d %s %s from %d %s %s to %d %s %s is forbidden %s", self.Id,
                self.Name, self.TemplateName, from.Id, from.Name, from.TemplateName, to.Id, to.Name,
                to.TemplateName,
                !duringInit ? "outside initialization!" : "due to parent not being multiplayer authority!");
            return;
        }
    }
    // Starts at the new parent itself, so parenting an entity to itself is refused too. If A is
    // the parent of B, moving A under B walks B, then A, and stops.
    for (const Entity* ancestor = parent; ancestor != nullptr; ancestor = ancestor->m_parent)
    {
        if (ancestor == this)
        {
            GameConsole::PrintErrorMessage(kChannelEngine, "SetParent call ignored to avoid a loop");
            return;
        }
    }
    if (parent == m_parent)
        return;
    // Has to run while m_parent still points to the mesh that holds the mount.
    if ((m_internalState & kEntityStateMountedToBone) != 0 && m_parent != nullptr &&
        m_parent->IsKindOf(ENTITY_MESH))
        m_parent->UnmountEntity(this);
    if (m_parent != nullptr)
        m_parent->OnChildRemoved(this);
    m_parent = parent;
    if (m_parent != nullptr)
        m_parent->OnChildAdded(this);
    if (keepWorld)
    {
        // Global is local times parent, so local is global times the parent's inverse. With the
        // parent at x = 10 and the entity at x = 12, local x becomes 2. Global matrices do not
        // change, so descendants need no update.
        if (m_parent != nullptr)
            MultiplyRows(m_local, m_global, m_parent->GetInversedGlobalLocationMatrix());
        else
            m_local = m_global;
        MarkLocalCachesStale();
    }
    else
    {
        _UpdateGlobalLocations(this, 0);
    }
    UpdateBoneMount();
}

// Uses the buffer as its own queue, which gives breadth-first order: A with children B and C, and
// D under B, yields A, B, C, D. A parent therefore precedes its children. At capacity the listing
// stops and the remaining entities are left out.
i32 ListMeAndChildren(Entity* entity, EntityListEntry* buffer, i32 capacity)
{
    if (entity == nullptr || capacity <= 0)
        return 0;
    i32 count = 0;
    buffer[count++] = EntityListEntry{entity, 0};
    for (i32 next = 0; next < count && count < capacity; ++next)
    {
        const Entity* parent = buffer[next].Item;
        const i32 childCount = parent->GetChildCount();
        for (i32 c = 0; c < childCount && count < capacity; ++c)
            buffer[count++] = EntityListEntry{parent->GetChild(c), 0};
    }
    if (count == capacity)
        GameConsole::PrintErrorMessage(
            kChannelEngine, "Buffer too small (%d entities) in a call to ListMeAndChildren", capacity);
    return count;
}

// Recomputes globals from list index `first` on: 0 includes the entity itself, 1 starts below it
// for callers that have already set its global matrix. Parent-first order means that each parent's
// m_global is already new when a child reads it.
void Entity::_UpdateGlobalLocations(Entity* entity, i32 first)
{
    if (entity == nullptr)
        return;
    UpdateListStack& lists = UpdateLists();
    EntityListEntry* list = lists.Acquire();
    const i32 count = ListMeAndChildren(entity, list, kUpdateListCapacity);
    for (i32 i = first; i < count; ++i)
    {
        Entity* item = list[i].Item;
        const Entity* parent = item->m_parent;
        if (parent == nullptr)
        {
            item->m_global = item->m_local;
        }
        else if ((item->m_flags & ENTITYFLAG_PARENTNOSCALE) != 0)
        {
            // Normalizing the three axis rows removes the parent's scale but keeps its translation
            // in row 3. Under a parent at x = 10 with scale 2, a child at local x = 1 lands at 11
            // instead of 12.
            Matrix unscaled = parent->m_global;
            for (i32 row = 0; row < 3; ++row)
                NormalizeRow(unscaled[row]);
            MultiplyRows(item->m_global, item->m_local, unscaled);
        }
        else
        {
            MultiplyRows(item->m_global, item->m_local, parent->m_global);
        }
        // Must precede OnLocationChanged, which asks for the inverse and would otherwise get the
        // one of the old matrix.
        item->MarkGlobalCachesStale();
        item->OnLocationChanged();
    }
    lists.Leave();
}
