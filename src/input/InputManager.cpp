/*
 * Turns window events and polled devices into input state that the game queries. Window events
 * queue mouse records and, with tap emulation on, also drive taps; Update then polls the keyboard,
 * applies one queued record and updates the pads. The "first time" queries for keys and mouse
 * buttons compare the snapshots of the last two Updates, so they hold for one Update only.
 * Keyboard and XInput pads exist between CreateDevices and ReleaseDevices, while the mouse path
 * works without them. Pad queries take one pad's index or kControllerIndexAny, which looks at the
 * enabled pads only.
 */
#include "input/InputManager.h"

#include "core/log/GameConsole.h"
#include "platform/window/WindowEvent.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Compared with distances in window fractions (0 to 1), not pixels, and shared by all managers. At
// 0 the first real movement already leaves the dead zone.
float g_tapMoveThreshold = 0.0f;

float Clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

bool IsMouseCode(u32 code)
{
    return code >= kMouseButtonMin && code < kMouseButtonMax;
}
} // namespace

void SetTapMoveThreshold(float threshold)
{
    g_tapMoveThreshold = threshold;
}

float GetTapMoveThreshold()
{
    return g_tapMoveThreshold;
}

namespace
{
// Not owned: the setter just stores the pointer, and null means that no manager is registered.
InputManager* s_gameInputManager = nullptr;
} // namespace

void SetGameInputManager(InputManager* manager)
{
    s_gameInputManager = manager;
}

InputManager* GetGameInputManager()
{
    return s_gameInputManager;
}

InputManager::InputManager(ClockFunction now) : m_now(now ? now : &Time::Now)
{
    m_mouseQueue.SetCapacity(16);
    m_taps.SetCapacity(16);
}

InputManager::~InputManager()
{
    // Frees the device objects but calls no port: the ports are the
    // machine's static ones, which the exit handlers may have destroyed
    // before this manager. ReleaseDevices (in Game::Close) is the release.
    FreeDevices();
}

// Creates no device. It clears the key and mouse snapshots and sets the pointer mapping to scale 1
// and offset 0; CreateDevices does the rest.
bool InputManager::InitDirectInput()
{
    std::memset(m_keys, 0, sizeof(m_keys));
    std::memset(m_previousKeys, 0, sizeof(m_previousKeys));
    std::memset(m_mouse, 0, sizeof(m_mouse));
    std::memset(m_previousMouse, 0, sizeof(m_previousMouse));
    m_devicesCreated = false;
    SetPointerMapping(1.0f, 1.0f, 0.0f, 0.0f);
    return true;
}

bool InputManager::CreateDevices(const InputDevicePorts& ports)
{
    // Releasing first lets this be called again without leaking the previous keyboard and pads.
    ReleaseDevices();
    m_cursor = Vector(0.5f, 0.5f, 0.0f, 0.0f);
    m_devicesCreated = true;
    m_keyboard = new KeyboardDevice(ports.heldKeys);
    for (i32 pad = 0; pad < kPadCount; ++pad)
        m_pads[pad] = new XController(static_cast<u32>(pad), ports.pads);
    m_diController.Init(ports.joystick);
    return true;
}

// Unlike the destructor, this also detaches the joystick from its port, so it must run while the
// ports still exist.
void InputManager::ReleaseDevices()
{
    FreeDevices();
    m_diController.Detach();
}

void InputManager::FreeDevices()
{
    m_devicesCreated = false;
    delete m_keyboard;
    m_keyboard = nullptr;
    for (XController*& pad : m_pads)
    {
        delete pad;
        pad = nullptr;
    }
}

void InputManager::ReconnectDIController()
{
    // The flag keeps a reconnect from reaching the joystick before CreateDevices has given it a
    // port or after the devices were released.
    if (m_devicesCreated)
        m_diController.Connect();
}

void InputManager::ReleaseDIController()
{
    m_diController.Release();
}

void InputManager::OnDeviceChange()
{
    if (m_devicesCreated)
        m_diController.Connect();
    for (XController* pad : m_pads)
    {
        if (pad)
            pad->ResetPollTimer();
    }
}

void InputManager::SetControllerEnabled(bool enable, i32 pad)
{
    // The mask has one bit per pad: switching pad 1 off turns 0xFFFFFFFF into 0xFFFFFFFD. Indexes
    // outside 0 to 31 are ignored, since shifting a 32-bit value that far is undefined.
    if (pad == kControllerIndexAny)
        m_enabledPadMask = enable ? 0xFFFFFFFFu : 0u;
    else if (pad >= 0 && pad < 32)
        m_enabledPadMask = enable ? (m_enabledPadMask | (1u << pad)) : (m_enabledPadMask & ~(1u << pad));
}

void InputManager::SetVibration(float left, float right, i32 pad)
{
    if (pad == kControllerIndexAny)
    {
        for (i32 i = 0; i < kPadCount; ++i)
        {
            if (m_pads[i] && IsPadEnabled(i))
                m_pads[i]->SetVibration(left, right);
        }
    }
    else if (XController* controller = GetXController(pad))
    {
        controller->SetVibration(left, right);
    }
}

void InputManager::SetPointerMapping(float scaleX, float scaleY, float offsetX, float offsetY)
{
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    m_offsetX = offsetX;
    m_offsetY = offsetY;
}

bool InputManager::OnWindowEvent(const platform::WindowEvent& event, i32 clientWidth, i32 clientHeight)
{
    using platform::WindowEventKind;
    // Positions become fractions of the client area: x 480 in a width of 1920 gives 0.25. A client
    // size of zero counts as 1 to avoid dividing by zero.
    const float width = clientWidth > 0 ? static_cast<float>(clientWidth) : 1.0f;
    const float height = clientHeight > 0 ? static_cast<float>(clientHeight) : 1.0f;
    const float x = static_cast<float>(event.x) / width;
    const float y = static_cast<float>(event.y) / height;
    switch (event.kind)
    {
    case WindowEventKind::MouseMove:
        OnMouseMove(x, y);
        return true;
    case WindowEventKind::MouseButton:
    {
        // Record kinds come in threes per button: left starts at 0, right at 3, the rest at 6,
        // plus 0 for down, 1 for up and 2 for a double click. Releasing the right button is thus
        // 4. ProcessMouseRecord and OnMouseButton take the number apart again with / 3 and % 3.
        const u32 base = event.button == platform::MouseButton::Left    ? 0u
                         : event.button == platform::MouseButton::Right ? 3u
                                                                        : 6u;
        // A double click stands for the second press as well.
        if (event.action == platform::MouseButtonAction::DoubleClick)
        {
            OnMouseButton(x, y, base + 2);
            OnMouseButton(x, y, base);
        }
        else
        {
            OnMouseButton(x, y, event.action == platform::MouseButtonAction::Down ? base : base + 1);
        }
        return true;
    }
    case WindowEventKind::MouseWheel:
        // Only the direction is kept: deltas of 120 and 240 both store 1.0.
        SetPendingWheel(event.wheelDelta < 0 ? -1.0f : 1.0f);
        OnMouseWheel(x, y, event.wheelDelta, 120);
        return true;
    case WindowEventKind::MouseEnter:
        // Each record carries a position that becomes the cursor's, so entering and leaving repeat
        // the last known one and do not move the cursor.
        QueueMouseRecord(11, m_lastMouseX, m_lastMouseY);
        return true;
    case WindowEventKind::MouseLeave:
        QueueMouseRecord(10, m_lastMouseX, m_lastMouseY);
        return true;
    case WindowEventKind::TouchDown:
    case WindowEventKind::TouchMove:
    case WindowEventKind::TouchUp:
    {
        const i32 code = static_cast<i32>(event.touchId);
        const float tx = Clamp01(event.touchX / width);
        const float ty = Clamp01(event.touchY / height);
        if (event.kind == WindowEventKind::TouchDown)
            OnTapBegin(code, tx, ty);
        else if (event.kind == WindowEventKind::TouchMove)
            OnTapMove(code, tx, ty);
        else
            OnTapEnd(code, tx, ty);
        return true;
    }
    case WindowEventKind::DeviceChange:
        OnDeviceChange();
        return true;
    default:
        return false;
    }
}

// Replacing a waiting move loses nothing, because the next record has its own position. It matters
// because Update takes only one record at a time: a run of moves would otherwise leave the cursor
// lagging behind the mouse. Button records are never replaced.
void InputManager::QueueMouseRecord(u32 kind, float x, float y)
{
    const MouseEventRecord record{kind, x, y};
    // A move still waiting is absorbed by whatever comes next.
    if (!m_mouseQueue.IsEmpty() && m_mouseQueue.Last().kind == 9)
        m_mouseQueue.Last() = record;
    else
        m_mouseQueue.Add(record);
}

// Queues the button record first, whether or not taps are emulated, and then plays the press or
// release as a finger.
void InputManager::OnMouseButton(float x, float y, u32 kind)
{
    x = Clamp01(x);
    y = Clamp01(y);
    m_lastMouseX = MapX(x);
    m_lastMouseY = MapY(y);
    QueueMouseRecord(kind, m_lastMouseX, m_lastMouseY);
    // Lets through kinds 0, 1, 3, 4, 6 and 7, the presses and releases. A double click starts no
    // tap of its own; the press that OnWindowEvent sends right after it does.
    if (!m_mouseTapEmulation || kind > 7 || kind % 3 == 2)
        return;
    // Kind 4 gives index 1 and tap code 65537, the right button's release. Press, move and release
    // must arrive at the same code to act on the same tap.
    const i32 index = static_cast<i32>(kind / 3);
    const i32 code = static_cast<i32>(kMouseButtonMin) + index;
    EmulatedPointer& pointer = m_pointers[index];
    if (kind % 3 == 0)
    {
        pointer.pressed = true;
        pointer.mirrored = false;
        for (i32 i = 0; i < kMouseButtonCount; ++i)
        {
            if (i != index && m_pointers[i].pressed)
                pointer.mirrored = true;
        }
        // A second button held with the first becomes a second finger,
        // mirrored through the window centre.
        if (pointer.mirrored)
        {
            // A press at (0.2, 0.3) becomes a finger at (0.8, 0.7), so moving the mouse moves the
            // two fingers in opposite directions.
            x = 1.0f - x;
            y = 1.0f - y;
        }
        pointer.start = pointer.current = Vector(x, y, 0.0f, 1.0f);
        pointer.offsetX = pointer.offsetY = 0.0f;
        pointer.inDeadZone = true;
        OnTapBegin(code, x, y);
        return;
    }
    // Remembered before the flag is cleared, because the release has to be mirrored like the press
    // was. Mirroring is settled at the press: letting go of the first button does not change the
    // second finger.
    const bool wasMirrored = pointer.mirrored;
    pointer.pressed = false;
    pointer.mirrored = false;
    if (wasMirrored)
    {
        x = 1.0f - x;
        y = 1.0f - y;
    }
    // Moves once more so that the tap ends at its trailing position. If the mouse never left the
    // dead zone, the tap ends exactly where it began.
    MoveEmulatedPointer(pointer, x, y);
    OnTapEnd(code, pointer.current.x, pointer.current.y);
}

// Updates the emulated finger for a mouse position that is already clamped and, where needed,
// mirrored. Inside the dead zone the finger stays at its start and only the offset back to it is
// recorded; once left, the dead zone does not return until the next press.
void InputManager::MoveEmulatedPointer(EmulatedPointer& pointer, float x, float y) const
{
    const float dx = pointer.start.x - x;
    const float dy = pointer.start.y - y;
    if (pointer.inDeadZone)
    {
        const float threshold = g_tapMoveThreshold;
        const float lengthSquared = dx * dx + dy * dy;
        if (lengthSquared <= threshold * threshold)
        {
            pointer.current = pointer.start;
            pointer.offsetX = dx;
            pointer.offsetY = dy;
            return;
        }
        // Leaving the dead zone: from now on the tap trails the mouse at
        // exactly the threshold's distance, so it does not jump.
        pointer.inDeadZone = false;
        // Cannot be zero here, as the squared length exceeds the squared threshold. With a
        // threshold of 0.05, a start at x 0.5 and the mouse at x 0.6 (same y), dx is -0.1, the
        // offset -0.05 and the finger lands at 0.55.
        const float length = std::sqrt(lengthSquared);
        pointer.offsetX = threshold * dx / length;
        pointer.offsetY = threshold * dy / length;
    }
    pointer.current.x = x + pointer.offsetX;
    pointer.current.y = y + pointer.offsetY;
}

void InputManager::OnMouseMove(float x, float y)
{
    x = Clamp01(x);
    y = Clamp01(y);
    m_lastMouseX = MapX(x);
    m_lastMouseY = MapY(y);
    QueueMouseRecord(9, m_lastMouseX, m_lastMouseY);
    if (!m_mouseTapEmulation)
        return;
    for (i32 index = 0; index < kMouseButtonCount; ++index)
    {
        EmulatedPointer& pointer = m_pointers[index];
        if (!pointer.pressed)
            continue;
        const i32 code = static_cast<i32>(kMouseButtonMin) + index;
        if (pointer.mirrored)
            MoveEmulatedPointer(pointer, 1.0f - x, 1.0f - y);
        else
            MoveEmulatedPointer(pointer, x, y);
        // The tap itself is not moved while in the dead zone; it only learns how far the mouse has
        // strayed.
        if (pointer.inDeadZone)
        {
            SetTapPointerOffset(code, pointer.offsetX, pointer.offsetY);
            continue;
        }
        MoveTaps(code, MapX(pointer.current.x), MapY(pointer.current.y));
    }
}

void InputManager::OnMouseWheel(float x, float y, i32 delta, i32 step)
{
    // Only the direction stored before the call reaches the game.
    (void)x;
    (void)y;
    (void)delta;
    (void)step;
}

void InputManager::AddEvent(u32 kind, u32 value)
{
    m_events.Add(InputEventRecord{kind, value});
}

// Applies a record to the latches, not to m_mouse, which Update copies from them afterwards.
// Latches 0 to 2 hold the buttons and 3 to 5 their double clicks: kind 4 clears latch 1 and kind 5
// sets latch 4. Moves change just the cursor.
void InputManager::ProcessMouseRecord(const MouseEventRecord& record)
{
    switch (record.kind)
    {
    case 0:
    case 1:
    case 3:
    case 4:
    case 6:
    case 7:
        m_mouseLatches[record.kind / 3] = record.kind % 3 == 0 ? 1 : 0;
        break;
    case 2:
    case 5:
    case 8:
        m_mouseLatches[3 + record.kind / 3] = 1;
        break;
    case 10:
        m_cursorOnWindow = false;
        break;
    case 11:
        m_cursorOnWindow = true;
        break;
    default:
        break;
    }
    m_cursor = Vector(record.x, record.y, 0.0f, 0.0f);
}

// Advances all devices by one step and returns whether a pad or the joystick reported a change;
// keyboard and mouse changes do not count towards the result.
bool InputManager::Update(Time now)
{
    // A consumed pad key stays hidden only until the next Update.
    m_consumedKeys.Free();
    if (m_keyboard)
    {
        // The old state must be saved before polling. Afterwards both snapshots would be equal and
        // no key would ever count as newly pressed or released.
        std::memcpy(m_previousKeys, m_keys, sizeof(m_keys));
        m_keyboard->Poll();
        std::memcpy(m_keys, m_keyboard->GetState(), sizeof(m_keys));
    }
    // A double click lasts for one Update, so its latches are cleared before the next record is
    // applied. The button latches stay set until a release record arrives.
    m_mouseLatches[3] = m_mouseLatches[4] = m_mouseLatches[5] = 0;
    // One record per pass: a press and a release in one frame are two passes.
    if (!m_mouseQueue.IsEmpty())
    {
        const MouseEventRecord record = m_mouseQueue[0];
        m_mouseQueue.RemoveAt(0);
        ProcessMouseRecord(record);
    }
    std::memcpy(m_previousMouse, m_mouse, sizeof(m_mouse));
    std::memcpy(m_mouse, m_mouseLatches, sizeof(m_mouse));
    // Wheel movement also lasts for one Update: without a new wheel event the next one reads 0.
    m_wheel = m_pendingWheel;
    m_pendingWheel = 0.0f;

    bool changed = false;
    // No early exit on a change: every pad has to be updated in each pass.
    for (XController* pad : m_pads)
    {
        if (pad && pad->Update(now))
            changed = true;
    }
    if (m_diController.Update(now))
        changed = true;
    return changed;
}

bool InputManager::IsKeyPressed(u32 code) const
{
    if (code < platform::kDirectInputKeyCount)
        return (m_keys[code] & platform::kDirectInputKeyDown) != 0;
    // The range test comes first because it guards the subtraction: 65538 reads m_mouse[2], while
    // a code outside the mouse range answers false without touching the array.
    return IsMouseCode(code) && m_mouse[code - kMouseButtonMin] != 0;
}

bool InputManager::IsKeyPressedForTheFirstTime(u32 code) const
{
    if (code < platform::kDirectInputKeyCount)
        return (m_keys[code] & platform::kDirectInputKeyDown) &&
               !(m_previousKeys[code] & platform::kDirectInputKeyDown);
    return IsMouseCode(code) && m_mouse[code - kMouseButtonMin] && !m_previousMouse[code - kMouseButtonMin];
}

bool InputManager::IsKeyReleasedForTheFirstTime(u32 code) const
{
    if (code < platform::kDirectInputKeyCount)
        return !(m_keys[code] & platform::kDirectInputKeyDown) &&
               (m_previousKeys[code] & platform::kDirectInputKeyDown);
    return IsMouseCode(code) && !m_mouse[code - kMouseButtonMin] && m_previousMouse[code - kMouseButtonMin];
}

// A code that is no mouse code asks for any button, double clicks included. An active tap answers
// true whichever code was asked for.
bool InputManager::IsMouseButtonOrTapPressed(u32 code) const
{
    bool pressed = false;
    if (IsMouseCode(code))
    {
        pressed = m_mouse[code - kMouseButtonMin] != 0;
    }
    else
    {
        for (u8 button : m_mouse)
            pressed = pressed || button != 0;
    }
    if (pressed)
        return true;
    for (const InputTap& tap : m_taps)
    {
        if (tap.state == kTapActive)
            return true;
    }
    return false;
}

void InputManager::GetKeyName(char* buffer, u32 size, u32 code) const
{
    if (m_keyboard)
    {
        m_keyboard->GetKeyName(buffer, size, code);
        return;
    }
    platform::GetDirectInputKeyName(buffer, size, code);
}

// Gives null for any index other than 0 and 1, including kControllerIndexAny, so callers handle
// that value themselves before they come here.
XController* InputManager::GetXController(i32 pad) const
{
    return pad >= 0 && pad < kPadCount ? m_pads[pad] : nullptr;
}

bool InputManager::IsXControllerPresent(i32 pad) const
{
    if (pad == kControllerIndexAny)
    {
        for (i32 i = 0; i < kPadCount; ++i)
        {
            if (m_pads[i] && IsPadEnabled(i) && m_pads[i]->IsConnected())
                return true;
        }
        return false;
    }
    const XController* controller = GetXController(pad);
    return controller && controller->IsConnected() && m_enabledPadMask != 0;
}

// A key consumed on pad 0 is hidden from queries for pad 0 and from any-pad queries, but pad 1
// still reports it.
bool InputManager::IsXControllerKeyConsumed(u32 key, i32 pad) const
{
    for (const ConsumedKey& consumed : m_consumedKeys)
    {
        if (consumed.key == static_cast<i32>(key) && (pad == kControllerIndexAny || consumed.pad == pad))
            return true;
    }
    return false;
}

void InputManager::ConsumeXControllerKey(u32 key, i32 pad)
{
    if (!IsXControllerKeyConsumed(key, pad))
        m_consumedKeys.Add(ConsumedKey{pad, static_cast<i32>(key)});
}

bool InputManager::IsXControllerKeyPressed(u32 key, i32 pad) const
{
    if (IsXControllerKeyConsumed(key, pad))
        return false;
    if (pad != kControllerIndexAny)
    {
        const XController* controller = GetXController(pad);
        return controller && controller->IsKeyPressed(key);
    }
    for (i32 i = 0; i < kPadCount; ++i)
    {
        if (m_pads[i] && IsPadEnabled(i) && m_pads[i]->IsKeyPressed(key))
            return true;
    }
    return false;
}

bool InputManager::IsXControllerKeyPressedForTheFirstTime(u32 key, i32 pad) const
{
    if (IsXControllerKeyConsumed(key, pad))
        return false;
    if (pad != kControllerIndexAny)
    {
        const XController* controller = GetXController(pad);
        return controller && controller->IsKeyPressedForTheFirstTime(key);
    }
    for (i32 i = 0; i < kPadCount; ++i)
    {
        if (m_pads[i] && IsPadEnabled(i) && m_pads[i]->IsKeyPressedForTheFirstTime(key))
            return true;
    }
    return false;
}

// Unlike the two press queries, this one does not look at the consumed keys, so the release of a
// key is reported even if it was consumed.
bool InputManager::IsXControllerKeyReleasedForTheFirstTime(u32 key, i32 pad) const
{
    if (pad != kControllerIndexAny)
    {
        const XController* controller = GetXController(pad);
        return controller && controller->IsKeyReleasedForTheFirstTime(key);
    }
    for (i32 i = 0; i < kPadCount; ++i)
    {
        if (m_pads[i] && IsPadEnabled(i) && m_pads[i]->IsKeyReleasedForTheFirstTime(key))
            return true;
    }
    return false;
}

Vector InputManager::GetXControllerAnalogInput(i32 pad) const
{
    const Vector zero(0.0f, 0.0f, 0.0f, 0.0f);
    if (pad != kControllerIndexAny)
    {
        const XController* controller = GetXController(pad);
        return controller ? controller->GetAnalogInput() : zero;
    }
    // The most deflected enabled pad; pad 0 wins a tie.
    Vector best = zero;
    float bestSum = 0.0f;
    for (i32 i = 0; i < kPadCount; ++i)
    {
        if (!m_pads[i] || !IsPadEnabled(i))
            continue;
        // Compares squared lengths over all four components and takes one pad's vector whole,
        // never a mix. With (0.3, 0, 0, 0) on pad 0 and (0, 0.5, 0, 0) on pad 1, the sums are 0.09
        // and 0.25 and pad 1 is returned.
        const Vector& v = m_pads[i]->GetAnalogInput();
        const float sum = Vector::Dot4(v, v);
        if (sum > bestSum)
        {
            best = v;
            bestSum = sum;
        }
    }
    return best;
}

float InputManager::GetXControllerLeftTriggerInput(i32 pad) const
{
    if (pad != kControllerIndexAny)
    {
        const XController* controller = GetXController(pad);
        return controller ? controller->GetLeftTrigger() : 0.0f;
    }
    // The strongest pull among the enabled pads: 0.2 and 0.7 give 0.7. With no enabled pad the
    // trigger reads as released.
    float best = 0.0f;
    for (i32 i = 0; i < kPadCount; ++i)
    {
        if (m_pads[i] && IsPadEnabled(i))
            best = std::max(best, m_pads[i]->GetLeftTrigger());
    }
    return best;
}

float InputManager::GetXControllerRightTriggerInput(i32 pad) const
{
    if (pad != kControllerIndexAny)
    {
        const XController* controller = GetXController(pad);
        return controller ? controller->GetRightTrigger() : 0.0f;
    }
    // Chosen independently of the left trigger and the sticks, so an any-pad reader may get each
    // from a different pad.
    float best = 0.0f;
    for (i32 i = 0; i < kPadCount; ++i)
    {
        if (m_pads[i] && IsPadEnabled(i))
            best = std::max(best, m_pads[i]->GetRightTrigger());
    }
    return best;
}
