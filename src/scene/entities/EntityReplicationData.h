#pragma once
#include "core/weak/SafePointer.h"
#include "platform/Types.h"
#include "reflection/SimpleGUID.h"

class MPPropertySet;
class Player;

// Entity multiplayer roles.
enum MultiplayerRole : u8
{
    kMultiplayerRoleNone = 0,
    kMultiplayerRoleAuthority = 1,
    kMultiplayerRoleProxy = 2,
};

// An entity's multiplayer state besides its multiplayer id: what replication
// reads and writes. Every entity carries one (Entity::GetReplicationData);
// replication reaches it through ReplicationWorld::GetReplicationData.
struct EntityReplicationData
{
    u8 Role = kMultiplayerRoleNone;
    bool Static = false;
    bool TornOff = false;
    // Set by the multiplayer engine when it deletes the entity.
    bool DestroyedForReplication = false;
    // Set while the entity waits in the multiplayer engine's send list.
    bool Queued = false;
    // Properties changed since the game last committed them (bit i mod 64 =
    // property i); cleared by Entity::RunReplicatedCallbacks.
    u64 NetworkChangedMask = 0;
    // Properties waiting to be sent; cleared after sending.
    u64 DirtyMask = 0;
    // ENTITYREPLICATION_ bits.
    u32 ReplicationFlags = 0;
    SafePointer<Player> Owner;
    SimpleGUID TemplateGUID;
    // Owned by the entity when it is the entity's own record; made by
    // Entity::CreateMPPropertySet.
    MPPropertySet* Properties = nullptr;
};
