/*
 * Looks through the enabled children in order for one that can run, ticks it, and on failure hands
 * over to those after it. CheckCondition leaves its pick in chosenIndex for Execute. Once a child
 * is running, its index in the record's state takes precedence, so the selector stays with that
 * child instead of choosing again. TickFollowing writes the same state when a later child starts
 * to run.
 */
#include "ai/generic/BTTaskSelector.h"

static const RTTIRegistration<BTTaskSelector> s_btTaskSelectorRegistration;

i32 BTTaskSelector::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
    return kBehaviourFailure;
}

i32 BTTaskSelector::CheckCondition(BehaviourTreeInstance& ctx, u32 base)
{
    Record* record = GetNodeRecord(ctx, base);
    const i32 count = record->enabledChildCount;
    if (count == 0)
        return Condition(ctx, base);
    if (record->state != kBehaviourStateIdle)
        return kBehaviourSuccess;
    i32 result = kBehaviourFailure;
    for (i32 i = 0; i < count; ++i)
    {
        result = EnabledChildAt(ctx, base, i)->CheckCondition(ctx, base);
        if (result == kBehaviourSuccess)
        {
            record->data.chosenIndex = i;
            return kBehaviourSuccess;
        }
    }
    // Only the last child's result is kept, so OnConditionFailed runs when that one is a failure.
    if (result == kBehaviourFailure)
        OnConditionFailed(ctx, base);
    return result;
}

i32 BTTaskSelector::TickFollowing(BehaviourTreeInstance& ctx, u32 base, i32 index, i32 lastResult)
{
    Record* record = GetNodeRecord(ctx, base);
    const i32 count = record->enabledChildCount;
    i32 result = lastResult;
    for (i32 i = index + 1; i < count; ++i)
    {
        BehaviourNode* child = EnabledChildAt(ctx, base, i);
        // The search in CheckCondition stopped at the chosen child, so the later ones have their
        // condition checked here before they are ticked.
        if (child->CheckCondition(ctx, base) != kBehaviourSuccess)
            continue;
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

i32 BTTaskSelector::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    Record* record = GetNodeRecord(ctx, base);
    const i32 count = record->enabledChildCount;
    if (count == 0)
        return kBehaviourFailure;
    const bool running = record->state != kBehaviourStateIdle;
    i32 index = running ? record->state : record->data.chosenIndex;
    if (index < 0 || index >= count)
        index = 0;
    const i32 result = EnabledChildAt(ctx, base, index)->Tick(ctx, base);
    if (result == kBehaviourRunning)
    {
        record->state = index;
        return kBehaviourRunning;
    }
    if (result != kBehaviourFailure)
        return result;
    // Under the interrupt flag the failure of a running child ends the selector, and no later
    // sibling is started.
    if (running && ctx.IsInterruptFlagSet())
        return kBehaviourFailure;
    return TickFollowing(ctx, base, index, result);
}
