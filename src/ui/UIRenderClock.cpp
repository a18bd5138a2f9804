/*
 * Reads the render thread's frame timing afresh on each call, caching nothing here.
 */
#include "ui/UIRenderClock.h"

#include "rendercore/thread/RenderThread.h"

namespace UIRenderClock
{
float _Now()
{
    return GetRenderThread().GetFrameTiming().systemSeconds;
}

float _FrameLength()
{
    return GetRenderThread().GetFrameTiming().frameDelta;
}
} // namespace UIRenderClock
