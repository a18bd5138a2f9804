#include "app/engine/VornexEngine.h"

#include "ai/trees/BehaviourTreeClasses.h"
#include "app/config/EngineConfigHelperServices.h"
#include "app/config/LUAConfigHelper.h"
#include "app/crash/CrashHandler.h"
#include "app/delegate/GameDelegate.h"
#include "app/engine/EngineFilesForScripts.h"
#include "app/engine/EngineScriptHost.h"
#include "app/engine/SoundSourceLinks.h"
#include "app/game/Game.h"
#include "audio/SoundEngine.h"
#include "audio/SoundEntriesContainer.h"
#include "audio/resources/SoundResources.h"
#include "core/clock/EngineClock.h"
#include "core/console/ConsoleLink.h"
#include "core/log/GameConsole.h"
#include "core/profiler/Profiler.h"
#include "effects/EffectKinds.h"
#include "effects/particles/ParticleRendering.h"
#include "effects/sfx/SFXRendering.h"
#include "effects/views/TemplateViewServices.h"
#include "filesystem/FileSystem.h"
#include "filesystem/PlatformStartup.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "filesystem/stream/FileReader.h"
#include "filesystem/stream/StaleSaveTemporaries.h"
#include "localization/StringManager.h"
#include "localization/fonts/FontTable.h"
#include "localization/fonts/LanguagePack.h"
#include "online/GamerProfile.h"
#include "online/StoreService.h"
#include "platform/Folders.h"
#include "platform/Thread.h"
#include "platform/audio/OpenAlVoiceLayer.h"
#include "platform/store/OfflineStore.h"
#include "reflection/config/CoreConfig.h"
#include "reflection/config/EngineConfig.h"
#include "reflection/config/ProjectConfig.h"
#include "renderer/PathDebugGeometry.h"
#include "renderer/SceneRenderSettings.h"
#include "renderer/ShaderManager.h"
#include "renderer/VornexRenderer.h"
#include "renderer/lighting/RendererSceneData.h"
#include "renderer/passes/FrameScratchArena.h"
#include "renderer/post/PostProcessor.h"
#include "renderer/screen/ProfilerOverlayDrawing.h"
#include "renderer/video/VideoEngine.h"
#include "resources/ResourceEngineHost.h"
#include "scene/EntityManager.h"
#include "scene/animation/AnimationClocks.h"
#include "scene/entities/RendererDebugDrawQueue.h"
#include "scene/hooks/EntityGameHooks.h"
#include "scene/loading/SceneSequenceReader.h"
#include "scene/rendering/GraphRendering.h"
#include "scene/scheduler/ScriptSchedulerHelper.h"
#include "sequences/SceneSequencesReader.h"
#include "sequences/SequenceActionFactory.h"
#include "sequences/SequenceSystem.h"
#include "text/DefaultReplacementContainer.h"
#include "text/LanguageTable.h"
#include "text/StringReplacementContainer.h"
#include "ui/UIElement.h"
#include "ui/UIProperties.h"
#include "ui/UIReferenceSize.h"
#include "ui/UIScreen.h"
#include "ui/UIScreenQueue.h"

#include <sys/stat.h>

#include <ctime>

namespace
{
void ApplySeriousSettings(i32)
{
    LUAConfigHelper::GetInstance().ApplySeriousGFXSettings();
}

// The settings facade works on the engine's configuration, through the
// program's subsystems, while the engine is open.
void AttachConfigHelper(EngineConfig* config)
{
    static EngineConfigHelperServices s_services;
    LUAConfigHelper& helper = LUAConfigHelper::GetInstance();
    helper.SetConfig(config);
    helper.SetServices(config != nullptr ? &s_services : nullptr);
    RendererConfigContainer::SetSeriousSettingsApplier(config != nullptr ? &ApplySeriousSettings : nullptr);
}
// The remote console's idle time-out from the configuration, in the link's
// milliseconds (a value beyond the link's range never times out in practice).
u32 IdleTimeoutMs(const CoreConfig& config)
{
    constexpr u32 kMaxSeconds = 0xFFFFFFFFu / 1'000;
    const u32 seconds = config.m_consoleIdleTimeoutSeconds;
    return (seconds > kMaxSeconds ? kMaxSeconds : seconds) * 1'000;
}

constexpr const char* kProjectFolder = "orvanta";
constexpr u32 kFailureSleepMilliseconds = 1000;
// Every mount but the textures, which follow once the renderer runs.
constexpr i32 kDataMountsBeforeRenderer = -129;
constexpr i32 kTextureMounts = 128;
// Every resource type but the shaders (bit 1), evicted at close.
constexpr i32 kEvictAllButShaders = -3;
constexpr float kWorldFloor = -25.0f;
constexpr float kWorldCeiling = 200.0f;

// The profiler overlay's text size and the language packs' interface font,
// which every pack bakes with at least the characters U+0000 to U+00FF.
constexpr float kProfilerOverlayTextSize = 20.0f;
constexpr const char* kProfilerOverlayLanguageFontId = "Default";

// The audio output the sound thread plays through: the system's default
// device, or none.
std::unique_ptr<platform::AudioVoiceLayer> OpenSoundOutput()
{
    return platform::OpenAlVoiceLayer::OpenDevice();
}

// The current language's interface font (one reference for the overlay), or
// null before the languages are known.
ResourceFont* ProfilerOverlayLanguageFont()
{
    if (g_stringManager == nullptr)
        return nullptr;
    FontPlacement placement;
    return g_stringManager->GetLanguageFont(g_stringManager->GetCurrentLanguage(),
                                            NameString(kProfilerOverlayLanguageFontId),
                                            kProfilerOverlayTextSize, placement);
}

void LogTimeStamp(const char* format, std::time_t stamp)
{
    std::tm local = {};
    localtime_r(&stamp, &local);
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, format, local.tm_mday, local.tm_mon + 1,
                              local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
}
} // namespace

VornexEngine::VornexEngine() = default;

VornexEngine::~VornexEngine()
{
    // Close destroys the owned objects; only the list's storage is left.
    m_ownedObjects.Free();
}

void VornexEngine::SetStoreCredentials(const char* clientId, const char* clientSecret)
{
    m_storeClientId = clientId != nullptr ? clientId : "";
    m_storeClientSecret = clientSecret != nullptr ? clientSecret : "";
}

bool VornexEngine::AdoptObject(EngineOwnedObject* object)
{
    if (object == nullptr)
        return false;
    if (m_ownedObjects.Add(object) < 0)
    {
        delete object;
        return false;
    }
    return true;
}

void VornexEngine::LogStartTimes() const
{
    struct stat program = {};
    const std::string executable = platform::ExecutablePath();
    const std::time_t built =
        !executable.empty() && stat(executable.c_str(), &program) == 0 ? program.st_mtime : 0;
    LogTimeStamp("Build time: %02d/%02d/%04d %02d:%d:%02d", built);
    LogTimeStamp("Current time: %02d/%02d/%04d %02d:%d:%02d", std::time(nullptr));
}

bool VornexEngine::Init(platform::Window* window, const char* title, const char* configFileName,
                        EngineConfig* config, bool loadScripts, GameDelegate* gameDelegate)
{
    (void)configFileName;
    // A running engine is left alone: the failure path would close it.
    if (m_initialised || m_config != nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "VornexEngine::Init - the engine is already running");
        return false;
    }
    m_startFailure.clear();
    if (title == nullptr || title[0] == '\0' || config == nullptr)
        return Fail("the game has no title or no configuration");

    m_mainThreadId = platform::CurrentThreadId();
    InitPlatform(config);
    CoreConfig::SetCoreConfig(config);
    m_started.platform = true;
    m_config = config;
    SequenceSystem::GetInstance().SetEngineConfig(config);
    AttachConfigHelper(config);
    m_title = title;

    // The link factory goes in before the console thread starts, which opens
    // the link when "Connect to external console" asks for it.
    InstallConsoleLink();
    GameConsole::CreateThread(nullptr);
    LogStartTimes();
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "Initializing engine...");
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "System memory: %u MB", GetPhysicalMemoryMB());

    // The store: its errors are logged and never stop the start.
    m_store = new platform::OfflineStore();
    if (m_store != nullptr)
    {
        platform::StoreInitOptions options;
        options.clientId = m_storeClientId;
        options.clientSecret = m_storeClientSecret;
        options.storageFolder = GetUserDir();
        m_started.store = InitStoreService(*m_store, options);
    }

    if (!PhysicalFileReader::Get().IsRunning())
    {
        if (!PhysicalFileReader::Get().Start())
            return Fail("the file reader thread cannot start");
        m_started.fileReader = true;
    }

    InitUserFolders();
    RemoveStaleSaveTemporariesOfTheGame();
    ProtectEngineFilesFromScripts();
    const bool savedConfigRead = LoadConfig();
    // The console thread read the link setting before the user's saved
    // configuration was here.
    ConsoleLink::SetIdleTimeoutMs(IdleTimeoutMs(*config));
    GameConsole::ConnectExternalConsoleWhenConfigured();

    if (!MountInternalFileSystem(*this, kDataMountsBeforeRenderer))
        return Fail("cannot open the game data: " + m_unmountedData);
    if (!LoadProjectConfig())
        return Fail("cannot read the project configuration Project.ConfigBin in " +
                    DataMountHostPath(*this, kMountCommon));

    const bool standalone = config->IsStandaloneBuild();
    // The particle pool and its drawing objects follow the device from its
    // first day; graph entities' shared geometry is built with the
    // renderer's sets.
    InstallParticleRendering();
    InstallEffectRendering();
    // Template views in the interface show meshes and play effects.
    InstallTemplateViewServices();
    InstallGraphRendering();
    if (!GetVornexRenderer().Init(window, standalone && config->m_fullScreenMode))
        return Fail("the renderer cannot start");
    m_started.renderer = true;
    // Screens prepared on the render thread meet the frame at its clocks.
    UIScreenQueue::Install();
    // The profiler's overlay draws through the renderer from now on; its
    // font falls back to the language's while no baked font has its name.
    GetProfilerOverlayDrawing().SetFallbackFontSource(&ProfilerOverlayLanguageFont);
    GetProfiler().SetOverlayRenderer(&GetProfilerOverlayDrawing());

    if (!savedConfigRead)
        g_projectConfig.ApplyEngineConfigCustomization(*config);
    // The canvas every screen lays out on, unless it draws at the display's
    // own size; the game camera keeps its aspect's field of view.
    UIReferenceSize::Width = g_projectConfig.m_uiScreenWidth;
    UIReferenceSize::Height = g_projectConfig.m_uiScreenHeight;
    // How strongly the gamepad's focus search prefers elements straight
    // ahead of the stick over nearer ones to the side.
    UIScreen::SetGamepadDotMultPower(g_projectConfig.m_uiGamepadDotMultPower);

    GetVornexRenderer().SetVisualisationMode(g_projectConfig.m_visualizationMode);
    // The user's brightness and full-screen effects as saved.
    GetVornexRenderer().SetFullScreenEffectsEnabled(config->m_rendererConfig.m_enableFullScreenEffects);
    GetVornexRenderer().SetBrightness(config->m_rendererConfig.m_brightness);
    GetVornexRenderer().SetShadowDebugDisplay(config->m_rendererConfig.m_displayShadowDebugInfo);
    // Scenes asking for the "DEFAULT" visualisation mode get the configured one.
    GetSceneRenderSettings().SetDefaultVisualizationMode(g_projectConfig.m_visualizationMode);
    MountInternalFileSystem(*this, kTextureMounts);
    if (gameDelegate != nullptr)
        gameDelegate->OnEngineInit();
    MountStoreContainers(GetProgramDir());

    // Sound resources and the memory pool they load into, before the
    // resource worker can be asked for a sound. A pool that cannot be
    // reserved is logged; the game then runs without sound data.
    InitSoundResources(g_projectConfig.GetSoundPoolMB());
    if (m_resourceHost != nullptr)
    {
        if (!m_resourceHost->Init(standalone))
            return Fail("the resource manager cannot start");
        m_started.resources = true;
        // Profile saves run as calls on the resource worker.
        GamerProfile::SetSaveWorker(&m_resourceHost->GetWorker());
    }
    g_stringManager = new StringManager(standalone);
    if (g_stringManager == nullptr)
        return Fail("out of memory");
    if (loadScripts && m_scriptHost != nullptr)
    {
        if (!m_scriptHost->Init())
            return Fail("the script host cannot start");
        m_started.scripts = true;
    }
    // 1024 KiB on the desktop; the smaller devices take the project's size.
    if (!FrameScratchArena::Init(g_projectConfig.GetAnimationBufferKB() * 1024u))
        return Fail("out of memory for the frame scratch arena");
    m_started.scratchArena = true;
    if (m_resourceHost != nullptr)
    {
        m_started.templates = true;
        if (!m_resourceHost->InitTemplates())
            return Fail("the template manager cannot start");
    }
    m_systemScheduler = new ScriptSchedulerHelper();
    if (m_systemScheduler == nullptr)
        return Fail("out of memory");
    SetSystemScheduler(m_systemScheduler);

    if (!GetShaderManager().Init(standalone))
        // Named as a path into the "common" mount's folder or container.
        return Fail("the shader manager cannot start: " + DataMountHostPath(*this, kMountCommon) + "/" +
                    GetShaderManager().GetDefinitionsFailure());
    m_started.shaders = true;

    GetPostProcessor().LoadShaders();
    m_started.postprocess = true;
    GetVornexRenderer().CreatePassStates();
    GetVideoEngine().Init();
    m_started.video = true;
    GetRendererSceneData().Init();
    m_started.lightmaps = true;
    // The sound thread opens the audio output itself; without one it runs
    // silent, taking commands as before.
    GetSoundEngine().SetOutputFactory(&OpenSoundOutput);
    if (!GetSoundEngine().Start(config->m_sfxVolume, config->m_musicVolume, config->m_voiceVolume))
        return Fail("the sound engine cannot start");
    m_started.sound = true;
    LinkSoundSources();

    const float range = g_projectConfig.GetWorldRange();
    if (!GetEntityManager().Init(Vector(-range, kWorldFloor, -range, 0.0f),
                                 Vector(range, kWorldCeiling, range, 0.0f), g_projectConfig.GetWorldCell()))
        return Fail("the scene cannot start");
    SceneSequenceReader::Install(&GetSceneSequencesReader());
    // Behaviour-tree and effect templates are read by class name.
    LinkBehaviourTreeClasses();
    LinkEffectKinds();
    m_started.scene = true;
    // Templates, lights, triggers, flags, meshes and effect views draw their
    // debug shapes through the renderer from now on.
    SetDebugDrawQueue(&GetRendererDebugDrawQueue());

    GetProfiler().SetSelectionMask(standalone ? config->m_inGameProfilers.m_words
                                              : config->m_editorProfilers.m_words);
    m_started.profilerMask = true;
    if (!standalone && m_scriptHost != nullptr && m_started.scripts)
        m_scriptHost->ExecuteFile("EditorMain", "common/scripts");

    GetEngineClock().Reset(Time::Now());
    m_systemTimer.Reset();
    m_systemTimer.ResetTime(GetEngineClock().GetTime());
    AnimationClocks::SetSystemTimer(&m_systemTimer);

    if (!InitLocalisation())
        return Fail("cannot load the localisation tables");

    if (m_resourceHost != nullptr)
        m_resourceHost->EnablePools(-1, true);

    const void* stackContext = nullptr;
    CrashHandler::ScriptStackWriter stackWriter = m_scriptHost != nullptr && m_started.scripts
                                                      ? m_scriptHost->GetCrashStackWriter(stackContext)
                                                      : nullptr;
    CrashHandler::SetProgramFolder(GetProgramDir());
    m_started.crashHandler = CrashHandler::Install(stackWriter, stackContext);

    if (m_resourceHost != nullptr)
        m_resourceHost->ApplyGlobalSceneParameters();

    m_initialised = true;
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "Engine successfully initialized");
    return true;
}

// "user" is the application-data folder; "project" this program's folder in
// it. Without them the configuration is neither read nor saved, and the
// engine goes on.
bool VornexEngine::InitUserFolders()
{
    const std::string appData = platform::ApplicationDataFolder();
    if (appData.empty())
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Unable to find the application data folder");
        return false;
    }
    const std::string userFolder = appData[0] == '/' && appData.rfind("//", 0) != 0 ? "/" + appData : appData;
    FileSystem& files = FileSystem::Get();
    files.MakeDir(userFolder.c_str(), nullptr);
    if (!files.MountDirectory("user", userFolder.c_str()))
        return false;
    const std::string projectFolder = userFolder + "/" + kProjectFolder + "/" + m_title;
    files.MakeDir(projectFolder.c_str(), nullptr);
    return files.MountDirectory("project", projectFolder.c_str());
}

// Only the game's own folders: "user" is every program's application data.
void VornexEngine::RemoveStaleSaveTemporariesOfTheGame()
{
    for (const char* mount : {"project", "locals"})
    {
        char folder[kMaxPathLength];
        if (FileSystem::Get().FindMountPoint(mount) != nullptr &&
            FileSystem::Get().GetPhysicalPath(mount, nullptr, nullptr, folder, sizeof(folder)))
            RemoveStaleSaveTemporaries(folder, kStaleTemporarySearchDepth);
    }
}

bool VornexEngine::LoadProjectConfig()
{
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "VornexEngine::LoadProjectConfigFile");
    g_projectConfig.SetDefaultShaders();
    bool read = false;
    if (m_config->IsStandaloneBuild())
    {
        FileReader reader("Project", "ConfigBin", "common", 0);
        read = reader.IsOpen() && g_projectConfig.SolidDeserializeFromReader(reader, 0);
        if (read)
        {
            m_config->ApplyDefaultVolumes(g_projectConfig.m_defaultSoundVolume,
                                          g_projectConfig.m_defaultMusicVolume,
                                          g_projectConfig.m_defaultSpeechVolume);
        }
    }
    g_projectConfig.RemoveHiddenLanguage();
    if (!read)
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "Unable to read the project configuration (Project.ConfigBin)");
    return read;
}

// The master string collection (a final build) or the legacy sources moved
// into place (development), then the strings of English, the default and
// the current language; the current one is applied last. A language that
// does not load leaves its texts to the fallbacks.
bool VornexEngine::InitLocalisation()
{
    if (m_config->IsStandaloneBuild())
    {
        g_stringManager->LoadMasterBinary();
        LoadFontTable();
    }
    else
        g_stringManager->MigrateL10nFolder();
    const LanguageID current = g_stringManager->GetCurrentLanguage();
    g_stringManager->LoadLanguage(LanguageTable::Get(LanguageTable::kEnglish).GUID);
    g_stringManager->LoadLanguage(g_stringManager->GetDefaultLanguage());
    g_stringManager->LoadLanguage(current);
    if (m_scriptHost != nullptr && m_started.scripts)
        m_scriptHost->SetLanguage(current);
    return true;
}

// The reason is logged here, while the console thread still runs: Close
// ends it.
bool VornexEngine::Fail(const std::string& reason)
{
    m_startFailure = reason;
    GameConsole::PrintErrorMessage(kChannelEngine, "Engine start failed: %s", reason.c_str());
    platform::SleepMilliseconds(kFailureSleepMilliseconds);
    ProcessStoreData();
    Close();
    return false;
}

void VornexEngine::Close()
{
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "VornexEngine closing...");
    VornexRenderer& renderer = GetVornexRenderer();
    if (m_initialised)
        PathDebugGeometry::ReleaseDeviceBuffers();

    // The engine's own resource goes while the pools still exist.
    if (m_resourceHost != nullptr)
        m_resourceHost->ReleaseHeldResource();
    for (EngineOwnedObject* object : m_ownedObjects)
        delete object;
    m_ownedObjects.Clear();

    if (renderer.IsRunning())
        renderer.FlushTasks(true);
    // The render thread has drawn its last overlay: its font goes, then the
    // overlay (the profiler's later tasks run at once).
    if (m_started.renderer)
    {
        GetProfiler().ReleaseFont();
        GetProfiler().SetOverlayRenderer(nullptr);
    }
    if (m_started.scene)
    {
        if (GetDebugDrawQueue() == &GetRendererDebugDrawQueue())
            SetDebugDrawQueue(nullptr);
        GetEntityManager().CloseScene();
        GetEntityManager().Close();
        if (SceneSequenceReader::GetInstalled() == &GetSceneSequencesReader())
            SceneSequenceReader::Install(nullptr);
    }
    if (m_started.templates && m_resourceHost != nullptr)
        m_resourceHost->ShutdownTemplates();
    if (renderer.IsRunning())
        renderer.FlushTasks(true);

    SetSystemScheduler(nullptr);
    delete m_systemScheduler;
    m_systemScheduler = nullptr;
    if (m_started.platform)
    {
        SequenceSystem::GetInstance().Clear();
        SequenceActionFactory::GetInstance().Clear();
    }
    SoundEntriesContainer::RemoveAllSoundEntries();
    if (m_started.scratchArena)
        FrameScratchArena::Free();
    if (m_started.scripts)
        m_scriptHost->Close();
    // Scripts and the game have let go: whatever element is still alive
    // (made and never attached, or in a tree nobody released) is released
    // now, while the render thread can still free it.
    UIElement::ReleaseAllElements();
    // The profiler lets go of the configuration's selection, which may not
    // outlive the engine.
    if (m_started.profilerMask)
        GetProfiler().SetSelectionMask(nullptr);
    // Before the sound engine stops: the stopped player is deleted on the
    // sound thread.
    if (m_started.video)
        GetVideoEngine().Shutdown();
    if (m_started.sound)
        GetSoundEngine().Stop();
    if (m_started.lightmaps)
        GetRendererSceneData().Close();
    if (m_started.postprocess)
        GetPostProcessor().ReleaseShaders();

    if (m_started.resources && m_resourceHost->IsRunning())
        m_resourceHost->EvictAndWait(kEvictAllButShaders);

    if (m_started.renderer && renderer.IsRunning())
    {
        renderer.FlushTasks(true);
        renderer.ReleaseDeviceObjects();
        renderer.FlushTasks(true);
    }

    if (m_started.shaders)
        GetShaderManager().Close();
    if (m_config != nullptr)
        m_config->RemoveAllKeyBinds();
    if (g_stringManager != nullptr)
        g_stringManager->Clear();
    UnloadFontTable();
    GetDefaultReplacementContainer().Clear(true);
    // The global UI property bag holds names and element references of
    // this run only.
    GetUIProperties().Clear();
    if (m_started.resources)
    {
        m_resourceHost->Stop();
        if (GamerProfile::GetSaveWorker() == &m_resourceHost->GetWorker())
            GamerProfile::SetSaveWorker(nullptr);
    }
    if (m_started.renderer)
    {
        UIScreenQueue::Uninstall();
        renderer.Stop();
    }
    RemoveGraphRendering();
    RemoveTemplateViewServices();
    RemoveEffectRendering();
    RemoveParticleRendering();
    if (m_started.platform)
        g_projectConfig.Clear();
    if (m_started.resources)
        m_resourceHost->ClearTextureDescriptors();

    if (m_started.crashHandler)
        CrashHandler::Uninstall();
    if (m_started.fileReader)
        PhysicalFileReader::Get().Stop();
    ShutdownStoreService();
    delete m_store;
    m_store = nullptr;

    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "VornexEngine closed");
    if (m_started.platform)
    {
        ShutdownPlatform();
        CoreConfig::SetCoreConfig(nullptr);
    }

    m_title.clear();
    if (m_config != nullptr)
    {
        m_config->m_textLanguage.Clear();
        m_config->m_voiceLanguage.Clear();
    }
    m_config = nullptr;
    SequenceSystem::GetInstance().SetEngineConfig(nullptr);
    AttachConfigHelper(nullptr);
    delete g_stringManager;
    g_stringManager = nullptr;
    m_dataFolder[0] = '\0';
    m_started = StartedSteps();
    if (AnimationClocks::Get().system == &m_systemTimer)
        AnimationClocks::SetSystemTimer(nullptr);
    m_initialised = false;
}

void VornexEngine::Update(const GameTimer& smoothGame, float smoothGameStep, const GameTimer& smoothGameplay,
                          float smoothGameplayStep, bool sceneHidden)
{
    // Stepping by the distance to the engine clock keeps the timer on it
    // without drift, however often Update runs per engine tick.
    const Time engineTime = GetEngineClock().GetTime();
    const float engineStep = Time::ToSeconds(engineTime - m_systemTimer.GetGameTime());
    GetVornexRenderer().SetFrameTiming(engineTime, engineStep, smoothGame.GetGameTime(), smoothGameStep,
                                       smoothGameplay.GetGameTime(), smoothGameplayStep, sceneHidden);
    FrameScratchArena::NextFrame();
    m_systemTimer.Tick(engineStep);
    if (m_systemScheduler != nullptr)
        m_systemScheduler->Update(GetEngineClock().GetTime(), m_started.scripts ? m_scriptHost : nullptr);
    if (m_started.scripts)
        m_scriptHost->CollectGarbageStep();
    ProcessStoreData();
}

void VornexEngine::CollectScriptGarbage()
{
    if (m_started.scripts)
        m_scriptHost->CollectGarbageFull();
}

void VornexEngine::SleepAndProcess(u32 milliseconds)
{
    platform::SleepMilliseconds(milliseconds);
    ProcessStoreData();
}

void VornexEngine::ProcessData()
{
    ProcessStoreData();
}

VornexEngine& GetVornexEngine()
{
    static VornexEngine engine;
    return engine;
}
