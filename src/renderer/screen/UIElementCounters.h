#pragma once
#include "platform/Types.h"

// How many UI elements were made and destroyed over the run: the UI's
// element base counts itself in and out here, and the renderer's frame
// figures show the difference as the profiler counter "UIInst". It lives
// below the UI so that the renderer can read it. Any thread.
namespace UIElementCounters
{
void NoteConstructed();
void NoteDestroyed();
u32 GetConstructed();
u32 GetDestroyed();
// Elements alive now: made minus destroyed.
u32 GetLiveCount();
} // namespace UIElementCounters
