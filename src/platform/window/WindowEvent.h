#pragma once
#include "platform/Types.h"

namespace platform
{
// What happened to the game window, in the shape the engine's window procedure
// expects: one record per message, delivered in arrival order on the main thread.
enum class WindowEventKind : u8
{
    None,
    Close,       // the user or the system (SIGTERM) asks the program to end; may arrive twice
    Activated,   // the window received the keyboard focus
    Deactivated, // the window lost the keyboard focus
    Paint,       // part of the window must be redrawn
    Moved,       // x, y: the window's new position on the desktop
    Sizing,      // x, y: client size while the user drags a window edge (before Size)
    Size,        // x, y: the client size after any change, ours or the user's
    Minimised,
    Maximised,
    Restored,
    KeyDown,     // virtualKey, extendedKey, repeat, modifiers
    KeyUp,       // virtualKey, extendedKey, modifiers
    Char,        // character: one UTF-16 unit; astral characters come as two events
    MouseMove,   // x, y: client pixels
    MouseButton, // x, y, button, action
    MouseWheel,  // x, y, wheelDelta
    MouseEnter,  // the pointer entered the client area
    MouseLeave,  // the pointer left the client area
    TouchDown,   // touchId, touchX, touchY: client pixels
    TouchMove,
    TouchUp,
    DeviceChange, // a game controller or joystick was plugged in or removed
};

enum class MouseButton : u8
{
    Left,
    Right,
    Middle,
};

// A second press within the system's double-click time arrives as DoubleClick in
// place of Down, so a double click reads Down, Up, DoubleClick, Up.
enum class MouseButtonAction : u8
{
    Down,
    Up,
    DoubleClick,
};

// Bits of WindowEvent::modifiers: the modifier keys held when the key event arrived.
enum KeyModifier : u8
{
    kModifierShift = 0x1,
    kModifierControl = 0x2,
    kModifierAlt = 0x4,
    kModifierNumLock = 0x8,
};

// Only the fields that the kind names carry meaning; the others stay zero.
struct WindowEvent
{
    WindowEventKind kind = WindowEventKind::None;
    u32 timeMs = 0; // milliseconds since the video layer started, when the event was queued
    i32 x = 0;
    i32 y = 0;
    u32 virtualKey = 0;       // Windows virtual-key code, see VirtualKeys.h
    bool extendedKey = false; // the key sits in the extended block (right Ctrl/Alt, arrows, ...)
    bool repeat = false;      // a key down produced by holding the key
    u8 modifiers = 0;         // KeyModifier bits
    unichar character = 0;
    MouseButton button = MouseButton::Left;
    MouseButtonAction action = MouseButtonAction::Down;
    i32 wheelDelta = 0; // 120 per notch, positive away from the user
    i64 touchId = 0;    // stable while the finger stays down
    float touchX = 0.0f;
    float touchY = 0.0f;
};

// Receives the window's events. Called on the thread that pumps the events.
class WindowEventSink
{
public:
    virtual ~WindowEventSink() = default;
    virtual void OnWindowEvent(const WindowEvent& event) = 0;
};
} // namespace platform
