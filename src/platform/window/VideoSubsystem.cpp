#include "platform/window/VideoSubsystem.h"

namespace platform
{
bool StartVideoSubsystem()
{
    // Mouse events that SDL makes up from touches are dropped by the event
    // translation; touches made up from the mouse are not wanted at all, since
    // the engine emulates taps with the mouse itself.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}

void StopVideoSubsystem()
{
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

DisplayMode DisplayModeFromSdl(const SDL_DisplayMode& mode)
{
    DisplayMode result;
    result.width = mode.w > 0 ? static_cast<u32>(mode.w) : 0;
    result.height = mode.h > 0 ? static_cast<u32>(mode.h) : 0;
    result.refreshRate = mode.refresh_rate > 0 ? static_cast<u32>(mode.refresh_rate) : 0;
    result.bitsPerPixel = SDL_BYTESPERPIXEL(mode.format) * 8u;
    return result;
}
} // namespace platform
