#pragma once
#include "platform/Types.h"

// What the render thread asks of the render-side services above it (the
// renderer object and its device). Every call runs on the render thread.
// The defaults stand for "no device, no loading screen".
class RenderThreadClient
{
public:
    virtual ~RenderThreadClient() = default;

    // The end of a frame: shows the frame with the device's present argument.
    // False when the device is lost (a reset is then requested).
    virtual bool PresentFrame(u64 argument)
    {
        (void)argument;
        return true;
    }

    // Loading-screen mode. Between two tasks of a block, while a loading
    // screen is shown: may draw a loading frame when one is due.
    virtual bool IsLoadingScreenShown() { return false; }
    virtual void LoadingScreenTick() {}
    // In an idle tick: when a loading frame may be drawn now (a loading screen
    // is shown, no reset is pending, the targets are ready and the
    // loading-screen lock was free), takes that lock, sets `secondsLeft` to
    // the time until the next frame is due (negative: overdue) and answers
    // true; the thread then calls DrawLoadingFrame unless work arrives first,
    // and EndLoadingWait in any case. Answering false with a positive
    // `secondsLeft` means a frame is wanted but the lock was busy: the thread
    // looks again after that long.
    virtual bool BeginLoadingWait(float& secondsLeft)
    {
        (void)secondsLeft;
        return false;
    }
    virtual void DrawLoadingFrame() {}
    virtual void EndLoadingWait() {}
};
