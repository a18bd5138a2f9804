/*
 * Gives a button its looks and turns mouse events into press and highlight changes. HandleEvent
 * sets the state first and then passes the event on to UIPicture, provided the button still
 * exists. The DefaultOn hooks choose a preset name and apply it through ApplyLook, which sets the
 * duration, clock and channel. The two focus hooks apply nothing.
 */
#include "ui/elements/UIButton.h"

#include "ui/UIFlags.h"

namespace
{
// How long an animated change of look takes.
constexpr float kLookBlendSeconds = 0.1f;
// Looks run on channel 0.
constexpr u32 kLookChannel = 0;
} // namespace

// The picture's constructor names the script class; a button keeps it.
UIButton::UIButton() = default;

UIButton::~UIButton() = default;

bool UIButton::ApplyLook(const char* presetName, bool immediate, bool allProperties)
{
    // Hardware time: a paused game does not freeze the button's reactions.
    // The new look replaces whatever look was still animating.
    return ApplyRecipePreset(presetName, true, immediate ? 0.0f : kLookBlendSeconds, UIACTIONFLAG_SYSTEMTIME,
                             kLookChannel, true, allProperties);
}

bool UIButton::DefaultOnSelect(bool immediate)
{
    // allProperties follows immediate: true applies the preset in 0 seconds with all properties,
    // false blends over 0.1 seconds without asking for them all.
    return ApplyLook("SELECTED", immediate, immediate);
}

bool UIButton::DefaultOnUnselect(bool immediate)
{
    return ApplyLook("UNSELECTED", immediate, immediate);
}

bool UIButton::DefaultOnHighlight(bool immediate)
{
    // The highlight looks pass true for allProperties even when they blend, unlike the select and
    // press looks.
    return ApplyLook("HIGHLIGHTED", immediate, true);
}

bool UIButton::DefaultOnSelectedHighlight(bool immediate)
{
    return ApplyLook("SHIGHLIGHTED", immediate, true);
}

bool UIButton::DefaultOnPress(bool immediate)
{
    return ApplyLook("PRESSED", immediate, immediate);
}

bool UIButton::DefaultOnUnpress(bool immediate)
{
    return ApplyLook("UNPRESSED", immediate, immediate);
}

bool UIButton::DefaultOnFocus(bool immediate)
{
    // Focus has no look: the argument is discarded and true is returned without touching the
    // element.
    return (void)immediate, true;
}

bool UIButton::DefaultOnDisabledHighlight(bool immediate)
{
    return ApplyLook("DHIGHLIGHTED", immediate, true);
}

bool UIButton::DefaultOnDisabledSelect(bool immediate)
{
    return ApplyLook("DSELECTED", immediate, immediate);
}

bool UIButton::DefaultOnDisabledUnselect(bool immediate)
{
    return ApplyLook("DUNSELECTED", immediate, immediate);
}

bool UIButton::DefaultOnDisabledSelectedHighlight(bool immediate)
{
    return ApplyLook("DSHIGHLIGHTED", immediate, true);
}

bool UIButton::DefaultOnDisabledPress(bool immediate)
{
    return ApplyLook("DPRESSED", immediate, immediate);
}

bool UIButton::DefaultOnDisabledUnpress(bool immediate)
{
    return ApplyLook("DUNPRESSED", immediate, immediate);
}

bool UIButton::DefaultOnDisabledFocus(bool immediate)
{
    return (void)immediate, true;
}

bool UIButton::HandleEvent(UIEventData& event)
{
    // The state change's hooks and callbacks may release the button.
    SafePointer<UIElement> self(this);
    switch (event.kind)
    {
    case UIEVENT_MOUSEDOWN:
        SetPress(true, false, event.info.tapSource, event.info.tapId);
        break;
    case UIEVENT_MOUSEUP:
        SetPress(false, false, event.info.tapSource, event.info.tapId);
        break;
    case UIEVENT_CLICK:
        // Changes no state here, but the event still goes to UIPicture below.
        break;
    case UIEVENT_MOUSEOVERBEGIN:
        SetHighlight(true, false, event.info.tapSource);
        break;
    case UIEVENT_MOUSEOVEREND:
        SetHighlight(false, false);
        break;
    default:
        // No state was changed on this path, so the base class is called without testing self, and
        // its answer is returned.
        return UIPicture::HandleEvent(event);
    }
    if (self)
        UIPicture::HandleEvent(event);
    // The five mouse events count as handled whatever UIPicture returns. The button may be gone by
    // now, so no member may be used here.
    return true;
}
