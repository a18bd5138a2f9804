/*
 * Presents up to two SDL game controllers as XInput pads and converts SDL's values to XInput's.
 * GetState drives everything: it has Attach start SDL's subsystem, drop an unplugged controller
 * and look for a new one, then converts the readings. Each pad slot keeps its controller and its
 * last reading, from which the packet number is derived. SetState uses only a slot that is already
 * filled, so rumble needs an earlier successful GetState.
 */
#include "platform/input/PadPort.h"

#include <SDL.h>

namespace platform
{
namespace
{
// Checks first because SDL counts each start of a subsystem; repeated calls would pile up counts.
bool StartGameControllers()
{
    return SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0 || SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

class SdlXInputPort final : public XInputPort
{
public:
    bool GetState(u32 pad, XInputState& state) override
    {
        SDL_GameController* controller = Attach(pad);
        if (!controller)
            return false;
        // Filled separately, so the caller's state stays untouched when no pad is attached.
        XInputState next;
        for (i32 button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button)
        {
            // Buttons without an XInput bit contribute 0 and so change nothing.
            if (SDL_GameControllerGetButton(controller, static_cast<SDL_GameControllerButton>(button)))
                next.buttons = static_cast<u16>(next.buttons | XInputButtonFromSdl(button));
        }
        next.leftTrigger =
            XInputTriggerFromSdl(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        next.rightTrigger =
            XInputTriggerFromSdl(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        next.thumbLX =
            XInputThumbFromSdl(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX), false);
        next.thumbLY =
            XInputThumbFromSdl(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY), true);
        next.thumbRX =
            XInputThumbFromSdl(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTX), false);
        next.thumbRY =
            XInputThumbFromSdl(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTY), true);
        // The packet number changes only when the readings do, as XInput's.
        XInputState& last = m_last[pad];
        next.packetNumber = last.packetNumber;
        // Compared before the last reading is replaced. At packet 7, pressing A gives 8, and
        // holding it still keeps 8.
        if (next.buttons != last.buttons || next.leftTrigger != last.leftTrigger ||
            next.rightTrigger != last.rightTrigger || next.thumbLX != last.thumbLX ||
            next.thumbLY != last.thumbLY || next.thumbRX != last.thumbRX || next.thumbRY != last.thumbRY)
            ++next.packetNumber;
        last = next;
        state = next;
        return true;
    }

    bool SetState(u32 pad, u16 leftMotor, u16 rightMotor) override
    {
        SDL_GameController* controller = pad < kXInputPadCount ? m_pads[pad] : nullptr;
        if (!controller)
            return false;
        // XInput motors run until told otherwise; SDL's rumble needs a length,
        // so the longest one is asked for and every change restarts it.
        SDL_GameControllerRumble(controller, leftMotor, rightMotor, 0xFFFFFFFFu);
        return true;
    }

private:
    // Returns the controller for a pad, or null, and is run on every GetState so that plugging and
    // unplugging are noticed there.
    SDL_GameController* Attach(u32 pad)
    {
        // The range test comes first because the index is used below for both pad slots.
        if (pad >= kXInputPadCount || !StartGameControllers())
            return nullptr;
        // Brings SDL's device state up to date before the attached test and the readings rely on
        // it.
        SDL_GameControllerUpdate();
        // A reference, so closing or opening below updates the array itself.
        SDL_GameController*& slot = m_pads[pad];
        if (slot && !SDL_GameControllerGetAttached(slot))
        {
            SDL_GameControllerClose(slot);
            slot = nullptr;
        }
        if (slot)
            return slot;
        // Flipping the low bit turns 0 into 1 and 1 into 0. This holds for exactly two pads; a
        // larger kXInputPadCount would need a loop over the others.
        const SDL_GameController* other = m_pads[pad ^ 1u];
        // Instance ids are compared because device indexes shift as devices come and go. -1 is no
        // valid id, so it excludes nothing.
        const SDL_JoystickID otherId = other ? SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(
                                                   const_cast<SDL_GameController*>(other)))
                                             : -1;
        const int count = SDL_NumJoysticks();
        for (int index = 0; index < count; ++index)
        {
            // Without skipping the other pad's device, one controller could fill both slots.
            if (!SDL_IsGameController(index) || SDL_JoystickGetDeviceInstanceID(index) == otherId)
                continue;
            slot = SDL_GameControllerOpen(index);
            if (slot)
            {
                // A new controller starts from a zero reading, and its packet number restarts at 0
                // as well.
                m_last[pad] = XInputState();
                return slot;
            }
        }
        return nullptr;
    }

    SDL_GameController* m_pads[kXInputPadCount] = {};
    XInputState m_last[kXInputPadCount];
};
} // namespace

XInputPort& GetSystemXInputPort()
{
    static SdlXInputPort port;
    return port;
}

u16 XInputButtonFromSdl(i32 sdlButton)
{
    switch (sdlButton)
    {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return 0x0001;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return 0x0002;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return 0x0004;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return 0x0008;
    case SDL_CONTROLLER_BUTTON_START:
        return 0x0010;
    case SDL_CONTROLLER_BUTTON_BACK:
        return 0x0020;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return 0x0040;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return 0x0080;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return 0x0100;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return 0x0200;
    case SDL_CONTROLLER_BUTTON_A:
        return 0x1000;
    case SDL_CONTROLLER_BUTTON_B:
        return 0x2000;
    case SDL_CONTROLLER_BUTTON_X:
        return 0x4000;
    case SDL_CONTROLLER_BUTTON_Y:
        return 0x8000;
    default:
        return 0;
    }
}

i16 XInputThumbFromSdl(i16 value, bool isYAxis)
{
    if (!isYAxis)
        return value;
    // -(-32768) does not fit: full deflection down maps to full up.
    const i32 flipped = -static_cast<i32>(value);
    return static_cast<i16>(flipped > 32767 ? 32767 : flipped);
}

u8 XInputTriggerFromSdl(i16 value)
{
    if (value <= 0)
        return 0;
    // Adding 16383, half the divisor, rounds to nearest: 64 gives 0, 65 gives 1, 16384 gives 128
    // and 32767 gives 255.
    return static_cast<u8>((static_cast<i32>(value) * 255 + 16383) / 32767);
}

i32 JoystickAxisFromSdl(i16 value)
{
    // The product fits in 32 bits, and the division drops the fraction towards zero: 32 gives 0,
    // 33 gives 1 and 16384 gives 500.
    const i32 scaled = static_cast<i32>(value) * 1000 / 32767;
    return scaled < -1000 ? -1000 : scaled;
}
} // namespace platform
