// What a screen does with the pointer presses, releases and moves the
// screen stack hands it, and the simulated taps of gamepad navigation and
// scripts.
//
// A press goes to the interactive element under the pointer and climbs to
// the first ancestor that takes it; that element holds the press until the
// release, which clicks it when it is still pressed. A move during a press
// either starts a drag of the nearest draggable element above the pressed
// one (once per press) or, off the pressed element, cancels the press.
//
// Every element pointer here is re-read through a weak pointer after an
// event ran: a handler may release any element, and a released one counts
// as gone.
#include "ui/UIScreen.h"
#include "ui/elements/UIUniTextInput.h"

namespace
{
using PointerConsumeFunction = bool (UIElement::*)(u32 tapSource, u32 tapId);

// Offers the event to `holder`'s element and then to each ancestor in turn
// until one takes it. `holder` ends at the element that took it, or empty
// when the climb passed the root or the element was released by its own
// handler. Answers whether one took it.
bool ClimbUntilConsumed(SafePointer<UIElement>& holder, PointerConsumeFunction consume, u32 tapSource,
                        u32 tapId)
{
    while (UIElement* element = holder.Get())
    {
        if ((element->*consume)(tapSource, tapId))
            return true;
        UIElement* still = holder.Get();
        holder = still ? still->GetParent() : nullptr;
    }
    return false;
}

// The element a move during the press of `pressed` may drag: the first one
// from `pressed` up that is draggable. An element that forbids drags ends
// the search after it was asked itself.
UIElement* FindDragCandidate(UIElement* pressed)
{
    for (UIElement* element = pressed; element; element = element->GetParent())
    {
        if (element->IsDraggable())
            return element;
        if (element->GetExtraFlags() & UIElement::kExtraFlagNoDrag)
            return nullptr;
    }
    return nullptr;
}
} // namespace

bool UIScreen::OnPointerDown(const Vector& position, u32 tapId, i32 key)
{
    const u32 tapSource = static_cast<u32>(key);
    if (UIElement* pressed = m_pressedElement.Get())
    {
        // A second finger or button presses the element that holds the
        // press; the same key again changes nothing.
        if (key == m_pressKey)
            return false;
        pressed->ConsumeMouseDown(tapSource, tapId);
        return true;
    }

    UIElement* active = m_activeTextInput.Get();
    m_activeTextInput = nullptr;
    UIUniTextInput::EndInputOf(active);
    m_dragging = false;

    m_pressedElement = GetElementAtScreenPosition(position);
    m_pressKey = key;
    if (!m_pressedElement.Get())
    {
        // The screen's own handler sees a press on the bare screen.
        ConsumeMouseDown(kUINoTap, kUINoTap);
        return false;
    }
    if (!ClimbUntilConsumed(m_pressedElement, &UIElement::ConsumeMouseDown, tapSource, tapId))
        return false;
    m_pressAccepted = true;
    return true;
}

bool UIScreen::OnPointerUp(const Vector& position, u32 tapId, i32 key)
{
    const u32 tapSource = static_cast<u32>(key);
    UIElement* hit = GetElementAtScreenPosition(position);
    m_pressAccepted = false;
    m_dragging = false;
    m_dragRefused = false;

    UIElement* pressed = m_pressedElement.Get();
    if (pressed && pressed == hit)
    {
        const SafePointer<UIElement> released(pressed);
        const bool consumed = pressed->ConsumeMouseUp(tapSource, tapId);
        UIElement* field = released.Get();
        if (consumed && field && field->IsUIUniTextInput() && field->IsEnabled())
        {
            // One field takes typed text at a time.
            auto* input = static_cast<UIUniTextInput*>(field);
            UIUniTextInput* previous = m_activeTextInput.Get();
            if (previous != nullptr && previous != input)
                previous->EndInput();
            SetActiveTextInput(input);
        }
        m_pressedElement = nullptr;
        return true;
    }
    if (pressed && key == m_pressKey)
    {
        // The press ended elsewhere: the element learns it, and clicks only
        // when it is still in the pressed state.
        m_pressKey = 0;
        m_pressedElement = nullptr;
        pressed->ConsumeMouseUp(tapSource, tapId);
        return true;
    }

    // No press, or the release of another key than the one that holds it.
    if (hit)
    {
        SafePointer<UIElement> receiver(hit);
        ClimbUntilConsumed(receiver, &UIElement::ConsumeMouseUp, tapSource, tapId);
    }
    else
    {
        ConsumeMouseUp(kUINoTap, kUINoTap);
    }
    return false;
}

bool UIScreen::OnPointerMove(const Vector& position, u32 tapId, i32 key)
{
    const u32 tapSource = static_cast<u32>(key);
    const SafePointer<UIElement> hit(GetElementAtScreenPosition(position));
    if (UIElement* element = hit.Get())
    {
        UIEventData event;
        event.kind = kUIEventPointerMove;
        event.info.element = this;
        event.info.tapId = tapId;
        event.info.tapSource = tapSource;
        element->DispatchEvent(event);
    }

    // At most one drag start per press: the first move of a press looks for
    // a candidate, every later move (and every move without a press or
    // during a drag) finds the search refused.
    if (!m_dragging && !m_dragRefused && m_pressedElement.Get())
    {
        const bool screenForbidsDrags = (GetExtraFlags() & kExtraFlagNoDrag) != 0;
        const SafePointer<UIElement> candidate(
            screenForbidsDrags ? nullptr : FindDragCandidate(m_pressedElement.Get()));
        if (candidate.Get())
        {
            if (UIElement* pressed = m_pressedElement.Get())
                pressed->ConsumeMouseOverEnd();
            // The candidate gets its first drag step with the next move.
            m_pressedElement = candidate.Get();
            m_pressKey = key;
            m_dragging = true;
            return false;
        }
    }
    m_dragRefused = true;

    UIElement* pressed = m_pressedElement.Get();
    if (pressed && m_dragging && pressed->IsDraggable())
    {
        pressed->OnDrag(position, tapSource, tapId);
        return true;
    }
    if (pressed && pressed != hit.Get())
    {
        // The pointer left the pressed element before any drag: the press is
        // cancelled.
        m_pressedElement = nullptr;
        pressed->ConsumeMouseOverEnd();
    }
    return false;
}

bool UIScreen::SimulateTapBegin(UIElement* element)
{
    if (m_tapElement.Get())
    {
        // A simulated tap is held: only the screen hears of the press.
        ConsumeMouseDown(kUINoTap, kUINoTap);
        return false;
    }
    m_tapElement = element;
    ClimbUntilConsumed(m_tapElement, &UIElement::ConsumeMouseDown, kUINoTap, kUINoTap);
    return false;
}

bool UIScreen::SimulateTapEnd(UIElement* element)
{
    (void)element;
    UIElement* tapped = m_tapElement.Get();
    if (!tapped)
    {
        ConsumeMouseUp(kUINoTap, kUINoTap);
        return false;
    }
    // Forgotten first, so that a handler may begin the next tap.
    m_tapElement = nullptr;
    tapped->ConsumeMouseUp(kUINoTap, kUINoTap);
    return true;
}

void UIScreen::SimulateClick(UIElement* element)
{
    if (m_tapElement.Get())
    {
        ConsumeMouseDown(kUINoTap, kUINoTap);
        return;
    }
    // The press of a tap begun on the element, released at once.
    m_tapElement = element;
    ClimbUntilConsumed(m_tapElement, &UIElement::ConsumeMouseDown, kUINoTap, kUINoTap);
    if (UIElement* tapped = m_tapElement.Get())
    {
        m_tapElement = nullptr;
        tapped->ConsumeMouseUp(kUINoTap, kUINoTap);
    }
}
