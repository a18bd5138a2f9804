#pragma once
#include "core/weak/SafePointer.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/ui/panels/DravonUIPanelFactory.h"
#include "platform/Types.h"

#include <memory>

class DravonGameFlowController;
class DravonGameSetup;
class DravonUIScreenCinematicsSequences;
class DravonUIScreenInGame;

// One in-game panel the game state registers on its panel screen: its name,
// its UI recipe and the recipe's root element (null: the whole recipe).
struct DravonGamePanelRow
{
    const char* panelName;
    const char* recipeName;
    const char* rootName;
    // Null: the base controller.
    DravonUIPanelCreateFunction create = nullptr;
};

// The top-level state "Game": current while a run is played, in the shelter
// scene and in the scavenging location scenes.
//
// A stay: OnEnter builds the run's UI (the in-game panels on the panel
// screen, the HUD screen, the cinematics screen) and the day-flow
// controller; OnStart, once the run's scene is ready, makes the input
// controller for the player's input mode, begins the flow (at the
// program's start, before any scene file, with the first scene loaded) and
// puts the screens on the game's UI screen stack (bottom to top: HUD,
// cinematics, panels); the ticks drive the flow; OnStop empties the stack
// and stops the flow; OnExit releases everything. A scene switch inside the
// run (shelter to location and back) does not leave the state: panels,
// screens and the flow survive it. Between stays the state holds no screen
// and no flow.
//
// The state also owns PrepareRun, which readies the game systems for a new
// or continued run before the run's first scene loads; it does not depend
// on the state's members.
//
// Every forwarding step skips a screen that is gone; the flow controller is
// there from OnEnter to OnExit.
//
// Main thread only.
class DravonGameStateGame : public DravonGameStateBase
{
public:
    static constexpr const char* kStateName = "Game";
    static constexpr const char* kHudRecipe = "UI/GameUI";
    static constexpr const char* kCinematicsRecipe = "UI/CinematicSequencesUI";
    static constexpr const char* kHomeEntityName = "Home";
    static constexpr const char* kMenuButtonName = "MenuButton";
    // The opening diary entry of a run that does not start at a location.
    static constexpr const char* kIntroTitleKey = "DailyLog/IntroTitle";
    static constexpr const char* kIntroMessageKey = "DailyLog/IntroMessage";
    static constexpr u32 kIntroEntryFlags = 2;
    // The rows of the in-game panels, in registration order.
    static constexpr i32 kPanelRowCount = 35;
    static const DravonGamePanelRow kPanelRows[kPanelRowCount];
    // The templates ReportResources requests after the base's, in order.
    static constexpr i32 kReportedTemplateCount = 37;
    static const char* const kReportedTemplates[kReportedTemplateCount];

    explicit DravonGameStateGame(const char* name = kStateName);
    // The scene object released when it still exists, then the rest of
    // OnExit's clean-up, then the base's.
    ~DravonGameStateGame() override;

    bool IsGameState() const override { return true; }
    // The base OnEnter (panel screen made and appended to the stack); every
    // row of kPanelRows registered (a panel whose recipe or root is missing
    // is left out, the others are not); the HUD screen made from
    // "UI/GameUI"; the cinematics screen
    // made from "UI/CinematicSequencesUI"; the flow controller made and
    // initialised. The two screens are not put on the stack here.
    void OnEnter() override;
    // The running scene released (DravonScene::DestroyRunning), the flow
    // controller deleted, the base OnExit (panel screen released), the HUD's
    // context list cleared and the HUD released, the cinematics screen
    // released, the input controller deleted.
    void OnExit() override;
    // Once per stay, when the run's scene is ready: OnInputModeChanged with
    // the player's input mode; BeginFlow, or, while the entity manager holds
    // no scene file (the program's start), BeginFlow left to the next
    // OnAfterSwitchScene; the stack set to HUD, cinematics, panels (a screen
    // a script had put on the stack stays, between the cinematics and the
    // panels); the input controller's ResetInputMode.
    void OnStart() override;
    // The stack emptied, then the flow stopped.
    void OnStop() override;
    // The flow's Update while the gameplay clock runs, its PausedUpdate
    // while it is paused; the base Update; the HUD's expiry of its timed
    // elements.
    void Update() override;
    // The scene's script method "OnBeforeSwitchScene", as the menu state
    // calls it.
    void OnBeforeSwitchScene() override;
    // The input controller's ResetInputMode.
    void OnSwitchScene() override;
    // The flow's OnSceneLoaded (after BeginFlow while the begin waits for
    // a scene file, once one is loaded), then the input controller's
    // ResetInputMode.
    void OnAfterSwitchScene() override;
    // Forwarded to the flow (its current state).
    void OnAppDeactivate() override;
    // The active panel's input; the input controller's pointer while no
    // shown screen captures input or hides the scene and the flow does not
    // block input; the HUD's gamepad shortcuts while no panel is active.
    void ProcessInput() override;
    // Replaces the input controller by the one of `inputMode`: gamepad (0)
    // and the directional pad (3) get the gamepad controller, mouse (1) and
    // keyboard (2) the mouse controller, touch (4) the touch controller,
    // each initialised; any other mode leaves no controller. Then the HUD's
    // "MenuButton" shows for every mode but the gamepad's.
    void OnInputModeChanged(u32 inputMode) override;
    // The base's request, then kReportedTemplates in order.
    void ReportResources(const char* packageName, DistributionFileList* resources) override;

    DravonUIScreenInGame* GetInGameScreen() const override;
    DravonUIScreenCinematicsSequences* GetCinematicsScreen() const override;
    // Null outside a stay.
    DravonGameFlowController* GetFlowController() const override { return m_flowController.get(); }

    // Whether the run's flow is at a location (the flow's IsAtLocation);
    // false without a flow.
    bool IsScavenge() const;

    // Readies every game system for the run about to load: a new game
    // (`newGame`, with `setup` or, when it is null, the campaign's default
    // set-up) or a continued one. In order: the campaign's StartCampaign;
    // the visits' Init; the calendar at day 0, progress 1; the diary
    // emptied; unless scavenging, the opening entry "DailyLog/IntroTitle"
    // with "DailyLog/IntroMessage" (value 1, flags 2); the returning
    // scavengers cleared; for a new game the campaign's location states and
    // radio channels, then the profile's StartNewGame, for a continued game
    // the profile's LoadSavedGame, then the campaign remembers the day it
    // was loaded on; the shelter attacks' Init; the campaign's radio
    // channels realigned; the stories-mode switch set on a story timeline
    // ("ZK_Story1", "ZK_Story2", "ZK_Story3"; never cleared here). A main
    // configuration whose "DayDurationInSeconds" is not a positive finite
    // number is reported as an error naming the key.
    void PrepareRun(bool newGame, DravonGameSetup* setup);

protected:
    // The two screens OnEnter makes; null when they cannot be made. Test
    // seams, as CreatePanelScreen.
    virtual DravonUIScreenInGame* CreateInGameScreen();
    virtual DravonUIScreenCinematicsSequences* CreateCinematicsScreen();

private:
    // In a scene without "Home" the campaign keeps a location state for the
    // scene; then the flow's Begin (which may request "Ending").
    void BeginFlow();
    // OnExit's steps after the scene's release; the destructor runs them
    // too.
    void ReleaseRun();
    void ReleaseInGameScreen();
    void ReleaseCinematicsScreen();

    SafePointer<DravonUIScreenInGame> m_inGameScreen;
    SafePointer<DravonUIScreenCinematicsSequences> m_cinematicsScreen;
    std::unique_ptr<DravonGameFlowController> m_flowController;
    // OnStart came in the start-up scene: the flow begins with the first
    // scene loaded.
    bool m_flowBeginPending = false;
};
