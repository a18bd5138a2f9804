#pragma once
#include "core/weak/SafePointer.h"
#include "platform/Types.h"
#include "scene/entities/Entity.h"

// Kinds of network entity events.
enum NetworkEntityEventKind : i32
{
    kNetEventInit = 0,    // clear ENTITYFLAG_DISABLE_UPDATE on the subtree, then "OnNetInit"
    kNetEventDestroy = 1, // the entity's script-side destruction
    kNetEventTearOff = 2, // the entity stops being replicated
};

// An entity event applied at a time of the network clock, so that a client and
// the server apply it at the same simulated moment.
struct NetworkEntityEvent
{
    i64 TimeUs = 0; // 0 while queued for the next network tick
    i32 Kind = 0;
    SafePointer<Entity> Target;
};

// Where replication hands entity events and state updates to the game: the
// game object keeps the event queue and the list of entities that update
// their replicated state each frame. Main thread only.
class NetworkEntityEventQueue
{
public:
    virtual ~NetworkEntityEventQueue() = default;

    // Queues an event of `kind` for `entity` at network time `timeUs`.
    virtual void InsertEntityEvent(Entity* entity, i64 timeUs, i32 kind) = 0;
    // Puts the entity in the list updated every frame (once).
    virtual void RegisterUpdatingEntity(Entity* entity, bool replicate) = 0;
    // True while an event for the entity with `multiplayerId` waits.
    virtual bool IsEntityEventPending(u16 multiplayerId) const = 0;
    // Drops every queued event (the network game was reset).
    virtual void ClearEntityEvents() = 0;
};
