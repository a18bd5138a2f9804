#pragma once
#include "platform/input/DirectInputKeys.h"

// The keyboard as a 256-entry state in DirectInput layout (bit 7 = down),
// read once per input pass. Main thread only.
class KeyboardDevice
{
public:
    // Answers the per-scancode table of held keys (non-zero = down) and its
    // length, or null when no keyboard can be read (no video subsystem).
    using HeldKeysFunction = const u8* (*)(i32& count);

    // `heldKeys` null reads the window layer's keyboard. Logs "Unable to
    // initialize keyboard" (error, channel 2) when there is no keyboard to
    // read; the object is usable anyway and reads no key held.
    explicit KeyboardDevice(HeldKeysFunction heldKeys = nullptr);
    ~KeyboardDevice();
    KeyboardDevice(const KeyboardDevice&) = delete;
    KeyboardDevice& operator=(const KeyboardDevice&) = delete;

    // Zeroes the state, then reads the held keys. A keyboard that cannot be
    // read (the window lost it) reads as no key held.
    void Poll();
    const u8* GetState() const { return m_state; }
    bool IsOk() const { return m_ok; }

    // The keyboard's own name for the key, cut to size - 1 characters; the
    // buffer is emptied first and stays empty for an unknown code.
    void GetKeyName(char* buffer, u32 size, u32 code) const;

    // The desktop's accessibility shortcuts (sticky, toggle and filter keys)
    // are the desktop's business here: this changes nothing.
    void AllowAccessibilityShortcutKeys(bool allow);

private:
    HeldKeysFunction m_heldKeys;
    bool m_ok = true;
    u8 m_state[platform::kDirectInputKeyCount] = {};
};
