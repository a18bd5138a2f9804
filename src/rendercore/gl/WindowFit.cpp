/*
 * Compares the two shapes by cross-multiplication in 64 bits, shrinks one side of the window to
 * the frame's shape and centres the result.
 */
#include "rendercore/gl/WindowFit.h"

WindowArea FitFrameToWindow(u32 frameWidth, u32 frameHeight, u32 windowWidth, u32 windowHeight)
{
    WindowArea area;
    if (frameWidth == 0 || frameHeight == 0 || windowWidth == 0 || windowHeight == 0)
        return area;
    area.width = windowWidth;
    area.height = windowHeight;
    // A 1920x1080 frame in a 1024x768 window gives 1474560 against 1105920: the frame is wider, so
    // the height becomes 576 and y 96.
    const u64 frameAcross = static_cast<u64>(frameWidth) * windowHeight;
    const u64 windowAcross = static_cast<u64>(windowWidth) * frameHeight;
    // Rounded to the nearest pixel; a side that rounds to the window's own
    // leaves no bar.
    if (frameAcross > windowAcross)
        area.height = static_cast<u32>((windowAcross * 2 + frameWidth) / (2 * static_cast<u64>(frameWidth)));
    else if (frameAcross < windowAcross)
        area.width = static_cast<u32>((frameAcross * 2 + frameHeight) / (2 * static_cast<u64>(frameHeight)));
    // An extremely thin frame can round to zero pixels; that counts as empty too.
    if (area.width == 0 || area.height == 0)
        return WindowArea{};
    area.x = (windowWidth - area.width) / 2;
    area.y = (windowHeight - area.height) / 2;
    return area;
}
