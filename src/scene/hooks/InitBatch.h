#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"

class Entity;

// The multi-pass script initialisation ("OnInit" with the pass index) of the
// entities created during one top-level creation in game: every one of them
// runs pass 0 before any runs pass 1, and an entity created during pass k
// catches up on passes 0..k-1 at once and joins the sweep at pass k. An
// entity's pass count is its template's; entities that die meanwhile get no
// further passes. One batch is open at a time. Main thread only.
class InitBatch
{
public:
    // Opens a batch at pass 0; false when one is open already.
    static bool Begin();
    // Runs the passes the open sweep has already reached and leaves the
    // entity pending when it needs more.
    static void RunFor(Entity* entity);
    // Sweeps the pending entities pass by pass until none needs more, then
    // empties the list and closes the batch.
    static void RunPending();

    static bool IsOpen();
    static u32 GetPass();
    static i32 GetPendingCount();
};

// Calls "OnInit" on the entity with the pass index; false when the call
// could not be made.
bool CallOnInit(Entity* entity, u32 pass);
// The entity's template's pass count; 0 without a template.
u32 GetInitializationPassCount(const Entity* entity);
