/*
 * Ticks the enabled children in circular order and moves the start of the circle on when a child
 * succeeds. CheckCondition looks for the first child that agrees to run and leaves its position in
 * the record's chosenIndex, which Execute reads, so the check has to come first for the pick to be
 * current. lastIndex holds where the rotation stands, and both values live in the agent's record,
 * not in the node.
 */
#include "ai/generic/BTTaskRotateSelector.h"

static const RTTIRegistration<BTTaskRotateSelector> s_btTaskRotateSelectorRegistration;

i32 BTTaskRotateSelector::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
    return kBehaviourFailure;
}

i32 BTTaskRotateSelector::CheckCondition(BehaviourTreeInstance& ctx, u32 base)
{
    Record* record = GetNodeRecord(ctx, base);
    const i32 count = record->enabledChildCount;
    // With no enabled child the modulo below would divide by zero; Condition answers with failure,
    // and OnConditionFailed is not called.
    if (count == 0)
        return Condition(ctx, base);
    if (record->state != kBehaviourStateIdle)
        return kBehaviourSuccess;
    // lastIndex starts at -1, so the first search begins at child 0. With 3 children and lastIndex
    // 1 the order is 2, 0, 1.
    i32 position = record->data.lastIndex;
    i32 result = kBehaviourFailure;
    for (i32 step = 0; step < count; ++step)
    {
        position = (position + 1) % count;
        result = EnabledChildAt(ctx, base, position)->CheckCondition(ctx, base);
        if (result == kBehaviourSuccess)
        {
            record->data.chosenIndex = position;
            return kBehaviourSuccess;
        }
    }
    if (result == kBehaviourFailure)
        OnConditionFailed(ctx, base);
    return result;
}

i32 BTTaskRotateSelector::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    Record* record = GetNodeRecord(ctx, base);
    const i32 count = record->enabledChildCount;
    if (count == 0)
        return kBehaviourFailure;
    ChildData& data = record->data;

    // Under the interrupt flag only the running child is ticked and no sibling is tried; its
    // failure moves the rotation on just as its success does.
    if (record->state != kBehaviourStateIdle && ctx.IsInterruptFlagSet())
    {
        const i32 running = record->state;
        const i32 result = EnabledChildAt(ctx, base, running)->Tick(ctx, base);
        if (result == kBehaviourRunning)
            record->state = running;
        else if (result == kBehaviourSuccess || result == kBehaviourFailure)
            data.lastIndex = running;
        return result;
    }

    // While running, the chosen index still names the child that was picked
    // when the selector started.
    i32 index = data.chosenIndex;
    if (index < 0 || index >= count)
        index = 0;
    i32 result = EnabledChildAt(ctx, base, index)->Tick(ctx, base);
    if (result == kBehaviourRunning)
    {
        record->state = index;
        return kBehaviourRunning;
    }
    if (result == kBehaviourSuccess)
    {
        data.lastIndex = index;
        return kBehaviourSuccess;
    }
    if (result != kBehaviourFailure)
        return result;

    // The search ends where the circle began: with 4 children, lastIndex 1 and child 3 failing,
    // children 0 and 1 are tried and the loop stops at 2, which CheckCondition had already passed
    // over.
    const i32 stop = (data.lastIndex + 1) % count;
    for (index = (index + 1) % count; index != stop; index = (index + 1) % count)
    {
        BehaviourNode* child = EnabledChildAt(ctx, base, index);
        if (child->CheckCondition(ctx, base) != kBehaviourSuccess)
            continue;
        result = child->Tick(ctx, base);
        if (result == kBehaviourSuccess)
        {
            data.lastIndex = index;
            return kBehaviourSuccess;
        }
        if (result == kBehaviourRunning)
        {
            record->state = index;
            return kBehaviourRunning;
        }
    }
    return result;
}
