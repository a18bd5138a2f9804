#pragma once
#include "core/math/Vector.h"
#include "platform/Types.h"

// What the game delegate reads of the player's input and changes of the
// input mode and the system cursor: the engine's game object and settings
// (EngineDelegateInput) or, in tests, a scripted stand-in.
//
// Main thread only.
class DravonDelegateInput
{
public:
    // Pad index meaning "any enabled pad".
    static constexpr i32 kAnyPad = 256;

    virtual ~DravonDelegateInput() = default;

    // The settings' input mode (INPUTMODE_GAMEPAD 0, INPUTMODE_MOUSE 1, ...).
    virtual u32 GetInputMode() const = 0;
    virtual void SetInputMode(u32 mode) = 0;
    virtual void EnableHardwareCursor(bool show, bool centre) = 0;

    // Whether the pad button went down this frame and was not consumed.
    virtual bool IsPadButtonPressedForTheFirstTime(u32 button, i32 pad) const = 0;
    // Marks the button consumed for the rest of the frame.
    virtual void ConsumePadButton(u32 button, i32 pad) = 0;
    // Pressed this frame, and then consumed so that nothing else acts on it.
    bool TakePadButtonPress(u32 button, i32 pad)
    {
        if (!IsPadButtonPressedForTheFirstTime(button, pad))
            return false;
        ConsumePadButton(button, pad);
        return true;
    }
    // The pad's stick vector; zero while pads are disabled.
    virtual Vector GetPadStick(i32 pad) const = 0;

    virtual float GetMouseWheel() const = 0;
    // 0x10000 left, 0x10001 right, 0x10002 middle.
    virtual bool IsMouseButtonPressedForTheFirstTime(u32 button) const = 0;
    // Held, or a tap is active.
    virtual bool IsMouseButtonOrTapPressed(u32 button) const = 0;
    // A keyboard key code (DirectInput numbering).
    virtual bool IsKeyPressedForTheFirstTime(u32 key) const = 0;
    // The next tap not yet retrieved (0: none), then marked retrieved.
    virtual u32 GetNewTap() = 0;
    // ---- Panels: the cursor ----
    // The cursor as the UI hit tests take it: (x, y, 0, 1), normalised over
    // the window, y down. The engine's cursor unless overridden.
    virtual Vector GetCursorPosition() const;
    // ---- End of panels: the cursor ----
};

// The engine's input: the game object's input queries and the settings'
// input mode.
DravonDelegateInput& GetEngineDelegateInput();
