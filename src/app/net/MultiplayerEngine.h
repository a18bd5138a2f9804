#pragma once
#include "platform/Types.h"

// The operations of the network game object that the frame update and the
// entity lists call. The network layer provides the engine; without a
// transport none exists and the game is single-player (callers hold a null
// pointer and skip these calls). Main thread.
class MultiplayerEngine
{
public:
    virtual ~MultiplayerEngine() = default;

    // This machine joined another's game: it never commits or sends state.
    virtual bool IsClient() const = 0;
    // Flushes the entities pending replication and posts the network tick for
    // the network clock's current time minus `offsetUs`.
    virtual void SendUpdate(i64 offsetUs) = 0;
    // Handles the messages the network thread posted.
    virtual void Update() = 0;
    // Delivers the held replicated calls that are due (every one with `all`).
    virtual void DeliverHeldMethodCalls(bool all) = 0;
    // No game role and no message waiting: the inactive game may sleep.
    virtual bool IsIdle() const = 0;
};
