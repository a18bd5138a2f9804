#pragma once
#include "bindings/LuaGameDelegate.h"
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "core/time/Time.h"
#include "core/weak/SafePointer.h"
#include "game/config/DravonConfigRegistry.h"
#include "game/flow/DravonFocusData.h"
#include "game/flow/DravonLayerClouds.h"
#include "game/shelter/DravonLocationConfigTable.h"
#include "game/ui/DravonUIScreenCinematicsSequences.h"
#include "online/GameDelegateProfilesModule.h"
#include "platform/Types.h"
#include "reflection/SimpleGUID.h"
#include "reflection/config/ConfigRecords.h"

class ColorEnvelopeEntity;
class DravonDelegateInput;
class DravonGameEntity;
class DravonGameFlowController;
class DravonGameStateBase;
class DravonInputController;
class DravonItemEntity;
class DravonUILoadingScreen;
class DravonUIPanelParams;
class DravonUIScreenInGame;
class DravonUIScreenWithPanels;
class Entity;
class FileWriter;
class RenderTaskReader;
class RenderingTarget;
struct TonemapParams;
class UIElement;

// The one object through which the engine reaches the game. On the script
// delegate it adds the game's start-up (the configurations in their table
// order, the three top-level states, the default profile), the tick with
// the top-level state switching, the device lighting's colour animation and
// the input-mode switch, the shut-down that empties every game system, and
// the resource reports and data export of a distribution build. As the
// engine's profile-list module it makes the game's profile objects.
//
// Scripts reach it as "gGameDelegate"; its script class is
// "DravonGameDelegate". There is one, a global object that lives for the
// whole program. Main thread only.
class DravonGameDelegate : public LuaGameDelegate, public GameDelegateProfilesModuleLocal
{
public:
    static constexpr const char* kScriptClassName = "DravonGameDelegate";
    static constexpr const char* kVersionText = "6.0.0";
    static constexpr const char* kDefaultProfileName = "iPhoneDefUser";
    static constexpr float kTapMoveThreshold = 0.02f;
    // The device mask the lighting colour is set with: every device.
    static constexpr u32 kLightingDeviceMask = 0x7FFFFFF;
    // Data-file kinds of the export hooks.
    static constexpr u32 kDataFilesConfigurations = 1;
    static constexpr u32 kDataFilesLocations = 2;
    static constexpr u32 kDataFilesSoundTable = 3;
    static constexpr u32 kDataFileNameSize = 128;

    DravonGameDelegate();
    ~DravonGameDelegate() override;

    // ---- Engine hooks (start-up, tick, shut-down) ----

    // RegisterScriptAPI; outside a final build the mods list refreshed;
    // then the main script, as the script delegate runs it.
    void LoadMainScript() override;
    void OnInit() override;
    void OnAfterInit() override;
    void OnTick() override;
    void OnPauseTick() override;
    // The field of vision's frame (DravonFieldOfVision::Update), then the
    // running scene's overlays, drawn right after the scene pass.
    void OnAfterSceneRender() override;
    // ---- Field of vision: device resets ----
    // Before a reset the vision's render resources and hidden-area mesh
    // are released; after it they are made again and the hidden areas sent
    // again.
    void BeforeDeviceReset() override;
    void AfterDeviceReset() override;
    // ---- End of field of vision: device resets ----
    void OnClose() override;
    const char* GetLuaClassName() const override { return kScriptClassName; }
    // False while the logged-in profile has a save pending.
    bool IsReadyToClose() override;
    GamerProfile* GetLoggedInProfile() override;

    // ---- Distribution hooks ----

    void DistributionInit() override;
    void DistributionClose() override;
    void ReportCommonResources(const char* name, DistributionFileList* resources) override;
    void ReportLocalSceneResources(const char* sceneName, DistributionFileList* resources) override;
    // The platform resources: the store's, each configuration's, and for
    // platform 4 the 16 input icons.
    void ReportStoreResources(u32 platform, DistributionFileList* resources) override;
    // Each configuration's CollectMoreResourceNames, in table order.
    void ReportMoreResources(u32 kind, DynarraySafe<NameString>& names);
    // 30 for kind 1, the collected location descriptions for kind 2, 1 for
    // kind 3, 0 for any other kind.
    u32 GetDataFileCount(u32 kind) const;
    // The file name of a data file, in this delegate's buffer for the kind
    // (overwritten by the next call of that kind); null for an unknown kind
    // or an index outside the kind's count.
    const char* GetDataFileName(u32 kind, u32 index, const char* name);
    // Writes a data file in its binary form; nothing for an unknown kind or
    // an index outside the kind's count.
    void WriteDataFile(u32 kind, u32 index, FileWriter* writer, const char* name);

    // ---- Own operations ----

    // The common end of start-up and of every scene switch: a new scene
    // object for the loaded scene (DravonScene::Create), started at once
    // unless the current state is the in-game state; then the state's start
    // (StartStateAfterSceneStart), in which the in-game state's day flow
    // enters the shelter or a location; a scene still not started after
    // that (one no flow step enters) starts then. No scene starts twice.
    virtual void OnSceneStarted();
    // Opens the game's script package (OpenGameScriptPackage) and stores
    // this delegate as "gGameDelegate" and the diary as "gDravonDiary"
    // (through that variable's setter: the diary assigned to itself). The
    // delegate's last virtual; LoadMainScript and DistributionInit call it
    // before their first script file.
    virtual void RegisterScriptAPI();

    // "Game", "Menu" and "Ending", appended in this order.
    void CreateGameStates();
    void DeleteGameStates();
    // Picks the pending state by name (null: the default for the build);
    // a name no state has cancels an earlier request.
    void RequestState(const char* name);
    // Makes `state` current (nothing for null): the old state's OnExit, the
    // development start's run (the very first state, when it is the game
    // state, outside a final build), a severity-0 line that is the new
    // state's name alone (channel 0), its OnEnter, and the activation left
    // pending until a scene start has started it (see
    // StartStateAfterSceneStart).
    void SetCurrentState(DravonGameStateBase* state);
    // Test seam: no current state, as before the first switch (the state
    // left is not exited: a test that set its own state takes it back).
    void ClearCurrentStateForTesting() { m_currentState = nullptr; }
    // ---- State switching around scene switches ----
    // One application of a pending state (in the tick or during a scene
    // switch) switches at most this many times: states whose OnEnter or
    // OnStart keep asking for one another stop there, logged, on the state
    // reached, with the request cleared.
    static constexpr i32 kMaxStateSwitchesPerApply = 16;
    // During a scene switch (after the scene script and "LoadSceneParams"):
    // a pending request for the current state gives it OnReenter; any other
    // pending state is switched to (the current state's OnStop, then
    // SetCurrentState) until it is current. OnStart is left to the scene
    // start. The request is cleared. Nothing without a request.
    void ApplyPendingStateDuringSceneSwitch();
    // Once the new scene object exists: the current state's OnStart when it
    // has not had one since a scene start (the activation-pending flag, then
    // cleared), then its OnAfterSwitchScene. Nothing without a current state
    // (the flag is still cleared).
    void StartStateAfterSceneStart();
    // ---- End of state switching around scene switches ----
    void UpdateInputMode();
    void UpdateLighting();
    // For intro and end screens: whether the player asked to skip.
    bool IsSkipPressed();

    // ---- Scene, input, device and clock hooks ----

    // Sub-steps of at most 1/15 s plus a remainder step.
    bool UsesFixedTimeStep() override { return false; }
    // The current state's OnBeforeSwitchScene; the switch is always allowed.
    bool CanSwitchScene(const char* sceneName) override;
    // In this order: the script's "OnSwitchScene", the focus released unless
    // forced, the current state's OnSwitchScene, the running scene released,
    // then every sound stopped at once (unless the scene ending is the
    // start-up one, of no scene file: what the main script started plays on).
    void OnSwitchScene(const char* sceneName) override;
    // The script's "OnDuringSwitchScene", RunSceneScript, the script method
    // "LoadSceneParams", then the pending state applied
    // (ApplyPendingStateDuringSceneSwitch); its OnStart waits for
    // OnSceneStarted.
    void OnDuringSwitchScene() override;
    // The shelter scene's fix-ups, a final build's removal of the entities of
    // the removed templates, the script's "OnAfterSwitchScene", then
    // OnSceneStarted.
    void OnAfterSwitchScene() override;
    // The script's "OnAppDeactivate", then the current state's.
    void OnAppDeactivate(bool byApplication) override;
    // The current state's OnAppDeactivate.
    void OnAppSuspended();
    // True; the script's "OnBigFrameTick" is not run (every frame).
    bool OnBigFrameTick() override { return true; }
    // Nothing; the script's "OnSmoothTick" is not run.
    void OnSmoothTick() override {}
    // The engine's input event: HandleInputEvent, whose answer the engine
    // does not take.
    void OnInputEvent(i32 kind, u32 code) override;
    // The script's "OnInputEvent" (kind, code); then kind 0 (a key press) goes
    // to the current state's ProcessKeyPressEvent and kind 1 (a typed
    // character) to its ProcessKeyCharEvent, whose answer is returned; any
    // other kind, or no current state, answers what the script answered.
    bool HandleInputEvent(i32 kind, u32 code);
    // The engine's input-mode change: the mode the delegate's input reports
    // now goes to OnInputModeChanged(mode).
    void OnInputModeChanged() override;
    // With a current state: its input controller's ResetInputMode, the
    // state's OnInputModeChanged, then its panel screen's input-device hook.
    void OnInputModeChanged(u32 inputMode);
    // The script's "OnScreenResolutionChanged", then RefreshScreens.
    void OnScreenResolutionChanged() override;
    // The in-game screen's content (in the "Game" state), then the current
    // state's panel screen's.
    void RefreshScreens();
    // Logs "iCloud: KEY VALUE CHANGE CALLBACK" (severity 0).
    void OnCloudKeyValueChanged();
    // In the "Game" state the HUD clock freezes and its time warning stops
    // while a sequence plays, the cinematic tools show; when it stops the
    // clock runs again and the tools hide.
    void OnSequenceStarted(Sequence* sequence) override;
    void OnSequenceStopped(Sequence* sequence) override;
    // Pauses the gameplay clock and the smooth gameplay clock once each,
    // unless the gameplay clock is paused already (so two calls in a row
    // pause once).
    void PauseGameplay();
    // While the gameplay clock is paused, takes one pause off it and off the
    // smooth gameplay clock.
    void ResumeGameplay();
    // Gives the mods manager the workshop's item folder and runs InitMods:
    // it makes sure its folder exists and mounts the enabled mods of its list
    // again; their string files then join the loaded languages.
    void RefreshMods();
    // The game's scene-script rule (RunSceneScript) for the script row of the
    // same name too.
    void RunSceneLocalLuaFiles() override { RunSceneScript(); }

    // The scene's own script from "scenes": the scene's name, or
    // "<scene>.<suffix>" with a scene-script suffix; nothing while no scene
    // is loaded. The name and the suffix may hold only letters, digits, "_",
    // "!", "-", and "/" between non-empty parts; another name, or one of
    // more than kSceneScriptNameSize characters, is refused with a warning
    // and runs nothing. True when a file was run.
    bool RunSceneScript();
    static constexpr u32 kSceneScriptNameSize = 1024;
    const NameString& GetSceneScriptSuffix() const { return m_sceneScriptSuffix; }
    void SetSceneScriptSuffix(const NameString& suffix) { m_sceneScriptSuffix = suffix; }

    // The outline envelopes: the last step of every scene start makes them
    // in the running scene from the graphics configuration's three
    // templates (slots 1 selected, 4 hidden, 3 neutral; 0 and 2 stay empty)
    // and rewinds them.
    static constexpr i32 kOutlineEnvelopeSlots = 5;
    static constexpr i32 kSelectedOutlineSlot = 1;
    static constexpr i32 kNeutralOutlineSlot = 3;
    static constexpr i32 kHiddenOutlineSlot = 4;
    void CreateOutlineEnvelopes();
    // Every tick: the envelopes advance by the game clock's last step, the
    // friendly colour (selected, or hidden while the first dweller attacks
    // from the shadow at a scavenging location) and the neutral colour are
    // sampled, and the outline parameters go to the engine.
    void UpdateOutlineColours();
    // Rewinds every envelope that exists (a dweller's selection changed).
    void ResetOutlineEnvelopes();
    ColorEnvelopeEntity* GetOutlineEnvelope(i32 slot) const;
    const OutlineParams& GetOutlineParams() const { return m_outlineParams; }

    // Entities of these 13 templates are removed from every scene of a final
    // build.
    const DynarraySafe<SimpleGUID>& GetRemovedTemplateGUIDs() const { return m_removedTemplateGUIDs; }

    // ---- End of scene, input, device and clock hooks ----

    DravonGameStateBase* GetCurrentState() const { return m_currentState; }
    // ---- Panels ----
    // The input the delegate reads (the engine's, or a test's).
    DravonDelegateInput& GetDelegateInput() const { return Input(); }
    // ---- End of panels ----
    // ---- Pause flag ----
    // Set while TogglePause shows the in-game screen's pause element (with
    // "TraditionalPause"); while set, the game camera stands still (no zoom
    // animation, smoothing or edge push). Tests may set it by hand.
    bool IsPauseFlagSet() const { return m_pauseFlag; }
    void SetPauseFlag(bool paused) { m_pauseFlag = paused; }
    // ---- End of pause flag ----
    // ---- Mouse input flag ----
    // Whether the player's mouse input counts as enabled; on from the start.
    // A story tree that holds the mouse back clears it together with the
    // game's mouse input block (Game::SetMouseInputBlocked), which is what
    // silences the buttons; the flag is the delegate's record of that state.
    bool IsMouseInputEnabled() const { return m_mouseInputEnabled; }
    void SetMouseInputEnabled(bool enabled) { m_mouseInputEnabled = enabled; }
    // ---- End of mouse input flag ----
    // The current state's panel screen, on which the game's rules open their
    // panels; null while there is no current state or it has no screen.
    DravonUIScreenWithPanels* GetGameOverlayScreen() const;
    // Opens the panel `panelName` with `params` (may be null; read during
    // the call only) on the current state's panel screen (OpenPanelEx; with
    // `flag` the panel it replaces is hidden). Records
    // "DravonGameDelegate::OpenUIPanel" in the game-system call log, so that
    // its order among the game systems' calls can be checked. The panel's
    // element, or null when there is no screen or no such panel.
    UIElement* OpenUIPanel(const char* panelName, DravonUIPanelParams* params, bool flag = false);
    // The story timeline of the running game's set-up; empty when none.
    const NameString& GetTimelineName() const;
    DravonGameStateBase* GetPendingState() const { return m_pendingState; }
    bool IsActivationPending() const { return m_activationPending; }
    const DynarraySafe<DravonGameStateBase*>& GetGameStates() const { return m_gameStates; }
    // ---- Focus ----
    // The selected dweller's focus data, which this delegate owns for the
    // whole program; scripts receive it as "DravonFocusData".
    DravonFocusData& GetFocusData() { return m_focusData; }
    const DravonFocusData& GetFocusData() const { return m_focusData; }
    // Marks the in-game screen's character selector for refresh and clears
    // each of its entries' highlight; nothing while the current state has no
    // in-game screen.
    void RefreshCharacterSelect();
    // ---- End of focus ----
    // Whether the run is at a scavenging location: false unless the current
    // state is the in-game state, else its day-flow controller's
    // IsAtLocation, and false in the shelter (a scene with an entity named
    // "Home") whatever step the flow holds there. A test's override
    // (SetScavengeForTesting) wins.
    bool IsScavenge() const;
    // The in-game state's day-flow controller while that state is current;
    // null otherwise (the menus, the ending, between states).
    DravonGameFlowController* GetInGameFlowController() const;
    // Test seam for code that asks IsScavenge without a whole run: true
    // forces a scavenge, false goes back to the real answer.
    void SetScavengeForTesting(bool scavenge) { m_scavenge = scavenge; }
    // Whether the morning's presentation runs: the day-flow controller's
    // IsDuringIntro (the day begin); false outside the in-game state.
    bool IsDuringIntro() const;
    // ---- What the commanded characters ask: the day state ----
    // Whether the day-flow controller's current flow state is the day
    // (DRAVONFLOWSTATE_DAY); false outside the in-game state. A scavenge a
    // test forced (SetScavengeForTesting) is no day; otherwise a test's day
    // override (SetDayForTesting) is answered while it is set.
    bool IsDay() const;
    // Test seam for code that asks IsDay without a whole run; see
    // ClearFlowOverridesForTesting.
    void SetDayForTesting(bool day)
    {
        m_day = day;
        m_dayOverride = true;
    }
    // Both flow overrides gone: IsScavenge and IsDay give the real answers.
    void ClearFlowOverridesForTesting()
    {
        m_scavenge = false;
        m_dayOverride = false;
    }
    // The in-game HUD screen; null outside the "Game" state or before it
    // made its screen.
    DravonUIScreenInGame* GetInGameScreen() const;

    // ---- Cinematic tools ----
    // The current state's cinematic-tool screen (the "Game" state's); null
    // in another state or without one.
    DravonUIScreenCinematicsSequences* GetCinematicsScreen() override;
    // The sequence system's tool operations, on `screen` when it is a
    // cinematic-tool screen (anything else is ignored).
    void SetTextBoxForCinematicTool(UIScreen* screen, const char* tool, const unichar* text) override;
    void ApplyPresetToCinematicTool(UIScreen* screen, const char* tool, const char* preset,
                                    float seconds) override;
    // `flag` is not used.
    void HideCinematicTools(UIScreen* screen, u32 flag) override;
    // ---- End of cinematic tools ----
    // The invulnerability debug switch: hits on dwellers are ignored.
    bool IsBulletproofCheatEnabled() const { return m_bulletproofCheat; }
    void SetBulletproofCheatEnabled(bool enabled) { m_bulletproofCheat = enabled; }
    // Flips the invulnerability switch.
    void ToggleBulletproof() { m_bulletproofCheat = !m_bulletproofCheat; }
    // The pending gamepad vibration (strength and duration values), set by
    // the health and combat components and played and cleared by the day
    // flow. Least form until the day flow exists: it is only kept.
    void RequestVibration(const Vector& values)
    {
        m_pendingVibration = values;
        m_vibrationPending = true;
    }
    bool IsVibrationPending() const { return m_vibrationPending; }
    const Vector& GetPendingVibration() const { return m_pendingVibration; }
    void ClearPendingVibration() { m_vibrationPending = false; }
    // Whether the playable prologue runs: false unless the current state is
    // the in-game state, else its day-flow controller's answer.
    bool IsDuringInteractivePrologue() const;
    // ---- In-game menu ----
    // The in-game menu's Skip prologue: the in-game state's day-flow
    // controller skips the prologue when its current step agrees; nothing
    // in another state.
    void SkipPrologue();
    // ---- End of in-game menu ----
    DravonConfigRegistry& GetConfigRegistry() { return m_configRegistry; }
    DravonUILoadingScreen* GetLoadingScreen() const;
    bool IsReportingResources() const { return m_reportingResources; }
    // The location records of the scenes reported so far.
    const DravonLocationConfigTable& GetLocationConfigTable() const { return m_locationConfigTable; }

    // The lighting colour (red, green, blue, alpha) and its animation flags,
    // which other game systems set.
    const Vector& GetLightingColor() const { return m_lightingColor; }
    // Sets the colour and raises the colour-changed flag.
    void SetLightingColor(const Vector& color);
    void SetLightingPulse(bool pulse) { m_lightingPulse = pulse; }
    void SetLightingFade(bool fade) { m_lightingFade = fade; }
    bool IsLightingPulsing() const { return m_lightingPulse; }
    bool IsLightingFading() const { return m_lightingFade; }

    // ---- Day flow: lighting and hold ----
    // The combat-lighting flag: set by combat at night, read by the day
    // flow, which turns the night's lighting colour to the alarm tint
    // while it is set.
    bool IsCombatLighting() const { return m_flowControllerLightingFlag; }
    void SetCombatLighting(bool on) { m_flowControllerLightingFlag = on; }
    // Seconds since UpdateLighting last took a new colour (the start of its
    // animation), on the delegate's clock.
    float GetSecondsSinceLightingChange() const;
    // Seconds since the critical-condition alarm (the lighting colour
    // CriticalConditionTint) last began, on the delegate's clock.
    float GetSecondsSinceLightingAlarm() const;
    // The automatic camera travel: while on, the day and the night move the
    // camera along x by themselves. Off until switched on.
    bool IsAutoCameraTravel() const { return m_autoCameraTravel; }
    void SetAutoCameraTravel(bool on) { m_autoCameraTravel = on; }
    // The day flow's hold counter while the current state is the "Game"
    // state and has its flow controller; 0 otherwise. The shelter's heaters
    // and heat wait while it is above 0.
    i32 GetFlowHoldCounter() const;
    // ---- End of day flow: lighting and hold ----

    void SetSkipAllowed(bool allowed) { m_skipAllowed = allowed; }
    bool IsSkipAllowed() const { return m_skipAllowed; }

    // Test seams: the input the delegate reads (null: the engine's) and the
    // clock its lighting timers run on (null: the hardware clock).
    void SetInput(DravonDelegateInput* input) { m_input = input; }
    // ---- What the commanded characters ask: the input mode ----
    // The player's input mode as the delegate's input reports it
    // (INPUTMODE_GAMEPAD 0, INPUTMODE_MOUSE 1, ...).
    u32 GetInputMode() const;
    void SetClock(Time (*now)()) { m_now = now; }

    // ---- Render hooks ----
    // The tactical-view overlay pass and the drifting cloud layer.
    //
    // Before the scene pass every gathered entity visible in tactical view
    // is moved out of the engine's list (the last entry fills its place, so
    // the list loses its order) into the overlay list, and the ones with a
    // rendering context are drawn into the overlay target with the pass
    // flags | kOverlayDrawFlag; after the scene pass they are appended back
    // in overlay order. The drawing runs on the render thread between two
    // deferred calls of RenderOverlayPhase: phase 0 binds and clears the
    // overlay target and sets the colour multiplier to white, phase 1 puts
    // the multiplier back. Phase 0 also carries the two main-thread facts
    // the cloud layer needs (OverlayFrameFacts). Main thread, except where
    // marked.
    static constexpr u32 kOverlayDrawFlag = 0x20;
    static constexpr u32 kOverlayPhaseBegin = 0;
    static constexpr u32 kOverlayPhaseEnd = 1;
    // The texture stage and sampler mode the overlay target is offered on.
    static constexpr u32 kOverlayTextureStage = 6;
    static constexpr u32 kOverlaySamplerMode = 7;

    // What the main thread knows when it posts a frame and the cloud layer
    // reads on the render thread: whether a game scene is running and the
    // engine's first integer setting. The cross-fade runs only with both
    // (a running scene, setting 0).
    struct OverlayFrameFacts
    {
        bool sceneRunning = false;
        u32 firstIntSetting = 0;
    };

    // The engine's hooks, on its gathered list (the entity manager's).
    void RenderBeforeScene(BaseCamera* camera, u32 sceneFlags) override;
    void RenderAfterScene(BaseCamera* camera, u32 sceneFlags) override;
    // The same on a given list: what the hooks do, for any caller.
    void TakeOverlayEntities(Dynarray<Entity*>& entities, u32 passFlags);
    void ReturnOverlayEntities(Dynarray<Entity*>& entities);
    // The entities taken out this frame, in overlay order (not owned).
    const Dynarray<Entity*>& GetOverlayEntities() const { return m_overlayEntities; }

    // Render thread: the renderer's targets came (the overlay target is
    // made: half the back buffer, one level, RGBA8, or RGBA4 below graphics
    // quality 2; none when the device cannot make it, logged) and are about
    // to go (it is released and forgotten). Both are logged ("Overlay
    // target created [%u x %u, format %u]", "Overlay target released").
    void OnRenderTargetsCreated(u32 targetWidth, u32 targetHeight, u32 backBufferWidth,
                                u32 backBufferHeight) override;
    void OnRenderTargetsReleased() override;
    void CreateOverlayTarget();
    void ReleaseOverlayTarget();
    // Render thread; null before the targets exist.
    RenderingTarget* GetOverlayTarget() const { return m_overlayTarget; }

    // Render thread: tone mapping's two blocks of custom vectors (vertex
    // side first) become the cloud layer's rows (UpdateLayerClouds).
    void AdjustTonemapParams(TonemapParams* vertexSide, TonemapParams* pixelSide,
                             float vignetteScale) override;
    // Render thread: the cloud rows from the post pass's frame, the drift
    // state and the facts of the frame posted last; then the overlay
    // target, when there is one, on kOverlayTextureStage.
    void UpdateLayerClouds(Vector* first, Vector* second);
    // Render thread: the drift state (DravonLayerClouds.h).
    const DravonLayerCloudDrift& GetLayerCloudDrift() const { return m_cloudDrift; }
    const OverlayFrameFacts& GetRenderSideFrameFacts() const { return m_renderSideFacts; }

    // Render thread: the deferred call's handler (delegate, phase, facts).
    static void RenderOverlayPhase(u32 phase, RenderTaskReader& reader);
    // Runs one phase on the render thread's device (what the handler does).
    void RunOverlayPhase(u32 phase, const OverlayFrameFacts& facts);

    // Test seam: where the phase calls go instead of the render thread's
    // stream (null: the stream). Draws go to the debug-draw queue, which
    // tests replace on their own.
    using OverlayPhasePoster = void (*)(DravonGameDelegate& delegate, u32 phase,
                                        const OverlayFrameFacts& facts);
    void SetOverlayPhasePosterForTesting(OverlayPhasePoster poster) { m_overlayPhasePoster = poster; }
    // ---- End of render hooks ----
    // ---- Services ----
    // What scripts and game systems reach the running game through. Every
    // operation on the current state, its screens, its input controller or
    // its day-flow controller does nothing (or answers null, false or the
    // empty name) while there is no current state; those of the in-game
    // state's screens and controller also while another state is current.

    // Screens and panels.
    // The current state's input controller; null without one.
    DravonInputController* GetInputController() const;
    // The name of the active panel of the current state's panel screen; the
    // empty name without a screen or an active panel.
    NameString GetActivePanelName() const;
    // The state named `name`; null for none (or a null name).
    DravonGameStateBase* FindState(const char* name) const;
    // Closes the top panel of the current state's panel screen (ClosePanel):
    // with `activate` the panel below becomes active again.
    void PopUIPanel(bool activate);
    // In the in-game state: shows or hides the in-game screen's HUD at once
    // (fade time 0).
    void ShowHUD(bool show);

    // Message and info boxes: each fills a DravonUIMessageBoxParams and opens
    // its panel by name on the current state's panel screen (nothing without
    // one); the parameters are dropped once the panel has opened.
    // The first button's text of the info boxes.
    static constexpr const char* kInfoBoxButtonText = "UI/Buttons/Continue";
    static constexpr const char* kMessageBoxPanel = "MessageBox";
    static constexpr const char* kInfoBoxPanel = "InfoBox";
    static constexpr const char* kHeritageInfoBoxPanel = "InfoBox_Heritage";
    static constexpr const char* kNPCSpeechWindowPanel = "NPCSpeechWindow";
    // Main text `text`, first button `buttonText`; panel "MessageBox".
    void ShowSimpleMessageBox(const char* text, const char* buttonText);
    // Main text the key; panel "InfoBox".
    void ShowInfoBox(const char* textKey);
    // The item's info-box settings (main and second text, replacements, the
    // two integers); panel "InfoBox". Nothing for a null item.
    void ShowInfoBox(DravonItemEntity* item);
    // All four of the item's texts, its replacements and integers, and
    // `takable`; panel "InfoBox_Heritage". Nothing for a null item.
    void ShowHeritageInfoBox(DravonItemEntity* item, bool takable);
    // The NPC's speech window: the parameters hold the three arguments, the
    // speaking entity fills them (DRAVON_EVENT_GETNPC_SPEECHWINDOW_INFO),
    // then "NPCSpeechWindow" opens with them, hiding the panel below.
    void OnNPCSpeechWindowAction(i32 action, DravonGameEntity* user, DravonGameEntity* speaker);
    // The dilemmas configuration opens the panel of its current dilemma.
    void StartDilemmaUI();

    // Flow of the run (the in-game state's day-flow controller).
    // At a scavenging location (IsScavenge) the controller's LeaveLocation,
    // otherwise its EndDay; only in the in-game state.
    void OnExitLocation();
    void BlockSceneTransition(bool blocked);
    bool IsCoreGameplayPhase() const;
    // In the in-game state its day-flow controller stops; the camera's zoom
    // is reset; the scene named by the main configuration's "MenuSceneName"
    // is asked for.
    void ReturnToMainMenu();

    // Clock and pause.
    // The campaign's game-clock-paused flag.
    void PauseGameClock(bool paused);
    // The engine's speed multiplier, at once.
    void SetTimeMultiplier(float value);
    // Only while the cheat flag is set: back to speed 1 when the speed is
    // off 1 by more than 0.01, else the main configuration's
    // "OnSpeedUpTimeMult".
    void ToggleFastForward();
    // The cheat flag: off at start; the script function "IAmCheater" flips
    // it and answers the new value.
    bool ToggleCheater()
    {
        m_cheater = !m_cheater;
        return m_cheater;
    }
    bool IsCheater() const { return m_cheater; }
    // Takes one pause off (when the gameplay clock is paused) or adds one to
    // the gameplay clock, the smooth game clock and the smooth gameplay
    // clock. With "TraditionalPause", in the in-game state, the in-game
    // screen's pause element and the pause flag follow.
    void TogglePause();

    // Cutscenes.
    // The zoom a cutscene blends to.
    static constexpr float kCutsceneZoom = 1.1f;
    // Seconds the camera takes to reach the cutscene's entity.
    static constexpr float kCutsceneCameraMoveSeconds = 2.0f;
    // Gamepad input blocked (gamepad mode), the zoom saved then blended to
    // 1.1, scene transitions blocked (in the in-game state), the game clock
    // paused, the camera moved to the entity named `entityName` over 2 s
    // (skipped for a name no entity has) and locked, the cutscene flag set,
    // the HUD hidden.
    void EnterCutsceneMode(const char* entityName);
    // The reverse: camera unlocked, gamepad input back (gamepad mode), scene
    // transitions unblocked (in the in-game state), the game clock running,
    // the saved zoom blended back, the flag cleared, the HUD shown.
    void ExitCutsceneMode();
    bool IsInCutsceneMode() const { return m_cutsceneMode; }
    // The flag alone, without the camera, clock, transition and HUD steps
    // above: the process-wide "HUD hidden" switch that a tree hiding or
    // showing the HUD writes. While it is set, item action icons hide
    // (unless their item keeps them visible), the day's clock holds and the
    // HUD key does nothing, as in a cutscene.
    void SetCutsceneModeFlag(bool on) { m_cutsceneMode = on; }
    float GetSavedCameraZoom() const { return m_savedCameraZoom; }

    // The running scene's AI blackboard: text variables by name, made empty
    // on first use. A variable of that name of another kind is reported
    // ("AI blackboard type inconsistency for variable %s", channel 4) and
    // left alone; reading it then gives the empty text. The empty text (and
    // nothing stored) without a running scene.
    const char* GetAIBlackboardValue(const char* name);
    void SetAIBlackboardValue(const char* name, const char* value);

    // Input and debug.
    // The current state's input controller vibrates the gamepad.
    void VibrateGamepad(float left, float right, float third, float seconds);
    // Every dweller of the running scene healed: its needs at 0, full
    // health, morale updated, parameters solved again.
    void HealAll();
    // Nothing.
    void DebugEndLog() {}
    // ---- End of services ----
    // ---- Endings ----
    // The end of the day, of a run and of the war. Each acts only while the
    // current state is the "Game" state with its day-flow controller.
    //
    // The day-flow controller's EndDay.
    void EndDay();
    // Ends the run with `resultKind`: 0 defeat, 1 the war survived, 2 an
    // escape, 3 the alternate ending, any other value a custom ending of the
    // running set-up. Kinds 2 and 3 set their campaign flag ("Escaped",
    // "ZK1_AlternateVictory") before the set-up's endings are looked up, so
    // that the end-of-war achievements see it; the defeat or EndWar runs
    // exactly once: by the set-up's first ending of that kind when there is
    // one, else by the kind itself.
    void EndGame(i32 resultKind);
    // The end-of-war achievements, then the flow's victory state.
    void EndWar();
    // The run-over bookkeeping the defeat and victory states run: the
    // outcome in the profile's game log, "Finished" set, and on a victory
    // the dweller count, the closing bookkeeping and the current game saved;
    // otherwise the saved games cleared and every profile record stored.
    void OnGameFinished();
    // The result kind of the last EndGame; -1 before any.
    i32 GetEndGameKind() const { return m_endGameKind; }
    // ---- End of endings ----

    // ---- Story ----
    // Story progress, achievements and the campaign's story values.
    //
    // DravonAchievementList::Unlock.
    void UnlockAchievement(const char* id);
    // One more radio use; the third one unlocks "USE_RADIO_3_TIMES".
    void RegisterRadioUsage();
    // A story item found; the fifth distinct one unlocks
    // "STORYITEM_FROM_5_LOCATIONS".
    void RegisterStoryItemFound(const char* itemName);
    // `user` used the story item `item`: its comment, then the set-up's
    // location unlocks and quest events tied to the item, each entry once.
    // An event entry without an event group is logged
    // "[ERROR] NULL GROUP FOR EVENT %s".
    void OnStoryItemUse(DravonItemEntity* item, DravonGameEntity* user);
    // The item-use and peep comments of the speakable-comments
    // configuration, spoken by `user`.
    void OnActionItemUse(DravonItemEntity* item, DravonGameEntity* user);
    void OnPeepAction(Entity* target, DravonGameEntity* user);
    // `dweller` finished listening for answers at the broadcast radio.
    void OnBroadcastFeedbackCompleteAction(DravonGameEntity* dweller);
    // Remembers the broadcast radio's item in the broadcast radio
    // configuration.
    void SetBroadcastRadioItem(Entity* entity);
    // The campaign's "ZK1_VirelleCure" and "ZK1_VirelleFeed".
    i32 GetZK1VirelleCure() const;
    void SetZK1VirelleCure(i32 value);
    i32 GetZK1VirelleFeed() const;
    void SetZK1VirelleFeed(i32 value);
    // Whether a shelter defence is repairing the radio.
    bool ZK2_IsRadioRepairInProgress() const;
    // Whether the entity named `entityName` stands in the trigger named
    // `triggerName`; false when no entity has that name.
    bool IsEntityInTrigger(const char* entityName, const char* triggerName) const;
    // ---- End of story ----

    // ---- Profile-list module ----

    // A new VCDravonGamerProfile.
    GamerProfile* CreateProfile() override;

protected:
    // Appends a state the delegate then owns; CreateGameStates appends the
    // game's three. Tests append states of their own through it.
    void AppendGameState(DravonGameStateBase* state);

private:
    // ---- State switching around scene switches ----
    // Switches to the pending state until it is current (the current
    // state's OnStop, SetCurrentState, and with `startEach` the new state's
    // OnStart): an OnEnter or OnStart may request yet another state. Cut
    // with a warning after kMaxStateSwitchesPerApply switches; the request
    // is cleared either way.
    void SwitchToPendingState(bool startEach);
    // ---- End of state switching around scene switches ----
    DravonDelegateInput& Input() const;
    Time Now() const;

    bool m_reportingResources = false;
    bool m_pauseFlag = false; // pause flag
    DravonGameStateBase* m_currentState = nullptr;
    DravonGameStateBase* m_pendingState = nullptr;
    bool m_activationPending = false;
    DynarraySafe<DravonGameStateBase*> m_gameStates; // owned
    DravonFocusData m_focusData{this};
    DravonConfigRegistry m_configRegistry;
    DravonLocationConfigTable m_locationConfigTable;
    SafePointer<DravonUILoadingScreen> m_loadingScreen;
    Vector m_lightingColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_lightingColorChanged = false;
    bool m_lightingPulse = false;
    bool m_flowControllerLightingFlag = false;
    bool m_lightingFade = false;
    bool m_autoCameraTravel = false;
    bool m_mouseInputEnabled = true;
    Time m_lightingTimerStart;
    Time m_neutralColorTimerStart;
    bool m_skipAllowed = true;
    bool m_scavenge = false;
    bool m_day = true;
    bool m_dayOverride = false;
    bool m_bulletproofCheat = false;
    Vector m_pendingVibration{0.0f, 0.0f, 0.0f, 0.0f};
    bool m_vibrationPending = false;
    char m_dataFileNames[3][kDataFileNameSize] = {};

    DravonDelegateInput* m_input = nullptr;
    Time (*m_now)() = nullptr;

    // ---- Endings ----
    i32 m_endGameKind = -1;
    // ---- End of endings ----
    // ---- Scene, input, device and clock hooks ----
    NameString m_sceneScriptSuffix;
    OutlineParams m_outlineParams;
    SafePointer<ColorEnvelopeEntity> m_outlineEnvelopes[kOutlineEnvelopeSlots];
    DynarraySafe<SimpleGUID> m_removedTemplateGUIDs;
    // ---- End of scene, input, device and clock hooks ----

    // ---- Render hooks ----
    void PostOverlayPhase(u32 phase);
    Dynarray<Entity*> m_overlayEntities;                    // not owned; empty between frames
    RenderingTarget* m_overlayTarget = nullptr;             // render thread; one reference
    Vector m_savedColourMultiplier{1.0f, 1.0f, 1.0f, 1.0f}; // render thread
    DravonLayerCloudDrift m_cloudDrift;                     // render thread
    OverlayFrameFacts m_renderSideFacts;                    // render thread
    OverlayPhasePoster m_overlayPhasePoster = nullptr;
    // ---- End of render hooks ----
    // ---- Services ----
    float m_savedCameraZoom = 1.0f;
    bool m_cutsceneMode = false;
    bool m_cheater = false;
    // ---- End of services ----
};

// The game's one delegate, built before main and destroyed at exit.
DravonGameDelegate& GetDravonGameDelegate();
