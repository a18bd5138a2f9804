#include "scene/entities/Entity.h"
#include "scene/entities/EntityServices.h"

void Entity::_MarkDirtyForReplication()
{
    if (m_replication.Queued || !IsMultiplayerAuthority())
        return;
    if (EntityServices* services = EntityServices::GetInstalled())
        services->MarkForReplication(*this);
    m_replication.Queued = true;
}

void Entity::_MarkMPPropChanged(i32 index)
{
    _MarkDirtyForReplication();
    const u64 bit = u64{1} << (static_cast<u32>(index) % 64u);
    m_replication.DirtyMask |= bit;
    m_replication.NetworkChangedMask |= bit;
}

void Entity::ClearReplicationQueue()
{
    m_replication.Queued = false;
    m_replication.DirtyMask = 0;
}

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

void Entity::SetPlayerOwner(const SafePointer<Player>& player)
{
    if (m_replication.Owner == player)
        return;
    m_replication.Owner = player;
    _MarkDirtyForReplication();
}
