#include "ui/elements/UIPanel.h"

namespace
{
// The kinds a panel keeps from its ancestors' filters: the pointer events
// and the state events of its subtree's buttons and choices.
bool IsIsolatedKind(u32 kind)
{
    return (kind >= UIEVENT_MOUSEDOWN && kind <= UIEVENT_DRAGEND) ||
           (kind >= UIEVENT_ONPRESS && kind <= UIEVENT_ONSELECTIONCHANGED);
}
} // namespace

UIPanel::UIPanel() = default;

UIPanel::~UIPanel() = default;

bool UIPanel::IsHighlighted() const
{
    return IsHighlightedFlag();
}

bool UIPanel::IsPressed() const
{
    return IsPressedFlag();
}

bool UIPanel::IsSelected() const
{
    return IsSelectedFlag();
}

bool UIPanel::IsTriState() const
{
    return IsTriStateFlag();
}

void UIPanel::CaptureModal(UIEventData& event)
{
    (void)event;
}

bool UIPanel::FilterEvent(UIEventData& event)
{
    if (IsIsolatedKind(event.kind))
        return false;
    const bool answer = UIElement::FilterEvent(event);
    if (event.dispatchFlags & UIEventData::kStop)
        return false;
    return answer;
}

bool UIPanel::HandleEvent(UIEventData& event)
{
    event.dispatchFlags |= UIEventData::kStop;
    return UIElement::HandleEvent(event);
}
