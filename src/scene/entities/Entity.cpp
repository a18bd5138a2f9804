#include "scene/entities/Entity.h"

#include "scene/entities/EntityGameplayDelegate.h"
#include "scene/entities/EntitySetList.h"
#include "scene/entities/SoundEmitterMessages.h"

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
    ReleaseSoundEmitter();
    SetGameplayDelegate(nullptr, false);
    delete m_setList;
    m_setList = nullptr;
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

void Entity::SetGameplayDelegate(EntityGameplayDelegate* gameplayDelegate, bool owned)
{
    EntityGameplayDelegate* previous = m_gameplayDelegate.Get();
    if (previous != nullptr && previous != gameplayDelegate)
    {
        if (m_ownsGameplayDelegate)
        {
            delete previous;
        }
        else if (previous->GetOwner() == this)
        {
            previous->SetOwner(nullptr);
        }
    }
    m_gameplayDelegate = gameplayDelegate;
    m_ownsGameplayDelegate = gameplayDelegate != nullptr && owned;
    if (gameplayDelegate != nullptr)
    {
        gameplayDelegate->SetOwner(this);
    }
}

EntityGameplayDelegate* Entity::GetGameplayDelegate() const
{
    return m_gameplayDelegate.Get();
}

void Entity::ReleaseSoundEmitter()
{
    if (m_soundEmitter == nullptr)
        return;
    // Forgotten even when the post fails: the emitter belongs to the sound
    // thread, and this entity must never reach it again.
    PostSoundEmitterRelease(m_soundEmitter);
    m_soundEmitter = nullptr;
}

void Entity::UpdateSoundEmitterMatrix()
{
    if (m_soundEmitter != nullptr)
        PostSoundEmitterMove(m_soundEmitter, m_worldMatrix);
}

EntitySetList* Entity::GetSetList(bool create)
{
    if (m_setList == nullptr && create)
        m_setList = new EntitySetList();
    return m_setList;
}

i32 Entity::GetSetMarkerPositions(Vector* positions) const
{
    positions[0] = m_worldMatrix[3];
    return 1;
}

void Entity::DrawSetMarkers(u32 drawFlags, DebugDrawQueue& queue, float helperScale) const
{
    if (m_setList == nullptr || ((m_flags | drawFlags) & ENTITYFLAG_HIDE_SET_MARKERS) != 0)
        return;
    Vector positions[kMaxSetMarkerPositions];
    i32 count = GetSetMarkerPositions(positions);
    if (count > kMaxSetMarkerPositions)
        count = kMaxSetMarkerPositions;
    for (i32 i = 0; i < count; ++i)
        m_setList->DrawSetMarkers(positions[i], EntitySetList::kAllSets, queue, helperScale);
}
