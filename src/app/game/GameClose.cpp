#include "app/camera/GameCameraController.h"
#include "app/delegate/GameDelegate.h"
#include "app/game/Game.h"
#include "app/game/GameConsoleScreen.h"
#include "app/game/GameShellServices.h"
#include "core/log/GameConsole.h"
#include "platform/window/Cursor.h"
#include "scene/EntityManager.h"
#include "scene/entities/TriggerCheckQueue.h"
#include "sequences/SequenceSystem.h"

namespace
{
// How long Close waits for a delegate that is not ready to close (seconds).
constexpr float kCloseWaitSeconds = 10.0f;

void DestroyScreen(SafePointer<UIScreen>& screen)
{
    if (UIScreen* alive = screen.Get())
        alive->Release();
    screen = nullptr;
}
} // namespace

void Game::Quit()
{
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "gGame::Quit");
    if (m_quitRequested)
        return;
    m_quitRequested = true;
    if (m_delegate)
        m_delegate->OnQuit();
}

void Game::Close()
{
    GameShellServices& shell = Shell();

    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "Game closing...");
    shell.ClearTextReplacements();
    shell.SetLoadingScreen(nullptr, false);
    shell.FlushRenderTasks(false);

    // The delegate may still be saving; give it at most ten seconds.
    const Time waitStart = m_now();
    while (m_delegate && !m_delegate->IsReadyToClose())
    {
        if (Time::ToSeconds(m_now() - waitStart) >= kCloseWaitSeconds)
            break;
        shell.ProcessStoreData();
        // The delegate finishes on other threads; do not spin a core meanwhile.
        shell.Sleep(5);
    }

    SequenceSystem::GetInstance().StopAllSequences(true, false, false);
    if (m_initialised && m_delegate)
        m_delegate->OnClose();
    // Here and not in the destructor: the ports are the machine's static
    // objects, and the exit handlers may destroy them before the game.
    m_inputManager.ReleaseDevices();

    shell.DeactivateSceneOverride();
    _ProcessEntityEvents(true);
    m_window = nullptr;

    shell.StopAllSounds();
    shell.StopVideo();
    GetEntityManager().NewScene();
    m_triggerChecks->Disarm();
    shell.DisableUIMemoryGuard();

    if (m_initialised)
    {
        if (m_delegate)
            m_delegate->OnAfterClose();
        m_initialised = false;
    }

    m_tickListeners.Free();
    m_timedEntities.Free();
    delete m_cameraController;
    m_cameraController = nullptr;
    DestroyInGameStore();
    m_screenStack.Clear(true);
    DestroyScreen(m_preFSEScreen);
    DestroyScreen(m_loadingScreen);
    // The logger's thread reaches the console through the callback: take the
    // callback away and let the lines in flight pass before the console goes.
    GameConsole::SetCallback(nullptr);
    GameConsole::Flush();
    if (m_console)
    {
        m_console->Destroy();
        m_console = nullptr;
    }

    delete[] m_pendingKeyCommand;
    m_pendingKeyCommand = nullptr;
    delete[] m_sceneName;
    m_sceneName = nullptr;
    m_switchRequested = false;
    m_readyEvent = nullptr;
    m_gameScheduler.Destruct();
    m_gameplayScheduler.Destruct();

    StopOnlineServices();
    shell.UseConfiguredProfilers();

    if (!m_hardwareCursorEnabled)
    {
        m_hardwareCursorEnabled = true;
        const i32 counter = shell.ShowSystemCursor(true);
        if (counter != 0)
            GameConsole::PrintWarningMessage(kChannelEngine,
                                             "Hardware cursor counter invalid: %d (expected %d)", counter, 0);
        shell.CentreSystemCursor();
    }
    m_cursorHotX = m_cursorHotY = 0;
    m_cursorName[0] = '\0';
    delete m_cursor;
    m_cursor = nullptr;

    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "Game closed");
    RemoveLogFrameCounters();
}
