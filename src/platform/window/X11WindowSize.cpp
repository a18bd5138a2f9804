/*
 * Gets the native X11 handles behind an SDL window, then asks the X server for that window's
 * geometry; the outputs are written only once both steps have succeeded.
 */
#include "platform/window/X11WindowSize.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace platform
{
bool ReadX11WindowSize(void* sdlWindow, i32& width, i32& height)
{
    if (sdlWindow == nullptr)
        return false;
    SDL_SysWMinfo info;
    // SDL checks this version before it fills the struct, so it must be set first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(static_cast<SDL_Window*>(sdlWindow), &info) || info.subsystem != SDL_SYSWM_X11 ||
        info.info.x11.display == nullptr)
        return false;
    ::Window root = 0;
    int x = 0;
    int y = 0;
    unsigned int w = 0;
    unsigned int h = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    if (XGetGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &w, &h, &border, &depth) == 0)
        return false;
    width = static_cast<i32>(w);
    height = static_cast<i32>(h);
    return true;
}
} // namespace platform
