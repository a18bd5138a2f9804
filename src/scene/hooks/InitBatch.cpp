/*
 * Runs the scripts' OnInit passes in step across a batch of entities, using one shared state.
 * Begin opens the batch, RunFor brings an entity up to the current pass and queues it if passes
 * remain, and RunPending sweeps the queue until it is exhausted and closes the batch.
 */
#include "scene/hooks/InitBatch.h"

#include "resources/templates/EntityTemplate.h"
#include "scene/entities/Entity.h"
#include "script/LuaWrapper.h"

namespace
{
struct InitBatchState
{
    bool Open = false;
    u32 Pass = 0;
    DynarraySafe<SafePointer<Entity>> Pending;
};

InitBatchState& State()
{
    static InitBatchState state;
    return state;
}
} // namespace

bool CallOnInit(Entity* entity, u32 pass)
{
    if (!entity || !g_luaWrapper.IsOpen())
        return false;
    g_luaWrapper.PushUInt(pass);
    return g_luaWrapper.CallObjectMethod(entity, "OnInit", 1, 0);
}

u32 GetInitializationPassCount(const Entity* entity)
{
    const EntityTemplate* entityTemplate = entity ? entity->GetTemplate() : nullptr;
    return entityTemplate ? entityTemplate->GetInitializationPassCount() : 0;
}

bool InitBatch::Begin()
{
    InitBatchState& state = State();
    if (state.Open)
        return false;
    state.Open = true;
    state.Pass = 0;
    return true;
}

void InitBatch::RunFor(Entity* entity)
{
    const u32 passCount = GetInitializationPassCount(entity);
    if (passCount == 0)
        return;
    SafePointer<Entity> alive(entity);
    InitBatchState& state = State();
    // With a pass count of 3 and the sweep at pass 1, reached is 1: pass 0 runs here, and the
    // entity is queued for passes 1 and 2.
    const u32 reached = passCount < state.Pass ? passCount : state.Pass;
    u32 ran = 0;
    for (; ran < reached && alive.Get(); ++ran)
        CallOnInit(alive.Get(), ran);
    if (alive.Get() && ran < passCount)
        state.Pending.Add(alive);
}

void InitBatch::RunPending()
{
    InitBatchState& state = State();
    state.Pass = 0;
    bool anotherSweep = true;
    while (anotherSweep)
    {
        anotherSweep = false;
        // By index: passes may create entities, which append to the list.
        for (i32 i = 0; i < state.Pending.Size(); ++i)
        {
            Entity* entity = state.Pending[i].Get();
            if (!entity)
                continue;
            CallOnInit(entity, state.Pass);
            // The script may have destroyed the entity, and an append may have moved the array, so
            // the slot is read again by index.
            entity = state.Pending[i].Get();
            if (!entity)
                continue;
            // Pass is zero-based, so an entity with 2 passes is finished after pass 1. Its slot is
            // emptied rather than removed, which keeps the indices of this sweep valid.
            if (GetInitializationPassCount(entity) <= state.Pass + 1)
                state.Pending[i] = SafePointer<Entity>();
            else
                anotherSweep = true;
        }
        ++state.Pass;
    }
    state.Pending.Clear();
    state.Open = false;
}

bool InitBatch::IsOpen()
{
    return State().Open;
}

u32 InitBatch::GetPass()
{
    return State().Pass;
}

i32 InitBatch::GetPendingCount()
{
    return State().Pending.Size();
}
