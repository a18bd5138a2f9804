#pragma once
#include "core/names/NameString.h"
#include "core/weak/SafePointerRoot.h"
#include "platform/Types.h"

class DistributionFileList;
class DravonUIScreenInGame;
class DravonUIScreenWithPanels;

// One top-level state of the game ("Game", "Menu" or "Ending"): the delegate
// creates one of each at start-up, switches between them by name and
// forwards its hooks to the current one. Other objects may hold weak
// pointers to a state.
//
// The operations are declared in the order the delegate's calls rely on.
// The base does nothing in any of them, answers false from the queries and
// "not handled" from the key events; the states' own behaviour (panel
// screens, input controllers) comes with the game's screens.
//
// Main thread only.
class DravonGameStateBase : public SafePointerRoot
{
public:
    explicit DravonGameStateBase(const char* name) : m_name(name) {}
    ~DravonGameStateBase() override = default;
    DravonGameStateBase(const DravonGameStateBase&) = delete;
    DravonGameStateBase& operator=(const DravonGameStateBase&) = delete;

    // A switch to the state that is already current, applied during a scene
    // switch.
    virtual void OnReenter() {}
    // The state becomes current.
    virtual void OnEnter() {}
    // The state stops being current.
    virtual void OnExit() {}
    // Once after entering, when the state's scene is ready.
    virtual void OnStart() {}
    // Just before the state is left, and at shut-down for the current state.
    virtual void OnStop() {}
    // Every tick, after the script tick.
    virtual void Update() {}
    virtual void OnBeforeSwitchScene() {}
    virtual void OnSwitchScene() {}
    // After each completed scene switch (and after start-up), once the new
    // scene object exists.
    virtual void OnAfterSwitchScene() {}
    // True when the key was handled.
    virtual bool ProcessKeyPressEvent(u32 keyCode)
    {
        (void)keyCode;
        return false;
    }
    virtual bool ProcessKeyCharEvent(u32 characterCode)
    {
        (void)characterCode;
        return false;
    }
    virtual void OnAppDeactivate() {}
    virtual bool IsMenuState() const { return false; }
    // Every tick, after the game camera's update.
    virtual void ProcessInput() {}
    virtual void OnInputModeChanged(u32 inputMode) { (void)inputMode; }
    virtual bool IsGameState() const { return false; }
    // Names the resources the state needs into the common report.
    virtual void ReportResources(const char* packageName, DistributionFileList* resources)
    {
        (void)packageName;
        (void)resources;
    }

    // The state's panel screen while it has one; the base has none (the
    // states' screens come with the game's screens).
    virtual DravonUIScreenWithPanels* GetPanelScreen() const { return nullptr; }
    // The state's in-game HUD screen; only the "Game" state has one.
    virtual DravonUIScreenInGame* GetInGameScreen() const { return nullptr; }

    const NameString& GetName() const { return m_name; }

private:
    NameString m_name;
};
