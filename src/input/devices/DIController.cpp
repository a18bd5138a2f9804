/*
 * Polls one joystick through a port and turns its raw state into a dead-zoned stick vector and two
 * button snapshots. Init picks the port and connects, Update refreshes the state, and the button
 * queries compare the snapshots without touching the device. A successful Connect leaves a flag
 * that the next Update hands out and clears. After a lost device Update does not reopen the port,
 * so Connect has to be called again.
 */
#include "input/devices/DIController.h"

#include "core/log/GameConsole.h"

#include <algorithm>
#include <cstring>

bool DIController::Init(platform::JoystickPort* port)
{
    m_port = port ? port : &platform::GetSystemJoystickPort();
    return Connect();
}

bool DIController::Connect()
{
    if (!m_port || m_port->IsOpen())
        return false;
    m_changed = false;
    if (!m_port->Open())
        return false;
    if (!m_port->HasConstantForce())
        GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "DInput controller doesn't have FF");
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "DInput controller connected");
    m_changed = true;
    return true;
}

float DIController::AxisToUnit(i32 raw)
{
    // Positive and negative deflection are handled apart, and the half that does not apply comes
    // out as 0. Raw 600 becomes 0.6, then (0.6 - 0.2) / 0.8 = 0.5; raw -200 lies on the edge of
    // the dead zone and gives 0.
    const float v = std::clamp(static_cast<float>(raw) * kAxisScale, -1.0f, 1.0f);
    const float scale = 1.0f - kDeadZone;
    return std::max(std::max(v, 0.0f) - kDeadZone, 0.0f) / scale -
           std::max(-std::min(v, 0.0f) - kDeadZone, 0.0f) / scale;
}

bool DIController::Update(Time now)
{
    (void)now;
    if (!IsPresent())
        return false;
    platform::JoystickState state;
    if (!m_port->Read(state))
    {
        // Closing the port makes IsPresent false, so the following updates return early and the
        // loss is reported once.
        m_port->Close();
        GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "DInput controller disconnected");
        m_vibrationStrength = 0.0f;
        m_stick = Vector(0.0f, 0.0f, 0.0f, 0.0f);
        m_changed = false;
        std::memset(m_buttons, 0, sizeof(m_buttons));
        std::memset(m_previousButtons, 0, sizeof(m_previousButtons));
        return true;
    }
    // The device's Y and Rz grow downwards; the engine's point up.
    m_stick = Vector(AxisToUnit(state.axisX), AxisToUnit(-state.axisY), AxisToUnit(state.axisZ),
                     AxisToUnit(-state.axisRz));
    // The old snapshot must be saved before the loop overwrites it; otherwise no press would ever
    // look new.
    std::memcpy(m_previousButtons, m_buttons, sizeof(m_buttons));
    for (i32 i = 0; i < kButtonCount; ++i)
        m_buttons[i] = state.buttons[i] != 0 ? 1 : 0;
    const bool changed = m_changed;
    m_changed = false;
    return changed;
}

void DIController::Release()
{
    if (m_port)
        m_port->Close();
}

void DIController::Detach()
{
    Release();
    m_port = nullptr;
}

bool DIController::IsButtonPressed(i32 n) const
{
    return n >= 1 && n <= kButtonCount && m_buttons[n - 1] != 0;
}

bool DIController::IsButtonPressedForTheFirstTime(i32 n) const
{
    return n >= 1 && n <= kButtonCount && m_buttons[n - 1] != 0 && m_previousButtons[n - 1] == 0;
}

void DIController::GetDeviceName(char* buffer, u32 size) const
{
    if (!buffer || size == 0)
        return;
    buffer[0] = 0;
    if (IsPresent())
        m_port->GetDeviceName(buffer, size);
}

void DIController::GetButtonName(char* buffer, u32 size, u32 button) const
{
    if (!buffer || size == 0)
        return;
    // Emptied before the device is asked, so that the caller gets a valid empty string when there
    // is none.
    buffer[0] = 0;
    if (IsPresent())
        m_port->GetButtonName(buffer, size, button);
}
