// The screen's modal tracking, main thread: at most one modal element is open
// per screen; presses outside it close it (mode 1) or flash it and are kept
// out (mode 2); releases and hover outside it are stopped.
//
// Every event dispatched below the screen passes the screen's CaptureModal,
// which asks for the filter on the kinds the tracking needs; the target's
// FilterEvent climbs to the screen's, which acts by kind. Events dispatched
// to the screen itself skip that pass; a press on the bare screen is dealt
// with in HandleEvent instead.
#include "ui/UIScreen.h"

namespace
{
// The modal element warns: its highlight reaction plays once.
void FlashModalElement(UIElement& modal)
{
    SafePointer<UIElement> alive(&modal);
    modal.SetHighlight(true, false, kUINoTap);
    if (alive)
        modal.SetHighlight(false, false, kUINoTap);
}

// Closes a modal element (animated, not forced).
void CloseModalElement(UIElement& modal)
{
    modal.SetVisible(false, false, false);
}

// Whether the event's target sits in a modal element (its own or an
// ancestor's modal bit). The event's modalElement says the same for the
// dispatch that started at the target; an event that bubbled up to the
// screen carries the screen's answer instead, which knows nothing of where
// the press landed.
bool IsWithinModalElement(const UIElement* element)
{
    for (; element; element = element->GetParent())
    {
        if (element->IsModalFlag() != 0)
            return true;
    }
    return false;
}

// A press, release or hover outside every modal element.
bool IsOutsideModalElements(const UIEventData& event)
{
    return !event.modalElement && !IsWithinModalElement(event.info.element);
}

bool IsFilteredKind(u32 kind)
{
    switch (kind)
    {
    case UIEVENT_MOUSEDOWN:
    case UIEVENT_MOUSEUP:
    case UIEVENT_MOUSEOVERBEGIN:
    case UIEVENT_MOUSEOVEREND:
    case UIEVENT_ONSHOW:
    case UIEVENT_ONHIDE:
        return true;
    default:
        return false;
    }
}
} // namespace

void UIScreen::CaptureModal(UIEventData& event)
{
    // The screen never makes itself the event's modal element.
    if (IsFilteredKind(event.kind))
        event.dispatchFlags |= UIEventData::kFilterFirst;
}

UIElement* UIScreen::HoldingModalElement()
{
    // An element whose modal mode was switched off (a panel that closed
    // before it was hidden) no longer holds the screen: left in place it
    // would keep every release and hover outside it from arriving.
    UIElement* modal = m_modalElement.Get();
    if (modal != nullptr && modal->IsModalFlag() == 0)
    {
        m_modalElement = nullptr;
        return nullptr;
    }
    return modal;
}

bool UIScreen::FilterEvent(UIEventData& event)
{
    UIElement* modal = HoldingModalElement();
    switch (event.kind)
    {
    case UIEVENT_MOUSEDOWN:
        if (modal && IsOutsideModalElements(event))
        {
            const u32 mode = modal->IsModalFlag();
            if (mode == 2)
            {
                FlashModalElement(*modal);
                event.dispatchFlags |= UIEventData::kStop;
            }
            else if (mode == 1)
                CloseModalElement(*modal);
        }
        break;
    case UIEVENT_MOUSEUP:
    case UIEVENT_MOUSEOVERBEGIN:
    case UIEVENT_MOUSEOVEREND:
        if (modal && IsOutsideModalElements(event))
            event.dispatchFlags |= UIEventData::kStop;
        break;
    case UIEVENT_ONSHOW:
        // Showing anything inside a modal element makes that one current
        // and closes the one open before.
        if (UIElement* shown = event.modalElement)
        {
            if (modal && modal != shown)
                CloseModalElement(*modal);
            m_modalElement = shown;
        }
        break;
    case UIEVENT_ONHIDE:
        // Only hiding the open modal element itself closes it: hiding an
        // element inside it (which carries the same modal element) leaves
        // the modal element open.
        if (modal && event.modalElement == modal && event.info.element == modal)
            m_modalElement = nullptr;
        break;
    default:
        break;
    }
    return UIElement::FilterEvent(event);
}

bool UIScreen::HandleEvent(UIEventData& event)
{
    // A press that reached the screen itself, not one that bubbled up from
    // an element (an element inside a modal element is not outside it just
    // because the press climbed past it).
    UIElement* modal = HoldingModalElement();
    if (event.kind == UIEVENT_MOUSEDOWN && modal && event.info.element == this && IsModal() == 0)
    {
        const u32 mode = modal->IsModalFlag();
        if (mode == 2)
        {
            FlashModalElement(*modal);
            return false;
        }
        if (mode == 1)
            CloseModalElement(*modal);
    }
    return UIElement::HandleEvent(event);
}
