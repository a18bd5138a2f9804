#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "core/weak/SafePointerRoot.h"
#include "game/ui/panels/DravonUIPanelResult.h"
#include "platform/Types.h"

class DravonUIPanelController;
class DravonUIPanelParams;
class DravonUIScreenWithPanels;
class UIElement;

// A keyboard callback of a panel: the panel and a pointer its caller passes
// (null from the key handling).
using DravonUIPanelCallback = void (*)(DravonUIPanelController* panel, void* pointer);

// One gamepad button that clicks an element of a panel.
struct DravonUIPanelNavigationButton
{
    // An index into GamepadActionButtons.
    u32 Action = 0;
    // Null or gone: the entry never fires.
    SafePointer<UIElement> Element;
};

// The controller of one panel of a panel screen: the game side of the
// panel's element tree. The panel screen (DravonUIScreenWithPanels) owns it,
// binds it to the panel's root element when the panel is registered, makes
// it active and inactive as panels open and close, and forwards the per-tick
// update and input, the key and character events and the input-mode changes
// to it. Panel kinds derive from it and override the operations below,
// which keep this order.
//
// Life of a panel: Bind once; Open(params) after each switch to it; Activate
// (focus restored, both gameplay clocks paused once more, OnActivated) and
// then OnBecameActive each time it becomes active; Deactivate (the clocks
// resumed; in gamepad mode the focused element inside the panel remembered)
// each time it stops being active, after its completion callback ran, and
// OnHidden when that switch also hid it. Close starts the program-wide
// delayed close (PendingClose); Update pops the panel through the screen
// once CloseDelay seconds of the game clock have passed, then asks for the
// scene switch CloseAndSwitchScene named.
//
// Main thread only.
class DravonUIPanelController : public SafePointerRoot
{
public:
    // Escape key, then the confirm keys in the order they are tested.
    static constexpr u32 kBackKey = 1;
    static constexpr u32 kConfirmKeySpace = 57;
    static constexpr u32 kConfirmKeyEnter = 28;
    static constexpr const char* kDefaultOpenSound = "UI_WindowPop";
    static constexpr const char* kDefaultCloseSound = "UI_Exit";

    // No root element, no navigation buttons or scroll targets, the back
    // callback closing the panel (through the virtual Close), no confirm
    // callback, the default sounds.
    DravonUIPanelController();
    // 0: releases every weak pointer and name; the navigation buttons last
    // to first.
    ~DravonUIPanelController() override;
    DravonUIPanelController(const DravonUIPanelController&) = delete;
    DravonUIPanelController& operator=(const DravonUIPanelController&) = delete;

    // 1 and 2 are SafePointerRoot's.

    // 3: every tick while the panel is active: completes a due delayed
    // close.
    virtual void Update();
    // 4: a key press (DirectInput code) while the panel is active; true when
    // handled. The base handles none.
    virtual bool ProcessKeyPressEvent(i32 key);
    // 5: a typed character while the panel is active.
    virtual bool ProcessKeyCharEvent(i32 character);
    // 6: text input.
    virtual bool ProcessTextEvent(const char16_t* text);
    // 7: the panel was left and hidden by the same switch.
    virtual void OnHidden();
    // 8: the end of Activate.
    virtual void OnActivated();
    // 9: every tick while the panel is active, in the input phase:
    // navigation buttons (gamepad mode only), back and confirm keys, the
    // mouse wheel over the scroll targets.
    virtual void ProcessInput();
    // 10: once, at registration: keeps the screen, the root and its name;
    // the open effect time and the close delay become 0. Panel kinds call
    // it first, then find their widgets.
    virtual void Bind(DravonUIScreenWithPanels* screen, UIElement* root);
    // 11: starts the delayed close and plays the close sound. The pointer
    // is not used.
    virtual void Close(void* pointer);
    // 12: pops the panel through its screen at once: no sound, no delay.
    virtual void CloseNow();
    // 13: after the switch to the panel. Plays the open sound unless the
    // parameters ask for silence, cancels any pending delayed close and
    // copies the completion callback and its target (none without
    // parameters). The parameters are read here only.
    virtual void Open(DravonUIPanelParams* params);
    // 14: the completion callback a panel gives a sub-panel it opens.
    virtual void OnChildPanelClosed(DravonUIPanelResult* result);
    // 15: the value reported each time the panel stops being active; 0.
    virtual i64 GetResult();
    // 16: the game asked the active screen to refresh.
    virtual void RefreshContent();
    // 17: to every registered panel when the input mode changes
    // (INPUTMODE_GAMEPAD 0, INPUTMODE_MOUSE 1, ...).
    virtual void OnInputModeChanged(u32 mode);
    // 18: where gamepad focus navigation starts while nothing has focus:
    // the screen's centre (0.5, 0.5, 0.5, 0.5).
    virtual Vector GetGamepadFocusOrigin();
    // 19, 20: the sound entry, unless its name is empty.
    virtual void PlayOpenSound();
    virtual void PlayCloseSound();
    // 21: right after Activate, from the screen.
    virtual void OnBecameActive();

    // Binds gamepad action `action` to `element`: an entry of that action
    // gets the new element (null keeps an entry that never fires), else a
    // new entry is appended.
    void RegisterNavigationButton(u32 action, UIElement* element);
    void ClearNavigationButtons();
    void SetBackCallback(DravonUIPanelCallback callback) { m_backCallback = callback; }
    void SetConfirmCallback(DravonUIPanelCallback callback) { m_confirmCallback = callback; }
    // The mouse wheel scrolls `element` (a scroll pane) while the cursor is
    // over it.
    void AddScrollTarget(UIElement* element);
    // Opens another panel over this one, which stays shown; nothing before
    // Bind.
    UIElement* OpenPanel(const char* panelName, DravonUIPanelParams* params);
    // Close, and once the close completes a switch to `sceneName` (copied).
    void CloseAndSwitchScene(const char* sceneName);
    // Run by the panel screen as the panel becomes active / stops being
    // active.
    void Activate();
    void Deactivate();
    // The completion callback and a new weak reference to its target.
    void GetCompletionCallback(DravonUIPanelCompletionCallback& callback,
                               SafePointer<SafePointerRoot>& target) const;

    DravonUIScreenWithPanels* GetPanelScreen() const { return m_panelScreen; }
    UIElement* GetRootElement() const { return m_rootElement.Get(); }
    const NameString& GetRootName() const { return m_rootName; }
    UIElement* GetFocusToRestore() const { return m_focusToRestore.Get(); }
    const DynarraySafe<DravonUIPanelNavigationButton>& GetNavigationButtons() const
    {
        return m_navigationButtons;
    }
    const NameString& GetOpenSound() const { return m_openSound; }
    const NameString& GetCloseSound() const { return m_closeSound; }
    void SetOpenSound(const char* name) { m_openSound = NameString(name); }
    void SetCloseSound(const char* name) { m_closeSound = NameString(name); }
    float GetOpenEffectTime() const { return m_openEffectTime; }
    void SetOpenEffectTime(float seconds) { m_openEffectTime = seconds; }
    // Seconds of the game clock between Close and the pop.
    float GetCloseDelay() const { return m_closeDelay; }
    void SetCloseDelay(float seconds) { m_closeDelay = seconds; }

protected:
    void _FreeNavigationButtons();

    // The scrolling of a panel's long page, shared by the log pages. The
    // pad's stick scrolls `pane` (a scroll pane, or null) by `speed` units a
    // second of frame time: a page may hold the game's clock while it shows.
    static void ScrollByPadStick(UIElement* pane, float speed);
    // The text `hintName` under the root (nothing when there is none) reads
    // `padKey` in gamepad mode and `pointerKey` otherwise, in its first forms.
    void ShowScrollHint(const char* hintName, const char* padKey, const char* pointerKey) const;

    DravonUIPanelCallback m_backCallback = nullptr;
    DravonUIPanelCallback m_confirmCallback = nullptr;
    DravonUIPanelCompletionCallback m_completionCallback = nullptr;
    SafePointer<SafePointerRoot> m_completionTarget;
    DynarraySafe<SafePointer<UIElement>> m_scrollTargets;
    SafePointer<UIElement> m_rootElement;
    SafePointer<UIElement> m_focusToRestore;
    NameString m_rootName;
    NameString m_openSound;
    NameString m_closeSound;
    DravonUIScreenWithPanels* m_panelScreen = nullptr;
    float m_openEffectTime = 0.0f;
    float m_closeDelay = 0.0f;
    DynarraySafe<DravonUIPanelNavigationButton> m_navigationButtons;
};
