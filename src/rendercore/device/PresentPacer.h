#pragma once
#include "platform/Types.h"

// Keeps presents with the swap interval of one at least one display refresh
// apart. A Direct3D present of interval one waits for the vertical blank;
// an OpenGL swap with interval one does where the window system has a
// vertical sync, but a virtual display (Xvfb, the offscreen driver) or a
// driver that ignores the interval returns at once, and the frame loop
// then spins as fast as the processor draws. The pacer waits out the rest
// of the refresh after such a swap; after a swap that waited itself the
// interval has passed and it waits for nothing.
//
// Render thread only (the device's present).
class PresentPacer
{
public:
    // The refresh assumed when the display reports none.
    static constexpr u32 kDefaultRefreshRate = 60;

    // The time, in clock ticks, until which the present at `now` must wait:
    // one refresh of `refreshRate` (0: the default) after the previous
    // paced present while that is still ahead; otherwise `now` (the first
    // present, a present after one of another interval, a long frame).
    // `paced` is false for a present of another interval, which never
    // waits.
    i64 NextPresentTime(i64 now, u32 refreshRate, bool paced);
    // NextPresentTime, then sleeps until that time.
    void Pace(u32 refreshRate, bool paced);

private:
    i64 m_lastPresent = 0;
    bool m_hasLastPresent = false;
};
