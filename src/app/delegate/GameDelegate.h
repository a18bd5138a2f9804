#pragma once
#include "net/MultiplayerEvents.h"
#include "platform/Types.h"
#include "renderer/RendererDelegate.h"

class BaseCamera;
class Entity;
class GamerProfile;
class LeaderboardViewer;
class Player;
class DistributionFileList;
class Sequence;
class UIScreen;

// The one interface through which the engine tells the game what happens and
// asks it for decisions. Every hook has a default (nothing, or a fixed answer)
// so the engine runs with a bare delegate, and every engine call site tests its
// delegate pointer for null first: with no delegate the engine decides as the
// call site says.
//
// Threads: every hook runs on the main thread except the renderer hooks, which
// come from RendererDelegate (the renderer library owns it): the render thread
// calls them, and they must not touch game state without the renderer's
// synchronisation.
//
// The hooks are declared in the order of the engine's interface table; the
// network game's hooks come from MultiplayerEvents, which the network library
// owns.
class GameDelegate : public MultiplayerEvents, public RendererDelegate
{
public:
    GameDelegate() = default;
    ~GameDelegate() override;
    GameDelegate(const GameDelegate&) = delete;
    GameDelegate& operator=(const GameDelegate&) = delete;

    virtual void BeforeDeviceReset() {}
    virtual void AfterDeviceReset() {}
    // Entity script paths run script functions only for a script delegate.
    virtual bool IsLuaDelegate() { return false; }
    virtual bool IsXBoxLiveEnabled() { return false; }
    virtual bool IsXBoxLiveSignedIn() { return false; }
    virtual bool IsXBoxLiveAgeRestricted() { return false; }
    virtual bool IsSteamEnabled() { return false; }
    // Polled by Game::Close for at most 10 s before shut-down.
    virtual bool IsReadyToClose() { return true; }
    virtual bool UsesOnlineServices() { return false; }
    // Every frame: true selects whole fixed steps of 1/15 s, false sub-steps of
    // at most 1/15 s and a remainder step.
    virtual bool UsesFixedTimeStep() { return true; }
    virtual void XBoxLiveLogin() {}
    // While the window is inactive: whether the main loop may sleep long.
    virtual bool CanSleep() { return true; }
    virtual bool IsGameCenterEnabled() { return false; }
    virtual void OpenGameCenterMatchmakingUI(bool flag) { (void)flag; }
    virtual void AppendScoreloopScreens() {}
    virtual bool IsScoreloopEnabled() { return false; }
    virtual void OnEngineInit() {}
    virtual void LoadMainScript() {}
    // Stores CreateLeaderboardViewer's answer when no viewer is held yet.
    virtual void OnInit();
    virtual void OnAfterInit() {}
    virtual void OnQuit() {}
    virtual void OnClose() {}
    // Called by Game::Close after sound, the scene, the queued trigger checks
    // and the UI memory guard were shut and before the script schedulers and
    // the game's lists are released, when the game had been initialised.
    virtual void OnAfterClose() {}
    // False drops the scene switch request.
    virtual bool CanSwitchScene(const char* sceneName)
    {
        (void)sceneName;
        return true;
    }
    virtual void OnSwitchScene(const char* sceneName) { (void)sceneName; }
    virtual void OnSwitchSceneAfterNetEntitiesDestroyed() {}
    virtual void OnDuringSwitchScene() {}
    virtual void OnAfterSwitchScene() {}
    virtual void OnSceneReady() {}
    virtual void OnFirstSceneSwitchFinished() {}
    virtual void OnAppActivate(bool byApplication) { (void)byApplication; }
    virtual void OnAppDeactivate(bool byApplication) { (void)byApplication; }
    virtual void OnCancelCurrentGame() {}
    virtual void OnGameCenterMatchingCompleted(i32 value) { (void)value; }
    virtual void OnMultiplayerRoomCreated() {}
    virtual void OnMultiplayerRoomJoined() {}
    virtual void InitEntityScript(Entity* entity) { (void)entity; }
    // Start of every frame update; false skips the frame and restarts the
    // frame clocks.
    virtual bool OnBigFrameTick() { return true; }
    virtual void OnAfterUpdate() {}
    virtual void OnTick() {}
    virtual void OnSmoothTick() {}
    virtual void OnAfterTick() {}
    virtual void OnPauseTick() {}
    virtual void OnTickInput() {}
    virtual void OnInputEvent(i32 kind, u32 value)
    {
        (void)kind;
        (void)value;
    }
    virtual void OnInputConfigChanged() {}
    virtual void OnInputModeChanged() {}
    virtual void OnScreenResolutionChanged() {}
    virtual void OnAfterSceneRender() {}
    virtual void OnBeforeUIRender() {}
    virtual void OnConfigSaved() {}
    // The settings facade is about to save the engine configuration.
    virtual void OnBeforeConfigSave() {}
    virtual void OnBackPressed() {}
    virtual void OnXBoxLiveLoginFinished() {}
    virtual void OnLanguageChanged() {}
    virtual void OnRendererReset() {}
    virtual void OnMainMenuEntered() {}
    virtual void OnMainMenuLeft() {}
    virtual void OnAfterMainMenuSceneLoaded() {}
    virtual void OnBeforeMainMenuSceneUnloaded() {}
    virtual void DistributionInit() {}
    virtual void DistributionClose() {}
    virtual void ReportCommonResources(const char* name, DistributionFileList* resources)
    {
        (void)name;
        (void)resources;
    }
    virtual void ReportLocalSceneResources(const char* sceneName, DistributionFileList* resources)
    {
        (void)sceneName;
        (void)resources;
    }
    // The in-game store's delegate builds its catalogue here; nothing by
    // default.
    virtual void ReportStoreResources(u32 kind, DistributionFileList* resources)
    {
        (void)kind;
        (void)resources;
    }
    virtual void OnSequenceStarted(Sequence* sequence) { (void)sequence; }
    virtual void OnSequenceStopped(Sequence* sequence) { (void)sequence; }
    // The running game state's cinematics screen, on which sequences show
    // their skip prompt; none by default.
    virtual UIScreen* GetCinematicsScreen() { return nullptr; }
    // `text` is zero-terminated UTF-16.
    virtual void SetTextBoxForCinematicTool(UIScreen* screen, const char* tool, const unichar* text)
    {
        (void)screen;
        (void)tool;
        (void)text;
    }
    virtual void ApplyPresetToCinematicTool(UIScreen* screen, const char* tool, const char* preset,
                                            float seconds)
    {
        (void)screen;
        (void)tool;
        (void)preset;
        (void)seconds;
    }
    virtual void HideCinematicTools(UIScreen* screen, u32 flag)
    {
        (void)screen;
        (void)flag;
    }
    virtual bool CanUnloadResourcesOnDeactivation() { return false; }
    // A tear-off reached the entity: children first, then their parent.
    virtual void OnTornOff(Entity* entity) { (void)entity; }
    virtual void RenderBeforeScene(BaseCamera* camera, u32 sceneFlags)
    {
        (void)camera;
        (void)sceneFlags;
    }
    virtual void RenderAfterScene(BaseCamera* camera, u32 sceneFlags)
    {
        (void)camera;
        (void)sceneFlags;
    }

    virtual GamerProfile* GetLoggedInProfile() { return nullptr; }
    virtual LeaderboardViewer* CreateLeaderboardViewer() { return nullptr; }

    // The viewer created by OnInit (null in this program); the delegate owns it.
    LeaderboardViewer* GetLeaderboardViewer() const { return m_leaderboardViewer; }

private:
    LeaderboardViewer* m_leaderboardViewer = nullptr;
};
