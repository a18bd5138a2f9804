// The way of one event through an element tree: the ancestors' capture pass,
// the element's own handling, bubbling to the ancestors, and the propagation
// of show, hide, enable and disable to the children.
//
// Re-entrancy: callbacks and hooks run inside the dispatch and may change
// states, dispatch further events or release elements (a button that closes
// its screen). A released element's memory stays until the render thread
// frees it, which may happen as soon as a task block is handed over, so the
// dispatch holds weak pointers to every element it comes back to and stops a
// step once the element has been released.
#include "core/weak/SafePointer.h"
#include "ui/UIElement.h"

namespace
{
bool IsStateChangeKind(u32 kind)
{
    return kind >= UIEVENT_ONSHOW && kind <= UIEVENT_ONENABLE;
}

// CaptureModal on `ancestor` and every element above it (root last), then
// AfterCaptureModal on the way back down (root first). False when one of
// them released `target` (the element the event is dispatched to).
bool RunCapturePass(UIElement* ancestor, UIEventData& event, const SafePointer<UIElement>& target)
{
    if (!ancestor)
        return true;
    SafePointer<UIElement> ancestorRef(ancestor);
    ancestor->CaptureModal(event);
    if (!target || !ancestorRef)
        return false;
    if (!RunCapturePass(ancestor->GetParent(), event, target))
        return false;
    if (!ancestorRef)
        return false;
    ancestor->AfterCaptureModal(event);
    return static_cast<bool>(target);
}

// Offers a handled event to the handler's ancestors, nearest first, until
// one handles it (its own dispatch carries it further up), a container
// stops it, or the walk meets a list or the root.
void BubbleToAncestors(UIElement* handler, UIEventData& event)
{
    if (event.elementIsList > 0 || IsStateChangeKind(event.kind))
        return;
    UIElement* current = handler;
    while (!current->IsUIList())
    {
        UIElement* parent = current->GetParent();
        if (!parent)
            return;
        SafePointer<UIElement> parentRef(parent);
        if (parent->DispatchEvent(event) || (event.dispatchFlags & UIEventData::kStop) != 0)
            return;
        if (!parentRef)
            return;
        current = parent;
    }
}

// Offers a state event to each child of `parent` in sibling order; a child
// that takes it passes it on to its own children (depth first).
void PropagateToChildren(UIElement* parent, UIEventData& event)
{
    SafePointer<UIElement> parentRef(parent);
    UIElement* child = parent->GetFirstChild();
    while (child)
    {
        SafePointer<UIElement> childRef(child);
        SafePointer<UIElement> nextRef(child->GetNextSibling());
        if (child->ApplyStateEvent(event) && childRef)
            PropagateToChildren(child, event);
        if (childRef)
            child->AfterApplyStateEvent(event);
        if (!parentRef)
            return;
        // A hook may have moved or released the child (or its sibling):
        // go on with whichever of the two is still among the children.
        if (childRef && child->GetParent() == parent)
            child = child->GetNextSibling();
        else if (nextRef && nextRef->GetParent() == parent)
            child = nextRef.Get();
        else
            return;
    }
}
} // namespace

bool UIElement::DispatchEvent(UIEventData& event)
{
    if (IsReleased())
        return false;
    if (event.elementIsList < 0 && event.info.element)
        event.elementIsList = event.info.element->IsUIList() ? 1 : 0;
    SafePointer<UIElement> self(this);
    event.modalElement = IsModalFlag() ? this : nullptr;

    if ((event.dispatchFlags & UIEventData::kSkipAncestorPass) == 0)
    {
        if (!RunCapturePass(m_parent, event, self))
            return false;
        if (event.dispatchFlags & UIEventData::kFilterFirst)
        {
            FilterEvent(event);
            if (!self)
                return false;
        }
        if (event.dispatchFlags & UIEventData::kHandleWithoutBubbling)
        {
            if (!HandleEvent(event))
                return false;
            if (self)
                PropagateToChildren(this, event);
            return true;
        }
        if (event.dispatchFlags & UIEventData::kStop)
            return false;
    }

    if (!HandleEvent(event))
        return false;
    if (!self)
        return true;
    if (event.dispatchFlags & UIEventData::kSkipAncestorPass)
        event.dispatchFlags = 0;
    if ((m_extraFlags & kExtraFlagNoBubbling) == 0)
    {
        BubbleToAncestors(this, event);
        if (!self)
            return true;
    }
    PropagateToChildren(this, event);
    return true;
}

bool UIElement::DispatchStateEvent(u32 kind, u32 value, u32 tapSource, u32 tapId)
{
    UIEventData event;
    event.kind = kind;
    event.value = value;
    event.info.element = this;
    event.info.tapSource = tapSource;
    event.info.tapId = tapId;
    return DispatchEvent(event);
}

void UIElement::CaptureModal(UIEventData& event)
{
    // Called root last: the outermost modal ancestor is the one that stays.
    if (IsModalFlag())
        event.modalElement = this;
}

bool UIElement::ApplyStateEvent(UIEventData& event)
{
    const bool immediate = event.value != 0;
    switch (event.kind)
    {
    case UIEVENT_ONSHOW:
        if (IsVisibleFlag())
        {
            SafePointer<UIElement> self(this);
            OnShow(immediate);
            // Only a child that is still there and still shown passes the
            // show on to its own children.
            return self && IsVisible();
        }
        // A hidden modal element (a dialog waiting to be shown) still hears
        // that its parent appeared, through an event of its own: its
        // callbacks run and its shown children get their hooks, while this
        // propagation goes no further below it.
        if (IsModalFlag())
            DispatchStateEvent(UIEVENT_ONSHOW, 0, kUINoTap, kUINoTap);
        return false;
    case UIEVENT_ONHIDE:
        if (IsVisibleFlag())
        {
            OnHide(immediate);
            return true;
        }
        if (IsModalFlag())
            DispatchStateEvent(UIEVENT_ONHIDE, 0, kUINoTap, kUINoTap);
        return false;
    case UIEVENT_ONDISABLE:
    case UIEVENT_ONENABLE:
        if (!IsEnabledFlag())
            return false;
        // The parent's preset reached the rest of the subtree already; an
        // element that keeps presets out shows its own look.
        if (StopsPresetPropagation())
        {
            if (event.kind == UIEVENT_ONDISABLE)
                OnDisable(immediate);
            else
                OnEnable(immediate);
        }
        return true;
    default:
        return false;
    }
}

bool UIElement::FilterEvent(UIEventData& event)
{
    return m_parent ? m_parent->FilterEvent(event) : true;
}

bool UIElement::HandleEvent(UIEventData& event)
{
    SafePointer<UIElement> self(this);
    const bool handled = RunEventCallbacks(event.kind, event.info);
    switch (event.kind)
    {
    case UIEVENT_CLICK:
    {
        if (!self)
            return handled;
        const bool actionHandled = RunEventCallbacks(UIEVENT_ACTION, event.info);
        return handled || actionHandled;
    }
    case UIEVENT_ONSHOW:
    case UIEVENT_ONHIDE:
        return true;
    case UIEVENT_ONDISABLE:
    case UIEVENT_ONENABLE:
    {
        if (!self)
            return handled;
        const bool immediate = event.value != 0;
        const bool hooked = event.kind == UIEVENT_ONDISABLE ? OnDisable(immediate) : OnEnable(immediate);
        return handled || hooked;
    }
    default:
        return handled;
    }
}
