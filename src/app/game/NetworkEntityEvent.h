#pragma once
#include "app/entities/Entity.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"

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
