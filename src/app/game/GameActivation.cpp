/*
 * Makes each loss or return of the app take effect once, however often it is reported. Two
 * separate flags are kept, m_appDeactivated for the application-level path and m_focusLost for the
 * focus path, and a repeated report returns early. The application path tells the delegate and, on
 * deactivation, ends the taps. The focus path also drives sound and the multiplayer link through
 * the shell services.
 */
#include "app/delegate/GameDelegate.h"
#include "app/game/Game.h"
#include "app/game/GameShellServices.h"
#include "core/log/GameConsole.h"

GameShellServices& Game::Shell() const
{
    // One shared fallback instance, so callers can use the result without a null test when m_shell
    // is not set.
    static GameShellServices bare;
    return m_shell ? *m_shell : bare;
}

void Game::OnAppActivate(bool byApplication)
{
    if (byApplication)
    {
        if (!m_appDeactivated)
            return;
        m_appDeactivated = false;
        if (m_delegate)
            m_delegate->OnAppActivate(true);
        return;
    }
    if (!m_focusLost)
        return;
    m_focusLost = false;
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "Activating the app");
    GameShellServices& shell = Shell();
    if (shell.IsSoundEngineRunning())
    {
        // Output resumes before the fade up starts; deactivation goes the other way, starting the
        // fade before it suspends.
        shell.ResumeSoundOutput();
        shell.FadeMasterVolume(1.0f, 1.0f);
        shell.SetSoundWaitMode(false);
    }
    shell.SetMultiplayerLinkSuspended(false);
    if (m_delegate)
        m_delegate->OnAppActivate(false);
}

void Game::OnAppDeactivate(bool byApplication)
{
    if (byApplication)
    {
        if (m_appDeactivated)
            return;
        m_appDeactivated = true;
        m_inputManager.EndAllTaps();
        if (m_delegate)
            m_delegate->OnAppDeactivate(true);
        return;
    }
    if (m_focusLost)
        return;
    m_focusLost = true;
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "Deactivating the app");
    GameShellServices& shell = Shell();
    shell.SetMultiplayerLinkSuspended(true);
    if (shell.IsSoundEngineRunning())
    {
        shell.FadeMasterVolume(0.0f, 1.0f);
        // A sleeping game lets the sound thread sleep too.
        shell.SetSoundWaitMode(CanSleep());
        shell.SuspendSoundOutput();
    }
    m_inputManager.EndAllTaps();
    if (m_delegate)
        m_delegate->OnAppDeactivate(false);
}
