// What a list does with the presses, releases and drags on it and on its
// entries (main thread).
//
// A press on an entry is taken by the list's filter: the list remembers the
// element touched and consumes the event, so the screen's press climbs to
// the list, which holds it from then on and may be dragged. The release
// then selects the touched entry (selectable children) or forwards a press,
// release and click to it (otherwise), unless the touch became a drag.
//
// Callbacks run inside these steps may release the touched element or the
// list itself: both are re-read through weak pointers after every dispatch.
#include "ui/elements/UIList.h"

namespace
{
// The entry elements of `entries` that are selectable and contain `element`
// (the element itself or one of its ancestors).
template <typename Visit>
void ForEachSelectableEntryOf(const DynarraySafe<UIListEntry>& entries, const UIElement* element, Visit visit)
{
    if (element == nullptr)
        return;
    for (i32 i = 0; i < entries.Size(); ++i)
    {
        const UIElement* entry = entries[i].element.Get();
        if (entry != nullptr && entries[i].selectable && element->IsDescendantOf(entry))
            visit();
    }
}

bool IsPointerKind(u32 kind)
{
    return kind == UIEVENT_MOUSEDOWN || kind == UIEVENT_MOUSEUP || kind == UIEVENT_DRAGBEGIN ||
           kind == UIEVENT_DRAGEND;
}
} // namespace

void UIList::CaptureModal(UIEventData& event)
{
    if (IsPointerKind(event.kind))
        event.dispatchFlags |= UIEventData::kFilterFirst;
}

bool UIList::FilterEvent(UIEventData& event)
{
    const SafePointer<UIElement> self(this);
    const bool answer = UIElement::FilterEvent(event);
    if (!self || (event.dispatchFlags & UIEventData::kStop) != 0)
        return false;

    UIElement* target = event.info.element;
    const bool flinging = GetPublishedMotionState() == kMotionFlinging;
    bool consumed = false;
    switch (event.kind)
    {
    case UIEVENT_MOUSEDOWN:
        if (m_selectableChildren)
        {
            if (target != nullptr && target->IsTriState())
                ForEachSelectableEntryOf(m_entries, target, [&] { m_pressCandidate = target; });
            // A touch that stops a fling selects nothing.
            if (m_pressCandidate && flinging)
                m_pressCandidate = nullptr;
            consumed = true;
        }
        else if (m_forwarding)
        {
            if (!m_selectedEntry && !flinging)
                m_selectedEntry = target;
            // The touch that stops a fling is the list's too, though it
            // forwards nothing: let through, it would press the entry under
            // it, click it on release and leave it pressed, as this filter
            // takes the release.
            consumed = true;
        }
        break;
    case UIEVENT_MOUSEUP:
        consumed = m_selectableChildren || m_forwarding;
        break;
    case UIEVENT_DRAGBEGIN:
    case UIEVENT_DRAGEND:
        consumed = true;
        break;
    default:
        break;
    }
    if (consumed)
    {
        event.dispatchFlags |= UIEventData::kStop;
        // The list's own events are still handled by the list.
        if (target == this)
            event.dispatchFlags |= UIEventData::kHandleWithoutBubbling;
    }
    return answer;
}

bool UIList::HandleEvent(UIEventData& event)
{
    // The press and release the list forwards to an entry bubble back up to
    // it once the entry handled them. They are the entry's, not a new touch
    // of the list: taken as one, the release would forward itself again,
    // without end.
    if (!m_forwarding && (event.kind == UIEVENT_MOUSEDOWN || event.kind == UIEVENT_MOUSEUP))
        return UIElement::HandleEvent(event);
    switch (event.kind)
    {
    case UIEVENT_MOUSEDOWN:
        return HandleMouseDown();
    case UIEVENT_MOUSEUP:
        return HandleMouseUp();
    case UIEVENT_DRAGEND:
        m_dragged = false;
        return UIElement::HandleEvent(event);
    default:
        return UIElement::HandleEvent(event);
    }
}

bool UIList::HandleMouseDown()
{
    const SafePointer<UIElement> self(this);
    if (UIElement* candidate = m_pressCandidate.Get())
        candidate->SetHighlight(true, false);
    if (self)
        PostTouch(kCommandTouch);
    return true;
}

bool UIList::HandleMouseUp()
{
    const SafePointer<UIElement> self(this);
    if (m_selectableChildren)
    {
        if (m_bypassEvents)
            m_lastClicked = m_pressCandidate;
        if (m_dragged)
        {
            if (UIElement* candidate = m_pressCandidate.Get())
                candidate->SetHighlight(false);
            if (!self)
                return true;
            m_pressCandidate = nullptr;
        }
        if (UIElement* candidate = m_pressCandidate.Get())
        {
            const SafePointer<UIElement> touched(candidate);
            _SelectElement(candidate);
            if (!self)
                return true;
            if (m_bypassEvents && touched)
                touched->ConsumeMouseUp(kUINoTap, kUINoTap);
            if (!self)
                return true;
        }
        m_pressCandidate = nullptr;
    }
    else
    {
        if (m_bypassEvents)
            m_lastClicked = m_selectedEntry;
        if (m_dragged)
            m_selectedEntry = nullptr;
        UIElement* touched = m_selectedEntry.Get();
        if (touched != nullptr && touched != m_lastClicked.Get())
        {
            // The touched element is pressed, released and so clicked, with
            // the list's filter standing aside.
            const SafePointer<UIElement> forwarded(touched);
            m_forwarding = false;
            touched->ConsumeMouseDown(kUINoTap, kUINoTap);
            if (forwarded)
                forwarded->ConsumeMouseUp(kUINoTap, kUINoTap);
            if (!self)
                return true;
            m_forwarding = true;
            if (m_bypassEvents && forwarded)
                forwarded->ConsumeMouseUp(kUINoTap, kUINoTap);
            if (!self)
                return true;
        }
        m_selectedEntry = nullptr;
    }
    PostTouch(kCommandRelease);
    return true;
}

bool UIList::OnDrag(const Vector& position, u32 tapSource, u32 tapId)
{
    (void)tapSource;
    (void)tapId;
    const SafePointer<UIElement> self(this);
    m_dragged = true;
    if (UIElement* candidate = m_pressCandidate.Get())
        candidate->SetHighlight(false);
    if (!self)
        return true;
    BeginCommand(&UIList::_OnRenderCommand, kCommandDragStep, sizeof(Vector)).Write(position);
    return true;
}

void UIList::_SelectElement(UIElement* element)
{
    const SafePointer<UIElement> self(this);
    UIElement* selected = m_selectedEntry.Get();
    if (element != nullptr && element == selected)
    {
        // Selecting the selected element again toggles it only when events
        // are bypassed and it was not the element just released on.
        if (m_bypassEvents && element != m_lastClicked.Get())
            element->SetSelect(!element->IsSelected(), false, kUINoTap, kUINoTap);
    }
    else
    {
        if (selected != nullptr)
            selected->SetSelect(false, true);
        if (!self)
            return;
        m_selectedEntry = element;
        if (element != nullptr)
            element->SetSelect(true, true);
    }
    if (!self)
        return;
    UIEventInfo info;
    info.element = this;
    RunEventCallbacks(UIEVENT_ONSELECTIONCHANGED, info);
}

bool UIList::SelectElement(UIElement* element)
{
    const SafePointer<UIElement> self(this);
    if (m_selectableChildren)
    {
        // Counted first: selecting runs callbacks, which may change the
        // entries. Once per entry that contains the element, as entries may
        // nest.
        i32 containing = 0;
        ForEachSelectableEntryOf(m_entries, element, [&] { ++containing; });
        const SafePointer<UIElement> wanted(element);
        for (i32 i = 0; i < containing && self && wanted; ++i)
            _SelectElement(wanted.Get());
    }
    if (self)
        PostTouch(kCommandTouch);
    return true;
}

bool UIList::StartFling()
{
    PostTouch(kCommandRelease);
    return true;
}
