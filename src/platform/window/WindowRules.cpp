/*
 * Holds the arithmetic behind window sizing and mouse input, apart from any call to the window
 * system. The functions share no state and work only on their arguments, some of which they change
 * in place.
 */
#include "platform/window/WindowRules.h"

#include <algorithm>
#include <cmath>

namespace platform
{
// Works on the client area and adds the frame back at the end. Example: aspect 2, frame 16 x 39,
// screen width 1920, right edge dragged to an outer width of 1016: the client width is 1000, the
// height becomes 500, and bottom is top + 539.
void KeepWindowAspect(WindowRect& rect, u32 edge, i32 frameWidth, i32 frameHeight, i32 screenWidth,
                      i32 screenHeight, float aspect)
{
    // Written as a negated comparison so that a NaN aspect is turned away along with zero and
    // negative ones.
    if (edge < kSizingLeft || edge > kSizingBottomRight || !(aspect > 0.0f))
        return;
    const float r = 1.0f / aspect;
    const auto heightFromWidth = [r](i32 w) { return static_cast<i32>(static_cast<float>(w) * r); };
    const auto widthFromHeight = [r](i32 h) { return static_cast<i32>(static_cast<float>(h) / r); };

    // Keeps the client size between half the screen and the full screen. The inner max keeps the
    // upper bound from falling below the lower one for a negative screen size, which std::clamp
    // does not allow.
    i32 w = std::clamp(rect.Width() - frameWidth, screenWidth / 2, std::max(screenWidth, screenWidth / 2));
    i32 h =
        std::clamp(rect.Height() - frameHeight, screenHeight / 2, std::max(screenHeight, screenHeight / 2));

    switch (edge)
    {
    case kSizingLeft:
        rect.bottom = rect.top + frameHeight + heightFromWidth(w);
        rect.left = rect.right - w - frameWidth;
        return;
    case kSizingRight:
        rect.bottom = rect.top + frameHeight + heightFromWidth(w);
        rect.right = rect.left + w + frameWidth;
        return;
    case kSizingTop:
        rect.right = rect.left + frameWidth + widthFromHeight(h);
        rect.top = rect.bottom - h - frameHeight;
        return;
    case kSizingBottom:
        rect.right = rect.left + frameWidth + widthFromHeight(h);
        rect.bottom = rect.top + h + frameHeight;
        return;
    // The corners go on below. With aspect 2 and a client area of 1000 x 600, 0.6 exceeds 0.5, so
    // the height stays and the width grows to 1200.
    default:
        break;
    }

    // Corners: the dimension that overshoots the ratio decides the other one.
    if (static_cast<float>(h) / static_cast<float>(w) > r)
        w = widthFromHeight(h);
    else
        h = heightFromWidth(w);
    // Only the dragged corner moves; the opposite one stays in place.
    if (edge == kSizingTopLeft || edge == kSizingTopRight)
        rect.top = rect.bottom - h - frameHeight;
    else
        rect.bottom = rect.top + h + frameHeight;
    if (edge == kSizingTopLeft || edge == kSizingBottomLeft)
        rect.left = rect.right - w - frameWidth;
    else
        rect.right = rect.left + w + frameWidth;
}

void ClampWindowedSize(i32& width, i32& height, i32 screenWidth, i32 screenHeight)
{
    // The lower bound is applied last, so even a screen size of 0 yields 1.
    width = std::max(std::min(width, screenWidth), 1);
    height = std::max(std::min(height, screenHeight), 1);
}

i32 WheelDeltaFromScroll(float preciseNotches, i32 notches, bool flipped)
{
    // The whole-notch count serves only when the precise value is 0. A quarter notch gives 30.
    double delta = preciseNotches != 0.0f ? std::round(static_cast<double>(preciseNotches) * 120.0)
                                          : static_cast<double>(notches) * 120.0;
    if (flipped)
        delta = -delta;
    // NaN passes through std::clamp unchanged, and converting it to an integer is undefined.
    if (std::isnan(delta))
        return 0;
    return static_cast<i32>(std::clamp(delta, -32768.0, 32767.0));
}

MouseButtonAction MouseButtonActionFor(bool pressed, u32 clicks)
{
    if (!pressed)
        return MouseButtonAction::Up;
    // Clicks pair up: a third quick press is a Down again and a fourth another DoubleClick.
    return (clicks >= 2 && clicks % 2 == 0) ? MouseButtonAction::DoubleClick : MouseButtonAction::Down;
}

u32 MouseButtonInputKinds(MouseButton button, MouseButtonAction action, u32 kinds[2])
{
    // Each button owns three consecutive numbers: press, release, double click. Right has 3, 4 and
    // 5, so its double click yields 5 and then 3, the plain press.
    const u32 base = static_cast<u32>(button) * 3;
    switch (action)
    {
    case MouseButtonAction::Down:
        kinds[0] = base;
        return 1;
    case MouseButtonAction::Up:
        kinds[0] = base + 1;
        return 1;
    case MouseButtonAction::DoubleClick:
        kinds[0] = base + 2;
        kinds[1] = base;
        return 2;
    }
    return 0;
}
} // namespace platform
