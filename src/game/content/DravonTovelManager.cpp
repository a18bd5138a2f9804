#include "game/content/DravonTovelManager.h"

void DravonTovelManager::AddListener(SafePointerRoot* target, DravonTovelListenerCallback callback)
{
    if (target == nullptr || callback == nullptr)
        return;
    for (Listener& listener : m_listeners)
    {
        if (listener.Target.Get() == target)
        {
            listener.Callback = callback;
            return;
        }
    }
    Listener listener;
    listener.Target = target;
    listener.Callback = callback;
    m_listeners.Add(listener);
}

void DravonTovelManager::RemoveListener(SafePointerRoot* target)
{
    for (i32 i = 0; i < m_listeners.Size(); ++i)
    {
        if (m_listeners[i].Target.Get() == target)
        {
            m_listeners.RemoveAt(i);
            return;
        }
    }
}

void DravonTovelManager::DeliverEvent(u32 event)
{
    // The dead go first; then each listener of this moment is called while
    // it is still registered and alive: a callback may change the list.
    for (i32 i = m_listeners.Size() - 1; i >= 0; --i)
    {
        if (m_listeners[i].Target.Get() == nullptr)
            m_listeners.RemoveAt(i);
    }
    DynarraySafe<SafePointer<SafePointerRoot>> targets;
    for (const Listener& listener : m_listeners)
        targets.Add(listener.Target);
    for (const SafePointer<SafePointerRoot>& target : targets)
    {
        SafePointerRoot* alive = target.Get();
        if (alive == nullptr)
            continue;
        for (const Listener& listener : m_listeners)
        {
            if (listener.Target.Get() == alive)
            {
                listener.Callback(alive, event);
                break;
            }
        }
    }
}

DravonTovelManager& GetDravonTovelManager()
{
    static DravonTovelManager s_manager;
    return s_manager;
}
