#pragma once
#include "platform/Types.h"

namespace platform
{
// The window layer's table of held keys, indexed by scancode (non-zero =
// down), and its length; null while the video subsystem is not running. The
// table follows the events pumped so far and is cleared when the window loses
// the keyboard focus. Main thread.
const u8* ReadHeldKeys(i32& count);
// Whether either shift key is held now, as the window layer's modifier state
// says; false while the video subsystem is not running. Main thread.
bool IsShiftHeld();
} // namespace platform
