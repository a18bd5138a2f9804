#pragma once
#include "app/game/FrameTiming.h"
#include "app/game/GameEntityHooks.h"
#include "core/clock/GameTimer.h"
#include "core/clock/InterpolatedFloat.h"
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/time/Time.h"
#include "core/weak/SafePointer.h"
#include "input/InputManager.h"
#include "net/NetworkEntityEvent.h"
#include "platform/Types.h"
#include "reflection/config/ConfigRecords.h"
#include "scene/scheduler/ScriptSchedulerHelper.h"
#include "ui/UIScreenStack.h"

#include <atomic>

namespace platform
{
class Event;
class HardwareCursor;
class Window;
} // namespace platform

class EngineClock;
class EnvironmentLight;
class GameCameraContext;
class GameCameraController;
class Entity;
class GameDelegate;
class GameSequenceHost;
class GameConsoleScreen;
class GameFrameServices;
class GameShellServices;
class GamerProfile;
class InGameStore;
class MultiplayerEngine;
class Profiler;
class ScriptCallInterface;
class ScriptObject;
class ServerRequestThread;
class SimulationClock;
class TriggerCheckQueue;
class UITextBase;
class VornexAnalytics;

// Scene switch request flags (script constants NEWSCENEREQUEST_*).
// The unused templates stay loaded across the switch.
inline constexpr u8 NEWSCENEREQUEST_NORESOURCEEVICTION = 1;
// The scene loads as a network client.
inline constexpr u8 NEWSCENEREQUEST_NETWORKCLIENT = 2;
inline constexpr u8 NEWSCENEREQUEST_MULTIPLAYER_CLIENT = NEWSCENEREQUEST_NETWORKCLIENT;
// After the scene is built, wait for the ready event with the loading screen up.
inline constexpr u8 NEWSCENEREQUEST_DISPLAYLOADINGSCREENDURINGINITIALIZATION = 4;
// The loading screen stays up after the switch (a script removes it).
inline constexpr u8 NEWSCENEREQUEST_KEEPLOADINGSCREENAFTERSWITCH = 8;
// Scene variant: none.
inline constexpr u8 kNoSceneVariant = 255;

// The engine's application object (scripts: gGame): this class holds its frame
// update, clocks, script schedulers and the entity lists served at fixed points
// of the frame. Everything runs on the main thread.
//
// Collaborators are injected: the clock that reads "now" (hardware ticks), the
// engine clock, the network clock, the profiler and the trigger re-check queue
// at construction; the delegate, script calls, frame services and multiplayer
// engine by setters (each may be null: the calls that need it are skipped).
class Game : public NetworkEntityEventQueue
{
public:
    using ClockFunction = Time (*)();

    struct Collaborators
    {
        ClockFunction Now = &Time::Now;
        EngineClock* Engine = nullptr;              // null: the engine's clock
        SimulationClock* Network = nullptr;         // null: the engine's network clock
        Profiler* Counters = nullptr;               // null: the engine's profiler
        TriggerCheckQueue* TriggerChecks = nullptr; // null: the engine's queue
        // Online services: the request worker and the analytics client that
        // Init starts for a delegate that uses them, and the device lighting.
        ServerRequestThread* RequestThread = nullptr; // null: the engine's worker
        VornexAnalytics* Analytics = nullptr;         // null: the engine's client
        EnvironmentLight* EnvLight = nullptr;         // null: the engine's lighting
    };

    Game();
    explicit Game(const Collaborators& collaborators);
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void SetDelegate(GameDelegate* gameDelegate) { m_delegate = gameDelegate; }
    GameDelegate* GetDelegate() const { return m_delegate; }
    void SetScriptCalls(ScriptCallInterface* scripts) { m_scripts = scripts; }
    void SetFrameServices(GameFrameServices* services) { m_services = services; }
    void SetMultiplayerEngine(MultiplayerEngine* engine) { m_multiplayer = engine; }
    // Null in a single-player game.
    MultiplayerEngine* GetMultiplayerEngine() const { return m_multiplayer; }
    void SetShellServices(GameShellServices* services) { m_shell = services; }

    // Start-up (GameInit.cpp): prepares the game for the window once the
    // engine runs and runs the delegate's start-up hooks. `window` may be
    // null (tests); `argv` is kept, not copied.
    void Init(platform::Window* window, u32 clientWidth, u32 clientHeight, GameDelegate* gameDelegate,
              char** argv, i32 argc);
    bool IsInitialised() const { return m_initialised; }
    // The script name of the initialised flag.
    bool IsActive() const { return m_initialised; }

    // Rendering (GameRender.cpp): one frame; false when the device was lost.
    // `force` draws the scene even when a screen hides it or a video plays.
    bool Render(bool force);

    // Focus and application activation (GameActivation.cpp). The window's
    // focus handling passes false, the game's own requests true; each has
    // its own flag and each activation undoes only its own deactivation.
    void OnAppActivate(bool byApplication);
    void OnAppDeactivate(bool byApplication);
    bool IsFocusLost() const { return m_focusLost; }
    bool IsAppDeactivated() const { return m_appDeactivated; }

    // Ending (GameClose.cpp). Quit only sets the flag (the first call also
    // tells the delegate); the main loop then calls Close once.
    void Quit();
    bool IsQuitRequested() const { return m_quitRequested; }
    void Close();

    // Window conveniences (GameWindowEvents.cpp).
    void Resize(bool fullScreen, u32 width, u32 height, bool keepUI);
    // Requests the main loop applies: a new windowed size (both non-zero)
    // and a full-screen state. Taking a request clears it.
    void RequestScreenResoultionChange(u32 width, u32 height);
    bool GetRequestedResolution(u32& width, u32& height) const;
    void DropResolutionRequest() { m_requestedWidth = m_requestedHeight = 0; }
    void RequestFullScreen(bool wanted);
    bool TakeFullScreenRequest(bool& wanted);
    void OnWindowActivated();
    void OnDeviceChange();
    void OnRendererReset();
    void BeforeDeviceReset();
    void AfterDeviceReset();
    void OnMainMenuEntered();
    void OnMainMenuLeft();
    void OnAfterMainMenuSceneLoaded();
    void OnBeforeMainMenuSceneUnloaded();
    // Key bindings of the engine configuration.
    void BindKey(u32 keyCode, const char* command);
    void RemoveAllKeyBinds();

    // The in-game console: its screen (created at Init by the UI), the echo
    // level (lines below it are not shown; echoed commands only while it is
    // at most 2) and the developer console mode that lets the backquote open
    // it.
    GameConsoleScreen* GetConsoleScreen() const { return m_console; }
    void SetConsoleScreen(GameConsoleScreen* console) { m_console = console; }
    bool IsGameConsoleActive() const;
    void AppendGameConsoleLine(const char* text);
    u8 GetEchoLevel() const { return m_echoLevel; }
    void SetEchoLevel(u8 level) { m_echoLevel = level; }
    // The logger's callback for channel 4 lines (any thread the logger uses).
    static void OnConsoleLogLine(u8 severity, u8 channel, const char* text);

    // The hardware cursor: `show` the system pointer over the window,
    // `centre` it when showing.
    void EnableHardwareCursor(bool show, bool centre);
    // A 32 x 32 A8R8G8B8 TGA image from "Textures" becomes the pointer;
    // null or empty restores the system arrow.
    void SetHardwareCursor(const char* imageName, i32 hotX, i32 hotY);
    const char* GetHardwareCursorName() const { return m_cursorName; }
    bool HasHardwareCursor() const;

    // Outlines and render switches.
    // Reads one hexadecimal number; the mask stays as it was when the text
    // holds none.
    void SetOutlineMaskStr(const char* text);
    void SetOutlineMask(u32 mask) { m_outlineMask = mask; }
    u32 GetOutlineMask() const { return m_outlineMask; }
    void RevertToDefaultOutlineParams() { m_outlineParams = m_defaultOutlineParams; }
    // The project configuration's outline parameters, as start-up read them.
    const OutlineParams& GetDefaultOutlineParams() const { return m_defaultOutlineParams; }
    // Takes the four colours, the kernel size and the softness (the record's
    // reflection base is left alone).
    void SetOutlineParams(const OutlineParams& params);
    const OutlineParams& GetOutlineParams() const { return m_outlineParams; }
    void SetBlockRenderingMask(u32 mask) { m_blockRenderingMask = mask; }
    u32 GetBlockRenderingMask() const { return m_blockRenderingMask; }
    void SetExtraFSEFlags(u32 flags) { m_extraFSEFlags = flags; }
    u32 GetExtraFSEFlags() const { return m_extraFSEFlags; }
    // Whether the UI screens are drawn (on at construction); the console and
    // the profiler overlay are drawn either way.
    void SetEnableUIRendering(bool enabled) { m_uiRenderingEnabled = enabled; }
    bool IsUIRenderingEnabled() const { return m_uiRenderingEnabled; }
    // Post-processing switches (all on at construction): full-screen effects
    // and anti-aliasing select the frame's effect flags, ambient occlusion
    // its scene flag.
    void ToggleFSE() { m_fullScreenEffectsEnabled = !m_fullScreenEffectsEnabled; }
    void ToggleFXAA() { m_antiAliasingEnabled = !m_antiAliasingEnabled; }
    void ToggleSSAO() { m_ambientOcclusionEnabled = !m_ambientOcclusionEnabled; }
    void ShowLoadingScreen();
    void TurnLoadingScreenOff();
    bool IsLoadingScreenActive() const;
    bool IsStandaloneBuild() const;
    // Writes the texture memory in use to the log, waiting for the line.
    void TexMemLog();
    // After a loading screen: an eviction of every resource type (flag 0,
    // values 256 and 256), not waited for.
    void EvictTemporaryLoadingScreenResources();

    // While the window is not active: flash its caption and taskbar entry
    // until it gets the focus, or bring it back from the taskbar.
    void FlashWindow();
    void RestoreWindow();
    // Moves the pointer to the window-normalised (x, y), clamped to 0..1.
    void SetCursorPosition(const Vector& position);
    // Stored for the game's back-button handling (on at construction); the
    // engine itself does not read it.
    void EnableAppDeactivationOnBackPressed(bool enable) { m_appDeactivationOnBackPressed = enable; }
    bool IsAppDeactivationOnBackPressedEnabled() const { return m_appDeactivationOnBackPressed; }

    // This platform has no physical world: the script names
    // ResetPhysicalWorldDynamics, RestorePhysicalWorldToStoredState and
    // RestorePhysicalWorldToInitialState all reach the first, and neither
    // does anything.
    void ResetPhysicalWorldDynamics() {}
    void EnablePhysicalEffectsFadeOutScalingMode() {}

    // Online services (GameOnlineServices.cpp). The peripheral lighting:
    // colour x red, y green, z blue, w brightness, each 0 to 1.
    void InitEnvLight();
    void SetEnvLight(const Vector& colour);
    void DeinitEnvLight();
    // Values game code hands to the delegate's logged-in profile; nothing
    // while nobody is logged in.
    void PassValueToProfile(u32 value);
    void PassValuesToProfile(u32 first, u32 second);
    void PassFloatToProfile(float value);
    // The in-game store's catalogue, read at Init from the project's store
    // definition file; null outside Init .. Close.
    InGameStore* GetInGameStore() const { return m_inGameStore; }

    // The per-frame update. `active` is false while the window lacks the
    // focus or is being resized.
    void Update(bool active);

    // Game-speed multiplier: blends to `value` over `blendTime` seconds of
    // engine time, or sets it at once when blendTime <= 0.
    void SetTimeMultiplier(float value, float blendTime);
    // The multiplier as last set or blended.
    float GetTimeMultiplier() const { return m_timeMultiplier.GetCurrentValue(); }
    // May the inactive main loop sleep long: the may-sleep flag, an idle
    // multiplayer engine (or none) and the delegate's consent (or none).
    bool CanSleep() const;
    void SetMaySleep(bool maySleep) { m_maySleep = maySleep; }

    bool IsPaused() const { return m_gameTimer.IsPaused(); }
    bool IsGameplayPaused() const { return m_gameplayTimer.IsPaused(); }
    // One nested pause more (on) or less (off) on the game timer and its
    // smooth twin, or on the gameplay pair.
    void Pause(bool on);
    void PauseGameplay(bool on);
    // Sets or clears the pause-disabled flag of all four timers: while set
    // they run and count as not paused, whatever their pause counts.
    void DisablePause(bool disabled);
    GameTimer& GetGameTimer() { return m_gameTimer; }
    GameTimer& GetGameplayTimer() { return m_gameplayTimer; }
    GameTimer& GetSmoothGameTimer() { return m_smoothGameTimer; }
    GameTimer& GetSmoothGameplayTimer() { return m_smoothGameplayTimer; }
    const GameTimer& GetGameTimer() const { return m_gameTimer; }
    const GameTimer& GetGameplayTimer() const { return m_gameplayTimer; }
    const GameTimer& GetSmoothGameTimer() const { return m_smoothGameTimer; }
    const GameTimer& GetSmoothGameplayTimer() const { return m_smoothGameplayTimer; }
    ScriptSchedulerHelper& GetGameScheduler() { return m_gameScheduler; }
    ScriptSchedulerHelper& GetGameplayScheduler() { return m_gameplayScheduler; }

    // Step counters (read by the logger's frame prefix without a lock).
    // Readable from any thread (the logger stamps lines with them).
    u32 GetFixedStepCount() const { return m_fixedStepCount.load(std::memory_order_relaxed); }
    u32 GetFrameCount() const { return m_frameCount.load(std::memory_order_relaxed); }
    u32 GetBigFrameIndex() const { return m_updateCount; }
    // The frame's scaled time (multiplier x scale x smoothed frame time).
    float GetFrameTime() const { return m_frameTime; }
    float GetFrameMultiplier() const { return m_frameMultiplier; }
    const FrameTiming& GetFrameTiming() const { return m_timing; }
    // The sub-step being run (sub-step mode).
    u32 GetSubStepIndex() const { return m_subStepIndex; }
    bool IsWindowActive() const { return m_windowActive; }
    // The analog input of the frame (set by input handling, cleared by every
    // update).
    void SetAnalogInput(const Vector& input) { m_analogInput = input; }
    const Vector& GetAnalogInput() const { return m_analogInput; }

    // Scene switch request: the delegate may veto it; the switch begins at the
    // next update. `flags` are NEWSCENEREQUEST_* bits.
    // (GameSceneSwitch.cpp) A variant of 255 is none; others are limited to
    // the project's variations. `readyEvent` (may be null, not owned) is
    // waited on after the scene is built. Answers false when the delegate
    // vetoed; the stored name of an earlier request is freed either way.
    bool SwitchScene(const char* sceneName, u8 flags, u8 variant = kNoSceneVariant,
                     platform::Event* readyEvent = nullptr);
    bool IsSceneSwitchRequested() const { return m_switchRequested; }
    // The pending request as stored (name null when none was stored).
    const char* GetRequestedSceneName() const { return m_sceneName; }
    u8 GetRequestedSceneFlags() const { return m_switchFlags; }
    u8 GetRequestedSceneVariant() const { return m_switchVariant; }
    bool IsSceneLoading() const { return m_sceneLoading; }
    // The scene the last switch loaded (null: none), its variant in use.
    const char* GetCurrentSceneName() const { return m_currentSceneName; }
    u8 GetSceneVariantInUse() const { return m_variantInUse; }
    void SetSceneVariation(u8 variant) { m_variantInUse = variant; }
    void MarkCurrentSceneAsNonGameplay() { m_currentSceneIsGameplay = false; }
    bool IsCurrentSceneGameplay() const { return m_currentSceneIsGameplay; }
    // A missing stored name equals a null or empty name.
    bool IsLastSwitchedSceneEqual(const char* sceneName) const;
    // A console or key-bound command to run at the next update (copied).
    void SetPendingKeyCommand(const char* command);

    // Registration (entity code and the multiplayer code).
    void AddTickListener(ScriptObject* object);
    // Empties the object's entries in place; the next pass sweeps them.
    void RemoveTickListener(ScriptObject* object);
    void AddAnimatedEntity(Entity* entity);
    void RemoveAnimatedEntity(Entity* entity);
    void AddReplicatedAnimEntity(Entity* entity);
    void RemoveReplicatedAnimEntity(Entity* entity);
    void RegisterUpdatingEntity(Entity* entity, bool replicate) override;
    void QueueEntityEvent(Entity* entity, i32 kind);
    void InsertEntityEvent(Entity* entity, i64 timeUs, i32 kind) override;
    bool IsEntityEventPending(u16 multiplayerId) const override;
    void ClearEntityEvents() override;

    // Passes over the lists: called by the frame update, the scene switch and
    // close. Each sweeps its list's empty entries afterwards, keeping order.
    void _TickLuaListeners();
    void _SmoothTickLuaListeners();
    void _UpdateTimedEntities();
    void _SendReplicatedEntities(i64 nowUs, i64 lastTickUs);
    void _ScheduleQueuedEntityEvents(i64 timeUs);
    void _ProcessEntityEvents(bool all);
    void _AnimateEntities();
    void _UpdateReplicatedAnimEntities();
    // Initialises every entity of a freshly loaded scene; a scene loaded as a
    // network client first loses the entities not loaded client-side.
    void _InitSceneEntitiesInGame();

    // Services for scripts (GameScriptServices.cpp): input, UI screens,
    // coordinate conversions, the user pause and delayed script calls.
    InputManager& GetInputManager() { return m_inputManager; }
    UIScreenStack& GetUIScreenStack() { return m_screenStack; }
    // Creates the camera controller for the screen size (replacing any);
    // `context` null reads this game object's clocks.
    GameCameraController* CreateCameraController(u32 screenWidth, u32 screenHeight,
                                                 GameCameraContext* context);
    GameCameraController* GetCameraController() const { return m_cameraController; }
    // Deletes the camera controller and its subcontrollers; none until the
    // next CreateCameraController.
    void DestroyCameraController();
    void SetClientSize(u32 width, u32 height);
    u32 GetClientWidth() const { return m_clientWidth; }
    u32 GetClientHeight() const { return m_clientHeight; }
    // Silences the mouse buttons (a behaviour-tree task does); the open
    // console silences the keys by itself.
    void SetMouseInputBlocked(bool blocked) { m_mouseInputBlocked = blocked; }
    // ---- Gamepad block ----
    // Silences the gamepad (a game's cutscene does): while set, the pad
    // queries answer as with the controller disabled.
    void SetGamepadInputBlocked(bool blocked) { m_gamepadInputBlocked = blocked; }
    bool IsGamepadInputBlocked() const { return m_gamepadInputBlocked; }
    // ---- End of gamepad block ----
    bool IsHardwareCursorEnabled() const { return m_hardwareCursorEnabled; }
    // The engine's system-clock scheduler (null until the engine wires it).
    void SetSystemScheduler(ScriptSchedulerHelper* scheduler) { m_systemScheduler = scheduler; }

    // A window event of the window layer: keys and characters through the
    // game's own paths, the pointer, touch and devices to the input manager.
    // `clientWidth` and `clientHeight` in pixels.
    void OnInputWindowEvent(const platform::WindowEvent& event, i32 clientWidth, i32 clientHeight);
    // A key down not taken by anything else becomes an input event; answers
    // whether it was handled (never, until key bindings and the console exist).
    bool OnKeyDown(u32 virtualKey);
    // The UI screens are offered the character; it becomes an input event
    // either way.
    void OnChar(u32 character);

    bool IsKeyPressed(u32 code) const;
    bool IsKeyPressedForTheFirstTime(u32 code) const;
    bool IsKeyReleasedForTheFirstTime(u32 code) const;
    bool IsMouseButtonPressed(u32 code) const;
    bool IsMouseButtonPressedForTheFirstTime(u32 code) const;
    bool IsMouseButtonReleasedForTheFirstTime(u32 code) const;
    bool IsMouseButtonOrTapPressed(u32 code) const;
    Vector GetCursorPosition() const;
    bool IsCursorOnGameWindow() const;
    float GetMouseWheel() const;
    // Seconds.
    float GetMouseDoubleClickTime() const;
    void GetKeyName(char* buffer, u32 size, u32 code) const;
    void EnableMouseTapEmulation(bool on);
    bool IsMouseTapEmulationEnabled() const;
    void SetTapMoveThreshold(float threshold);

    // Pads and the joystick: nothing (false, 0, zero) while the project's
    // "Enable controller" is off, unless noted.
    bool IsXControllerPresent(i32 pad) const;
    bool IsXControllerKeyPressed(u32 key, i32 pad) const;
    bool IsXControllerKeyPressedForTheFirstTime(u32 key, i32 pad) const;
    bool IsXControllerKeyReleasedForTheFirstTime(u32 key, i32 pad) const;
    // The frame's analog override when set (any pad), else the pad's sticks.
    Vector GetXControllerAnalogInput(i32 pad) const;
    float GetXControllerLeftTriggerInput(i32 pad) const;
    float GetXControllerRightTriggerInput(i32 pad) const;
    // Works whatever the switch.
    void EnableControllerInput(bool enable, i32 pad);
    // Only when the three vibration settings all allow it.
    void SetGamepadVibration(float left, float right, i32 pad);
    bool IsDIControllerPresent() const;
    bool IsDIControllerButtonPressed(i32 button) const;
    bool IsDIControllerButtonPressedForTheFirstTime(i32 button) const;
    Vector GetDIControllerAnalogInput() const;
    // No switch test; the number argument of the script form is ignored.
    void AppendDIDeviceName(UITextBase* text, bool clear) const;
    void AppendDIKeyName(UITextBase* text, u32 button, bool clear) const;

    // Taps (scripts do not receive the touch code).
    u32 GetNewTap();
    u32 GetNewTapForUIElement(const UIScreen* screen, u32 elementId);
    u32 GetNextReleasedTap();
    u32 GetNextTapId(u32 id) const;
    // The current position; `start` receives the start position.
    Vector GetTapPosition(u32 id, Vector* start, float* distance, float* duration) const;
    bool IsTapStillActive(u32 id) const;
    bool IsTapWithinUIElement(u32 id, const UIScreen* screen, u32 elementId) const;
    void CancelTapAsClick(u32 id);
    void MarkTapRetrieved(u32 id);

    // UI screens.
    void SetActiveUIScreen(UIScreen* screen);
    void AppendUIScreen(UIScreen* screen);
    void SetPreFSEUIScreen(UIScreen* screen) { m_preFSEScreen = screen; }
    UIScreen* GetPreFSEUIScreen() const { return m_preFSEScreen.Get(); }
    void SetLoadingUIScreen(UIScreen* screen, bool showNow, i32 rendererArgument, bool blending);
    UIScreen* GetLoadingUIScreen() const { return m_loadingScreen.Get(); }

    // Coordinates: screen points are (x, y) in 0..1 over the rendered view,
    // y down. The UI conversions use the bottom screen of the stack.
    void ScreenPointToWorld(const Vector& point, Vector& origin, Vector& direction) const;
    bool LoadScreenPointProjectedOnWorldPlane(const Vector& point, const Vector& plane, Vector& out) const;
    void WorldPositionToScreenPoint(const Vector& position, Vector& out) const;
    bool WorldPositionToUIPoint(const Vector& position, Vector& out) const;
    bool ScreenPointToUIPoint(const Vector& point, Vector& out) const;
    bool UIPointToScreenPoint(const Vector& point, Vector& out) const;

    // The user pause stacks with other pauses of the four timers.
    void SetUserPause(bool on);
    bool IsUserPaused() const { return m_userPause; }
    void ResetPausedTimers();
    // `flags & 12` picks the clock (SCRIPTCALL_*); the flags pass on whole.
    void ScheduleScriptCall(const char* script, float delay, u32 flags);
    void DeleteScriptCalls(const char* script);

    i32 GetTickListenerCount() const { return m_tickListeners.Size(); }
    i32 GetTimedEntityCount() const { return m_timedEntities.Size(); }
    i32 GetReplicatedEntityCount() const { return m_replicatedEntities.Size(); }
    i32 GetAnimatedEntityCount() const { return m_animatedEntities.Size(); }
    i32 GetReplicatedAnimEntityCount() const { return m_replicatedAnimEntities.Size(); }
    i32 GetQueuedEntityEventCount() const { return m_queuedEvents.Size(); }
    const DynarraySafe<NetworkEntityEvent>& GetSortedEntityEvents() const { return m_sortedEvents; }

private:
    // While initialised, this game's step and frame counters stamp the
    // logger's frame-stamped lines (GameLogStamps.cpp).
    void InstallLogFrameCounters();
    void RemoveLogFrameCounters();
    bool IsNetworkClient() const;
    void RunFixedSteps(const FrameTiming::Frame& frame, bool gamePaused, bool gameplayPaused,
                       bool sceneHidden);
    void RunSubSteps(const FrameTiming::Frame& frame, bool gameplayPaused, bool sceneHidden);
    void RunNetworkTick(i32 fixedSteps);
    void _UpdateInput();
    void _RunPendingKeyCommand();
    void CallListeners(const char* method);
    // Removes the tear-off events of `entity` (its marked children first) and
    // reports it torn off. `walkPosition` (may be null) follows removals below
    // it while _ProcessEntityEvents walks the list.
    void _RemoveTearOffEvents(Entity* entity, i32* walkPosition);
    void InsertSortedEvent(const NetworkEntityEvent& event);
    // Scene switch halves: the first tears the old scene down and starts the
    // loads, then runs the second, which builds the new scene.
    void _BeginSceneSwitch();
    void _LoadScene();
    // The shell services, or a bare instance when none is set.
    GameShellServices& Shell() const;
    void TakeLoadingScreenDown(bool flush);
    void ResetClocksAfterLoad();
    void RenderScenePart(u32 blockMask);
    u32 FullScreenEffectFlags() const;
    void StartOnlineServices();
    void StopOnlineServices();
    void CreateInGameStore();
    void DestroyInGameStore();
    GamerProfile* LoggedInProfile() const;
    // The camera controller's zoom scale, its camera's viewport over the
    // whole back buffer and the camera's activation (matrices posted, sound
    // listener placed). False without a camera or for an empty viewport.
    bool ActivateCamera();
    void RunPendingConsoleLine();

    ClockFunction m_now;
    EngineClock* m_engineClock;
    SimulationClock* m_networkClock;
    Profiler* m_profiler;
    TriggerCheckQueue* m_triggerChecks;
    ServerRequestThread* m_requestThread;
    VornexAnalytics* m_analytics;
    EnvironmentLight* m_envLight;
    GameDelegate* m_delegate = nullptr;
    // Gives the program's sequence system this game's clocks, input and
    // delegate while the game lives.
    GameSequenceHost* m_sequenceHost = nullptr;
    // What the scene asks of the game; installed for the game's lifetime.
    GameEntityHooks m_entityHooks{*this};
    ScriptCallInterface* m_scripts = nullptr;
    GameFrameServices* m_services = nullptr;
    MultiplayerEngine* m_multiplayer = nullptr;

    Vector m_analogInput;
    bool m_maySleep = true;
    bool m_windowActive = false;

    DynarraySafe<SafePointer<ScriptObject>> m_tickListeners;
    DynarraySafe<SafePointer<Entity>> m_timedEntities;
    DynarraySafe<SafePointer<Entity>> m_replicatedEntities;
    DynarraySafe<NetworkEntityEvent> m_queuedEvents;
    DynarraySafe<NetworkEntityEvent> m_sortedEvents;
    // The index of the event being applied while the events are walked; -1
    // otherwise.
    i32 m_eventWalkPosition = -1;
    DynarraySafe<SafePointer<Entity>> m_animatedEntities;
    DynarraySafe<SafePointer<Entity>> m_replicatedAnimEntities;

    char* m_pendingKeyCommand = nullptr;
    char* m_sceneName = nullptr;
    u8 m_switchFlags = 0;
    bool m_switchRequested = false;
    bool m_sceneLoading = false;
    u8 m_switchVariant = kNoSceneVariant;
    u8 m_variantInUse = kNoSceneVariant;
    platform::Event* m_readyEvent = nullptr;
    bool m_currentSceneIsGameplay = true;
    bool m_firstGameplaySceneReported = false;
    bool m_binarySceneFound = false;
    char* m_currentSceneName = nullptr;
    Time m_switchStart;

    GameShellServices* m_shell = nullptr;
    platform::Window* m_window = nullptr;
    char** m_argv = nullptr;
    i32 m_argc = 0;
    bool m_initialised = false;
    bool m_quitRequested = false;
    bool m_focusLost = false;
    bool m_appDeactivated = false;
    GameConsoleScreen* m_console = nullptr;
    // Read by the log callback on whichever thread logs.
    std::atomic<u8> m_echoLevel{3};
    u32 m_requestedWidth = 0;
    u32 m_requestedHeight = 0;
    bool m_fullScreenRequested = false;
    bool m_fullScreenWanted = false;
    OutlineParams m_outlineParams;
    OutlineParams m_defaultOutlineParams;
    u32 m_outlineMask = 0xFFFFFFFFu;
    u32 m_blockRenderingMask = 0;
    u32 m_extraFSEFlags = 0;
    bool m_fullScreenEffectsEnabled = true;
    bool m_antiAliasingEnabled = true;
    bool m_ambientOcclusionEnabled = true;
    bool m_uiRenderingEnabled = true;
    bool m_appDeactivationOnBackPressed = true;
    InGameStore* m_inGameStore = nullptr;
    static constexpr u32 kCursorNameSize = 1024;
    char m_cursorName[kCursorNameSize] = {};
    i32 m_cursorHotX = 0;
    i32 m_cursorHotY = 0;
    platform::HardwareCursor* m_cursor = nullptr;

    FrameTiming m_timing;
    InterpolatedFloat m_timeMultiplier{1.0f};
    float m_frameMultiplier = 1.0f;
    float m_frameTime = 0.0f;

    // Written by the main thread only; atomic for the logger's frame stamps.
    std::atomic<u32> m_frameCount{0};
    std::atomic<u32> m_fixedStepCount{0};
    u32 m_updateCount = 0;
    u32 m_subStepIndex = 0;

    GameTimer m_gameTimer;
    GameTimer m_gameplayTimer;
    GameTimer m_smoothGameTimer;
    GameTimer m_smoothGameplayTimer;
    ScriptSchedulerHelper m_gameScheduler;
    ScriptSchedulerHelper m_gameplayScheduler;

    i64 m_networkTickBaseUs = 0;
    i64 m_lastNetworkTickUs = 0;

    // Script services.
    friend class GameCameraClocks;
    class ScreenStackInput : public UIScreenStackInput
    {
    public:
        explicit ScreenStackInput(Game& game) : m_game(game) {}
        bool IsHardwareCursorEnabled() const override;
        bool IsActivatePressedForTheFirstTime() const override;
        void ConsumeActivate() override;

    private:
        Game& m_game;
    };
    // Taps go to the UI screens first; a begin or move also moves the
    // pointer there.
    class TapRouter : public InputTapHandler
    {
    public:
        explicit TapRouter(Game& game) : m_game(game) {}
        bool OnTapBegin(u32 tapId, i32 code, float x, float y) override;
        bool OnTapEnd(u32 tapId, i32 code, float x, float y) override;
        bool OnTapMove(u32 tapId, i32 code, float x, float y) override;

    private:
        Game& m_game;
    };
    void CloseScriptServices();

    InputManager m_inputManager;
    UIScreenStack m_screenStack;
    ScreenStackInput m_screenStackInput{*this};
    TapRouter m_tapRouter{*this};
    GameCameraController* m_cameraController = nullptr;
    GameCameraContext* m_ownCameraContext = nullptr;
    ScriptSchedulerHelper* m_systemScheduler = nullptr;
    SafePointer<UIScreen> m_loadingScreen;
    SafePointer<UIScreen> m_preFSEScreen;
    u32 m_clientWidth = 1280;
    u32 m_clientHeight = 720;
    bool m_loadingScreenBlending = false;
    bool m_mouseInputBlocked = false;
    bool m_gamepadInputBlocked = false;
    bool m_hardwareCursorEnabled = true;
    bool m_userPause = false;
};

// Opens a web address in the desktop's browser. Only "http://" and
// "https://" addresses are opened; answers whether the browser was started.
// (Scripts: VornexEngine.ActivateExternalBrowser.)
bool ActivateExternalBrowser(const char* address);

// The program's game object (scripts: gGame).
Game& GetGame();
