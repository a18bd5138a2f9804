// INTERIM (X2)
#include "ui/UIElement.h"

// Input and state events on an element end in its own callback list: the Consume methods build an
// event, DispatchEvent hands it to HandleEvent, and RunEventCallbacks calls the matching entries.
// The bool passed back along this chain tells whether the event counts as consumed. DispatchEvent
// visits neither parents nor children. The Find methods add or remove entries on an element looked
// up by name.
bool UIElement::DispatchEvent(UIEventData& event)
{
    return HandleEvent(event);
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
    (void)event;
}

bool UIElement::ApplyStateEvent(UIEventData& event)
{
    (void)event;
    return false;
}

bool UIElement::FilterEvent(UIEventData& event)
{
    return m_parent ? m_parent->FilterEvent(event) : true;
}

bool UIElement::HandleEvent(UIEventData& event)
{
    bool handled = RunEventCallbacks(event.kind, event.info);
    if (event.kind == UIEVENT_CLICK)
        handled = RunEventCallbacks(UIEVENT_ACTION, event.info) || handled;
    return handled;
}

bool UIElement::ConsumeMouseDown(u32 tapSource, u32 tapId)
{
    return DispatchStateEvent(UIEVENT_MOUSEDOWN, 0, tapSource, tapId);
}

bool UIElement::ConsumeMouseUp(u32 tapSource, u32 tapId)
{
    // The click goes out before the mouse-up, and only while the pressed flag is set. Its result
    // is dropped: the caller learns only about the mouse-up.
    if (IsPressedFlag())
        DispatchStateEvent(UIEVENT_CLICK, 0, tapSource, tapId);
    return DispatchStateEvent(UIEVENT_MOUSEUP, 0, tapSource, tapId);
}

bool UIElement::ConsumeMouseOverBegin()
{
    return DispatchStateEvent(UIEVENT_MOUSEOVERBEGIN, 0, kUINoTap, kUINoTap);
}

bool UIElement::ConsumeMouseOverEnd()
{
    return DispatchStateEvent(UIEVENT_MOUSEOVEREND, 0, kUINoTap, kUINoTap);
}

void UIElement::AddEventCallback(SafePointerRoot* target, UIEventFunction function, u32 kind, u64 userData,
                                 u32 flags)
{
    UIEventCallback callback;
    callback.target = target;
    callback.function = function;
    callback.kind = kind;
    callback.userData = userData;
    callback.flags = flags;
    m_eventCallbacks.Add(callback);
}

// Takes out the first entry matching both kind and target; function and user data are not
// compared. Adding does not merge duplicates, so a pair registered twice needs two calls.
void UIElement::RemoveEventCallback(SafePointerRoot* target, u32 kind)
{
    for (i32 i = 0; i < m_eventCallbacks.Size(); ++i)
    {
        if (m_eventCallbacks[i].kind == kind && m_eventCallbacks[i].target.Get() == target)
        {
            m_eventCallbacks.RemoveAt(i);
            return;
        }
    }
}

void UIElement::ClearEventCallbacks()
{
    m_eventCallbacks.Free();
}

UIElement* UIElement::FindElementAndAddCallback(const char* name, SafePointerRoot* target,
                                                UIEventFunction function, u32 kind, u64 userData,
                                                bool clearFirst)
{
    UIElement* found = FindElementByName(name);
    return found ? found->AddEventCallbackToSelf(target, function, kind, userData, clearFirst) : nullptr;
}

UIElement* UIElement::FindButtonAndAddCallback(const char* name, SafePointerRoot* target,
                                               UIEventFunction function, u32 kind, u64 userData,
                                               bool clearFirst)
{
    UIElement* found = FindElementByName(name);
    if (!found || !found->IsUIButton())
        return nullptr;
    return found->AddEventCallbackToSelf(target, function, kind, userData, clearFirst);
}

// Entries made here carry only the enabled flag, so they are skipped while IsEnabled() is false.
// clearFirst drops entries of every kind and target.
UIElement* UIElement::AddEventCallbackToSelf(SafePointerRoot* target, UIEventFunction function, u32 kind,
                                             u64 userData, bool clearFirst)
{
    if (clearFirst)
        ClearEventCallbacks();
    AddEventCallback(target, function, kind, userData, UIEVENTFLAG_ONENABLE);
    return this;
}

UIElement* UIElement::FindButtonAndRemoveCallback(const char* name, SafePointerRoot* target, u32 kind)
{
    UIElement* found = FindElementByName(name);
    if (!found || !found->IsUIButton())
        return nullptr;
    found->RemoveEventCallback(target, kind);
    return found;
}

bool UIElement::RunEventCallbacks(u32 kind, UIEventInfo& info)
{
    // While suppressed, no entry runs, yet the event counts as consumed.
    if (m_suppressCallbacks)
        return true;
    // Read once: a callback that enables or disables the element does not change which later
    // entries qualify in this run.
    const u32 stateFlag = IsEnabled() ? UIEVENTFLAG_ONENABLE : UIEVENTFLAG_ONDISABLE;
    bool consumed = false;
    for (i32 i = 0; i < m_eventCallbacks.Size(); ++i)
    {
        UIEventCallback& callback = m_eventCallbacks[i];
        SafePointerRoot* target = callback.target.Get();
        if (!target || callback.kind != kind || (callback.flags & stateFlag) == 0)
            continue;
        info.userData = callback.userData;
        const bool consumes = (callback.flags & UIEVENTFLAG_NOCONSUME) == 0;
        callback.function(target, &info);
        // Consuming does not end the loop. With a plain entry followed by a NOCONSUME one, both
        // run and the result is true.
        consumed = consumed || consumes;
    }
    return consumed;
}
