#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"
#include "ui/UIScreenWithPanels.h"

class DravonUIPanelController;
class DravonUIPanelParams;
class UIElement;

// The panel screen of a top-level game state: every game panel (in-game
// panels, message boxes, the main menu and its sub-panels, the end logs)
// lives on one. Each panel is an element tree registered under a name with
// its controller (DravonUIPanelController), which the screen owns. One panel
// is active at a time; opening a panel pushes the one it replaces on a
// return stack, and closing returns to it. Each switch reports the left
// panel's result to its opener's completion callback and deactivates it,
// then activates the new one (which pauses the gameplay clocks while a panel
// is active). Key presses, characters, per-frame updates, input and content
// refreshes go to the active panel's controller; input-mode changes go to
// every controller. A text-entry panel makes its field the screen's active
// text input (SetActiveTextInput, GetActiveTextInput: the screen's own,
// which a press or a carriage return ends) and hands it the keys and
// characters it lets through.
//
// Opening a panel also runs the timeline panel scripts: "Default" in
// "Common/Scripts/Timelines" on every open, then for a named panel the file
// named like the panel in "Common/Scripts/Timelines/<timeline>/UI" (only
// for a timeline name of letters, digits, "_", "!" and "-"; another is
// logged once per open and runs none), then the script function
// "UIPanelOnOpen" with the panel's element (nil when no panel has the
// name). Scripts are read through the data-facing file entry point and run
// in the script host's sandbox; missing files are skipped silently.
//
// The screen stack owns the screen; its state holds it weakly. Release pops
// the return stack (every pending completion callback runs, newest first),
// then destroys the controllers. Main thread only.
class DravonUIScreenWithPanels : public UIScreenWithPanels
{
public:
    static constexpr const char* kTimelineScriptFolder = "Common/Scripts/Timelines";
    static constexpr const char* kTimelineFallbackScript = "Default";
    static constexpr const char* kPanelOpenFunction = "UIPanelOnOpen";

    // No panels, an empty return stack, no active controller; hidden.
    DravonUIScreenWithPanels();
    ~DravonUIScreenWithPanels() override;

    // Pops the return stack newest first (SetActivePanel with each entry,
    // hiding), destroys the controllers in registration order, then
    // releases the screen as a UI element.
    void Release() override;
    // A screen released with a parent's tree still destroys its controllers
    // (no callbacks run then). Either way a controller still active is
    // deactivated first, so the gameplay clocks it paused run again.
    void OnRelease() override;

    // Creates the panel `panelName` from the recipe `recipeName`, sub-recipe
    // `rootName` (AddPanel: hidden at once) and binds `controller` (may be
    // null) to it. The screen owns the controller from this call: when no
    // element was created it is destroyed at once. The panel element, or
    // null.
    UIElement* RegisterPanel(DravonUIPanelController* controller, const char* panelName, const char* recipeName,
                             const char* rootName);
    // Makes `panelName` the active panel (the old one stays shown under it
    // unless `hidePrevious`), runs the panel scripts and opens its
    // controller with `params` (may be null; read during the call only).
    // The old active panel's name (the empty name when none) is pushed on
    // the return stack unless it is `panelName`. The panel element, or null
    // for a name no panel has (no panel is active then).
    UIElement* OpenPanelEx(const char* panelName, DravonUIPanelParams* params, bool hidePrevious);
    UIElement* OpenPanel(const char* panelName, DravonUIPanelParams* params)
    {
        return OpenPanelEx(panelName, params, false);
    }
    // Drops the top of the return stack; with `activate` its panel becomes
    // active again and the closing one is hidden (an empty entry: no panel,
    // the screen hidden). Nothing with an empty return stack.
    void ClosePanel(bool activate);
    // The controller of the panel named `panelName`; null for no such panel
    // or a panel without one.
    DravonUIPanelController* GetPanelController(const char* panelName);

    // Reports and deactivates the active panel's controller, suspends or
    // resumes a running speed-up, switches panels (the base switch), then
    // activates the new panel's controller. The new active panel, or null.
    UIElement* SetActivePanel(const char* panelName, bool hidePrevious) override;

    // To the active controller; false without one.
    virtual bool ProcessKeyPressEvent(u32 key);
    virtual bool ProcessKeyCharEvent(u32 character);
    // To every registered controller (OnInputModeChanged), active or not,
    // in registration order.
    virtual void OnInputDeviceChanged(u32 inputMode);

    // To the active controller.
    void RefreshContent() override;
    // The active controller's GetGamepadFocusOrigin; (0.5, 0.5, 0.5, 0.5)
    // without one.
    Vector GetDefaultFocusPoint() const;
    Vector GetFocusSearchOrigin() const override { return GetDefaultFocusPoint(); }
    // The active controller's Update (late per-frame hook of the state).
    void UpdateActivePanel();
    // The active controller's ProcessInput (input step of the state, before
    // the game's own pointer input).
    void ProcessActivePanelInput();

    // Oldest first; an entry may be the empty name (no panel was active).
    const DynarraySafe<NameString>& GetReturnStack() const { return m_returnStack; }
    i32 GetControllerCount() const { return m_controllers.Size(); }
    DravonUIPanelController* GetActiveController() const;
    bool IsSpeedUpSuspended() const { return m_speedUpSuspended; }

private:
    // The controller index `panel` records, or null.
    DravonUIPanelController* ControllerOf(const UIElement* panel) const;
    // Steps 4 and 5 of an opening: the panel scripts and "UIPanelOnOpen".
    void RunPanelScripts(const char* panelName, UIElement* panel);
    void DestroyControllers();

    DynarraySafe<NameString> m_returnStack;
    DynarraySafe<DravonUIPanelController*> m_controllers; // owned
    SafePointer<DravonUIPanelController> m_activeController;
    bool m_speedUpSuspended = false;
};
