#pragma once
#include "core/math/Vector.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"
#include "reflection/SimpleGUID.h"
#include "scene/entities/EntityReplicationData.h"

class Entity;
class MPPropertySet;
class Player;

// The world box positions are quantised over.
struct ReplicationBounds
{
    Vector Min;
    Vector Max;
};

// The entity manager's services that replication calls. The entity subsystem
// implements it; tests use a small world of their own. Main thread only.
class ReplicationWorld
{
public:
    virtual ~ReplicationWorld() = default;

    // Null for entities that take no part in replication bookkeeping.
    virtual EntityReplicationData* GetReplicationData(Entity* entity) = 0;

    // Null for none and for ids above 4,095.
    virtual Entity* GetEntityByMID(u16 id) = 0;
    // First free id 0..3,071, marked and counted; 4,095 when all are used.
    virtual u16 AllocateDynamicMultiplayerId() = 0;
    // 3,072 + n for the n-th static entity; 4,095 when all are used.
    virtual u16 AllocateStaticMultiplayerId() = 0;
    // Ids of 3,072 and above are ignored.
    virtual void FreeDynamicMultiplayerId(u16 id) = 0;
    // Every registered entity gets 4,095; map and counts are zeroed.
    virtual void ResetMultiplayerIds() = 0;
    virtual void GetMultiplayerIdCounts(u32& dynamicCount, u32& staticCount) = 0;
    virtual Entity* GetRootEntity() = 0;
    virtual ReplicationBounds GetReplicationBounds() = 0;

    // A proxy made from the template with `guid` (loaded when needed), with
    // no parent and the identity location; null when the template is
    // unknown (`templateFound` false) or creation failed.
    virtual Entity* CreateProxyFromTemplate(const SimpleGUID& guid, bool& templateFound) = 0;
    // Creates the entity's property set with the default properties and runs
    // its script method "InitMPProperties".
    virtual void InitMPProperties(Entity* entity) = 0;
    // The proxy's in-game initialisation and the delegate's InitEntityScript.
    virtual void IntroduceEntityInGame(Entity* entity) = 0;
    // Rebuilds the local location from the replicated position (x, y, z) and
    // rotation angles (degrees), unit scale.
    virtual void ApplyReplicatedLocation(Entity* entity, const Vector& position, const Vector& angles) = 0;
};
