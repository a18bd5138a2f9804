#pragma once
#include "core/clock/GameTimer.h"
#include "core/containers/Dynarray.h"
#include "platform/Types.h"

#include <string>

class EngineConfig;
class EngineScriptHost;
class GameDelegate;
class RendererConfigContainer;
class ResourceEngineHost;
class ScriptSchedulerHelper;
namespace platform
{
class DisplayModeList;
class OfflineStore;
class Window;
} // namespace platform

// Base of the objects the engine owns for the rest of the run: each is
// destroyed through its virtual destructor when the engine closes.
class EngineOwnedObject
{
public:
    virtual ~EngineOwnedObject() = default;
};

// Bits of the data-mount mask of MountInternalFileSystem (one per mount).
enum DataMountBit : u32
{
    kMountAnimations = 1u << 0,
    kMountCommon = 1u << 1,
    kMountScenes = 1u << 2,
    kMountSounds = 1u << 3,
    kMountTemplates = 1u << 4,
    kMountVoices = 1u << 5,
    kMountVideos = 1u << 6,
    kMountTextures = 1u << 7,
    kMountTexturesPvr = 1u << 8,
    kMountTexturesAti = 1u << 9,
    kMountTexturesS3 = 1u << 10,
    kMountLocalizations = 1u << 11,
};

// The engine core: brings the engine's services up in a fixed order, takes
// them down at exit, owns the user folders and the data mounts, loads and
// saves the user's engine configuration ("config"."bin3" in "project"), runs
// the system-clock script scheduler and gives the store its per-frame turn.
//
// Everything here runs on the main thread. The script host (whose program
// bindings live above the shell) and the resource system are handed in
// before Init; each may be missing, and the steps that need it are skipped,
// which lets tests run the engine with a recording script host.
class VornexEngine
{
public:
    static constexpr u32 kDataFolderLength = 512;

    VornexEngine();
    ~VornexEngine();
    VornexEngine(const VornexEngine&) = delete;
    VornexEngine& operator=(const VornexEngine&) = delete;

    // Set before Init; not owned; must outlive Close.
    void SetScriptHost(EngineScriptHost* host) { m_scriptHost = host; }
    void SetResourceHost(ResourceEngineHost* host) { m_resourceHost = host; }
    ResourceEngineHost* GetResourceHost() const { return m_resourceHost; }
    // The store's client identifier and secret; both empty (the default)
    // selects the offline store with no registration.
    void SetStoreCredentials(const char* clientId, const char* clientSecret);
    // The display modes the window layer read; without a list the engine
    // asks the platform itself. Not owned.
    void SetDisplayModes(const platform::DisplayModeList* modes) { m_displayModes = modes; }

    // Starts the engine with `config` as the engine configuration (not owned;
    // must live until Close). `configFileName` is carried for the caller and
    // not opened: the saved configuration is "config"."bin3" in "project".
    // On any fatal failure the engine logs why, closes what it started and
    // answers false; GetStartFailure then says why in a player's words.
    bool Init(platform::Window* window, const char* title, const char* configFileName, EngineConfig* config,
              bool loadScripts, GameDelegate* gameDelegate);
    // Takes down what Init brought up, in reverse dependency order. Safe on a
    // partly started, a closed and a never started engine.
    void Close();

    // Reads the user's configuration (whether it was read is the answer),
    // resets a full-screen mode the display does not offer to the desktop's,
    // and applies and deletes "OptimalSettings.cfg" of "locals" once.
    bool LoadConfig();
    // False (logged) when the user's configuration was not saved; its
    // previous copy then stays as it was.
    bool SaveConfig();

    // One simulation step: the frame scratch arena, the system-clock scheduler
    // on the engine time, a script collection step and the store's turn.
    void Update(const GameTimer& smoothGame, float smoothGameStep, const GameTimer& smoothGameplay,
                float smoothGameplayStep, bool sceneHidden);
    // One whole collection cycle of the script host; nothing when no host
    // was started.
    void CollectScriptGarbage();
    void SleepAndProcess(u32 milliseconds);
    void ProcessData();

    // Takes ownership of `object` until Close. False (and the object is
    // destroyed) when memory runs out.
    bool AdoptObject(EngineOwnedObject* object);

    bool IsInitialised() const { return m_initialised; }
    EngineConfig* GetConfig() const { return m_config; }
    const char* GetTitle() const { return m_title.c_str(); }
    // Why the last Init failed (empty after a successful one), naming the
    // file when a file was missing or unreadable.
    const std::string& GetStartFailure() const { return m_startFailure; }
    // The base folder of the data mounts, as last mounted (physical form).
    const char* GetDataFolder() const { return m_dataFolder; }
    u32 GetMainThreadId() const { return m_mainThreadId; }
    ScriptSchedulerHelper* GetSystemScheduler() const { return m_systemScheduler; }
    // The system clock as a timer (animations with the system-time flag run
    // on it): follows the engine clock, one frame per Update.
    const GameTimer& GetSystemTimer() const { return m_systemTimer; }

private:
    friend bool MountInternalFileSystem(VornexEngine& engine, i32 mask);
    friend std::string DataMountHostPath(const VornexEngine& engine, u32 mountBit);

    // What Init brought up, so that Close undoes only that.
    struct StartedSteps
    {
        bool platform = false;
        bool store = false;
        bool fileReader = false;
        bool renderer = false;
        bool resources = false;
        bool scripts = false;
        bool scratchArena = false;
        bool templates = false;
        bool shaders = false;
        bool postprocess = false;
        bool video = false;
        bool lightmaps = false;
        bool sound = false;
        bool scene = false;
        bool crashHandler = false;
        bool profilerMask = false;
    };

    bool InitUserFolders();
    // Removes what saves killed half-way left in "project" and "locals"
    // (profiles sit two folders down in "project").
    void RemoveStaleSaveTemporariesOfTheGame();
    static constexpr u32 kStaleTemporarySearchDepth = 4;
    bool LoadProjectConfig();
    bool InitLocalisation();
    void ApplyOptimalSettings();
    void LogStartTimes() const;
    bool Fail(const std::string& reason);

    Dynarray<EngineOwnedObject*> m_ownedObjects;
    EngineConfig* m_config = nullptr;
    std::string m_title;
    ScriptSchedulerHelper* m_systemScheduler = nullptr;
    GameTimer m_systemTimer;
    u32 m_mainThreadId = 0;
    char m_dataFolder[kDataFolderLength] = {};
    bool m_initialised = false;
    std::string m_startFailure;
    // The data containers or folders the last mount could not open (host
    // paths, comma-separated).
    std::string m_unmountedData;

    EngineScriptHost* m_scriptHost = nullptr;
    ResourceEngineHost* m_resourceHost = nullptr;
    const platform::DisplayModeList* m_displayModes = nullptr;
    std::string m_storeClientId;
    std::string m_storeClientSecret;
    platform::OfflineStore* m_store = nullptr;
    StartedSteps m_started;
};

// Mounts the data selected by `mask` (DataMountBit; bits 8 to 10 are always
// cleared) from the base folder: the "Repository path" when set (a relative
// one taken from the program folder), else the program folder (its parent
// outside standalone builds). Container files or folders, as the
// configuration's container switch says. Every selected mount is tried; the
// answer is false when any failed, and the engine keeps the host paths of
// those that failed for its start-failure report.
bool MountInternalFileSystem(VornexEngine& engine, i32 mask);
// Where the data mount of `mountBit` (one DataMountBit) comes from, as a host
// path under the base folder of the last mount: its container file or its
// folder, as the configuration's container switch says.
std::string DataMountHostPath(const VornexEngine& engine, u32 mountBit);

// Applies the text of "OptimalSettings.cfg" (as read, at most its first
// 4096 bytes): line 1 the quality preset, line 2 the screen scale. Lines that
// say nothing usable leave their value as it is.
void ApplyOptimalSettingsText(const std::string& text, RendererConfigContainer& renderer);

// The program's engine.
VornexEngine& GetVornexEngine();
