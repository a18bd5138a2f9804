/*
 * Keeps the game's lists of entities and script listeners that need work each tick, and applies
 * network entity events in time order. List entries are safe pointers that turn empty when an
 * object dies or is removed; the loops skip these and sweep them out afterwards. Events start in
 * m_queuedEvents without a due time, get one in _ScheduleQueuedEntityEvents and move to
 * m_sortedEvents, from which _ProcessEntityEvents consumes them. Scripts run inside many of these
 * loops and may change the lists, which is why the loops go by index.
 */
#include "app/delegate/GameDelegate.h"
#include "app/game/Game.h"
#include "app/game/GameFrameServices.h"
#include "core/clock/SimulationClock.h"
#include "core/profiler/Profiler.h"
#include "net/MultiplayerEngine.h"
#include "scene/hooks/InitBatch.h"
#include "script/ScriptCallInterface.h"

#include <algorithm>
#include <utility>

namespace
{
// Removes the empty entries (unregistered or dead objects), keeping the order
// of the rest.
template <typename T> void SweepEmpty(DynarraySafe<SafePointer<T>>& list)
{
    // Compacts in place: [A, empty, B] keeps A at 0, moves B from 2 to 1 and ends with size 2.
    i32 kept = 0;
    for (i32 i = 0; i < list.Size(); ++i)
    {
        if (list[i].IsNull())
            continue;
        if (kept != i)
            list[kept] = std::move(list[i]);
        ++kept;
    }
    list.SetSize(kept);
}

// Ignores null and objects already listed. An object removed and added again before the next sweep
// goes to the end, since its old entry is empty and no longer matches.
template <typename T> void AddUnique(DynarraySafe<SafePointer<T>>& list, T* object)
{
    if (!object)
        return;
    for (const SafePointer<T>& entry : list)
    {
        if (entry.Get() == object)
            return;
    }
    list.Add(SafePointer<T>(object));
}

// Leaves the slot in place so that indexes stay valid for a loop that is running over the list;
// SweepEmpty closes the gap later.
template <typename T> void EmptyEntries(DynarraySafe<SafePointer<T>>& list, T* object)
{
    if (!object)
        return;
    for (SafePointer<T>& entry : list)
    {
        if (entry.Get() == object)
            entry.SetNull();
    }
}

bool TakesMultiplayerIdAway(i32 kind)
{
    return kind == kNetEventDestroy || kind == kNetEventTearOff;
}

// Removes entries [0, count) in one block.
void RemovePrefix(DynarraySafe<NetworkEntityEvent>& list, i32 count)
{
    // The count must not exceed the list size. With 5 entries and a count of 2, entries 2, 3 and 4
    // move to 0, 1 and 2.
    if (count <= 0)
        return;
    const i32 remaining = list.Size() - count;
    for (i32 i = 0; i < remaining; ++i)
        list[i] = std::move(list[i + count]);
    list.SetSize(remaining);
}
} // namespace

void Game::AddTickListener(ScriptObject* object)
{
    AddUnique(m_tickListeners, object);
}

void Game::RemoveTickListener(ScriptObject* object)
{
    EmptyEntries(m_tickListeners, object);
}

void Game::AddAnimatedEntity(Entity* entity)
{
    AddUnique(m_animatedEntities, entity);
}

void Game::RemoveAnimatedEntity(Entity* entity)
{
    EmptyEntries(m_animatedEntities, entity);
}

void Game::AddReplicatedAnimEntity(Entity* entity)
{
    AddUnique(m_replicatedAnimEntities, entity);
}

void Game::RemoveReplicatedAnimEntity(Entity* entity)
{
    EmptyEntries(m_replicatedAnimEntities, entity);
}

void Game::RegisterUpdatingEntity(Entity* entity, bool replicate)
{
    if (!entity)
        return;
    // The marks on the entity stand in for a search of the list. They are set only when Add
    // succeeds, so a failed registration can be tried again.
    if (!entity->TimedUpdateMark && m_timedEntities.Add(SafePointer<Entity>(entity)) >= 0)
        entity->TimedUpdateMark = true;
    // A network client takes no entity into the replication list, whatever the caller asks for.
    if (replicate && !entity->ReplicateThisTickMark && !IsNetworkClient() &&
        m_replicatedEntities.Add(SafePointer<Entity>(entity)) >= 0)
    {
        entity->ReplicateThisTickMark = true;
    }
}

void Game::QueueEntityEvent(Entity* entity, i32 kind)
{
    if (!entity)
        return;
    // The id goes at once, not when the event is applied, so from here on IsEntityEventPending no
    // longer finds this entity under its old id.
    if (TakesMultiplayerIdAway(kind))
        entity->SetMultiplayerId(NULL_ENTITY_MULTIPLAYER_ID);
    NetworkEntityEvent event;
    event.Kind = kind;
    event.Target = entity;
    m_queuedEvents.Add(event);
}

// For events whose due time is already known: they skip the queue and go straight into the sorted
// list.
void Game::InsertEntityEvent(Entity* entity, i64 timeUs, i32 kind)
{
    if (!entity)
        return;
    if (TakesMultiplayerIdAway(kind))
        entity->SetMultiplayerId(NULL_ENTITY_MULTIPLAYER_ID);
    NetworkEntityEvent event;
    event.TimeUs = timeUs;
    event.Kind = kind;
    event.Target = entity;
    InsertSortedEvent(event);
}

void Game::InsertSortedEvent(const NetworkEntityEvent& event)
{
    // After every event due at the same time, so equal times keep their order.
    const NetworkEntityEvent* at =
        std::upper_bound(m_sortedEvents.begin(), m_sortedEvents.end(), event.TimeUs,
                         [](i64 time, const NetworkEntityEvent& queued) { return time < queued.TimeUs; });
    // With queued times 10, 20, 20, 30 a new event at 20 gets index 3, behind both equal ones.
    i32 index = static_cast<i32>(at - m_sortedEvents.begin());
    // While the events are being applied, everything before the walk's
    // position is consumed and will be dropped: an event that a script adds
    // there instead goes right after the one being applied, which is due too.
    if (m_eventWalkPosition >= 0 && index <= m_eventWalkPosition)
        index = m_eventWalkPosition + 1;
    // With the walk at position 2, a computed index of 1 becomes 3, so the event is still reached
    // in this walk. Outside a walk the position is -1 and the computed index stands.
    m_sortedEvents.InsertAt(event, index);
}

bool Game::IsEntityEventPending(u16 multiplayerId) const
{
    for (const DynarraySafe<NetworkEntityEvent>* list : {&m_queuedEvents, &m_sortedEvents})
    {
        for (const NetworkEntityEvent& event : *list)
        {
            // Events whose target has died do not count as pending.
            const Entity* entity = event.Target.Get();
            if (entity && entity->GetMultiplayerId() == multiplayerId)
                return true;
        }
    }
    return false;
}

void Game::ClearEntityEvents()
{
    m_queuedEvents.Free();
    m_sortedEvents.Free();
}

void Game::CallListeners(const char* method)
{
    // By index: a listener may register others (the array may move) or
    // unregister itself (its entry only empties).
    for (i32 i = 0; i < m_tickListeners.Size(); ++i)
    {
        // A copy of the entry, because the call may add listeners and move the array. The size is
        // read again on each round, so a listener added during the pass is called in the same
        // pass.
        const SafePointer<ScriptObject> listener = m_tickListeners[i];
        if (listener && m_scripts)
            m_scripts->CallObjectMethod(listener.Get(), method, nullptr);
    }
    SweepEmpty(m_tickListeners);
}

void Game::_TickLuaListeners()
{
    CallListeners("OnTick");
}

void Game::_SmoothTickLuaListeners()
{
    CallListeners("OnSmoothTick");
}

void Game::_UpdateTimedEntities()
{
    const i32 startCount = m_timedEntities.Size();
    const i64 localUs = m_networkClock->GetLocalTime();
    for (i32 i = 0; i < m_timedEntities.Size(); ++i)
    {
        Entity* entity = m_timedEntities[i].Get();
        if (entity && !entity->UpdateReplicatedProperties(localUs))
        {
            // A false result means the entity needs no more timed updates. The mark must be
            // cleared together with the entry, or RegisterUpdatingEntity would take the entity as
            // still listed and never add it again.
            entity->TimedUpdateMark = false;
            m_timedEntities[i].SetNull();
        }
    }
    SweepEmpty(m_timedEntities);
    m_profiler->SetCounterValue(kCounterMPPropsEntityTickNum, static_cast<float>(startCount));
}

void Game::_SendReplicatedEntities(i64 nowUs, i64 lastTickUs)
{
    const i32 count = m_replicatedEntities.Size();
    for (i32 i = 0; i < m_replicatedEntities.Size(); ++i)
    {
        Entity* entity = m_replicatedEntities[i].Get();
        if (!entity)
            continue;
        // An entity whose changed mask is zero runs no callbacks and only loses its mark. A
        // changed one also joins the timed list, so that _UpdateTimedEntities carries its
        // properties on.
        if (entity->GetReplicationData().NetworkChangedMask != 0)
        {
            entity->RunReplicatedCallbacks(nowUs, lastTickUs);
            if (!entity->TimedUpdateMark && m_timedEntities.Add(SafePointer<Entity>(entity)) >= 0)
                entity->TimedUpdateMark = true;
        }
        // Cleared after the callbacks, so an entity that registers itself again from its own
        // callback is not added a second time.
        entity->ReplicateThisTickMark = false;
    }
    m_replicatedEntities.Clear();
    m_profiler->SetCounterValue(kCounterMPPropsEntityTickSrvNum, static_cast<float>(count));
}

void Game::_ScheduleQueuedEntityEvents(i64 timeUs)
{
    for (i32 i = 0; i < m_queuedEvents.Size(); ++i)
    {
        NetworkEntityEvent event = m_queuedEvents[i];
        // The whole batch gets one time, and InsertSortedEvent puts equal times behind each other,
        // so the queue order is kept.
        event.TimeUs = timeUs;
        // Taken a second time, in case the entity was given a new id between queueing and
        // scheduling.
        if (Entity* entity = event.Target.Get(); entity && TakesMultiplayerIdAway(event.Kind))
            entity->SetMultiplayerId(NULL_ENTITY_MULTIPLAYER_ID);
        InsertSortedEvent(event);
    }
    m_queuedEvents.Clear();
}

void Game::_ProcessEntityEvents(bool all)
{
    const bool client = IsNetworkClient();
    // When everything is to be applied, as in Close, events still in the queue skip scheduling.
    // Time 0 puts them ahead of events with a positive time. On a client they stay in the queue.
    if (all && !client)
    {
        for (i32 i = 0; i < m_queuedEvents.Size(); ++i)
        {
            NetworkEntityEvent event = m_queuedEvents[i];
            event.TimeUs = 0;
            InsertSortedEvent(event);
        }
        m_queuedEvents.Clear();
    }

    const i64 localUs = m_networkClock->GetLocalTime();
    const i64 currentUs = m_networkClock->GetCurrentTime();

    // The walk's position is a member so that events added by the scripts
    // the walk runs land behind it (InsertSortedEvent).
    i32& position = m_eventWalkPosition;
    position = 0;
    while (position < m_sortedEvents.Size())
    {
        // A copy: applying the event may run scripts that change the list.
        const NetworkEntityEvent event = m_sortedEvents[position];
        // The list is sorted by time, so the first event not yet due ends the walk.
        if (!all && event.TimeUs > localUs)
            break;
        Entity* entity = event.Target.Get();
        // An event for a dead entity, or for one whose mark is cleared, is consumed without
        // effect.
        if (!entity || !entity->NetworkEventMark)
        {
            ++position;
            continue;
        }
        if (!client)
            entity->RunReplicatedCallbacks(currentUs, currentUs - kNetworkStateLagUs);
        // Properties are brought up to the local time first, so the event's script sees the
        // entity's current values.
        entity->UpdateReplicatedProperties(localUs);

        switch (event.Kind)
        {
        case kNetEventInit:
            entity->ClearFlag(ENTITYFLAG_DISABLE_UPDATE, true);
            if (m_scripts)
                m_scripts->CallObjectMethod(entity, "OnNetInit", nullptr);
            // Moves on only after the script call: events added by the script are placed relative
            // to the event being applied, and the walk comes to them next.
            ++position;
            break;
        case kNetEventDestroy:
            entity->DestroyFromScript();
            ++position;
            break;
        case kNetEventTearOff:
            // Removes this event itself: the walk stays where it is.
            _RemoveTearOffEvents(entity, &position);
            break;
        default:
            ++position;
            break;
        }
    }
    // Drops the consumed events in one move instead of one by one during the walk.
    RemovePrefix(m_sortedEvents, position);
    // Tells InsertSortedEvent that no walk is running.
    position = -1;
}

void Game::_RemoveTearOffEvents(Entity* entity, i32* walkPosition)
{
    // Marked children are torn off first, each pass taking its own events out of the list and
    // correcting the walk position.
    for (i32 child = entity->GetChildCount() - 1; child >= 0; --child)
    {
        Entity* childEntity = entity->GetChild(child);
        if (childEntity->NetworkEventMark)
            _RemoveTearOffEvents(childEntity, walkPosition);
    }

    i32 kept = 0;
    for (i32 i = 0; i < m_sortedEvents.Size(); ++i)
    {
        const NetworkEntityEvent& event = m_sortedEvents[i];
        if (event.Kind == kNetEventTearOff && event.Target.Get() == entity)
        {
            // Say the walk is at 3, with a child's event at 1 and this entity's at 3. The child's
            // pass moves the walk to 2, where this entity's event now lies; removing that leaves
            // the walk at 2, on the next event.
            if (walkPosition && i < *walkPosition)
                --*walkPosition;
            continue;
        }
        if (kept != i)
            m_sortedEvents[kept] = std::move(m_sortedEvents[i]);
        ++kept;
    }
    m_sortedEvents.SetSize(kept);

    // Other events for this entity still in the list are now skipped by _ProcessEntityEvents.
    entity->NetworkEventMark = false;
    if (m_delegate)
        m_delegate->OnTornOff(entity);
}

void Game::_AnimateEntities()
{
    // Entries emptied while the entities animate are skipped; the sweep waits until the loop is
    // done.
    for (i32 i = 0; i < m_animatedEntities.Size(); ++i)
    {
        if (Entity* entity = m_animatedEntities[i].Get())
            entity->Animate();
    }
    SweepEmpty(m_animatedEntities);
}

void Game::_UpdateReplicatedAnimEntities()
{
    for (i32 i = 0; i < m_replicatedAnimEntities.Size(); ++i)
    {
        if (Entity* entity = m_replicatedAnimEntities[i].Get())
            entity->PostUpdate();
    }
    SweepEmpty(m_replicatedAnimEntities);
}

void Game::_InitSceneEntitiesInGame()
{
    const Dynarray<Entity*>& live = GetLiveEntities();

    if (m_switchFlags & NEWSCENEREQUEST_NETWORKCLIENT)
    {
        // Collected first and deleted afterwards, since deleting changes the live list being read.
        // An entity that goes along with another one reads as null below.
        DynarraySafe<SafePointer<Entity>> serverOnly;
        for (Entity* entity : live)
        {
            if (!entity->IsLoadedClientSide())
                serverOnly.Add(SafePointer<Entity>(entity));
        }
        for (i32 i = serverOnly.Size() - 1; i >= 0; --i)
        {
            if (Entity* entity = serverOnly[i].Get())
                entity->DeleteMe();
        }
    }

    // A snapshot, because initialisation can create and destroy entities. Those created on the way
    // are not visited by this loop.
    DynarraySafe<SafePointer<Entity>> entities;
    entities.SetCapacity(live.Size());
    for (Entity* entity : live)
        entities.Add(SafePointer<Entity>(entity));

    // True only for the call that opened the batch; inside a batch already open, running the
    // pending work is left to whoever opened it.
    const bool openedBatch = InitBatch::Begin();
    for (SafePointer<Entity>& entry : entities)
    {
        Entity* entity = entry.Get();
        if (!entity)
            continue;
        // Parts of compounds and entities flagged against scene initialisation skip InitInGame but
        // still get their delegate script below.
        if (!(entity->GetFlags() & (ENTITYFLAG_PARTOFCOMPOUND | ENTITYFLAG_NO_SCENE_INIT)))
            entity->InitInGame();
        // Initialisation may have destroyed it.
        entity = entry.Get();
        if (entity && m_delegate)
            m_delegate->InitEntityScript(entity);
    }
    if (openedBatch)
        InitBatch::RunPending();
}
