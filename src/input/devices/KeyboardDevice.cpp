/*
 * Keeps a snapshot of the keyboard that Poll refills from a replaceable held-keys function, so
 * GetState shows the keys as of the last Poll.
 */
#include "input/devices/KeyboardDevice.h"

#include "core/log/GameConsole.h"

#include "platform/input/KeyboardState.h"

KeyboardDevice::KeyboardDevice(HeldKeysFunction heldKeys)
    : m_heldKeys(heldKeys ? heldKeys : &platform::ReadHeldKeys)
{
    AllowAccessibilityShortcutKeys(false);
    i32 count = 0;
    // This call just tests whether a keyboard answers. Poll does not update m_ok, so it keeps
    // telling how construction went.
    m_ok = m_heldKeys(count) != nullptr;
    if (!m_ok)
        GameConsole::PrintErrorMessage(kChannelEngine, "Unable to initialize keyboard");
}

KeyboardDevice::~KeyboardDevice()
{
    AllowAccessibilityShortcutKeys(true);
}

void KeyboardDevice::Poll()
{
    i32 count = 0;
    const u8* held = m_heldKeys(count);
    platform::FillDirectInputKeyState(held, count, m_state);
}

void KeyboardDevice::GetKeyName(char* buffer, u32 size, u32 code) const
{
    platform::GetDirectInputKeyName(buffer, size, code);
}

void KeyboardDevice::AllowAccessibilityShortcutKeys(bool allow)
{
    (void)allow;
}
