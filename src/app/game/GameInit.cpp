/*
 * Brings the game from a created window to the point where the first frame can run. Shell
 * settings, sizes, input and clocks come first, because the delegate's scripts and the entity
 * initialisation that follow may use them. The main script is loaded before OnInit, the scene's
 * entities are initialised next, and OnAfterInit closes the sequence. The timers are set back to
 * zero at the very end. Close undoes much of this and relies on m_initialised.
 */
#include "app/camera/GameCameraController.h"
#include "app/delegate/GameDelegate.h"
#include "app/game/Game.h"
#include "app/game/GameShellServices.h"
#include "core/clock/SimulationClock.h"
#include "core/log/GameConsole.h"
#include "reflection/config/ProjectConfig.h"
#include "renderer/lighting/SceneParameterClocks.h"
#include "scene/animation/AnimationClocks.h"
#include "scene/entities/TriggerCheckQueue.h"
#include "ui/actions/UIActionClocks.h"

void Game::Init(platform::Window* window, u32 clientWidth, u32 clientHeight, GameDelegate* gameDelegate,
                char** argv, i32 argc)
{
    GameShellServices& shell = Shell();
    m_argv = argv;
    m_argc = argc;
    m_window = window;
    shell.CentreSystemCursor();

    // Touch arrives with the window's other events; no helper library and no
    // registration are needed, only a touch device.
    if (shell.IsTouchScreenPresent())
        GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "Touch support present");
    else
        GameConsole::PrintWarningMessage(kChannelEngine, "No touch support detected");

    // The flag keeps the show and hide calls balanced with Close. Hiding once from a counter of 0
    // gives -1; another value means that something else has changed the counter.
    if (m_hardwareCursorEnabled)
    {
        m_hardwareCursorEnabled = false;
        const i32 counter = shell.ShowSystemCursor(false);
        if (counter != -1)
            GameConsole::PrintWarningMessage(
                kChannelEngine, "Hardware cursor counter invalid: %d (expected %d)", counter, -1);
    }

    m_delegate = gameDelegate;
    shell.SetRendererDelegate(gameDelegate);
    shell.SetRendererOutlineParams(g_projectConfig.m_outline);
    if (m_delegate && m_delegate->UsesOnlineServices())
        StartOnlineServices();

    m_outlineParams = g_projectConfig.m_outline;
    m_defaultOutlineParams = g_projectConfig.m_outline;
    m_blockRenderingMask = 0;
    shell.UseConfiguredProfilers();
    InstallLogFrameCounters();

    SetClientSize(clientWidth, clientHeight);
    u32 uiWidth = 0;
    u32 uiHeight = 0;
    shell.GetConfiguredUISize(uiWidth, uiHeight);
    // A configured width or height of zero falls back to the client size, each on its own.
    shell.SetUIScreenSize(static_cast<float>(uiWidth ? uiWidth : clientWidth),
                          static_cast<float>(uiHeight ? uiHeight : clientHeight));
    m_initialised = true;
    m_quitRequested = false;

    m_inputManager.CreateDevices();
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    shell.GetUIViewport(clientWidth, clientHeight, false, scaleX, scaleY, offsetX, offsetY);
    // The inverse of the UI viewport, for turning pointer positions into UI coordinates: a scale
    // of 2 and an offset of 100 give a factor of 0.5 and a shift of -100. A zero scale has no
    // inverse, so the mapping is then left alone.
    if (scaleX != 0.0f && scaleY != 0.0f)
        m_inputManager.SetPointerMapping(1.0f / scaleX, 1.0f / scaleY, -offsetX, -offsetY);

    u32 backBufferWidth = 0;
    u32 backBufferHeight = 0;
    shell.GetBackBufferSize(backBufferWidth, backBufferHeight);
    CreateCameraController(backBufferWidth ? backBufferWidth : clientWidth,
                           backBufferHeight ? backBufferHeight : clientHeight, nullptr);
    m_userPause = false;
    m_gameTimer.Reset();
    m_gameplayTimer.Reset();
    m_smoothGameTimer.Reset();
    m_smoothGameplayTimer.Reset();
    AnimationClocks::SetGameTimers(&m_gameTimer, &m_gameplayTimer, &m_smoothGameTimer,
                                   &m_smoothGameplayTimer);
    // Scene-parameter blends start on the clocks the engine hands the
    // renderer each frame: the smoothed ones.
    SceneParameterClocks::SetGameClocks(&m_smoothGameTimer.GetGameTimeStorage(),
                                        &m_smoothGameplayTimer.GetGameTimeStorage());
    // UI actions run on the same smoothed clocks, taken with each screen's
    // frame.
    UIActionClocks::SetGameClocks(&m_smoothGameTimer.GetGameTimeStorage(),
                                  &m_smoothGameplayTimer.GetGameTimeStorage());
    // A console that already exists is kept.
    if (!m_console)
        m_console = shell.CreateConsoleScreen();
    // The logger's thread reads the console pointer through the callback:
    // the pointer is set before the callback can run.
    GameConsole::SetCallback(&Game::OnConsoleLogLine);
    m_triggerChecks->Arm();
    CreateInGameStore();

    if (m_delegate)
    {
        m_delegate->LoadMainScript();
        m_delegate->OnInit();
    }
    _InitSceneEntitiesInGame();
    if (m_delegate)
        m_delegate->OnAfterInit();

    if (m_cameraController)
        m_cameraController->Update();
    if (shell.IsStandaloneBuild() && m_loadingScreen.Get())
        shell.SetLoadingScreen(m_loadingScreen.Get(), m_loadingScreenBlending);

    // Done after scripts and entities have initialised, so that the time spent on them does not
    // count as game time or enter the first frame's step.
    m_gameTimer.ResetTime(Time::ZERO);
    m_gameplayTimer.ResetTime(Time::ZERO);
    m_timing.Reset(m_now());
    m_networkTickBaseUs = m_networkClock->GetCurrentTime();
    m_frameCount = 0;
    m_fixedStepCount = 0;
    m_timeMultiplier = InterpolatedFloat(1.0f);
}
