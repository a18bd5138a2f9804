#pragma once
#include "core/time/Time.h"
#include "platform/Types.h"

class Entity;
class ScriptSchedulerHelper;

// Entity events the manager posts to the game.
inline constexpr i32 kEntityEventCompleteMultiplayerInit = 0;
inline constexpr i32 kEntityEventDeferredDestroy = 1;

// What the scene needs of the running game, which lies above it: the entity
// event queue, the two game schedulers and their clocks, the tick listeners
// and the game delegate's entity hooks. The game installs itself while it
// exists; without it the scene behaves as when no game runs (no game
// schedulers, events and listeners dropped). Main thread only.
class EntityGameHooks
{
public:
    virtual ~EntityGameHooks() = default;

    // Event 0 completes an authority's multiplayer set-up later; event 1
    // destroys it once the multiplayer engine has heard of it.
    virtual void QueueEntityEvent(Entity* entity, i32 kind) = 0;
    // The scheduler of the game clock, or with `gameplay` of the gameplay
    // clock; null while the game is not active.
    virtual ScriptSchedulerHelper* GetGameScheduler(bool gameplay) = 0;
    virtual Time GetGameClockTime(bool gameplay) = 0;
    // Lists the entity once for the game's timed update and, with
    // `replicate`, once for sending its replicated changes.
    virtual void RegisterUpdatingEntity(Entity* entity, bool replicate)
    {
        (void)entity;
        (void)replicate;
    }
    virtual void AddTickListener(Entity* entity) = 0;
    virtual void RemoveTickListener(Entity* entity) = 0;
    // Whether the game delegate exists and is script-backed.
    virtual bool HasScriptDelegate() = 0;
    // The delegate's entity-created hook, run for every entity created in game.
    virtual void OnEntityCreatedInGame(Entity* entity) = 0;
    // A hidden mesh entity starts or stops a targeting rotation the game
    // animates itself.
    virtual void SetHiddenTargetingRotation(Entity* entity, bool running) = 0;
    // Lists the mesh entity once for the game's per-frame replication of its
    // root animation (Entity::PostUpdate), or empties its entry.
    virtual void AddReplicatedAnimEntity(Entity* entity) { (void)entity; }
    virtual void RemoveReplicatedAnimEntity(Entity* entity) { (void)entity; }

    static EntityGameHooks* GetInstalled() { return s_installed; }
    static void Install(EntityGameHooks* hooks) { s_installed = hooks; }

private:
    static inline EntityGameHooks* s_installed = nullptr;
};

// The engine's system-clock scheduler, which exists whether or not a game
// runs; the engine sets it at start-up and clears it at close.
void SetSystemScheduler(ScriptSchedulerHelper* scheduler);
ScriptSchedulerHelper* GetSystemScheduler();
