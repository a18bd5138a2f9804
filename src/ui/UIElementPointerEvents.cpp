// What a pointer does to an element: presses and releases (with clicks,
// double clicks and drags) and the pointer moving onto and off it.
#include "core/clock/EngineClock.h"
#include "core/time/Time.h"
#include "core/weak/SafePointer.h"
#include "ui/UIElement.h"

namespace
{
// A second click no later than this after the first is a double click.
constexpr double kDoubleClickSeconds = 0.5;
} // namespace

bool UIElement::ConsumeMouseDown(u32 tapSource, u32 tapId)
{
    SafePointer<UIElement> self(this);
    const bool handled = DispatchStateEvent(UIEVENT_MOUSEDOWN, 0, tapSource, tapId);
    if (handled && self && IsDraggable())
        DispatchStateEvent(UIEVENT_DRAGBEGIN, 0, kUINoTap, kUINoTap);
    return handled;
}

bool UIElement::ConsumeMouseUp(u32 tapSource, u32 tapId)
{
    SafePointer<UIElement> self(this);
    if (IsPressedFlag())
    {
        // A click that released the element (a button closing its panel) used
        // the release: no mouse-up can follow, and the caller must not pass
        // the release on to what lay below.
        const bool clicked = DispatchStateEvent(UIEVENT_CLICK, 0, tapSource, tapId);
        if (!self)
            return clicked;
        // Engine time: it stands still while the game is suspended, so a
        // pause between two clicks does not count.
        const i64 now = GetEngineClock().GetTime().Ticks();
        const i64 elapsedTicks = now - m_lastClickTime;
        const double elapsedSeconds =
            static_cast<double>(elapsedTicks) / static_cast<double>(Time::Frequency());
        // 0 stands for "no click to pair with" (none yet, or the last one
        // completed a double click); a clock that went back does too.
        if (m_lastClickTime == 0 || elapsedTicks < 0 || elapsedSeconds > kDoubleClickSeconds)
            m_lastClickTime = now;
        else
        {
            m_lastClickTime = 0;
            const bool doubleClicked = DispatchStateEvent(UIEVENT_DOUBLECLICK, 0, tapSource, tapId);
            if (!self)
                return clicked || doubleClicked;
        }
    }
    const bool handled = DispatchStateEvent(UIEVENT_MOUSEUP, 0, tapSource, tapId);
    if (handled && self && IsDraggable())
        DispatchStateEvent(UIEVENT_DRAGEND, 0, kUINoTap, kUINoTap);
    return handled;
}

bool UIElement::ConsumeMouseOverBegin()
{
    return DispatchStateEvent(UIEVENT_MOUSEOVERBEGIN, 0, kUINoTap, kUINoTap);
}

bool UIElement::ConsumeMouseOverEnd()
{
    return DispatchStateEvent(UIEVENT_MOUSEOVEREND, 0, kUINoTap, kUINoTap);
}
