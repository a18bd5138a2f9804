/*
 * Attaches components to a host and passes events down a tree of hosts. The broadcasting calls and
 * HasListeners check the event id once, then hand over to private recursive twins that index the
 * listener table unchecked, since the id stays the same all the way down. The three dispatchers
 * differ in what they hand each listener for its answer: nothing, a movement record or a float.
 * Components join and leave the listener lists while they are being attached and detached, so
 * those two steps decide who hears an event.
 */
#include "game/entities/DravonComponentHost.h"

#include "core/log/GameConsole.h"
#include "game/entities/DravonComponent.h"
#include "game/movement/DravonMovementStateInfo.h"

namespace
{
// Guards the index into m_listeners, which has DRAVON_EVENT_MAX lists; `operation` only names the
// caller in the log line.
bool CheckEventId(i32 eventId, const char* operation)
{
    if (IsValidGameEventId(eventId))
        return true;
    GameConsole::PrintErrorMessage(kChannelGeneral, "%s: event id %d is outside the host events (0 to %d)",
                                   operation, eventId, DRAVON_EVENT_MAX - 1);
    return false;
}
} // namespace

DravonComponentHost::DravonComponentHost() = default;

DravonComponentHost::~DravonComponentHost()
{
    // The member lists still exist while this body runs, so a component can unsubscribe from its
    // OnRemoveFromHost.
    RemoveAllComponents();
}

void DravonComponentHost::AddComponent(DravonComponent* component)
{
    if (component == nullptr)
        return;
    // During OnAddToHost the component is not yet in m_components, so a search by class name made
    // from there does not find it.
    component->OnAddToHost(*this);
    m_components.Add(component);
}

void DravonComponentHost::RemoveAllComponents()
{
    // Starts again from the front each round instead of holding an iterator across the removal.
    // With the list A, B, A the first round drops both entries of A and releases it once; the
    // second round handles B.
    while (!m_components.IsEmpty())
    {
        DravonComponent* component = m_components[0];
        component->OnRemoveFromHost(*this);
        m_components.RemoveAll(component);
        // Comes last: OnRemoveFromHost needs a live component, and the list must not hold a
        // released one.
        component->Release();
    }
}

i32 DravonComponentHost::SendGameEvent(i32 eventId, void* payload, bool recurse)
{
    if (!CheckEventId(eventId, "SendGameEvent"))
        return 0;
    return Dispatch(eventId, payload, recurse);
}

i32 DravonComponentHost::Dispatch(i32 eventId, void* payload, bool recurse)
{
    // The count is taken once: listeners added meanwhile wait for the next
    // dispatch. The array is read anew per call, as a listener that
    // subscribes may move it.
    const i32 count = m_listeners[eventId].Size();
    for (i32 i = 0; i < count; ++i)
        m_listeners[eventId][i]->HandleGameEvent(*this, eventId, payload, nullptr);
    i32 total = count;
    if (recurse)
    {
        // Every child adds the total of its own subtree: 2 listeners here and children answering 3
        // and 0 give 5.
        for (i32 child = 0; child < m_childHosts.Size(); ++child)
            total += m_childHosts[child]->Dispatch(eventId, payload, recurse);
    }
    return total;
}

i32 DravonComponentHost::SendGameEventWithResults(i32 eventId, void* payload,
                                                  Dynarray<DravonMovementStateInfo>* results, bool recurse)
{
    if (!CheckEventId(eventId, "SendGameEventWithResults"))
        return 0;
    return DispatchWithResults(eventId, payload, results, recurse);
}

i32 DravonComponentHost::DispatchWithResults(i32 eventId, void* payload,
                                             Dynarray<DravonMovementStateInfo>* results, bool recurse)
{
    const i32 count = m_listeners[eventId].Size();
    // Kept as an index, not a pointer, because a listener that grows `results` may move its
    // storage. It stays -1 when there is no array or no listener.
    i32 first = -1;
    if (results != nullptr && count > 0)
    {
        // With 4 records present and 3 listeners, `first` is 4 and the listeners get records 4, 5
        // and 6; a child host with 2 listeners then gets 7 and 8.
        first = results->Grow(count, true);
    }
    for (i32 i = 0; i < count; ++i)
    {
        // Without room for the records the listeners still hear the event,
        // as they would without a result array.
        DravonMovementStateInfo* record = first >= 0 ? &(*results)[first + i] : nullptr;
        m_listeners[eventId][i]->HandleGameEvent(*this, eventId, payload, record);
    }
    i32 total = count;
    if (recurse)
    {
        for (i32 child = 0; child < m_childHosts.Size(); ++child)
            total += m_childHosts[child]->DispatchWithResults(eventId, payload, results, recurse);
    }
    return total;
}

u32 DravonComponentHost::SendGameEventWithFloatResults(i32 eventId, void* payload, Dynarray<float>* results,
                                                       bool recurse)
{
    if (!CheckEventId(eventId, "SendGameEventWithFloatResults"))
        return 0;
    return DispatchWithFloatResults(eventId, payload, results, recurse);
}

u32 DravonComponentHost::DispatchWithFloatResults(i32 eventId, void* payload, Dynarray<float>* results,
                                                  bool recurse)
{
    const i32 count = m_listeners[eventId].Size();
    // Below 0 means that the listeners are called with a null slot; the children still get
    // `results` and try to grow it for themselves.
    i32 first = -1;
    if (results != nullptr && count > 0)
    {
        first = results->Grow(count, true);
    }
    for (i32 i = 0; i < count; ++i)
    {
        // The address is worked out again for each listener, since the call before may have moved
        // the array.
        float* slot = first >= 0 ? &(*results)[first + i] : nullptr;
        m_listeners[eventId][i]->HandleGameEvent(*this, eventId, payload, slot);
    }
    u32 total = static_cast<u32>(count);
    if (recurse)
    {
        for (i32 child = 0; child < m_childHosts.Size(); ++child)
            total += m_childHosts[child]->DispatchWithFloatResults(eventId, payload, results, recurse);
    }
    return total;
}

void DravonComponentHost::SendGameEventToComponent(DravonComponent& component, i32 eventId, void* payload)
{
    // The id needs no check here because no listener list is indexed; the component receives it as
    // given.
    component.HandleGameEvent(*this, eventId, payload, nullptr);
}

DravonComponent* DravonComponentHost::FindComponentByClassName(const NameString& name, bool recurse) const
{
    for (const DravonComponentHost* host = this; host != nullptr;)
    {
        for (DravonComponent* component : host->m_components)
        {
            if (component->GetClassName() == name)
                return component;
        }
        if (!recurse || host->m_childHosts.IsEmpty())
            break;
        // Follows a single chain, not the whole tree: with children X and Y, only X and its first
        // descendants are searched.
        host = host->m_childHosts[0];
    }
    return nullptr;
}

bool DravonComponentHost::HasListeners(i32 eventId, bool recurse) const
{
    if (!CheckEventId(eventId, "HasListeners"))
        return false;
    return HasListenersBelow(eventId, recurse);
}

bool DravonComponentHost::HasListenersBelow(i32 eventId, bool recurse) const
{
    // The host's own list is tested before the children, so a listener found here saves the
    // descent.
    if (!m_listeners[eventId].IsEmpty())
        return true;
    if (recurse)
    {
        for (const DravonComponentHost* child : m_childHosts)
        {
            if (child->HasListenersBelow(eventId, recurse))
                return true;
        }
    }
    return false;
}

void DravonComponentHost::AddListener(i32 eventId, DravonComponent* component)
{
    if (CheckEventId(eventId, "AddListener"))
        m_listeners[eventId].Add(component);
}

void DravonComponentHost::RemoveListener(i32 eventId, DravonComponent* component)
{
    if (!CheckEventId(eventId, "RemoveListener"))
        return;
    m_listeners[eventId].RemoveAt(m_listeners[eventId].Find(component));
}

i32 DravonComponentHost::GetListenerCount(i32 eventId) const
{
    // Unlike HasListeners, answers for an id out of range without logging it.
    return IsValidGameEventId(eventId) ? m_listeners[eventId].Size() : 0;
}

void DravonComponentHost::AddChildHost(DravonComponentHost* child)
{
    // Recursive calls need the hosts to form a tree: a host that was its own child would dispatch
    // to itself without end.
    if (child != nullptr && child != this)
        m_childHosts.Add(child);
}

void DravonComponentHost::RemoveChildHost(DravonComponentHost* child)
{
    m_childHosts.RemoveAt(m_childHosts.Find(child));
}
