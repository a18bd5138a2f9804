/*
 * Tracks what has to be replicated for an entity and applies what was replicated to it. A changed
 * property queues the entity once and sets its bit in two masks: one is cleared with the queue,
 * the other when RunReplicatedCallbacks commits the changes. CreateMPPropertySet must run before
 * properties can be stored, and it adds position, height and rotation first, because the readers
 * here fetch them by index.
 */
#include "scene/entities/Entity.h"

#include "core/log/GameConsole.h"
#include "scene/entities/EntityServices.h"
#include "scene/hooks/EntityGameHooks.h"
#include "scene/hooks/MultiplayerEntityHooks.h"
#include "scene/replication/MPPropertySet.h"

#include <new>

// Queued keeps the entity from being listed twice before ClearReplicationQueue. Entities without
// authority are not queued.
void Entity::_MarkDirtyForReplication()
{
    if (m_replication.Queued || !IsMultiplayerAuthority())
        return;
    if (EntityServices* services = EntityServices::GetInstalled())
        services->MarkForReplication(*this);
    m_replication.Queued = true;
}

// The masks are set even when the entity was not queued for lack of authority. They have 64 bits
// and the index wraps, so 3 sets the value 8, and indices 0 and 64 share a bit.
void Entity::_MarkMPPropChanged(i32 index)
{
    _MarkDirtyForReplication();
    const u64 bit = u64{1} << (static_cast<u32>(index) % 64u);
    m_replication.DirtyMask |= bit;
    m_replication.NetworkChangedMask |= bit;
}

// Leaves NetworkChangedMask alone, as those changes may still be waiting for their commit.
void Entity::ClearReplicationQueue()
{
    m_replication.Queued = false;
    m_replication.DirtyMask = 0;
}

// Goes through the multiplayer children before the entity itself, so services hear of a child
// before its parent. The first test makes a repeated call do nothing.
void Entity::SetTornOff()
{
    if (m_replication.TornOff || m_replication.DestroyedForReplication)
        return;
    for (i32 i = 0; i < m_children.Size(); ++i)
    {
        if (m_children[i]->IsMultiplayerEntity())
            m_children[i]->SetTornOff();
    }
    m_replication.TornOff = true;
    if (EntityServices* services = EntityServices::GetInstalled())
        services->OnEntityTornOff(*this);
}

// Queues the entity without setting a property bit, since the owner is not part of the property
// set.
void Entity::SetPlayerOwner(const SafePointer<Player>& player)
{
    if (m_replication.Owner == player)
        return;
    m_replication.Owner = player;
    _MarkDirtyForReplication();
}

// The new id is stored before services are told, and they receive the old one as well so that they
// can move the entry.
void Entity::SetMultiplayerId(u16 id)
{
    const u16 current = m_multiplayerId;
    m_multiplayerId = id;
    if (current == id)
        return;
    if (EntityServices* services = EntityServices::GetInstalled())
        services->MoveMultiplayerId(*this, current, id);
}

namespace
{
// Hands the set's animation changes to the entity's own hooks.
class EntityAnimationCallbacks final : public MPAnimationCallback
{
public:
    void AnimationPropertyChanged(Entity* entity, i32 index) override
    {
        entity->OnReplicatedAnim(entity->GetMPPropertySet(), index);
    }
    void ProgressPropertyChanged(Entity* entity, i32 index) override
    {
        entity->OnReplicatedAnimProgress(entity->GetMPPropertySet(), index);
    }
};

// Lists the entity whether or not a property changed, unlike _OnMPPropSet.
void ListWithGame(Entity& entity)
{
    if (EntityGameHooks* game = EntityGameHooks::GetInstalled())
        game->RegisterUpdatingEntity(&entity, true);
}
} // namespace

void Entity::CreateMPPropertySet(MPPropertyEnvironment& environment)
{
    // An existing set is kept, so repeated calls neither replace it nor reset its values.
    if (m_replication.Properties)
        return;
    MPPropertySet* set = new (std::nothrow) MPPropertySet(environment);
    if (!set)
    {
        GameConsole::PrintErrorMessage(kChannelNetwork, "CreateMPPropertySet - out of memory");
        return;
    }
    // These three must stay first and in this order: position is read as index 0, height as 1 and
    // rotation as 2.
    const Vector origin(0.0f, 0.0f, 0.0f, 1.0f);
    set->AddVec(origin, kMPPropTypeVecPosXZ, MPPROPFLAG_NULL);
    // The range numbers matter only to plain float properties.
    set->AddFloat(0.0f, MPPROPTYPE_FLOAT_POSY, MPPROPFLAG_NULL, 0.0f, 1.0f, 0.01f);
    set->AddVec(origin, MPPROPTYPE_VEC_ANGLEY, MPPROPFLAG_NULL);
    // Has to come before the two setters below, which do nothing while Properties is null.
    m_replication.Properties = set;
    MPPropSetPosition(GetLocalPosition(), 0);
    MPPropSetRotation(GetLocalRotation());
    // An entity whose location equals the starting values may not be listed by the setters above,
    // so it is listed here in any case.
    ListWithGame(*this);
}

const Vector& Entity::GetReplicatedPosition() const
{
    // One shared result, as callers copy it at once.
    static Vector s_position;
    s_position = Vector(0.0f, 0.0f, 0.0f, 1.0f);
    const MPPropertySet* set = m_replication.Properties;
    if (set && set->GetCount() > 1)
    {
        // Combines the two parts: a vector of (3, 0, 5) with a height of 2 gives (3, 2, 5).
        s_position = set->Get(0)->GetValue().Vec;
        s_position.y = set->Get(1)->GetValue().Float;
    }
    return s_position;
}

// Needs at least three properties; with fewer it returns zero degrees.
Vector Entity::GetReplicatedRotation() const
{
    const MPPropertySet* set = m_replication.Properties;
    return set && set->GetCount() > 2 ? set->Get(2)->GetValue().Vec : Vector(0.0f, 0.0f, 0.0f, 0.0f);
}

void Entity::ApplyReplicatedLocation()
{
    if (!m_replication.Properties)
        return;
    // A copy is needed, as the hooks run by SetLocalPosition could ask for another entity's
    // replicated position and overwrite the shared result.
    const Vector position = GetReplicatedPosition();
    SetLocalPosition(position);
    SetLocalRotation(GetReplicatedRotation());
}

bool Entity::UpdateReplicatedProperties(i64 timeUs)
{
    if (!m_replication.Properties)
        return false;
    // The callback object has no state, so one instance serves all entities.
    static EntityAnimationCallbacks s_callbacks;
    MultiplayerEntityHooks* multiplayer = MultiplayerEntityHooks::GetInstalled();
    // Without multiplayer hooks the owner counts as not local.
    const bool ownerIsLocal = multiplayer && multiplayer->IsLocalPlayer(m_replication.Owner);
    return m_replication.Properties->UpdateEntity(this, &s_callbacks, timeUs, ownerIsLocal);
}

void Entity::RunReplicatedCallbacks(i64 nowUs, i64 holdUs)
{
    if (m_replication.Properties)
        m_replication.Properties->CommitChanged(m_replication.NetworkChangedMask, nowUs, holdUs);
    // Cleared even without a property set, so old bits do not reach a set created later.
    m_replication.NetworkChangedMask = 0;
}
