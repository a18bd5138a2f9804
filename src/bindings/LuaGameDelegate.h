#pragma once
#include "app/delegate/GameDelegate.h"

class Game;

// The game delegate that hands the engine's hooks to scripts. Each forwarded
// hook calls a method of one of two script targets through the script host:
//  - the "Game" target: script class "Game" with the game object as self;
//  - the delegate target: the script class GetLuaClassName names, with this
//    delegate as self.
// Hooks not forwarded keep the GameDelegate defaults. Without a script state
// every forwarded hook does nothing and hooks with results answer their
// defaults. A script error inside a hook is logged by the host and otherwise
// ignored. Main thread only.
class LuaGameDelegate : public GameDelegate
{
public:
    LuaGameDelegate() = default;
    ~LuaGameDelegate() override = default;

    // The object scripts see as self of the "Game" target; null: the
    // program's game object.
    void SetGameObject(Game* game) { m_game = game; }

    bool IsLuaDelegate() override { return true; }
    // The delegate target's "CanSleep": true unless the script answers nil or
    // false; true when the call fails.
    bool CanSleep() override;
    // Declares the two script classes, then runs "common/scripts/Main.lua".
    void LoadMainScript() override;
    void OnInit() override;
    void OnAfterInit() override;
    void OnQuit() override;
    void OnClose() override;
    void OnAfterClose() override;
    void OnSwitchScene(const char* sceneName) override;
    void OnSwitchSceneAfterNetEntitiesDestroyed() override;
    // Entities created in game run their script "OnInit" passes.
    void InitEntityScript(Entity* entity) override;
    void OnDuringSwitchScene() override;
    void OnAfterSwitchScene() override;
    // The flag is not passed to the script.
    void OnAppActivate(bool byApplication) override;
    void OnAppDeactivate(bool byApplication) override;
    void OnCancelCurrentGame() override;
    void OnGameCenterMatchingCompleted(i32 value) override;
    void OnMultiplayerRoomCreated() override;
    void OnMultiplayerRoomJoined() override;
    // Always true, whatever the script answers.
    bool OnBigFrameTick() override;
    // A profiling request armed before the step covers exactly this step:
    // recording starts before "OnTick" and ends after "OnAfterTick".
    void OnTick() override;
    void OnSmoothTick() override;
    void OnAfterTick() override;
    void OnPauseTick() override;
    void OnTickInput() override;
    void OnInputEvent(i32 kind, u32 value) override;
    void OnInputConfigChanged() override;
    void OnScreenResolutionChanged() override;
    void OnBackPressed() override;
    void OnXBoxLiveLoginFinished() override;
    // The line reaches the script as UTF-8 text.
    void OnChatMessage(bool flag, i32 entryType, const unichar* line) override;
    void OnLobbyUpdated() override;
    void OnLobbyJoinRequested() override;
    void OnLobbyGameStartRequest(u32 a, i32 b, bool c, bool d) override;
    void OnLobbyError(i32 code) override;
    void DistributionInit() override;
    void DistributionClose() override;
    // The name reaches the script's ReportCommonResources as an argument.
    void ReportCommonResources(const char* name, DistributionFileList* resources) override;
    void ReportLocalSceneResources(const char* sceneName, DistributionFileList* resources) override;
    void OnGameHosted(i32 result) override;
    void OnGameJoined(i32 result) override;
    void OnGameDisconnected(i32 reason) override;
    // The delegate target's "OnPlayerConnecting"; false when the call fails.
    bool OnPlayerConnecting() override;
    // Only the player reaches the script.
    void OnPlayerConnected(Player* player, u32 index, u32 count) override;
    void OnPlayerReady(Player* player, u32 index, u32 count) override;
    void OnPlayerDisconnected(Player* player, u32 reason, u32 index) override;
    void OnPlayerConnectionStall(Player* player, u32 index, u32 count) override;
    void OnPlayerConnectionResume(Player* player, u32 index, u32 count) override;
    void OnTornOff(Entity* entity) override;
    // Both reach the script host's replication side; nothing without one.
    void CallReplicatedMethod(Player* target, MPMethodCall* call) override;
    void SetEntityReplicatedProperty(MPPropertyMessage* message) override;

    // The script class of the delegate target.
    virtual const char* GetLuaClassName() const { return "LuaGameDelegate"; }
    // Runs the current scene's own script from "scenes": "<scene>_<variation>"
    // when a project variation is in use and the scene is not a main menu,
    // else "<scene>". Nothing without a current scene.
    virtual void RunSceneLocalLuaFiles();

protected:
    // The calls of the two targets with `nargs` arguments already pushed.
    bool CallGame(const char* method, i32 nargs = 0, i32 nresults = 0);
    bool CallDelegate(const char* method, i32 nargs = 0, i32 nresults = 0);

private:
    Game* GameObject() const;
    // A delegate-target call answering one boolean; `fallback` when it fails.
    bool AskDelegate(const char* method, bool fallback);

    Game* m_game = nullptr;
};
