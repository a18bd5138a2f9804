#pragma once
// Internal to the window layer: holds SDL's video subsystem for as long as the
// object lives. SDL counts the holders, so nested holders are cheap and the
// subsystem stops with the last one. Main thread only.
#include "platform/window/DisplayModes.h"

#include <SDL.h>

namespace platform
{
// Take and give back one hold on the subsystem; false when it cannot start.
bool StartVideoSubsystem();
void StopVideoSubsystem();

class VideoSubsystem
{
public:
    VideoSubsystem() : m_started(StartVideoSubsystem()) {}
    ~VideoSubsystem()
    {
        if (m_started)
            StopVideoSubsystem();
    }
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;

    bool IsStarted() const { return m_started; }

private:
    bool m_started = false;
};

// Storage bits per pixel, as the original platform counts them: 32 for the
// 24-bit colour formats stored in four bytes.
DisplayMode DisplayModeFromSdl(const SDL_DisplayMode& mode);
} // namespace platform
