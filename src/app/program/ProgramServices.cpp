#include "app/program/ProgramServices.h"

#include "app/engine/VornexEngine.h"
#include "app/game/Game.h"
#include "audio/SoundEngine.h"
#include "filesystem/FileSystem.h"
#include "platform/Clock.h"
#include "platform/Thread.h"
#include "platform/window/Cursor.h"
#include "platform/window/Window.h"
#include "renderer/VornexRenderer.h"

void ProgramFrameServices::EngineUpdate(const GameTimer& smoothGame, float smoothGameStep,
                                        const GameTimer& smoothGameplay, float smoothGameplayStep,
                                        bool sceneHidden)
{
    m_engine.Update(smoothGame, smoothGameStep, smoothGameplay, smoothGameplayStep, sceneHidden);
}

void ProgramShellServices::FlushRenderTasks(bool wait)
{
    GetVornexRenderer().FlushTasks(wait);
}

bool ProgramShellServices::EndFrameAndPresent()
{
    // Nothing is drawn yet, so nothing waits for the display: hold the loop
    // to the display's pace instead of spinning.
    const i64 now = platform::ReadMonotonicClock();
    const i64 due = m_lastPresentTicks + kFrameTicks;
    if (m_lastPresentTicks != 0 && now < due)
        platform::SleepMilliseconds(static_cast<u32>((due - now) / 10'000));
    m_lastPresentTicks = platform::ReadMonotonicClock();
    return true;
}

bool ProgramShellServices::IsLoadingScreenShown()
{
    return GetVornexRenderer().GetLoadingScreen() != nullptr;
}

void ProgramShellServices::SetLoadingScreen(UIScreen* screen, bool blending)
{
    GetVornexRenderer().SetLoadingScreen(screen, 1, blending);
}

u32 ProgramShellServices::GetVisualizationMode()
{
    return GetVornexRenderer().GetVisualizationMode();
}

void ProgramShellServices::RenderUIScreens()
{
    const VornexRenderer& renderer = GetVornexRenderer();
    m_game.GetUIScreenStack().Render(m_game.GetClientWidth(), m_game.GetClientHeight(),
                                     renderer.GetViewMatrix(), renderer.GetProjectionMatrix(),
                                     m_game.GetInputManager().GetCursorPosition());
}

void ProgramShellServices::Sleep(u32 milliseconds)
{
    platform::SleepMilliseconds(milliseconds);
}

bool ProgramShellServices::IsSoundEngineRunning()
{
    return GetSoundEngine().IsRunning();
}

void ProgramShellServices::ProcessStoreData()
{
    m_engine.ProcessData();
}

i32 ProgramShellServices::ShowSystemCursor(bool show)
{
    // The window system keeps no display counter, so the counter is the
    // state asked for: shown 0, hidden -1.
    platform::ShowPointer(show);
    return show ? 0 : -1;
}

void ProgramShellServices::CentreSystemCursor()
{
    if (!m_window || !m_window->IsCreated())
        return;
    i32 width = 0;
    i32 height = 0;
    m_window->GetClientSize(width, height);
    m_window->WarpCursor(width / 2, height / 2);
}

void ProgramShellServices::CollectScriptGarbage()
{
    if (m_collectScripts)
        m_collectScripts();
}

void ProgramShellServices::RequestSceneFiles(const char* sceneName)
{
    m_binarySceneFound = sceneName && FileSystem::Get().DataFileExists(sceneName, "BinaryScene", "scenes");
}

bool ProgramShellServices::TakeBinarySceneRead()
{
    const bool found = m_binarySceneFound;
    m_binarySceneFound = false;
    return found;
}
