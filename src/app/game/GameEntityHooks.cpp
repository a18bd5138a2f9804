/*
 * Passes the scene's calls on to the one Game held by reference, so that scene code depends only
 * on the EntityGameHooks interface. The object keeps no state of its own: lists, schedulers,
 * timers and the delegate are looked up in the game at each call, so a changed delegate is seen at
 * once.
 */
#include "app/game/GameEntityHooks.h"

#include "app/delegate/GameDelegate.h"
#include "app/game/Game.h"

void GameEntityHooks::QueueEntityEvent(Entity* entity, i32 kind)
{
    m_game.QueueEntityEvent(entity, kind);
}

ScriptSchedulerHelper* GameEntityHooks::GetGameScheduler(bool gameplay)
{
    return gameplay ? &m_game.GetGameplayScheduler() : &m_game.GetGameScheduler();
}

// The same flag picks the matching scheduler in GetGameScheduler. The time comes from the plain
// timers, not the smoothed ones.
Time GameEntityHooks::GetGameClockTime(bool gameplay)
{
    return gameplay ? m_game.GetGameplayTimer().GetGameTime() : m_game.GetGameTimer().GetGameTime();
}

void GameEntityHooks::RegisterUpdatingEntity(Entity* entity, bool replicate)
{
    m_game.RegisterUpdatingEntity(entity, replicate);
}

void GameEntityHooks::AddTickListener(Entity* entity)
{
    m_game.AddTickListener(entity);
}

void GameEntityHooks::RemoveTickListener(Entity* entity)
{
    m_game.RemoveTickListener(entity);
}

bool GameEntityHooks::HasScriptDelegate()
{
    GameDelegate* gameDelegate = m_game.GetDelegate();
    return gameDelegate && gameDelegate->IsLuaDelegate();
}

void GameEntityHooks::OnEntityCreatedInGame(Entity* entity)
{
    // Without a delegate the entity gets no script initialisation here. Entities present at Init
    // get theirs from Game::_InitSceneEntitiesInGame.
    if (GameDelegate* gameDelegate = m_game.GetDelegate())
        gameDelegate->InitEntityScript(entity);
}

void GameEntityHooks::SetHiddenTargetingRotation(Entity* entity, bool running)
{
    // The game animates hidden meshes' targeting rotations itself through its
    // animated-entity list.
    if (running)
        m_game.AddAnimatedEntity(entity);
    else
        m_game.RemoveAnimatedEntity(entity);
}

void GameEntityHooks::AddReplicatedAnimEntity(Entity* entity)
{
    m_game.AddReplicatedAnimEntity(entity);
}

void GameEntityHooks::RemoveReplicatedAnimEntity(Entity* entity)
{
    m_game.RemoveReplicatedAnimEntity(entity);
}
