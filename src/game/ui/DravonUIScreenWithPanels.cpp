/*
 * Panels of a screen are paired with controllers that the screen owns, and one controller at a
 * time is the active one. Opening a panel pushes the name of the panel it leaves on a return
 * stack, switches, runs the panel's Lua scripts and then hands the parameters to the controller;
 * closing pops the stack and switches back. Every switch passes through SetActivePanel, which
 * reports the old panel's result, deactivates its controller and activates the new one. Callbacks
 * and scripts may release the screen in the middle of this, so weak pointers are tested again
 * after such calls.
 */
#include "game/ui/DravonUIScreenWithPanels.h"

#include "app/game/Game.h"
#include "core/log/GameConsole.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/script/ScriptFileNames.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "game/ui/panels/DravonUIPanelResult.h"
#include "script/LuaWrapper.h"

#include <cstdio>
#include <new>

namespace
{
// A running speed-up is one whose multiplier is this far from 1.
constexpr float kPanelScreenSpeedUpTolerance = 0.01f;
// Room for the folder path with its terminating zero; a path that does not fit is skipped, not run
// truncated.
constexpr size_t kPanelScreenFolderSize = 512;
} // namespace

DravonUIScreenWithPanels::DravonUIScreenWithPanels() = default;

DravonUIScreenWithPanels::~DravonUIScreenWithPanels()
{
    // The controllers themselves are destroyed by Release (or OnRelease).
    m_activeController.Release();
}

void DravonUIScreenWithPanels::Release()
{
    // Unwinds the return stack so that the open panels still report their completion. With A
    // opened from no panel and B from A, the stack holds "" and "A": activating "A" leaves B, then
    // activating "" leaves A.
    if (!IsReleased())
    {
        SafePointer<DravonUIScreenWithPanels> self(this);
        while (!m_returnStack.IsEmpty())
        {
            // The name is copied and popped before the switch, because a completion callback run
            // by the switch may itself open or close panels and must find the shortened stack.
            const NameString top = m_returnStack.Last();
            m_returnStack.RemoveAt(m_returnStack.Size() - 1);
            SetActivePanel(top.c_str(), true);
            // A callback released the screen: its release did the rest.
            if (!self)
                return;
        }
        DestroyControllers();
    }
    UIScreenWithPanels::Release();
}

void DravonUIScreenWithPanels::OnRelease()
{
    // Does nothing more if Release has already emptied the controller array and cleared the active
    // pointer.
    DestroyControllers();
    UIScreenWithPanels::OnRelease();
}

void DravonUIScreenWithPanels::DestroyControllers()
{
    // A panel made active without the return stack (SetActivePanel called
    // directly) is still active here: its pause of the gameplay clocks is
    // undone before it goes. Its completion callback does not run.
    if (DravonUIPanelController* active = m_activeController.Get())
        active->Deactivate();
    m_activeController.Release();
    // Taken out first: a controller's destructor must not find itself in
    // the array.
    DynarraySafe<DravonUIPanelController*> controllers;
    for (DravonUIPanelController* controller : m_controllers)
        controllers.Add(controller);
    m_controllers.Clear();
    for (DravonUIPanelController* controller : controllers)
        delete controller;
}

// Takes ownership of the controller: it goes into the array, or is deleted here when the panel
// cannot be added. A null controller gives a panel without one.
UIElement* DravonUIScreenWithPanels::RegisterPanel(DravonUIPanelController* controller, const char* panelName,
                                                   const char* recipeName, const char* rootName)
{
    UIElement* panel = AddPanel(panelName, recipeName, rootName);
    if (controller == nullptr)
        return panel;
    if (panel == nullptr)
    {
        // Nothing to bind it to, and no one else holds it.
        delete controller;
        return nullptr;
    }
    controller->Bind(this, panel);
    // The panel carries its controller's array index, which ControllerOf reads back. Removing a
    // single controller would shift the later indices and break that link.
    panel->SetUserValue(static_cast<u64>(m_controllers.Add(controller)));
    return panel;
}

DravonUIPanelController* DravonUIScreenWithPanels::ControllerOf(const UIElement* panel) const
{
    if (panel == nullptr)
        return nullptr;
    const u64 index = panel->GetUserValue();
    // The index is compared unsigned before the narrowing cast: with three controllers, any user
    // value of 3 or more yields null.
    if (index >= static_cast<u64>(m_controllers.Size()))
        return nullptr;
    DravonUIPanelController* controller = m_controllers[static_cast<i32>(index)];
    // A panel added by other means records 0, the first controller's index:
    // the controller counts only when it is bound to this very element.
    return controller != nullptr && controller->GetRootElement() == panel ? controller : nullptr;
}

UIElement* DravonUIScreenWithPanels::OpenPanelEx(const char* panelName, DravonUIPanelParams* params,
                                                 bool hidePrevious)
{
    const NameString name(panelName);
    // Reopening the active panel pushes nothing, so one ClosePanel still leads to the panel before
    // it.
    const NameString active = GetActivePanelName();
    if (active != name)
        m_returnStack.Add(active);

    // Panel and controller are looked up before the switch and held weakly, since the callbacks
    // and scripts below may destroy either of them.
    UIElement* found = GetPanelByName(panelName);
    SafePointer<UIElement> panel(found);
    SafePointer<DravonUIPanelController> controller(ControllerOf(found));
    SafePointer<DravonUIScreenWithPanels> self(this);

    SetActivePanel(panelName, hidePrevious);
    if (!self)
        return nullptr;
    // The scripts run after the panel is active but before its controller receives the parameters
    // in Open.
    RunPanelScripts(panelName, panel.Get());
    if (!self)
        return nullptr;
    if (DravonUIPanelController* opened = controller.Get())
        opened->Open(params);
    return panel.Get();
}

// Runs the shared timeline script, then the current timeline's script for this panel, then the
// global panel-open function. Without a panel name it stops after the first; a rejected timeline
// or panel name skips just the second.
void DravonUIScreenWithPanels::RunPanelScripts(const char* panelName, UIElement* panel)
{
    if (!g_luaWrapper.IsOpen())
        return;
    g_luaWrapper.ExecuteFile(kTimelineFallbackScript, kTimelineScriptFolder, false);
    if (panelName == nullptr || panelName[0] == 0)
        return;

    const NameString& timeline = GetDravonGameDelegate().GetTimelineName();
    if (!timeline.IsEmpty())
    {
        // Both names become parts of a script path, so they are checked before the path is built.
        if (!IsScriptFileNamePart(timeline.c_str()) || !IsScriptFileNamePart(panelName))
        {
            GameConsole::PrintMessage(kLogWarning, kChannelGeneral,
                                      "Panel script skipped: timeline \"%s\" or panel \"%s\" is no script name",
                                      timeline.c_str(), panelName);
        }
        else
        {
            char folder[kPanelScreenFolderSize];
            const int written =
                std::snprintf(folder, sizeof(folder), "%s/%s/UI", kTimelineScriptFolder, timeline.c_str());
            // snprintf returns the length the whole path needs: 511 characters fit the 512-byte
            // buffer with the terminator, 512 do not.
            if (written > 0 && static_cast<size_t>(written) < sizeof(folder))
                g_luaWrapper.ExecuteFile(panelName, folder, false);
            else
                GameConsole::PrintMessage(kLogWarning, kChannelGeneral,
                                          "Panel script skipped: timeline \"%s\" is too long", timeline.c_str());
        }
    }

    // Both branches push one value, matching the argument count of 1 given to the call.
    if (panel != nullptr)
        g_luaWrapper.PushObject(panel);
    else
        g_luaWrapper.PushString(nullptr);
    g_luaWrapper.CallGlobalFunction(kPanelOpenFunction, 1, 0);
}

void DravonUIScreenWithPanels::ClosePanel(bool activate)
{
    // With nothing to return to, the active panel stays. When `activate` is false the entry is
    // dropped but the current panel remains active.
    if (m_returnStack.IsEmpty())
        return;
    const NameString top = m_returnStack.Last();
    m_returnStack.RemoveAt(m_returnStack.Size() - 1);
    if (activate)
        SetActivePanel(top.c_str(), true);
}

DravonUIPanelController* DravonUIScreenWithPanels::GetActiveController() const
{
    return m_activeController.Get();
}

DravonUIPanelController* DravonUIScreenWithPanels::GetPanelController(const char* panelName)
{
    return ControllerOf(GetPanelByName(panelName));
}

// Order matters here: completion callback, deactivation, speed-up change, base switch, then
// activation. Naming the panel that is already active goes through the same steps, so its callback
// runs and its controller is deactivated and activated again.
UIElement* DravonUIScreenWithPanels::SetActivePanel(const char* panelName, bool hidePrevious)
{
    SafePointer<DravonUIScreenWithPanels> self(this);
    if (DravonUIPanelController* left = m_activeController.Get())
    {
        SafePointer<DravonUIPanelController> leftAlive(left);
        // Read before the callback and Deactivate run, as either could change it or destroy the
        // controller.
        const i64 result = left->GetResult();
        DravonUIPanelCompletionCallback callback = nullptr;
        SafePointer<SafePointerRoot> target;
        left->GetCompletionCallback(callback, target);
        if (callback != nullptr && target)
        {
            // The record lives on the stack, so the callback must not keep its address.
            DravonUIPanelResult record;
            record.Root = GetActivePanel();
            record.Result = result;
            callback(target.Get(), &record);
            if (!self)
                return nullptr;
        }
        // The callback may have destroyed the controller, and so may Deactivate, hence the second
        // test. OnHidden is skipped when the previous panel stays visible.
        if (DravonUIPanelController* still = leftAlive.Get())
        {
            still->Deactivate();
            if (hidePrevious && leftAlive)
                leftAlive->OnHidden();
        }
        if (!self)
            return nullptr;
    }

    const bool named = panelName != nullptr && panelName[0] != 0;
    // A multiplier of 2.0 or 0.5 counts as a speed-up, 1.005 does not. The flag keeps a switch
    // from panel to panel from toggling again; the switch to an empty name toggles it back.
    if (named && !m_speedUpSuspended &&
        (GetGame().GetTimeMultiplier() - 1.0f > kPanelScreenSpeedUpTolerance ||
         1.0f - GetGame().GetTimeMultiplier() > kPanelScreenSpeedUpTolerance))
    {
        GetDravonGameDelegate().ToggleFastForward();
        m_speedUpSuspended = true;
    }
    else if (!named && m_speedUpSuspended)
    {
        GetDravonGameDelegate().ToggleFastForward();
        m_speedUpSuspended = false;
    }

    UIScreenWithPanels::SetActivePanel(panelName, hidePrevious);
    if (!self)
        return nullptr;

    // Cleared first, so that a panel without a controller leaves none active.
    m_activeController.Release();
    // Asks for the panel that is active after the base switch instead of relying on the requested
    // name.
    if (DravonUIPanelController* controller = ControllerOf(GetActivePanel()))
    {
        m_activeController = controller;
        SafePointer<DravonUIPanelController> alive(controller);
        controller->Activate();
        if (!self)
            return nullptr;
        if (alive)
            alive->OnBecameActive();
        if (!self)
            return nullptr;
    }
    return GetActivePanel();
}

bool DravonUIScreenWithPanels::ProcessKeyPressEvent(u32 key)
{
    // False when no controller is active, so the key counts as not handled.
    DravonUIPanelController* controller = m_activeController.Get();
    return controller != nullptr && controller->ProcessKeyPressEvent(static_cast<i32>(key));
}

bool DravonUIScreenWithPanels::ProcessKeyCharEvent(u32 character)
{
    DravonUIPanelController* controller = m_activeController.Get();
    return controller != nullptr && controller->ProcessKeyCharEvent(static_cast<i32>(character));
}

// Every registered controller is told, not just the active one, so panels opened later already
// know the input mode.
void DravonUIScreenWithPanels::OnInputDeviceChanged(u32 inputMode)
{
    // By index: a controller may not remove others, but the array is read
    // afresh each step all the same.
    for (i32 i = 0; i < m_controllers.Size(); ++i)
        m_controllers[i]->OnInputModeChanged(inputMode);
}

void DravonUIScreenWithPanels::RefreshContent()
{
    if (DravonUIPanelController* controller = m_activeController.Get())
        controller->RefreshContent();
}

Vector DravonUIScreenWithPanels::GetDefaultFocusPoint() const
{
    if (DravonUIPanelController* controller = m_activeController.Get())
        return controller->GetGamepadFocusOrigin();
    // Without an active controller all four components are 0.5.
    return Vector(0.5f, 0.5f, 0.5f, 0.5f);
}

void DravonUIScreenWithPanels::UpdateActivePanel()
{
    if (DravonUIPanelController* controller = m_activeController.Get())
        controller->Update();
}

void DravonUIScreenWithPanels::ProcessActivePanelInput()
{
    if (DravonUIPanelController* controller = m_activeController.Get())
        controller->ProcessInput();
}
