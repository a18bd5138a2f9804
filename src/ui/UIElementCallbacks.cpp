// The element's registered callbacks: registration, removal, the searches
// that wire a named element, and the walk that runs them.
//
// The walk is safe against callbacks that change the list or release the
// element: it works on the records registered when it started (those still
// registered when their turn comes), in registration order, found again by
// serial number after every call, and it stops as soon as the element is
// released. So a callback that adds records does not run them in this walk,
// one that removes records keeps them from running, and nothing is skipped,
// run twice or read after being freed.
#include "core/weak/SafePointer.h"
#include "ui/UIElement.h"

#include <algorithm>

namespace
{
// The serial handed out last (main thread only, like every callback
// operation). 64 bits never wrap.
u64 g_lastCallbackSerial = 0;

// The index of the first record whose serial is at least `serial` (the list
// is sorted by serial), or the list's size when there is none.
i32 FindFirstCallbackFrom(const DynarraySafe<UIEventCallback>& callbacks, u64 serial)
{
    const UIEventCallback* begin = callbacks.Data;
    const UIEventCallback* end = begin + callbacks.Size();
    const UIEventCallback* found =
        std::lower_bound(begin, end, serial,
                         [](const UIEventCallback& callback, u64 value) { return callback.serial < value; });
    return static_cast<i32>(found - begin);
}

// Removes the records whose target is gone, keeping the order of the rest;
// the freed tail slots drop their links.
void DropDeadCallbacks(DynarraySafe<UIEventCallback>& callbacks)
{
    i32 kept = 0;
    for (i32 i = 0; i < callbacks.Size(); ++i)
    {
        if (callbacks[i].target.IsNull())
            continue;
        if (kept != i)
            callbacks[kept] = std::move(callbacks[i]);
        ++kept;
    }
    callbacks.SetSize(kept);
}
} // namespace

void UIElement::AddEventCallback(SafePointerRoot* target, UIEventFunction function, u32 kind, u64 userData,
                                 u32 flags)
{
    // Without a target or a function the record could never run (or would
    // crash when it did).
    if (!target || !function)
        return;
    for (i32 i = 0; i < m_eventCallbacks.Size(); ++i)
    {
        const UIEventCallback& callback = m_eventCallbacks[i];
        if (callback.target.Get() == target && callback.function == function && callback.kind == kind &&
            callback.userData == userData && callback.flags == flags)
            return;
    }
    UIEventCallback callback;
    callback.target = target;
    callback.function = function;
    callback.kind = kind;
    callback.userData = userData;
    callback.flags = flags;
    callback.serial = ++g_lastCallbackSerial;
    m_eventCallbacks.Add(callback);
}

void UIElement::RemoveEventCallback(SafePointerRoot* target, u32 kind)
{
    // A null target would match the records whose target died.
    if (!target)
        return;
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
    UIElement* found = name ? FindElementByName(name) : nullptr;
    return found ? found->AddEventCallbackToSelf(target, function, kind, userData, clearFirst) : nullptr;
}

UIElement* UIElement::FindButtonAndAddCallback(const char* name, SafePointerRoot* target,
                                               UIEventFunction function, u32 kind, u64 userData,
                                               bool clearFirst)
{
    UIElement* found = name ? FindElementByName(name) : nullptr;
    if (!found || !found->IsUIButton())
        return nullptr;
    return found->AddEventCallbackToSelf(target, function, kind, userData, clearFirst);
}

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
    UIElement* found = name ? FindElementByName(name) : nullptr;
    if (!found || !found->IsUIButton())
        return nullptr;
    found->RemoveEventCallback(target, kind);
    return found;
}

bool UIElement::RunEventCallbacks(u32 kind, UIEventInfo& info)
{
    if (m_suppressCallbacks)
        return true;
    if (m_eventCallbacks.IsEmpty())
        return false;
    const u32 stateFlag = IsEnabled() ? UIEVENTFLAG_ONENABLE : UIEVENTFLAG_ONDISABLE;
    // The records of this walk: those registered before it started.
    const u64 lastSerial = m_eventCallbacks[m_eventCallbacks.Size() - 1].serial;
    SafePointer<UIElement> self(this);
    bool consumed = false;
    bool metDead = false;
    u64 nextSerial = 0;
    for (;;)
    {
        const i32 index = FindFirstCallbackFrom(m_eventCallbacks, nextSerial);
        if (index >= m_eventCallbacks.Size())
            break;
        const UIEventCallback& callback = m_eventCallbacks[index];
        if (callback.serial > lastSerial)
            break;
        nextSerial = callback.serial + 1;
        SafePointerRoot* target = callback.target.Get();
        if (!target)
        {
            metDead = true;
            continue;
        }
        if (callback.kind != kind || (callback.flags & stateFlag) == 0)
            continue;
        // The call may change the list (and move the record): keep what is
        // needed afterwards.
        const UIEventFunction function = callback.function;
        const bool consumes = (callback.flags & UIEVENTFLAG_NOCONSUME) == 0;
        info.userData = callback.userData;
        function(target, &info);
        consumed = consumed || consumes;
        if (!self)
            return consumed;
    }
    if (metDead)
        DropDeadCallbacks(m_eventCallbacks);
    return consumed;
}
