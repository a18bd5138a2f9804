#pragma once
#include "core/weak/SafePointer.h"
#include "platform/Types.h"

class Entity;
class Player;
struct MPPropertyEnvironment;

// What the scene needs of the multiplayer engine, which lies above it. The
// engine installs itself while it exists; without it the game is
// single-player and the scene tells nobody. Main thread only.
class MultiplayerEntityHooks
{
public:
    virtual ~MultiplayerEntityHooks() = default;

    // A new entity: the engine gives it its multiplayer id.
    virtual void OnEntityCreated(Entity* entity) = 0;
    // An authority is being destroyed: the engine frees its id and tells the
    // peers.
    virtual void OnEntityDestroyed(Entity* entity) = 0;
    // An entity that was torn off: the engine frees its id.
    virtual void OnEntityTornOff(Entity* entity) = 0;
    // The clocks and services the engine's property sets run with; entities
    // with a role make their sets with it.
    virtual MPPropertyEnvironment* GetMPPropertyEnvironment() = 0;
    // Whether `player` is this machine's player (false for none).
    virtual bool IsLocalPlayer(const SafePointer<Player>& player) = 0;
    // Marks the entity's slot for sending and links it into the send list
    // while a connected game is hosted.
    virtual void QueueForReplication(Entity* entity) = 0;

    static MultiplayerEntityHooks* GetInstalled() { return s_installed; }
    static void Install(MultiplayerEntityHooks* hooks) { s_installed = hooks; }

private:
    static inline MultiplayerEntityHooks* s_installed = nullptr;
};
