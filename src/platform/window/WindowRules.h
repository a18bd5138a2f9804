#pragma once
// The arithmetic of the window procedure, kept free of the window system so that
// each rule can be checked alone.
#include "platform/Types.h"
#include "platform/window/WindowEvent.h"

namespace platform
{
// A window rectangle in desktop pixels, right and bottom exclusive.
struct WindowRect
{
    i32 left = 0;
    i32 top = 0;
    i32 right = 0;
    i32 bottom = 0;

    i32 Width() const { return right - left; }
    i32 Height() const { return bottom - top; }
};

// The edge or corner being dragged, numbered as the sizing message numbers them.
enum SizingEdge : u32
{
    kSizingLeft = 1,
    kSizingRight = 2,
    kSizingTop = 3,
    kSizingTopLeft = 4,
    kSizingTopRight = 5,
    kSizingBottom = 6,
    kSizingBottomLeft = 7,
    kSizingBottomRight = 8,
};

// Corrects `rect` (outer window rectangle, frame included) in place so that its
// client area keeps `aspect` (width / height) and stays between half and the whole
// of the screen in each direction. `frameWidth` and `frameHeight` are what the
// window's borders and caption add to the client size. The edge decides which
// sides move: the dragged ones. Single-precision arithmetic with truncation, so
// the result matches the original pixel for pixel. An unknown edge, or an aspect
// that is not positive, leaves the rectangle unchanged.
void KeepWindowAspect(WindowRect& rect, u32 edge, i32 frameWidth, i32 frameHeight, i32 screenWidth,
                      i32 screenHeight, float aspect);

// Collapses a user's drag of the window frame into one size change: every sizing
// message pushes the deadline 0.2 s past now, and the size is applied once the
// deadline has passed. Times are monotonic clock ticks (platform/Clock.h).
// Main thread only.
class ResizeDebounce
{
public:
    static constexpr i64 kDelayTicks = 2'000'000; // 0.2 s at 10 MHz

    void OnSizing(i64 nowTicks)
    {
        m_sizing = true;
        m_deadline = nowTicks + kDelayTicks;
    }
    // While a drag is in progress the engine neither renders nor applies sizes.
    bool IsSizing() const { return m_sizing; }
    // True once, on the first call after the deadline; the drag is then over.
    bool TakeDueResize(i64 nowTicks)
    {
        if (!m_sizing || nowTicks - m_deadline <= 0)
            return false;
        m_sizing = false;
        return true;
    }

private:
    i64 m_deadline = 0;
    bool m_sizing = false;
};

// The client size a windowed window gets for a requested size: no larger than the
// screen and at least one pixel.
void ClampWindowedSize(i32& width, i32& height, i32 screenWidth, i32 screenHeight);

// One wheel notch is 120 units. `preciseNotches` (fractional scrolling, 0 when the
// device has none) wins over the whole `notches`; `flipped` devices report the
// opposite direction. The result stays in the signed 16-bit range of the message.
i32 WheelDeltaFromScroll(float preciseNotches, i32 notches, bool flipped);

// The action of a button message from its state and the click count (1 for a
// single press, 2 for a double, 3 ...): every second press of a run is a double
// click, as the system counts them.
MouseButtonAction MouseButtonActionFor(bool pressed, u32 clicks);

// The input manager's mouse-event kinds for one button message: down, up and
// double click are 0, 1, 2 for the left button, 3, 4, 5 for the right and 6, 7, 8
// for the middle one; a double click also reports a press, so it yields its own
// kind followed by the down kind. Returns how many of `kinds` it filled (1 or 2).
u32 MouseButtonInputKinds(MouseButton button, MouseButtonAction action, u32 kinds[2]);
} // namespace platform
