/*
 * Holds the frame counter and the quality level in one static state. Relaxed order suffices for
 * the counter: it must not tear, but publishes no other data.
 */
#include "renderer/RenderFrontEnd.h"

#include <atomic>

namespace
{
struct FrontEndState
{
    u8 quality = 4;
    std::atomic<u32> frame{0};
};

FrontEndState& State()
{
    static FrontEndState state;
    return state;
}
} // namespace

namespace RenderFrontEnd
{
u32 GetFrameNumber()
{
    return State().frame.load(std::memory_order_relaxed);
}

void AdvanceFrame()
{
    State().frame.fetch_add(1, std::memory_order_relaxed);
}

u8 GetQualityLevel()
{
    return State().quality;
}

void SetQualityLevel(u8 level)
{
    State().quality = level;
}

} // namespace RenderFrontEnd
