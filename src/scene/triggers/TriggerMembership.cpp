// The inside lists of triggers and the events of topmost triggers.

#include "scene/entities/EntityGameplayDelegate.h"
#include "scene/triggers/TriggerEntity.h"
#include "scene/triggers/TriggerRecord.h"
#include "script/LuaWrapper.h"

#include <cstdint>

namespace
{
// The inside lists are sorted by address. The language leaves < between pointers to unrelated
// objects unspecified, so the integers are compared instead.
uintptr_t AddressOf(const Entity* entity)
{
    return reinterpret_cast<uintptr_t>(entity);
}

// The trigger children of `trigger`, held weakly: the walk over them fires
// events whose handlers may re-parent or destroy them.
DynarraySafe<SafePointer<TriggerEntity>> ListChildTriggers(const TriggerEntity& trigger)
{
    DynarraySafe<SafePointer<TriggerEntity>> children;
    for (i32 i = 0; i < trigger.GetChildCount(); ++i)
    {
        if (TriggerEntity* child = TriggerEntity::From(trigger.GetChild(i)))
            children.Add(SafePointer<TriggerEntity>(child));
    }
    return children;
}

void CallScriptEvent(TriggerEntity& trigger, const char* method, Entity* argument)
{
    // With no script state open the event is dropped, not kept for later.
    if (!g_luaWrapper.IsOpen())
        return;
    i32 argumentCount = 0;
    if (argument != nullptr)
    {
        g_luaWrapper.PushObject(argument);
        argumentCount = 1;
    }
    g_luaWrapper.CallObjectMethod(&trigger, method, argumentCount, 0);
}
} // namespace

// Binary search over the sorted list. For addresses 10, 20, 20, 30 and a search for 20 this
// returns 1, while UpperBound returns 3; for an address above them all both return the list size,
// so the result must be checked before it is used as an index.
i32 TriggerEntity::LowerBound(const Entity* entity) const
{
    i32 low = 0;
    i32 high = m_inside.Size();
    while (low < high)
    {
        const i32 middle = low + (high - low) / 2;
        if (AddressOf(m_inside[middle].Object) < AddressOf(entity))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

i32 TriggerEntity::UpperBound(const Entity* entity) const
{
    i32 low = 0;
    i32 high = m_inside.Size();
    while (low < high)
    {
        const i32 middle = low + (high - low) / 2;
        if (AddressOf(m_inside[middle].Object) <= AddressOf(entity))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

i32 TriggerEntity::FindEntry(const Entity* entity) const
{
    const i32 index = LowerBound(entity);
    return index < m_inside.Size() && m_inside[index].Object == entity ? index : -1;
}

i32 TriggerEntity::GetInsideCount(const Entity* entity) const
{
    const i32 index = FindEntry(entity);
    return index >= 0 ? m_inside[index].Count : 0;
}

void TriggerEntity::InsertEntry(Entity& entity)
{
    // Placing the entry after any equal ones keeps the address order that both searches depend on.
    m_inside.InsertAt(TriggerInsideEntry{&entity, 1}, UpperBound(&entity));
}

// A part records the entity in its own list and then passes it to the topmost trigger; triggers
// between the two are not touched. If an entity enters parts A and B of trigger T, T's count goes
// to 1 with an enter event, then to 2 without one. Leaving A brings it back to 1 silently, and
// leaving B brings it to 0 and fires the exit event.
void TriggerEntity::Enter(Entity& entity)
{
    TriggerEntity* current = this;
    while (!current->IsTopmost())
    {
        current->InsertEntry(entity);
        current = current->GetTopmostTrigger();
    }
    const i32 index = current->FindEntry(&entity);
    if (index >= 0)
    {
        ++current->m_inside[index].Count;
        return;
    }
    current->InsertEntry(entity);
    // Fired last, with the lists already up to date, because the handler may destroy this trigger
    // or the entity.
    current->FireEnter(entity);
}

void TriggerEntity::Exit(Entity& entity)
{
    i32 index = FindEntry(&entity);
    if (index < 0)
        return;
    if (IsTopmost())
    {
        if (--m_inside[index].Count <= 0)
        {
            // Removed before the event, so a handler that looks at the list no longer finds the
            // entity and a nested Exit does nothing.
            m_inside.RemoveAt(index);
            FireExit(entity);
        }
        return;
    }
    // The topmost trigger goes first and may run an exit handler. That handler can destroy this
    // part or change its list, hence the weak pointer and the second search in place of the old
    // index.
    SafePointer<TriggerEntity> self(this);
    GetTopmostTrigger()->Exit(entity);
    if (self.Get() == nullptr)
        return;
    index = FindEntry(&entity);
    if (index >= 0)
        m_inside.RemoveAt(index);
}

void TriggerEntity::Forget(Entity& entity)
{
    const i32 index = FindEntry(&entity);
    if (index < 0)
        return;
    m_inside.RemoveAt(index);
    if (IsTopmost())
        return;
    TriggerEntity* topmost = GetTopmostTrigger();
    const i32 counted = topmost->FindEntry(&entity);
    // The topmost trigger loses only the one count this part contributed; the entity stays listed
    // there while other parts still hold it.
    if (counted >= 0 && --topmost->m_inside[counted].Count <= 0)
        topmost->m_inside.RemoveAt(counted);
}

void TriggerEntity::ExitAll()
{
    SafePointer<TriggerEntity> self(this);
    // Parts are emptied first, each taking its own share out of the topmost counts, before this
    // trigger's own list is walked.
    DynarraySafe<SafePointer<TriggerEntity>> children = ListChildTriggers(*this);
    for (const SafePointer<TriggerEntity>& child : children)
    {
        if (TriggerEntity* part = child.Get())
            part->ExitAll();
        if (self.Get() == nullptr)
            return;
    }
    // Walking from the back means that removing the current entry does not shift those still to be
    // visited.
    for (i32 i = m_inside.Size() - 1; i >= 0; --i)
    {
        // Handlers may have taken more than one entry away.
        if (i >= m_inside.Size())
            continue;
        Entity* entity = m_inside[i].Object;
        // The entity's record must drop the trigger as well, or its next recheck would treat it as
        // a trigger already entered. The record is null while ReleaseTriggerRecord is running.
        if (entity->TriggerRecord != nullptr)
            RemoveTriggerFromRecord(*entity->TriggerRecord, this);
        Exit(*entity);
        if (self.Get() == nullptr)
            return;
    }
}

void TriggerEntity::ReleasePartCounts()
{
    TriggerEntity* topmost = GetTopmostTrigger();
    for (const TriggerInsideEntry& entry : m_inside)
    {
        const i32 index = topmost->FindEntry(entry.Object);
        if (index >= 0 && --topmost->m_inside[index].Count <= 0)
            topmost->m_inside.RemoveAt(index);
    }
}

void TriggerEntity::ClearInsideList()
{
    SafePointer<TriggerEntity> self(this);
    DynarraySafe<SafePointer<TriggerEntity>> children = ListChildTriggers(*this);
    for (const SafePointer<TriggerEntity>& child : children)
    {
        if (TriggerEntity* part = child.Get())
            part->ClearInsideList();
        if (self.Get() == nullptr)
            return;
    }
    for (i32 i = m_inside.Size() - 1; i >= 0; --i)
    {
        Entity* entity = m_inside[i].Object;
        if (entity->TriggerRecord != nullptr)
            RemoveTriggerFromRecord(*entity->TriggerRecord, this);
    }
    const bool topmost = IsTopmost();
    // Must come before the list is freed, since it walks that list to find which topmost counts to
    // lower.
    if (!topmost)
        ReleasePartCounts();
    m_inside.Free();
    // Comes last, so the handler sees an empty list and nothing here touches the trigger after it
    // returns.
    if (topmost)
        FireCleared();
}

void TriggerEntity::FireEnter(Entity& entity)
{
    if (EntityGameplayDelegate* gameplayDelegate = GetGameplayDelegate())
        gameplayDelegate->OnTriggerEnter(&entity);
    else
        CallScriptEvent(*this, "OnEnter", &entity);
}

void TriggerEntity::FireExit(Entity& entity)
{
    if (EntityGameplayDelegate* gameplayDelegate = GetGameplayDelegate())
        gameplayDelegate->OnTriggerExit(&entity);
    else
        CallScriptEvent(*this, "OnExit", &entity);
}

void TriggerEntity::FireCleared()
{
    if (EntityGameplayDelegate* gameplayDelegate = GetGameplayDelegate())
        gameplayDelegate->OnTriggerCleared();
    else
        CallScriptEvent(*this, "OnCleared", nullptr);
}
