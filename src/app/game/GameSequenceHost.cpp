/*
 * Passes the sequence system's callbacks on to the game's delegate and answers its clock and key
 * questions from the game object. The delegate is looked up again on every call, so a replaced
 * delegate takes effect at once and a missing one turns the callback into a no-op. Install
 * registers the host in both of its roles, listener and inputs, and Uninstall withdraws both
 * together.
 */
#include "app/game/GameSequenceHost.h"

#include "app/delegate/GameDelegate.h"
#include "app/game/Game.h"
#include "sequences/SequenceSystem.h"

void GameSequenceHost::OnSequenceStarted(Sequence* sequence)
{
    if (GameDelegate* gameDelegate = m_game.GetDelegate())
        gameDelegate->OnSequenceStarted(sequence);
}

void GameSequenceHost::OnSequenceStopped(Sequence* sequence)
{
    if (GameDelegate* gameDelegate = m_game.GetDelegate())
        gameDelegate->OnSequenceStopped(sequence);
}

bool GameSequenceHost::HasCinematicsScreen()
{
    GameDelegate* gameDelegate = m_game.GetDelegate();
    // A missing delegate and a delegate without a screen give the same answer, false.
    return gameDelegate != nullptr && gameDelegate->GetCinematicsScreen() != nullptr;
}

void GameSequenceHost::SetTextBoxForCinematicTool(const char* tool, const unichar* text)
{
    if (GameDelegate* gameDelegate = m_game.GetDelegate())
        gameDelegate->SetTextBoxForCinematicTool(gameDelegate->GetCinematicsScreen(), tool, text);
}

void GameSequenceHost::ApplyPresetToCinematicTool(const char* tool, const char* preset, float seconds)
{
    if (GameDelegate* gameDelegate = m_game.GetDelegate())
        gameDelegate->ApplyPresetToCinematicTool(gameDelegate->GetCinematicsScreen(), tool, preset, seconds);
}

void GameSequenceHost::HideCinematicTools()
{
    if (GameDelegate* gameDelegate = m_game.GetDelegate())
        gameDelegate->HideCinematicTools(gameDelegate->GetCinematicsScreen(), 0);
}

Time GameSequenceHost::GetClockTime(bool gameplayClock) const
{
    // True reads the gameplay timer, false the game timer; GetGameClockStep has no such choice and
    // takes its step from the game timer.
    return gameplayClock ? m_game.GetGameplayTimer().GetGameTime() : m_game.GetGameTimer().GetGameTime();
}

float GameSequenceHost::GetGameClockStep() const
{
    return m_game.GetGameTimer().GetElapsedGameTime();
}

bool GameSequenceHost::IsKeyPressedForTheFirstTime(u32 code) const
{
    return m_game.IsKeyPressedForTheFirstTime(code);
}

bool GameSequenceHost::IsKeyReleasedForTheFirstTime(u32 code) const
{
    return m_game.IsKeyReleasedForTheFirstTime(code);
}

bool GameSequenceHost::IsXControllerKeyPressedForTheFirstTime(u32 buttons, i32 pad) const
{
    return m_game.IsXControllerKeyPressedForTheFirstTime(buttons, pad);
}

bool GameSequenceHost::IsXControllerKeyReleasedForTheFirstTime(u32 buttons, i32 pad) const
{
    return m_game.IsXControllerKeyReleasedForTheFirstTime(buttons, pad);
}

void GameSequenceHost::Install()
{
    // The system is handed pointers to this host, and no destructor here withdraws them, so
    // Uninstall has to run before the host is destroyed.
    SequenceSystem::GetInstance().SetListener(this);
    SequenceSystem::GetInstance().SetInputs(this);
}

void GameSequenceHost::Uninstall()
{
    // Only this host's own installation is undone: a later game may own it.
    SequenceSystem& system = SequenceSystem::GetInstance();
    // Testing the listener is enough to decide for both roles, because Install sets the two
    // together.
    if (system.GetListener() == this)
    {
        system.SetListener(nullptr);
        system.SetInputs(nullptr);
    }
}
