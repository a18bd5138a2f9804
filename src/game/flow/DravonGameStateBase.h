#pragma once
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "core/weak/SafePointerRoot.h"
#include "platform/Types.h"

#include <memory>

class DistributionFileList;
class DravonCustomContentManager;
class DravonGameFlowController;
class DravonInputController;
class DravonUIScreenCinematicsSequences;
class DravonUIScreenInGame;
class DravonUIScreenWithPanels;

// One top-level state of the game ("Game", "Menu" or "Ending"): the delegate
// creates one of each at start-up, switches between them by name and
// forwards its hooks to the current one. Other objects may hold weak
// pointers to a state (a panel's completion callback targets one).
//
// A state owns, for one stay, a panel screen: made by OnEnter and put on the
// game's UI screen stack, released by OnExit. The stack holds the screen
// (weakly, as the state does); a screen released by someone else simply
// stops being forwarded to. A state also owns its input controller, made by
// the state when it first needs one.
//
// The virtual operations are declared in the order the delegate's calls
// rely on. Every forwarding operation skips a panel screen that is gone: key
// events then report "not handled".
//
// Main thread only.
class DravonGameStateBase : public SafePointerRoot
{
public:
    // The template every state names in the common resources.
    static constexpr const char* kMessageBoxTemplate = "UI/MessageBox";

    // Keeps the name; no panel screen and no input controller yet.
    explicit DravonGameStateBase(const char* name);
    // Runs the base OnExit (the panel screen released), then lets the input
    // controller go.
    ~DravonGameStateBase() override;
    DravonGameStateBase(const DravonGameStateBase&) = delete;
    DravonGameStateBase& operator=(const DravonGameStateBase&) = delete;

    // A switch to the state that is already current, applied during a scene
    // switch. Nothing here.
    virtual void OnReenter() {}
    // The state becomes current: a new, empty, hidden panel screen that
    // captures input and pauses gameplay while shown, with its modal pass
    // run, appended to the game's UI screen stack. A state that still points
    // at an older screen drops that pointer first (the older screen is not
    // released here). Derived states run this first, then register their
    // panels.
    virtual void OnEnter();
    // The state stops being current: the pointer to the panel screen is
    // dropped, then the screen, while it lives, is released (its return
    // stack popped, its controllers destroyed). The completion callbacks the
    // release runs see a state without a screen, so none can open a panel
    // on the screen being released.
    virtual void OnExit();
    // Once after entering, when the state's scene is ready. Nothing here.
    virtual void OnStart() {}
    // Just before the state is left, and at shut-down for the current state.
    // Nothing here.
    virtual void OnStop() {}
    // Every tick, after the script tick: the input controller's UpdateInput,
    // then the panel screen's UpdateActivePanel.
    virtual void Update();
    // The delegate is asked whether a scene switch may happen (it always
    // may). Nothing here.
    virtual void OnBeforeSwitchScene() {}
    // A scene switch starts. Nothing here.
    virtual void OnSwitchScene() {}
    // After each completed scene switch (and after start-up), once the new
    // scene object exists. Nothing here.
    virtual void OnAfterSwitchScene() {}
    // What the panel screen answers; false without one.
    virtual bool ProcessKeyPressEvent(u32 keyCode);
    virtual bool ProcessKeyCharEvent(u32 characterCode);
    // The application lost focus. Nothing here.
    virtual void OnAppDeactivate() {}
    virtual bool IsMenuState() const { return false; }
    // The player's custom content while this state holds it (the menu
    // state does, from its start to its stop); null otherwise.
    virtual DravonCustomContentManager* GetCustomContentManager() const { return nullptr; }
    // Every tick, after the game camera's update: the active panel's input,
    // then, while no shown screen of the game's stack captures input or
    // blocks the scene rendering, the input controller's pointer.
    virtual void ProcessInput();
    // With an input controller its ResetInputMode; without one a plain
    // controller is made, kept and initialised.
    virtual void OnInputModeChanged(u32 inputMode);
    virtual bool IsGameState() const { return false; }
    // Names the resources the state needs into the common report: here
    // "UI/MessageBox" (requested from the template manager; an unknown name
    // is ignored).
    virtual void ReportResources(const char* packageName, DistributionFileList* resources);

    // The state's in-game HUD screen; only the "Game" state has one.
    virtual DravonUIScreenInGame* GetInGameScreen() const { return nullptr; }

    // ---- Day flow ----
    // The state's day-flow controller; only the "Game" state has one.
    virtual DravonGameFlowController* GetFlowController() const { return nullptr; }
    // ---- End of day flow ----

    // ---- Cinematic tools ----
    // The state's cinematic-tool screen; only the "Game" state has one.
    virtual DravonUIScreenCinematicsSequences* GetCinematicsScreen() const { return nullptr; }
    // ---- End of cinematic tools ----

    // The panel screen of the current stay; null before OnEnter, after
    // OnExit, and once the screen is gone. Virtual so that a test state can
    // hand the delegate a screen of its own.
    virtual DravonUIScreenWithPanels* GetPanelScreen() const;
    // Null until the state made one.
    DravonInputController* GetInputController() const { return m_inputController.get(); }
    const NameString& GetName() const { return m_name; }

protected:
    // The new screen OnEnter sets up: a plain DravonUIScreenWithPanels; null
    // when it cannot be made. Test seam: a test state may make one whose
    // panels need no UI data.
    virtual DravonUIScreenWithPanels* CreatePanelScreen();
    // Replaces the input controller (the old one is deleted); null deletes it.
    void SetInputController(std::unique_ptr<DravonInputController> controller);
    // A new plain DravonInputController, kept and initialised (Init).
    void CreatePlainInputController();

private:
    SafePointer<DravonUIScreenWithPanels> m_panelScreen;
    std::unique_ptr<DravonInputController> m_inputController;
    NameString m_name;
};
