#pragma once
#include "core/containers/Dynarray.h"
#include "input/InputKeys.h"
#include "input/InputTap.h"
#include "input/devices/DIController.h"
#include "input/devices/KeyboardDevice.h"
#include "input/devices/XController.h"

namespace platform
{
struct WindowEvent;
}

// The tap-move threshold of mouse tap emulation (window-normalised units; 0
// until set). One engine-wide value: Game::SetTapMoveThreshold writes it.
void SetTapMoveThreshold(float threshold);
float GetTapMoveThreshold();

class InputManager;
// The game object's input object, for readers below the shell that need the
// taps of the moment (a pinch reads where its two touches are); null while
// there is no game. The game object sets it for its lifetime. Main thread.
void SetGameInputManager(InputManager* manager);
InputManager* GetGameInputManager();

// Where the devices read the machine; any null member means the machine's own.
struct InputDevicePorts
{
    KeyboardDevice::HeldKeysFunction heldKeys = nullptr;
    platform::XInputPort* pads = nullptr;
    platform::JoystickPort* joystick = nullptr;
};

// The game object's single input object: the keyboard, two pads and one
// joystick, the mouse through window messages, taps for mouse and touch, the
// frame's input events and the consumed pad keys. Every state query compares
// the current pass with the previous one. Main thread only.
//
// Positions entering the mouse queue or a tap are window-normalised (0..1,
// y down), clamped, then mapped: x' = (x + offset x) * scale x.
class InputManager
{
public:
    using ClockFunction = Time (*)();

    struct MouseEventRecord
    {
        u32 kind = 0; // 0..8 buttons (see OnMouseButton), 9 move, 10 left, 11 entered the window
        float x = 0.0f;
        float y = 0.0f;
    };

    // `now` reads the time stamps of taps (null: the hardware clock).
    explicit InputManager(ClockFunction now = nullptr);
    // Frees the devices without calling any port (see ReleaseDevices).
    ~InputManager();
    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;

    // Life cycle, in this order: init, create devices, ..., release devices.
    // Init clears the key and mouse states and the pointer mapping; it
    // cannot fail on this platform. ReleaseDevices closes the joystick and
    // lets go of every port; the owner calls it before the ports' owners go
    // (the game does in Game::Close), since the destructor calls no port.
    bool InitDirectInput();
    bool CreateDevices(const InputDevicePorts& ports = {});
    void ReleaseDevices();
    void ReleaseDirectInput() {}
    void ReconnectDIController();
    void ReleaseDIController();
    // A device was plugged in or removed: connect a joystick, poll the pads
    // at the next pass.
    void OnDeviceChange();
    bool AreDevicesCreated() const { return m_devicesCreated; }

    // The game object wires its tap path (to the UI screens) here; null:
    // nothing takes taps.
    void SetTapHandler(InputTapHandler* handler) { m_tapHandler = handler; }
    void SetMouseTapEmulation(bool on) { m_mouseTapEmulation = on; }
    bool IsMouseTapEmulationEnabled() const { return m_mouseTapEmulation; }
    // Pad 256 sets every bit or none; otherwise bit `pad`.
    void SetControllerEnabled(bool enable, i32 pad);
    u32 GetEnabledPadMask() const { return m_enabledPadMask; }
    // Pad 256: every existing enabled pad; otherwise that pad, enabled or not.
    void SetVibration(float left, float right, i32 pad);
    // Maps window-normalised positions onto the rendered view.
    void SetPointerMapping(float scaleX, float scaleY, float offsetX, float offsetY);

    // Window input. A window event of the window layer, with the client size
    // in pixels: mouse, wheel, touch and device changes go to the handlers
    // below. Keys and characters pass through the game object (console, key
    // bindings, UI screens) before they become events, so they answer false
    // here like every other event that is not input.
    bool OnWindowEvent(const platform::WindowEvent& event, i32 clientWidth, i32 clientHeight);
    // Kinds 0..8: left down, up, double click, right down, up, double click,
    // middle down, up, double click.
    void OnMouseButton(float x, float y, u32 kind);
    void OnMouseMove(float x, float y);
    // The wheel direction (+1 or -1) is stored with SetPendingWheel first.
    void OnMouseWheel(float x, float y, i32 delta, i32 step);
    void SetPendingWheel(float direction) { m_pendingWheel = direction; }
    void OnTapBegin(i32 code, float x, float y);
    void OnTapEnd(i32 code, float x, float y);
    void OnTapMove(i32 code, float x, float y);
    void AddEvent(u32 kind, u32 value);

    // One input pass at `now`: true when a pad or joystick connected or
    // disconnected. The game object runs passes until the mouse queue is
    // empty, so each queued button record gets a pass of its own.
    bool Update(Time now);
    bool HasQueuedMouseEvents() const { return !m_mouseQueue.IsEmpty(); }
    i32 GetQueuedMouseEventCount() const { return m_mouseQueue.Size(); }
    const Dynarray<InputEventRecord>& GetEvents() const { return m_events; }
    void ClearEvents() { m_events.SetSize(0); }
    // End of every frame: ended taps leave the list (order not kept).
    void RemoveEndedTaps();
    // Application deactivation: every live tap ends (events sent) and every
    // enabled pad stops vibrating.
    void EndAllTaps();

    // Keys and mouse buttons; codes outside the key space are not pressed.
    bool IsKeyPressed(u32 code) const;
    bool IsKeyPressedForTheFirstTime(u32 code) const;
    bool IsKeyReleasedForTheFirstTime(u32 code) const;
    bool IsMouseButtonOrTapPressed(u32 code) const;
    void GetKeyName(char* buffer, u32 size, u32 code) const;
    const Vector& GetCursorPosition() const { return m_cursor; }
    // The game object moves the pointer to where a tap begins or moves.
    void SetCursorPosition(float x, float y) { m_cursor = Vector(x, y, 0.0f, 0.0f); }
    float GetMouseWheel() const { return m_wheel; }
    bool IsCursorOnWindow() const { return m_cursorOnWindow; }

    // Pads (0, 1 or 256).
    bool IsXControllerPresent(i32 pad) const;
    bool IsXControllerKeyPressed(u32 key, i32 pad) const;
    bool IsXControllerKeyPressedForTheFirstTime(u32 key, i32 pad) const;
    bool IsXControllerKeyReleasedForTheFirstTime(u32 key, i32 pad) const;
    // Later pressed queries of this pass answer false for the key.
    void ConsumeXControllerKey(u32 key, i32 pad);
    bool IsXControllerKeyConsumed(u32 key, i32 pad) const;
    Vector GetXControllerAnalogInput(i32 pad) const;
    float GetXControllerLeftTriggerInput(i32 pad) const;
    float GetXControllerRightTriggerInput(i32 pad) const;
    XController* GetXController(i32 pad) const;

    // The joystick (buttons 1..32).
    bool IsDIControllerPresent() const { return m_diController.IsPresent(); }
    bool IsDIButtonPressed(i32 n) const { return m_diController.IsButtonPressed(n); }
    bool IsDIButtonPressedForTheFirstTime(i32 n) const
    {
        return m_diController.IsButtonPressedForTheFirstTime(n);
    }
    Vector GetDIControllerAnalogInput() const { return m_diController.GetAnalogInput(); }
    // UTF-8 names, empty when there is no joystick or no such button.
    void GetDIDeviceName(char* buffer, u32 size) const { m_diController.GetDeviceName(buffer, size); }
    void GetDIButtonName(char* buffer, u32 size, u32 button) const
    {
        m_diController.GetButtonName(buffer, size, button);
    }

    // Taps.
    u32 GetNewTap(i32* outCode);
    // The first new (or ended, unretrieved) tap inside `area`.
    u32 GetNewTapWithin(const TapArea& area, i32* outCode);
    u32 GetNextReleasedTap();
    u32 GetNextTapId(u32 id) const;
    // Answers the current position; unknown ids give zero and leave
    // `outDistance` and `outRaw` untouched. Any out pointer may be null.
    Vector GetTap(u32 id, i32* outCode, Vector* outStart, float* outDistance, float* outDuration,
                  Vector* outRaw) const;
    bool IsTapActive(u32 id) const;
    void CancelTapAsClick(u32 id);
    void MarkTapRetrieved(u32 id);
    void SetTapPointerOffset(i32 code, float x, float y);
    const Dynarray<InputTap>& GetTaps() const { return m_taps; }

private:
    // Deletes the keyboard and pad objects; calls no port.
    void FreeDevices();

    struct EmulatedPointer
    {
        Vector start{0.0f, 0.0f, 0.0f, 1.0f};
        Vector current{0.0f, 0.0f, 0.0f, 1.0f};
        float offsetX = 0.0f;
        float offsetY = 0.0f;
        bool pressed = false;
        bool mirrored = false;
        bool inDeadZone = false;
    };
    struct ConsumedKey
    {
        i32 pad = 0;
        i32 key = 0;
    };

    void QueueMouseRecord(u32 kind, float x, float y);
    void ProcessMouseRecord(const MouseEventRecord& record);
    void MoveEmulatedPointer(EmulatedPointer& pointer, float x, float y) const;
    float MapX(float x) const { return (x + m_offsetX) * m_scaleX; }
    float MapY(float y) const { return (y + m_offsetY) * m_scaleY; }
    static void UpdateGreatestDistance(InputTap& tap);
    void MoveTaps(i32 code, float mappedX, float mappedY);
    bool IsPadEnabled(i32 pad) const { return (m_enabledPadMask >> pad) & 1u; }
    InputTap* FindTap(u32 id);
    const InputTap* FindTap(u32 id) const;
    // `area` null: any position.
    u32 RetrieveFirstNewTap(const TapArea* area, i32* outCode);

    ClockFunction m_now;
    InputTapHandler* m_tapHandler = nullptr;
    float m_wheel = 0.0f;
    u8 m_mouse[kMouseButtonCount] = {};
    u8 m_previousMouse[kMouseButtonCount] = {};
    u8 m_keys[platform::kDirectInputKeyCount] = {};
    u8 m_previousKeys[platform::kDirectInputKeyCount] = {};
    KeyboardDevice* m_keyboard = nullptr;
    u8 m_mouseLatches[kMouseButtonCount] = {};
    Dynarray<MouseEventRecord> m_mouseQueue;
    float m_pendingWheel = 0.0f;
    EmulatedPointer m_pointers[kMouseButtonCount];
    Dynarray<ConsumedKey> m_consumedKeys;
    XController* m_pads[kPadCount] = {};
    u32 m_enabledPadMask = 0xFFFFFFFFu;
    DIController m_diController;
    Vector m_cursor{0.5f, 0.5f, 0.0f, 0.0f};
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_offsetX = 0.0f;
    float m_offsetY = 0.0f;
    float m_lastMouseX = 0.5f; // mapped, for the enter and leave records
    float m_lastMouseY = 0.5f;
    bool m_cursorOnWindow = true;
    bool m_devicesCreated = false;
    Dynarray<InputTap> m_taps;
    u32 m_nextTapId = 1;
    Dynarray<InputEventRecord> m_events;
    bool m_mouseTapEmulation = true;
};
