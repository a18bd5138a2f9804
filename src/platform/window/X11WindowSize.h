#pragma once
#include "platform/Types.h"

namespace platform
{
// The X server's size of the window behind `sdlWindow` (an SDL_Window): what
// the window covers on the screen now. SDL keeps its own record, the size it
// last asked for, which a display without a window manager need not grant:
// a full-screen request there leaves the window at its size while SDL
// records the screen's. False, leaving the arguments alone, when the window
// is not on X11 or the server does not answer. Any thread, while the window
// exists (SDL opens the display for threads).
bool ReadX11WindowSize(void* sdlWindow, i32& width, i32& height);
} // namespace platform
