/*
 * Serves one joystick that SDL does not know as a game controller, converted to DirectInput
 * ranges. Open picks the device and probes its force support once, Read polls it, and Close
 * releases it. They share one handle, where null means not open. Unplugging does not clear that
 * handle, so Close must run before Open can pick another device.
 */
#include "platform/input/PadPort.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace platform
{
namespace
{
// A null name yields an empty string, which the callers use to clear the buffer.
void CopyName(char* buffer, u32 size, const char* name)
{
    if (!buffer || size == 0)
        return;
    buffer[0] = 0;
    if (name)
        std::snprintf(buffer, size, "%s", name); // cut to fit, always terminated
}

class SdlJoystickPort final : public JoystickPort
{
public:
    bool Open() override
    {
        // Opening again would overwrite the handle and leak the open device.
        if (m_joystick)
            return false;
        if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0 && SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
            return false;
        // Game controllers are served as XInput pads; the first other
        // joystick, in the system's order, is the DirectInput controller.
        const int count = SDL_NumJoysticks();
        // A device that fails to open leaves the handle null, so the search moves on to the next.
        for (int index = 0; index < count && !m_joystick; ++index)
        {
            if (!SDL_IsGameController(index))
                m_joystick = SDL_JoystickOpen(index);
        }
        if (!m_joystick)
            return false;
        if (SDL_JoystickIsHaptic(m_joystick) == 1)
        {
            // Opened only to ask about constant force; if this fails, Open still succeeds without
            // it.
            SDL_Haptic* haptic = SDL_HapticOpenFromJoystick(m_joystick);
            if (haptic)
            {
                m_constantForce = (SDL_HapticQuery(haptic) & SDL_HAPTIC_CONSTANT) != 0;
                SDL_HapticClose(haptic);
            }
        }
        return true;
    }

    bool IsOpen() const override { return m_joystick != nullptr; }
    bool HasConstantForce() const override { return m_constantForce; }

    bool Read(JoystickState& state) override
    {
        if (!m_joystick)
            return false;
        // Refreshes SDL's readings here, so they do not depend on events having been pumped.
        SDL_JoystickUpdate();
        if (!SDL_JoystickGetAttached(m_joystick))
            return false;
        const int axes = SDL_JoystickNumAxes(m_joystick);
        // An axis the device lacks reads as 0, the centre.
        auto axis = [&](int index)
        { return index < axes ? JoystickAxisFromSdl(SDL_JoystickGetAxis(m_joystick, index)) : 0; };
        state.axisX = axis(0);
        state.axisY = axis(1);
        state.axisZ = axis(2);
        state.axisRz = axis(3);
        const int buttons = SDL_JoystickNumButtons(m_joystick);
        // A 10-button device leaves entries 10 to 31 at 0; buttons past the 32nd are dropped.
        for (int button = 0; button < 32; ++button)
            state.buttons[button] = button < buttons && SDL_JoystickGetButton(m_joystick, button) ? 0x80 : 0;
        return true;
    }

    void Close() override
    {
        if (m_joystick)
            SDL_JoystickClose(m_joystick);
        m_joystick = nullptr;
        // Open only sets this after a successful probe, so an old value would carry over to the
        // next device.
        m_constantForce = false;
    }

    void GetDeviceName(char* buffer, u32 size) const override
    {
        CopyName(buffer, size, m_joystick ? SDL_JoystickName(m_joystick) : nullptr);
    }

    void GetButtonName(char* buffer, u32 size, u32 button) const override
    {
        if (!m_joystick || button >= 32)
        {
            CopyName(buffer, size, nullptr);
            return;
        }
        // SDL reports no names for a joystick's buttons: they are numbered
        // from 1, as the device's own labels usually are.
        char name[32];
        std::snprintf(name, sizeof(name), "Button %u", button + 1);
        CopyName(buffer, size, name);
    }

private:
    SDL_Joystick* m_joystick = nullptr;
    bool m_constantForce = false;
};
} // namespace

JoystickPort& GetSystemJoystickPort()
{
    static SdlJoystickPort port;
    return port;
}
} // namespace platform
