#pragma once
#include "scene/hooks/EntityGameHooks.h"

class Game;

// The game as the scene sees it: the game's entity event queue, its two
// schedulers and clocks, its tick listeners and its delegate's entity hooks.
// The game installs it for its lifetime.
class GameEntityHooks : public EntityGameHooks
{
public:
    explicit GameEntityHooks(Game& game) : m_game(game) {}

    void QueueEntityEvent(Entity* entity, i32 kind) override;
    ScriptSchedulerHelper* GetGameScheduler(bool gameplay) override;
    Time GetGameClockTime(bool gameplay) override;
    void RegisterUpdatingEntity(Entity* entity, bool replicate) override;
    void AddTickListener(Entity* entity) override;
    void RemoveTickListener(Entity* entity) override;
    bool HasScriptDelegate() override;
    void OnEntityCreatedInGame(Entity* entity) override;
    void SetHiddenTargetingRotation(Entity* entity, bool running) override;
    void AddReplicatedAnimEntity(Entity* entity) override;
    void RemoveReplicatedAnimEntity(Entity* entity) override;

private:
    Game& m_game;
};
