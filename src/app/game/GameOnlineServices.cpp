/*
 * Runs the worker thread that carries the analytics, owns the in-game store object, and forwards
 * light and profile calls to the objects that do the work. The analytics are initialised only on a
 * running worker and are shut down before it stops. Profile values go to the profile the delegate
 * reports as logged in at the moment of the call, and are dropped when there is none.
 */
#include "app/delegate/GameDelegate.h"
#include "app/game/Game.h"
#include "core/log/GameConsole.h"
#include "online/EnvironmentLight.h"
#include "online/GamerProfile.h"
#include "online/InGameStore.h"
#include "online/ServerRequestThread.h"
#include "online/VornexAnalytics.h"
#include "reflection/config/ProjectConfig.h"

#include <new>

void Game::StartOnlineServices()
{
    // Starting a running worker again would queue a second start command.
    if (!m_requestThread->IsRunning() && !m_requestThread->Start())
    {
        GameConsole::PrintErrorMessage(kChannelAnalytics, "%s could not be started; analytics stay off",
                                       m_requestThread->Name());
        return;
    }
    m_analytics->Init(*m_requestThread);
}

void Game::StopOnlineServices()
{
    // The release jobs go on the worker's queue first; its stop runs every
    // queued job, so pending sends finish and every request is freed.
    m_analytics->Shutdown();
    m_requestThread->Stop();
}

void Game::CreateInGameStore()
{
    // Deleting null does nothing, so a first and a repeated call take the same path. Pointers to
    // the earlier store are dead afterwards.
    delete m_inGameStore;
    m_inGameStore = new (std::nothrow) InGameStore(g_projectConfig.m_storeDefinitionFile);
    // A failed allocation gives null here, so the game goes on without a store.
    if (!m_inGameStore)
        GameConsole::PrintErrorMessage(kChannelEngine, "Game - out of memory for the in-game store");
}

void Game::DestroyInGameStore()
{
    delete m_inGameStore;
    m_inGameStore = nullptr;
}

void Game::InitEnvLight()
{
    m_envLight->InitEnvLight();
}

void Game::SetEnvLight(const Vector& colour)
{
    m_envLight->SetEnvLight(colour);
}

void Game::DeinitEnvLight()
{
    m_envLight->DeinitEnvLight();
}

GamerProfile* Game::LoggedInProfile() const
{
    return m_delegate ? m_delegate->GetLoggedInProfile() : nullptr;
}

void Game::PassValueToProfile(u32 value)
{
    if (GamerProfile* profile = LoggedInProfile())
        profile->PassValue(value);
}

void Game::PassValuesToProfile(u32 first, u32 second)
{
    if (GamerProfile* profile = LoggedInProfile())
        profile->PassValues(first, second);
}

void Game::PassFloatToProfile(float value)
{
    if (GamerProfile* profile = LoggedInProfile())
        profile->PassFloat(value);
}
