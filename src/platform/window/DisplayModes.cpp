/*
 * Collects and queries the modes of display 0, SDL's primary display. Each query holds the video
 * layer through a local VideoSubsystem, clears its result before it can fail, and converts SDL's
 * modes with DisplayModeFromSdl.
 */
#include "platform/window/DisplayModes.h"

#include "platform/window/VideoSubsystem.h"

#include <SDL.h>

namespace platform
{
bool DisplayModeList::Add(const DisplayMode& mode)
{
    if (mode.width == 0 || mode.height == 0)
        return false;
    // Looked up before the capacity check, so a full list can still take a deeper version of a
    // mode it has. 1920x1080 at 60 Hz in 16 bits is replaced in place by the same mode in 32 bits;
    // an equal or shallower one changes nothing, yet returns true.
    const i32 existing = Find(mode.width, mode.height, mode.refreshRate);
    if (existing >= 0)
    {
        if (m_modes[existing].bitsPerPixel < mode.bitsPerPixel)
            m_modes[existing] = mode;
        return true;
    }
    if (m_count == kCapacity)
        return false;
    m_modes[m_count++] = mode;
    return true;
}

i32 DisplayModeList::Find(u32 width, u32 height, u32 refreshRate) const
{
    for (u32 i = 0; i < m_count; ++i)
    {
        if (m_modes[i].width == width && m_modes[i].height == height && m_modes[i].refreshRate == refreshRate)
            return static_cast<i32>(i);
    }
    return -1;
}

bool EnumeratePrimaryDisplayModes(DisplayModeList& list)
{
    list.Clear();
    VideoSubsystem video;
    if (!video.IsStarted())
        return false;
    const int count = SDL_GetNumDisplayModes(0);
    if (count < 0)
        return false;
    for (int i = 0; i < count; ++i)
    {
        SDL_DisplayMode sdlMode;
        // A mode that cannot be read is passed over, and Add's result is ignored, so true does not
        // promise a complete list.
        if (SDL_GetDisplayMode(0, i, &sdlMode) == 0)
            list.Add(DisplayModeFromSdl(sdlMode));
    }
    return true;
}

bool ReadDesktopDisplayMode(DisplayMode& mode)
{
    mode = {};
    VideoSubsystem video;
    SDL_DisplayMode sdlMode;
    if (!video.IsStarted() || SDL_GetDesktopDisplayMode(0, &sdlMode) != 0)
        return false;
    mode = DisplayModeFromSdl(sdlMode);
    return true;
}

bool FindClosestDisplayMode(const DisplayMode& wanted, DisplayMode& closest)
{
    // Cleared before the wanted mode is read, so the two arguments must be different objects.
    closest = {};
    VideoSubsystem video;
    if (!video.IsStarted())
        return false;
    // The pixel format stays 0, which states no wish: bitsPerPixel of the wanted mode is not used,
    // and the result may differ in depth.
    SDL_DisplayMode request = {};
    request.w = static_cast<int>(wanted.width);
    request.h = static_cast<int>(wanted.height);
    request.refresh_rate = static_cast<int>(wanted.refreshRate);
    SDL_DisplayMode found;
    if (SDL_GetClosestDisplayMode(0, &request, &found) == nullptr)
        return false;
    closest = DisplayModeFromSdl(found);
    return true;
}

const char* DisplayError()
{
    return SDL_GetError();
}
} // namespace platform
