#pragma once
#include "platform/Types.h"

namespace platform
{
// The video layer and the OpenGL library stay loaded from the first OpenGL
// window (Window::Create with WindowSurface::OpenGL) to the end of the
// program. Closing the last OpenGL window would otherwise unload the driver,
// and Mesa's software rasteriser keeps what it compiles (the programs behind
// clears and draws) in its own globals: unloaded, those blocks look leaked to
// LeakSanitizer, and every later context would pay the driver's start-up
// again.
//
// Main thread (it starts the video layer). True when the library is loaded;
// otherwise DisplayError() says why, and later calls answer the same.
bool LoadOpenGlLibraryForProgram();
// Any thread: whether an earlier LoadOpenGlLibraryForProgram succeeded.
bool IsOpenGlLibraryLoaded();
} // namespace platform
