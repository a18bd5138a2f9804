/*
 * Switches scenes in two stages. SwitchScene only records a request: name, flags, variant and
 * ready event. _BeginSceneSwitch acts on it: it destroys the net entities, shows the loading
 * screen, empties the scene in a standalone build and runs _LoadScene, which reads the data,
 * initialises the entities, waits for the ready event and resets the clocks. The request flag
 * stays set until the load is almost done, and without it neither stage touches the scene. The
 * delegate is called between the steps.
 */
#include "app/camera/GameCameraController.h"
#include "app/delegate/GameDelegate.h"
#include "app/game/Game.h"
#include "app/game/GameShellServices.h"
#include "core/clock/SimulationClock.h"
#include "core/log/GameConsole.h"
#include "core/names/NameStringPool.h"
#include "platform/Event.h"
#include "reflection/config/ProjectConfig.h"
#include "renderer/lighting/RendererSceneData.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"
#include "scene/loading/BinarySceneFormat.h"
#include "sequences/SequenceSystem.h"
#include "ui/UIScreen.h"

#include <cstring>
#include <new>

namespace
{
constexpr u32 kLoadingScreenFadeOutSleepMs = 300;
const char* const kWipMarker = "!WIP";
const char* const kCurrentMarker = "!CURRENT";

// A copy of `name` with every "!WIP" replaced by "!CURRENT"; null for an
// empty name or when memory runs out (logged).
char* CopySceneName(const char* name)
{
    if (!name || !*name)
        return nullptr;
    const size_t wipLength = std::strlen(kWipMarker);
    const size_t currentLength = std::strlen(kCurrentMarker);
    size_t count = 0;
    for (const char* at = std::strstr(name, kWipMarker); at; at = std::strstr(at + wipLength, kWipMarker))
        ++count;
    // Each marker grows from 4 to 8 characters. For "cave!WIP" that is 8 + 1 * 4 = 12, the length
    // of "cave!CURRENT"; the allocation adds one for the terminator.
    const size_t length = std::strlen(name) + count * (currentLength - wipLength);
    char* copy = new (std::nothrow) char[length + 1];
    if (!copy)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Game - out of memory for scene name %s", name);
        return nullptr;
    }
    char* out = copy;
    for (const char* in = name; *in;)
    {
        if (std::strncmp(in, kWipMarker, wipLength) == 0)
        {
            std::memcpy(out, kCurrentMarker, currentLength);
            out += currentLength;
            in += wipLength;
        }
        else
        {
            *out++ = *in++;
        }
    }
    *out = '\0';
    return copy;
}
} // namespace

// There is room for one request, so a second one made before the switch begins replaces the first.
// The event is kept as a pointer and used in _LoadScene, so it has to outlive the switch.
bool Game::SwitchScene(const char* sceneName, u8 flags, u8 variant, platform::Event* readyEvent)
{
    // A real variant is fitted to the project's list: with 3 variations, 7 becomes 2, and with
    // none it becomes kNoSceneVariant.
    if (variant != kNoSceneVariant)
    {
        const i32 variations = g_projectConfig.m_sceneVariations.Size();
        if (variations == 0)
            variant = kNoSceneVariant;
        else if (variant > variations - 1)
            variant = static_cast<u8>(variations - 1);
    }

    delete[] m_sceneName;
    m_sceneName = nullptr;
    if (m_delegate && !m_delegate->CanSwitchScene(sceneName))
        return false;

    m_sceneName = CopySceneName(sceneName);
    m_readyEvent = readyEvent;
    m_switchFlags = flags;
    m_switchVariant = variant;
    m_switchRequested = true;
    return true;
}

bool Game::IsLastSwitchedSceneEqual(const char* sceneName) const
{
    // CopySceneName stores a null and an empty name both as null, so either matches here. A name
    // given with "!WIP" in it does not match, as the stored one holds "!CURRENT" instead.
    if (!m_sceneName)
        return !sceneName || !*sceneName;
    return sceneName && std::strcmp(m_sceneName, sceneName) == 0;
}

void Game::_BeginSceneSwitch()
{
    if (!m_switchRequested)
        return;
    GameShellServices& shell = Shell();

    m_sceneLoading = true;
    // _LoadScene reads this near its end, to decide whether the first gameplay scene has been
    // reached.
    m_currentSceneIsGameplay = true;
    m_switchStart = m_now();

    if (m_delegate)
        m_delegate->OnSwitchScene(m_sceneName);
    _ProcessEntityEvents(true);
    EntityManager& entities = GetEntityManager();
    entities.NetDestroyWalk(entities.GetRootEntity());
    if (m_delegate)
        m_delegate->OnSwitchSceneAfterNetEntitiesDestroyed();

    ShowLoadingScreen();

    NameStringPool::Get().PurgeUnused();
    // Kept apart from the request's own field, which goes back to kNoSceneVariant when the load
    // ends.
    m_variantInUse = m_switchVariant;

    if (shell.IsStandaloneBuild())
    {
        m_binarySceneFound = false;
        entities.NewScene();
        shell.CollectScriptGarbage();
        GetRendererSceneData().LoadLightmaps(m_sceneName, m_variantInUse);
        // Comes after the old scene is emptied and script garbage collected, so that templates
        // only they held can count as unused.
        if (!(m_switchFlags & NEWSCENEREQUEST_NORESOURCEEVICTION))
            shell.UnloadUnusedTemplates();
        shell.FlushRenderTasks(false);
        if (m_sceneName)
            shell.RequestSceneFiles(m_sceneName);
    }

    shell.FlushRenderTasks(false);
    // The result of the file request is taken only after this wait; asked earlier, the read could
    // still be under way.
    shell.WaitForResourceThread();
    if (shell.IsStandaloneBuild() && m_sceneName)
        m_binarySceneFound = shell.TakeBinarySceneRead();
    _LoadScene();
}

void Game::TakeLoadingScreenDown(bool flush)
{
    GameShellServices& shell = Shell();
    UIScreen* screen = m_loadingScreen.Get();
    if (!screen)
        return;
    // A blending screen fades to transparent before it goes.
    if (m_loadingScreenBlending)
        shell.FadeOutLoadingScreen(screen);
    if (flush)
        shell.FlushRenderTasks(false);
    // Gives the fade-out 300 ms to play while the screen is still set. A screen that does not
    // blend goes at once.
    if (m_loadingScreenBlending)
        shell.Sleep(kLoadingScreenFadeOutSleepMs);
    shell.SetLoadingScreen(nullptr, false);
}

// Runs when the load and the wait for the ready event are over, so that the time they took is not
// counted as game time. Frame and step counts start again from 0 with the new scene.
void Game::ResetClocksAfterLoad()
{
    m_gameTimer.ResetTime(Time::ZERO);
    m_gameplayTimer.ResetTime(Time::ZERO);
    const Time now = m_now();
    m_timing.Reset(now);
    m_networkTickBaseUs = m_networkClock->GetCurrentTime();
    m_frameCount = 0;
    m_fixedStepCount = 0;
}

void Game::_LoadScene()
{
    // Reached without a request, the load leaves the scene alone and just clears the flags and
    // variant.
    if (!m_switchRequested)
    {
        m_switchFlags = 0;
        m_switchVariant = kNoSceneVariant;
        return;
    }
    GameShellServices& shell = Shell();
    m_sceneLoading = false;

    if (shell.IsStandaloneBuild())
    {
        // The scene file brings the new scene's sequences; the last scene's
        // go first, so that a scene without any starts with none.
        SequenceSystem::GetInstance().Clear();
        if (m_binarySceneFound && m_sceneName)
        {
            const Time templatesStart = m_now();
            shell.LoadOptimizedTemplates(m_sceneName, m_variantInUse);
            GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "Optimized templates loaded in %f sec",
                                      Time::ToSeconds(m_now() - templatesStart));
            const Time sceneStart = m_now();
            // The new scene was started when the switch began: the file is
            // read into it. The variant in use picks the entity records.
            EntityManager& entities = GetEntityManager();
            entities.LoadBinaryScene(m_sceneName, "scenes", kSceneLoadGame, 0, m_variantInUse);
            GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "Scene deserialized in %f sec",
                                      Time::ToSeconds(m_now() - sceneStart));
            m_binarySceneFound = false;
            entities.SetSceneFileName(m_sceneName);
        }
        else
        {
            // No binary scene: the switch completes with the new empty scene.
            GetEntityManager().SetSceneFileName(nullptr);
        }
    }
    // The scene's cinematic sequences: a standalone build has read them with
    // the binary scene above and only turns the system on.
    if (m_sceneName != nullptr)
        SequenceSystem::GetInstance().LoadSceneSequences(m_sceneName, shell.IsStandaloneBuild());
    // The current name is a copy of its own, because the next SwitchScene frees the requested one
    // while this scene is still running.
    delete[] m_currentSceneName;
    // The requested name has no "!WIP" left, so this is a plain copy.
    m_currentSceneName = CopySceneName(m_sceneName);

    // The timers are reset before the entities initialise, so that these do not start on the last
    // scene's clocks. ResetClocksAfterLoad sets the first two again, since initialising and
    // waiting take time as well.
    m_gameTimer.Reset();
    m_gameplayTimer.Reset();
    m_smoothGameTimer.Reset();
    m_smoothGameplayTimer.Reset();
    const Time loadedAt = m_now();
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine,
                              "Scene data loaded in %f seconds (%f since program start)",
                              Time::ToSeconds(loadedAt - m_switchStart), Time::ToSeconds(loadedAt));

    if (m_delegate)
        m_delegate->OnDuringSwitchScene();
    _InitSceneEntitiesInGame();
    if (m_delegate)
        m_delegate->OnAfterSwitchScene();

    // Initialising the entities can queue render tasks, resource loads and entity events, so these
    // are worked off before the scene counts as ready.
    shell.FlushRenderTasks(false);
    shell.WaitForResourceThread();
    _ProcessEntityEvents(true);
    shell.CollectScriptGarbage();

    bool loadingScreenDown = false;
    if (m_readyEvent)
    {
        // With the initialisation flag the wait comes first and the loading screen may end after
        // it. With no screen, or one that is to be kept, it is a plain wait. Otherwise the event
        // is polled: if it is not signalled yet, the screen comes down before the long wait, and
        // loadingScreenDown keeps it from being taken down a second time.
        const bool hasLoadingScreen = m_loadingScreen.Get() != nullptr;
        if (m_switchFlags & NEWSCENEREQUEST_DISPLAYLOADINGSCREENDURINGINITIALIZATION)
        {
            m_readyEvent->Wait(platform::Event::kInfinite);
            shell.SetLoadingScreenMayEnd();
        }
        else if (!hasLoadingScreen || (m_switchFlags & NEWSCENEREQUEST_KEEPLOADINGSCREENAFTERSWITCH))
        {
            m_readyEvent->Wait(platform::Event::kInfinite);
        }
        else if (!m_readyEvent->Wait(0))
        {
            TakeLoadingScreenDown(false);
            loadingScreenDown = true;
            m_readyEvent->Wait(platform::Event::kInfinite);
        }
        else
        {
            // Signalled already; the poll consumed an auto-reset event, so
            // give it back to the caller as it was.
            m_readyEvent->Set();
        }
    }

    if (m_cameraController)
        m_cameraController->Update();
    shell.HandFrameTimes();

    if (!loadingScreenDown && !(m_switchFlags & NEWSCENEREQUEST_KEEPLOADINGSCREENAFTERSWITCH))
        TakeLoadingScreenDown(true);

    if (m_currentSceneIsGameplay && !m_firstGameplaySceneReported)
    {
        if (m_delegate)
            m_delegate->OnFirstSceneSwitchFinished();
        // Set with or without a delegate, so one attached later hears nothing of an earlier
        // gameplay scene.
        m_firstGameplaySceneReported = true;
    }
    if (m_delegate)
        m_delegate->OnSceneReady();

    ResetClocksAfterLoad();
    // Render draws no scene while this is set, so it is cleared only once the entities, camera and
    // clocks are ready.
    m_switchRequested = false;

    const Time doneAt = m_now();
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine,
                              "Scene switched in %f seconds (%f since program start)",
                              Time::ToSeconds(doneAt - m_switchStart), Time::ToSeconds(doneAt));
    m_switchFlags = 0;
    m_switchVariant = kNoSceneVariant;
}
