#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Matrix.h"
#include "core/weak/SafePointer.h"
#include "ui/UIScreen.h"

// What the screen stack asks of the rest of the game object: the hardware
// cursor switch and the pad's A button (XINPUT_GAMEPAD_A on any enabled pad,
// with the "Enable controller" switch applied).
class UIScreenStackInput
{
public:
    virtual ~UIScreenStackInput() = default;
    virtual bool IsHardwareCursorEnabled() const = 0;
    virtual bool IsActivatePressedForTheFirstTime() const = 0;
    // Later pressed queries of this pass see the A press as taken.
    virtual void ConsumeActivate() = 0;
};

// The UI screens drawn over the scene, bottom first, that receive input before
// the game does: which screen takes a character or a tap, which screens are
// drawn, which element is hovered and which has the gamepad focus. Screens and
// elements are held weakly. Main thread only.
//
// Every search walks the shown screens from the top down and stops at a
// barrier: a screen that blocks scene rendering or is an input barrier and
// did not produce a result.
class UIScreenStack
{
public:
    // A stick deflection under this length moves no focus.
    static constexpr float kFocusDeflection = 0.45f;

    UIScreenStack() = default;
    ~UIScreenStack() = default;
    UIScreenStack(const UIScreenStack&) = delete;
    UIScreenStack& operator=(const UIScreenStack&) = delete;

    // Null: no hardware cursor and no A button.
    void SetInput(UIScreenStackInput* input) { m_input = input; }

    // Pushes the screen on top; null is ignored.
    void AppendScreen(UIScreen* screen);
    // With `release` every screen still alive is released; the stack is empty.
    void Clear(bool release);
    // Drops the entries whose screen is gone, keeping the order.
    void RemoveDeadScreens();
    i32 GetScreenCount() const { return m_screens.Size(); }
    // Screen `index` (0 = bottom), null when gone or out of range.
    UIScreen* GetScreen(i32 index) const;

    // Input walks: true when a screen took the input. A barrier that does not
    // take a tap swallows it (true), so it never becomes a game event. A
    // screen's handler may change the stack (its script switches screens) or
    // release its own screen: the input has acted on the UI then, so the walk
    // ends there as taken, and the input reaches neither a screen that was not
    // under it nor the game.
    bool OnKey(u32 character);
    bool OnTapBegin(u32 tapId, i32 code, float x, float y);
    bool OnTapEnd(u32 tapId, i32 code, float x, float y);
    bool OnTapMove(u32 tapId, i32 code, float x, float y);

    // Hover under the cursor (screen point), then the screens' element updates.
    void UpdateHover(const Vector& cursor);
    // Moves the focus one step per stick deflection and clicks the focused
    // element on an A press.
    void UpdateGamepadFocus(const Vector& stick);
    // Moves the focus look from the old focused element to `element` (null:
    // none).
    void SetFocusedElement(UIElement* element);
    UIElement* GetFocusedElement() const { return m_focused.Get(); }
    UIElement* GetHoveredElement() const { return m_hovered.Get(); }
    // While locked the stick moves no focus and A clicks nothing.
    void SetFocusLock(bool locked) { m_focusLock = locked; }
    bool IsFocusLocked() const { return m_focusLock; }
    i32 GetFocusSector() const { return m_focusSector; }

    bool IsGameplayPausedByScreen() const;
    bool IsSceneHiddenByScreen() const;
    bool IsBlockingScreenVisible() const;

    // Draws from the topmost shown screen that blocks scene rendering (or the
    // bottom) up to the top, each followed by its hit-test update.
    void Render(u32 width, u32 height, Time gameClock, Time gameplayClock, const Vector& cursor);

    // The stick direction's sector: 0 right, 2 up, 4 left, 6 down, each 45
    // degrees wide around its direction (y up); -1 under the deflection.
    static i32 StickSector(float x, float y);

private:
    enum class TapKind
    {
        Begin,
        End,
        Move,
    };
    static bool IsBarrier(const UIScreen& screen);
    // Whether entry `index` no longer holds `screen` after a handler ran.
    bool StackChangedUnder(i32 index, const UIScreen* screen) const;
    bool OnTap(TapKind kind, u32 tapId, i32 code, float x, float y);
    void MoveFocus(float x, float y);
    void ActivateFocused();

    DynarraySafe<SafePointer<UIScreen>> m_screens;
    SafePointer<UIElement> m_hovered;
    SafePointer<UIElement> m_focused;
    UIScreenStackInput* m_input = nullptr;
    i32 m_focusSector = -1;
    bool m_sectorLatched = false;
    bool m_focusLock = false;
};
