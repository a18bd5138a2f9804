#include "platform/window/TouchDevices.h"

#include "platform/window/VideoSubsystem.h"

namespace platform
{
u32 CountTouchDevices()
{
    // Touch devices are listed by the video subsystem when it starts.
    const VideoSubsystem video;
    if (!video.IsStarted())
        return 0;
    const int count = SDL_GetNumTouchDevices();
    return count > 0 ? static_cast<u32>(count) : 0;
}
} // namespace platform
