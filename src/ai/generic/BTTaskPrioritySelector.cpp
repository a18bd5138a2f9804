/*
 * Runs enabled children by priority, a lower index going first. Between ticks the record's state
 * holds the index of the running child, or idle. An idle selector starts at the chosen index,
 * while a running one walks the children from the front again.
 */
#include "ai/generic/BTTaskPrioritySelector.h"

static const RTTIRegistration<BTTaskPrioritySelector> s_btTaskPrioritySelectorRegistration;

i32 BTTaskPrioritySelector::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    Record* record = GetNodeRecord(ctx, base);
    const i32 count = record->enabledChildCount;
    if (count == 0)
        return kBehaviourFailure;

    if (record->state == kBehaviourStateIdle)
    {
        // An index outside the enabled list, for example 3 with only two children enabled, falls
        // back to 0.
        i32 index = record->data.chosenIndex;
        if (index < 0 || index >= count)
            index = 0;
        const i32 result = EnabledChildAt(ctx, base, index)->Tick(ctx, base);
        if (result == kBehaviourSuccess)
            return kBehaviourSuccess;
        if (result == kBehaviourRunning)
        {
            record->state = index;
            return kBehaviourRunning;
        }
        return TickFollowing(ctx, base, index, result);
    }

    i32 running = record->state;
    // An interruption from above passes straight down to the running child.
    if (ctx.IsInterruptFlagSet())
        return EnabledChildAt(ctx, base, running)->Tick(ctx, base);

    i32 result = kBehaviourFailure;
    for (i32 i = 0; i < count; ++i)
    {
        BehaviourNode* child = EnabledChildAt(ctx, base, i);
        // Say child 2 runs and child 1 now passes its check: child 2 is ticked under the flag. If
        // it still answers running, it stays; otherwise child 1 is ticked in this same call.
        if (i < running)
        {
            if (child->CheckCondition(ctx, base) != kBehaviourSuccess)
                continue;
            ctx.SetInterruptFlag(true);
            const i32 stopped = EnabledChildAt(ctx, base, running)->Tick(ctx, base);
            ctx.SetInterruptFlag(false);
            if (stopped == kBehaviourRunning)
            {
                record->state = running;
                return kBehaviourRunning;
            }
            running = kBehaviourStateIdle;
        }
        else if (i != running && child->CheckCondition(ctx, base) != kBehaviourSuccess)
        {
            continue;
        }
        // The running child gets here without a new condition check. If it fails, the walk goes on
        // to later children.
        result = child->Tick(ctx, base);
        if (result == kBehaviourSuccess)
            return kBehaviourSuccess;
        if (result == kBehaviourRunning)
        {
            record->state = i;
            return kBehaviourRunning;
        }
    }
    return result;
}
