// The entity half of the multiplayer engine: ids, the pending-update list,
// the records a server sends and a client applies.
#include "core/log/GameConsole.h"
#include "core/thread/BaseThread.h"
#include "net/EntityStateRecord.h"
#include "net/MultiplayerEngine.h"
#include "net/NetworkEntityEvent.h"
#include "net/Player.h"
#include "scene/entities/Entity.h"
#include "scene/replication/ReplicationWorld.h"

namespace
{
// Recurses depth first, so the flag reaches the entity and its whole subtree. ApplyEntityState
// calls it on each proxy it has just created, before the proxy gets its parent.
void DisableUpdateOnSubtree(Entity* entity)
{
    entity->SetFlags(ENTITYFLAG_DISABLE_UPDATE);
    for (i32 i = 0; i < entity->GetChildCount(); ++i)
        DisableUpdateOnSubtree(entity->GetChild(i));
}
} // namespace

// Returns null without a world or an entity, so callers need one check before they touch
// replication data; a non-null result also proves m_world is set.
EntityReplicationData* MultiplayerEngine::DataOf(Entity* entity) const
{
    return m_world && entity ? m_world->GetReplicationData(entity) : nullptr;
}

bool MultiplayerEngine::IsLocalPlayer(const SafePointer<Player>& player)
{
    // An empty pointer is not the local player, even if m_localPlayer were null too.
    const Player* owner = player.Get();
    return owner && owner == m_localPlayer.get();
}

bool MultiplayerEngine::IsOwnerLocal(const EntityReplicationData& data) const
{
    const Player* owner = data.Owner.Get();
    return owner && owner == m_localPlayer.get();
}

// Gives a new entity its id and, on a connected server, queues its first record. Before hosting,
// authoritative entities get their ids here but are not queued; OnHosted queues them later.
void MultiplayerEngine::OnEntityCreated(Entity* entity)
{
    EntityReplicationData* data = DataOf(entity);
    if (!data)
        return;
    // A static entity takes an id on clients as well. A dynamic id is allocated on the non-client
    // side only, and a client's proxy takes it from the received record.
    if (data->Role != kMultiplayerRoleNone && data->Static)
        entity->SetMultiplayerId(m_world->AllocateStaticMultiplayerId());
    else if (!IsClient() && data->Role == kMultiplayerRoleAuthority)
        entity->SetMultiplayerId(m_world->AllocateDynamicMultiplayerId());
    else
        return;
    const u16 id = entity->GetMultiplayerId();
    if (IsConnectedServer() && data->Role == kMultiplayerRoleAuthority && id != NULL_ENTITY_MULTIPLAYER_ID)
    {
        m_slots->Queue(id, kReplicateState | kReplicateCreated, entity);
        data->Queued = true;
    }
}

// Marks an authoritative entity for the next flush. The Queued flag makes repeated calls cheap:
// after the first one they return until FlushPendingEntities or a reset clears it.
void MultiplayerEngine::QueueForReplication(Entity* entity)
{
    EntityReplicationData* data = DataOf(entity);
    if (!data || data->Queued || !IsConnectedServer() || data->Role != kMultiplayerRoleAuthority)
        return;
    const u16 id = entity->GetMultiplayerId();
    if (id == NULL_ENTITY_MULTIPLAYER_ID)
        return;
    // A creation still waiting keeps its flag.
    const u8 flags = m_slots->IsQueued(id) ? m_slots->Get(id).Flags : 0;
    m_slots->Queue(id, static_cast<u8>(flags | kReplicateState), entity);
    data->Queued = true;
}

// Clears the entity's id before the world frees it, so the entity no longer carries an id that may
// go to another one. A null id is not passed on.
void MultiplayerEngine::GiveBackId(Entity* entity)
{
    const u16 id = entity->GetMultiplayerId();
    entity->SetMultiplayerId(NULL_ENTITY_MULTIPLAYER_ID);
    if (m_world && id != NULL_ENTITY_MULTIPLAYER_ID)
        m_world->FreeDynamicMultiplayerId(id);
}

// Shared first step of destroying and tearing off. A null result means the caller has nothing to
// send: the entity is not ours to replicate, or no session runs and its id has already gone back.
EntityReplicationData* MultiplayerEngine::BeginLeavingReplication(Entity* entity)
{
    EntityReplicationData* data = DataOf(entity);
    if (!data || data->Role != kMultiplayerRoleAuthority || IsClient())
        return nullptr;
    if (!IsConnectedServer())
    {
        GiveBackId(entity);
        return nullptr;
    }
    // Set before any record is built, so that the walk over children in SendEntityState passes
    // over entities that are already leaving.
    data->DestroyedForReplication = true;
    return data;
}

// A destroyed entity's id is not given back when its destruction is sent; it stays in use until
// the network layer posts kNetMsgFreeMultiplayerId. Only a creation that was never sent frees it
// here.
void MultiplayerEngine::OnEntityDestroyed(Entity* entity)
{
    EntityReplicationData* data = BeginLeavingReplication(entity);
    if (!data)
        return;
    const u16 id = entity->GetMultiplayerId();
    if (m_slots->IsQueued(id))
    {
        // The pending update is dropped because the destruction replaces it. If the creation was
        // still pending, no client has heard of the entity, so neither record is sent.
        const u8 flags = m_slots->Remove(id);
        data->Queued = false;
        if (flags & kReplicateCreated)
        {
            GameConsole::PrintWarningMessage(
                kChannelNetwork,
                "Created and destroyed authoritative entity mid:%d in same frame "
                "before flushing update. Entity won't be replicated.",
                static_cast<int>(id));
            GiveBackId(entity);
            return;
        }
    }
    SendDestroyed(entity, kReplicateDestroyed);
}

// Unlike a destruction, this keeps whatever was pending and sends it in the same record.
void MultiplayerEngine::OnEntityTornOff(Entity* entity)
{
    EntityReplicationData* data = BeginLeavingReplication(entity);
    if (!data)
        return;
    u8 flags = kReplicateTearOffFlags;
    const u16 id = entity->GetMultiplayerId();
    if (m_slots->IsQueued(id))
    {
        // An unsent creation merges into the tear-off, so a client can create the entity, apply
        // its state and tear it off from one record.
        flags |= m_slots->Remove(id);
        data->Queued = false;
    }
    SendDestroyed(entity, flags);
}

void MultiplayerEngine::SendDestroyed(Entity* entity, u8 flags)
{
    SendEntityState(entity, flags);
}

// Turns each queued slot into one record. First is asked again on every pass and the slot it names
// is removed, so the loop ends when the list is empty.
void MultiplayerEngine::FlushPendingEntities()
{
    if (!IsConnectedServer())
        return;
    for (i32 id = m_slots->First(); id >= 0; id = m_slots->First())
    {
        // Copied, because the slot is removed before its target and flags are used.
        const ReplicationSlots::Slot slot = m_slots->Get(static_cast<u16>(id));
        m_slots->Remove(static_cast<u16>(id));
        if (!slot.Target)
            continue;
        SendEntityState(slot.Target, slot.Flags);
        if (EntityReplicationData* data = DataOf(slot.Target))
        {
            data->Queued = false;
            // The changes have gone into the record as ChangedMask, so collecting starts again
            // from nothing.
            data->DirtyMask = 0;
        }
    }
}

// Builds and posts one record, filling only the parts its flags ask for; the rest keeps the
// record's defaults. Destruction then spreads to the children through OnEntityDestroyed, which
// comes back here for each.
void MultiplayerEngine::SendEntityState(Entity* entity, u8 flags)
{
    EntityReplicationData* data = DataOf(entity);
    if (!data)
        return;
    // Static entities are not announced as created or destroyed; only the state and owner-only
    // flags survive.
    if (data->Static)
        flags &= kReplicateState | kReplicateOwnerOnly;

    EntityStateRecord record;
    record.MultiplayerId = entity->GetMultiplayerId();
    if (flags & kReplicateCreated)
    {
        record.TemplateGUID = data->TemplateGUID;
        // A parent that is the root travels as the null id, and ApplyEntityState turns that back
        // into its own root.
        const Entity* parent = entity->GetParent();
        const Entity* root = m_world->GetRootEntity();
        record.ParentId =
            (parent && parent != root) ? parent->GetMultiplayerId() : NULL_ENTITY_MULTIPLAYER_ID;
    }
    if (flags & kReplicateState)
    {
        // 0 names the server's own player and is also the default for an entity without an owner.
        if (const Player* owner = data->Owner.Get())
            record.OwnerPeerId = owner == m_localPlayer.get() ? 0 : owner->GetPeerID();
        record.ChangedMask = data->DirtyMask;
        if (data->Properties)
            data->Properties->Serialize(record.Stream, IsOwnerLocal(*data), record.IncludedMask,
                                        record.SnapMask);
    }
    if (data->ReplicationFlags & ENTITYREPLICATION_ONLY_OWNER_RELEVANT)
        flags |= kReplicateOwnerOnly;
    // Stored last, after the static mask and the owner-only flag have been applied.
    record.Flags = flags;

    if (BeginCommand(kNetCmdEntityState, EntityStateRecord::kWireSize))
    {
        u8 bytes[EntityStateRecord::kWireSize];
        record.Write(bytes);
        m_network->Ring().Write(bytes, EntityStateRecord::kWireSize);
        EndCommand();
    }

    if (!(flags & kReplicateDestroyed))
        return;
    // Children go after their parent; collect first, since handling a child
    // may change the hierarchy.
    DynarraySafe<SafePointer<Entity>> children;
    for (i32 i = 0; i < entity->GetChildCount(); ++i)
        children.Add(SafePointer<Entity>(entity->GetChild(i)));
    for (SafePointer<Entity>& entry : children)
    {
        // Null when the child went away while an earlier one was handled.
        Entity* child = entry.Get();
        EntityReplicationData* childData = child ? DataOf(child) : nullptr;
        if (childData && childData->Role == kMultiplayerRoleAuthority && !childData->TornOff &&
            !childData->DestroyedForReplication)
            OnEntityDestroyed(child);
    }
}

// Client side of SendEntityState. The order matters: create the proxy if needed, fill its
// properties, place it, introduce it to the game, and only then queue a tear-off.
void MultiplayerEngine::ApplyEntityState(const EntityStateRecord& record)
{
    if (m_state != kConnectionConnected || !m_world)
        return;
    const u8 flags = record.Flags;
    const bool torn = (flags & kReplicateTearOffFlags) == kReplicateTearOffFlags;
    const bool created = (flags & kReplicateCreated) != 0;
    const bool destroyed = (flags & kReplicateDestroyed) != 0;
    // Nothing would remain to show, unless the full tear-off combination is set.
    if (created && destroyed && !torn)
        return;
    const u16 id = record.MultiplayerId;
    // Usable ids end at 4094, since 4095 is the null id.
    if (id >= NULL_ENTITY_MULTIPLAYER_ID)
    {
        GameConsole::PrintWarningMessage(
            kChannelNetwork, "Entity state record for multiplayer id %u; ignored", static_cast<u32>(id));
        return;
    }
    if (destroyed && !torn)
    {
        // The entity is not removed here: the event carries the record's time and the game acts on
        // it. An unknown id is ignored.
        if (Entity* entity = m_world->GetEntityByMID(id); entity && m_game)
        {
            entity->NetworkEventMark = true;
            m_game->InsertEntityEvent(entity, record.TimeUs, kNetEventDestroy);
        }
        return;
    }

    // A repeated creation makes no second proxy, but the entity already there still goes through
    // the created steps below.
    if (created && !m_world->GetEntityByMID(id))
    {
        bool templateFound = false;
        Entity* entity = m_world->CreateProxyFromTemplate(record.TemplateGUID, templateFound);
        if (!templateFound)
        {
            char text[SimpleGUID::kTextLength + 1];
            record.TemplateGUID.ToString(text, sizeof(text));
            GameConsole::PrintErrorMessage(
                kChannelNetwork,
                "Couldn't create replicated entity with id %u. Entity template with GUID "
                "%s doesn't exist.",
                static_cast<u32>(id), text);
        }
        else if (!entity)
        {
            GameConsole::PrintErrorMessage(
                kChannelNetwork, "Couldn't create replicated entity with id %u. CreateEntity failed!",
                static_cast<u32>(id));
        }
        else
        {
            entity->SetMultiplayerId(id);
            DisableUpdateOnSubtree(entity);
            if (m_game)
            {
                entity->NetworkEventMark = true;
                m_game->InsertEntityEvent(entity, record.TimeUs, kNetEventInit);
            }
            Entity* parent = record.ParentId == NULL_ENTITY_MULTIPLAYER_ID
                                 ? m_world->GetRootEntity()
                                 : m_world->GetEntityByMID(record.ParentId);
            // A torn-off entity whose parent is not known here keeps the parent it has. An entity
            // is never made its own parent.
            if ((parent || !torn) && parent != entity->GetParent() && parent != entity)
                entity->SetParent(parent);
            if (record.OwnedByReceiver)
            {
                if (EntityReplicationData* data = DataOf(entity))
                    data->Owner = m_localPlayer.get();
            }
        }
    }

    // Looked up again to cover both a new proxy and an existing one. Null after a failed creation,
    // or for state of an entity this client does not have.
    Entity* entity = m_world->GetEntityByMID(id);
    if (!entity)
        return;
    EntityReplicationData* data = DataOf(entity);
    // Must precede Deserialize, which writes into these properties.
    if (created)
        m_world->InitMPProperties(entity);
    if (data && data->Properties)
    {
        MPBitReader reader(record.Stream.Values, MPPropertyStream::kValueBytes);
        data->Properties->Deserialize(reader, record.ChangedMask, record.SnapMask, record.TimeUs, created);
        if (record.ChangedMask != 0 && m_game)
            m_game->RegisterUpdatingEntity(entity, true);
    }
    if (created)
    {
        // The first three properties hold the location: x and z in property 0, y in property 1 and
        // a further vector in property 2. With (5, _, 7) and 2 the position is (5, 2, 7, 1).
        if (data && data->Properties && data->Properties->GetCount() > 2)
        {
            const MPPropertySet& set = *data->Properties;
            const Vector& xz = set.Get(0)->Current.Vec;
            m_world->ApplyReplicatedLocation(entity, Vector(xz.x, set.Get(1)->Current.Float, xz.z, 1.0f),
                                             set.Get(2)->Current.Vec);
        }
        m_world->IntroduceEntityInGame(entity);
    }
    if (torn && m_game)
    {
        entity->NetworkEventMark = true;
        m_game->InsertEntityEvent(entity, record.TimeUs, kNetEventTearOff);
    }
}
