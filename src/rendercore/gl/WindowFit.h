#pragma once
#include "platform/Types.h"

// Where a finished frame goes in the window it is presented to, in window
// pixels from the top-left corner.
struct WindowArea
{
    u32 x = 0;
    u32 y = 0;
    u32 width = 0;
    u32 height = 0;

    bool operator==(const WindowArea&) const = default;
};

// The largest area of the frame's shape centred in a window of
// `windowWidth` x `windowHeight`: the whole window when the shapes agree to
// the pixel, else bars (left and right, or above and below) where the frame
// does not reach. A frame whose size differs from the window's (the window
// changed and the device has not been reset yet, or the window system did
// not give the window the size the device was made for) is scaled whole into
// it, never cut. Empty when either size is.
WindowArea FitFrameToWindow(u32 frameWidth, u32 frameHeight, u32 windowWidth, u32 windowHeight);
