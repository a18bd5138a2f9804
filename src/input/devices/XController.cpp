/*
 * Polls one pad through a port and keeps the current and the previous state, so that the
 * first-time queries can find edges by comparing the two. Update has to run once per pass before
 * the queries; a second call in the same pass would move the edge away. A failed read sets a time
 * before which the pad is not asked again. Vibration goes straight to the port and is not stored.
 */
#include "input/devices/XController.h"

#include "core/log/GameConsole.h"
#include "core/random/Rand.h"

#include <algorithm>

// The base answers describe a pad without input, so a derived pad overrides just the queries it
// supports.
bool XControllerBase::IsKeyPressed(u32) const
{
    return false;
}
bool XControllerBase::IsKeyPressedForTheFirstTime(u32) const
{
    return false;
}
bool XControllerBase::IsKeyReleasedForTheFirstTime(u32) const
{
    return false;
}
bool XControllerBase::HasInput() const
{
    return false;
}
void XControllerBase::ResetPollTimer() {}
void XControllerBase::SetVibration(float, float) {}

XController::XController(u32 padIndex, platform::XInputPort* port)
    : m_port(port ? port : &platform::GetSystemXInputPort()), m_padIndex(padIndex)
{
    // The probe supplies the connection flag and its state is dropped. A pad that is present from
    // the start is therefore not reported as a change by the first Update.
    platform::XInputState probe;
    m_connected = m_port->GetState(m_padIndex, probe);
}

float XController::ApplyDeadZone(float v, float deadZone)
{
    // The clamp also catches raw -32768, which ThumbToUnit maps slightly below -1. With a dead
    // zone of 0.2, v = 0.6 gives 0.4 / 0.8 = 0.5. The dead zone must stay below 1, or the scale
    // becomes zero or negative.
    v = std::clamp(v, -1.0f, 1.0f);
    const float scale = 1.0f - deadZone;
    return std::max(std::max(v, 0.0f) - deadZone, 0.0f) / scale -
           std::max(-std::min(v, 0.0f) - deadZone, 0.0f) / scale;
}

u16 XController::MotorSpeed(float request)
{
    // Clamping comes before the cast, because converting an out-of-range float to u16 is
    // undefined. A request of 0.25 gives 0.5 * 65535, cut to 32767.
    const float speed = std::clamp(2.0f * request, 0.0f, 1.0f);
    return static_cast<u16>(speed * 65535.0f);
}

bool XController::Update(Time now)
{
    // A successful read does not move m_nextPollTime, so this wait affects absent pads; for a
    // connected pad the time already lies in the past.
    if (Time::ToSeconds(now - m_nextPollTime) <= 0.0f)
        return false;
    m_previousLeftTrigger = m_leftTrigger;
    m_previousRightTrigger = m_rightTrigger;
    m_previousState = m_state;

    bool changed = false;
    platform::XInputState state;
    if (m_port->GetState(m_padIndex, state))
    {
        if (!m_connected)
        {
            m_connected = true;
            GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "XBox controller #%d connected",
                                      static_cast<int>(m_padIndex));
            changed = true;
        }
        m_state = state;
        m_stick = Vector(ApplyDeadZone(ThumbToUnit(state.thumbLX), kLeftThumbDeadZone),
                         ApplyDeadZone(ThumbToUnit(state.thumbLY), kLeftThumbDeadZone),
                         ApplyDeadZone(ThumbToUnit(state.thumbRX), kRightThumbDeadZone),
                         ApplyDeadZone(ThumbToUnit(state.thumbRY), kRightThumbDeadZone));
        m_leftTrigger = TriggerToUnit(state.leftTrigger);
        m_rightTrigger = TriggerToUnit(state.rightTrigger);
        return changed;
    }

    if (m_connected)
    {
        // Current and previous values are cleared together, so a button held while the pad is lost
        // gives no release edge.
        m_connected = false;
        m_state = platform::XInputState();
        m_previousState = platform::XInputState();
        m_stick = Vector(0.0f, 0.0f, 0.0f, 0.0f);
        m_leftTrigger = m_previousLeftTrigger = 0.0f;
        m_rightTrigger = m_previousRightTrigger = 0.0f;
        GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "XBox controller #%d disconnected",
                                  static_cast<int>(m_padIndex));
        changed = true;
    }
    // An absent pad is asked again after a random 2 to 4.5 seconds, so that
    // the two pads do not poll together.
    const float delay = 2.0f + static_cast<float>(Rand()) * 2.5f / 32767.0f;
    // Reached by a pad lost just now as well as by one that was already absent.
    m_nextPollTime = now + Time::FromSeconds(delay);
    return changed;
}

bool XController::IsTriggerPressed(u32 key, bool previous) const
{
    // Any key other than the left trigger is read as the right one, so callers check the code
    // first. The comparison is strict: raw 30 is not pressed, raw 31 is.
    const float value = key == kPadLeftTrigger ? (previous ? m_previousLeftTrigger : m_leftTrigger)
                                               : (previous ? m_previousRightTrigger : m_rightTrigger);
    return value > kTriggerThreshold;
}

bool XController::IsKeyPressed(u32 key) const
{
    // Trigger codes must be sorted out before the mask test: 65537 is 0x10001, and its low bit
    // would match a real button bit. A key with several button bits counts as pressed when one of
    // them is down.
    if (key == kPadLeftTrigger || key == kPadRightTrigger)
        return IsTriggerPressed(key, false);
    return (m_state.buttons & key) != 0 && key <= 0xFFFFu;
}

bool XController::IsKeyPressedForTheFirstTime(u32 key) const
{
    if (key == kPadLeftTrigger || key == kPadRightTrigger)
        return IsTriggerPressed(key, false) && !IsTriggerPressed(key, true);
    return key <= 0xFFFFu && (m_state.buttons & key) != 0 && (m_previousState.buttons & key) == 0;
}

bool XController::IsKeyReleasedForTheFirstTime(u32 key) const
{
    if (key == kPadLeftTrigger || key == kPadRightTrigger)
    {
        const float now = key == kPadLeftTrigger ? m_leftTrigger : m_rightTrigger;
        const float before = key == kPadLeftTrigger ? m_previousLeftTrigger : m_previousRightTrigger;
        // A value exactly at the threshold still counts as held here: going from raw 40 to 30 is
        // no release yet, going from 30 to 29 is.
        return now < kTriggerThreshold && before >= kTriggerThreshold;
    }
    return key <= 0xFFFFu && (m_previousState.buttons & key) != 0 && (m_state.buttons & key) == 0;
}

bool XController::HasInput() const
{
    // Comparing with exact zero works for the stick because ApplyDeadZone returns 0 inside the
    // dead zone. The triggers have none, so raw 1 already counts as input.
    return m_state.buttons != 0 || m_stick.x != 0.0f || m_stick.y != 0.0f || m_stick.z != 0.0f ||
           m_stick.w != 0.0f || m_leftTrigger != 0.0f || m_rightTrigger != 0.0f;
}

void XController::SetVibration(float left, float right)
{
    m_port->SetState(m_padIndex, MotorSpeed(left), MotorSpeed(right));
}
