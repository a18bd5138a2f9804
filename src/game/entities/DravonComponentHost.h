#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/entities/DravonGameEvents.h"
#include "platform/Types.h"

class DravonComponent;
struct DravonMovementStateInfo;

// The holder of a game entity's components and the switchboard of its host
// events. Each event id has its own list of listening components, in the
// order they subscribed; raising an event calls them in that order and,
// with recursion, then the hosts of the entity's child game entities, depth
// first in the order they were attached. The sender fills the payload with
// default answers first; listeners overwrite them, the last one winning.
//
// Dispatch indexes a fixed table of listener lists: no look-up and no
// allocation. A dispatch on a host reads the host's listener count for the
// event once, so a component that subscribes while the event is being
// dispatched is not called in that dispatch; components must not be
// detached during a dispatch (they are detached only when the entity is
// deinitialised or destroyed).
//
// An event id outside the catalogue (a failed FindGameEventId passed on, a
// script's number) reaches no one: the dispatch logs an error and answers 0
// or false.
//
// The host owns its components and releases them; it does not own its
// child hosts or what it passes to listeners. Main thread only.
class DravonComponentHost
{
public:
    DravonComponentHost();
    // RemoveAllComponents.
    virtual ~DravonComponentHost();
    DravonComponentHost(const DravonComponentHost&) = delete;
    DravonComponentHost& operator=(const DravonComponentHost&) = delete;

    // Attaches `component` (its OnAddToHost subscribes it), then appends it
    // to the component list, which then owns it. Not checked for a
    // component added twice.
    void AddComponent(DravonComponent* component);
    // Detaches and releases every component: takes the first, calls its
    // OnRemoveFromHost, removes every occurrence of it from the list and
    // releases it, until the list is empty.
    void RemoveAllComponents();

    // Calls every listener of `eventId` here with `payload` and, when
    // `recurse` is set, every listener of the child hosts, depth first.
    // Answers how many listeners were called in all.
    i32 SendGameEvent(i32 eventId, void* payload, bool recurse);
    // As SendGameEvent, but every listener reached gets a record of its own
    // appended to `results` (when given) with the default values, this
    // host's listeners' records first, then the children's, in call order.
    i32 SendGameEventWithResults(i32 eventId, void* payload, Dynarray<DravonMovementStateInfo>* results,
                                 bool recurse);
    // As SendGameEvent, but every listener reached is given one float of
    // `results` (when given) as its result slot: this host's n listeners
    // the n elements appended (zeroed; a short capacity grows to exactly
    // the new count), then the children's, depth first, in call order.
    // Answers how many listeners were called in all; a host without
    // listeners leaves the array as it was.
    u32 SendGameEventWithFloatResults(i32 eventId, void* payload, Dynarray<float>* results, bool recurse);
    // Calls that one component's HandleGameEvent whether or not it
    // subscribed to the event.
    void SendGameEventToComponent(DravonComponent& component, i32 eventId, void* payload);

    // The first component, in list order, whose GetClassName is `name`; when
    // none is and `recurse` is set, the search goes on in the first child
    // host only, then in its first child, and so on. Null when none is found.
    DravonComponent* FindComponentByClassName(const NameString& name, bool recurse) const;
    // Whether the event has a listener here or, with `recurse`, in a child
    // host (depth first).
    bool HasListeners(i32 eventId, bool recurse) const;

    // Subscriptions, for components attaching and detaching themselves.
    // Adding appends (a component may listen twice); removing takes out the
    // first occurrence and keeps the order of the rest. An id outside the
    // catalogue is logged and ignored.
    void AddListener(i32 eventId, DravonComponent* component);
    void RemoveListener(i32 eventId, DravonComponent* component);
    i32 GetListenerCount(i32 eventId) const;

    // The hosts of child game entities, in attachment order; not owned.
    void AddChildHost(DravonComponentHost* child);
    void RemoveChildHost(DravonComponentHost* child);
    const Dynarray<DravonComponentHost*>& GetChildHosts() const { return m_childHosts; }

    const Dynarray<DravonComponent*>& GetComponents() const { return m_components; }

private:
    i32 Dispatch(i32 eventId, void* payload, bool recurse);
    i32 DispatchWithResults(i32 eventId, void* payload, Dynarray<DravonMovementStateInfo>* results,
                            bool recurse);
    u32 DispatchWithFloatResults(i32 eventId, void* payload, Dynarray<float>* results, bool recurse);
    bool HasListenersBelow(i32 eventId, bool recurse) const;

    Dynarray<DravonComponent*> m_listeners[DRAVON_EVENT_MAX];
    Dynarray<DravonComponent*> m_components;
    Dynarray<DravonComponentHost*> m_childHosts;
};
