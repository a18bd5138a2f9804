/*
 * Ticks the enabled children as a circle and carries the position from one activation to the next
 * in lastIndex. CheckCondition asks the child after lastIndex, or the whole circle when
 * m_fullConditionCheck is set, and Execute starts a fresh pass at that same child. A running child
 * is remembered in the record's state and is ticked first on the next call.
 */
#include "ai/generic/BTTaskRotateSequence.h"

static const RTTIRegistration<BTTaskRotateSequence> s_btTaskRotateSequenceRegistration;

void BTTaskRotateSequence::RegisterRTTI(RTTIClassBuilder<BTTaskRotateSequence>& builder)
{
    using T = BTTaskRotateSequence;
    builder.Add("Full condition check", &T::m_fullConditionCheck);
    builder.Add("SkipFailure", &T::m_skipFailure);
}

i32 BTTaskRotateSequence::CheckCondition(BehaviourTreeInstance& ctx, u32 base)
{
    Record* record = GetNodeRecord(ctx, base);
    const i32 count = record->enabledChildCount;
    if (count == 0)
        return Condition(ctx, base);
    if (record->state != kBehaviourStateIdle)
        return kBehaviourSuccess;
    // With 3 children and lastIndex 0, child 1 is asked first, and the full check goes on to 2 and
    // 0.
    i32 position = (record->data.lastIndex + 1) % count;
    i32 result = EnabledChildAt(ctx, base, position)->CheckCondition(ctx, base);
    if (m_fullConditionCheck)
    {
        for (i32 checked = 1; checked < count && result != kBehaviourFailure; ++checked)
        {
            position = (position + 1) % count;
            result = EnabledChildAt(ctx, base, position)->CheckCondition(ctx, base);
        }
    }
    if (result == kBehaviourFailure)
    {
        OnConditionFailed(ctx, base);
        return kBehaviourFailure;
    }
    return result;
}

i32 BTTaskRotateSequence::FailAt(ChildData& data, i32 position, i32 count) const
{
    // Adding count keeps the value from going negative: without m_skipFailure, a failure at child
    // 0 of 3 stores 2, and the next start is (2 + 1) % 3 = 0.
    data.lastIndex = m_skipFailure ? position : (position + count - 1) % count;
    return kBehaviourFailure;
}

i32 BTTaskRotateSequence::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    Record* record = GetNodeRecord(ctx, base);
    const i32 count = record->enabledChildCount;
    if (count == 0)
        return kBehaviourSuccess;
    ChildData& data = record->data;
    i32 limit = count;
    i32 position = data.lastIndex;

    if (record->state != kBehaviourStateIdle)
    {
        const i32 running = record->state;
        // Read before the child is ticked, so the decision further down goes by the flag as it
        // stood at the start of this tick.
        const bool interrupting = ctx.IsInterruptFlagSet();
        const i32 result = EnabledChildAt(ctx, base, running)->Tick(ctx, base);
        if (result == kBehaviourFailure)
            return FailAt(data, running, count);
        if (result == kBehaviourRunning)
        {
            record->state = running;
            return kBehaviourRunning;
        }
        if (interrupting)
        {
            if (result == kBehaviourSuccess)
                data.lastIndex = running;
            return result;
        }
        // The resumed child has had its turn, which leaves count - 1 ticks: with 4 children and
        // child 1 resumed, the pass covers 2, 3 and 0.
        limit = count - 1;
        position = running;
    }

    position = (position + 1) % count;
    i32 result = EnabledChildAt(ctx, base, position)->Tick(ctx, base);
    if (result == kBehaviourFailure)
        return FailAt(data, position, count);
    if (result == kBehaviourRunning)
    {
        record->state = position;
        return kBehaviourRunning;
    }
    for (i32 i = 1; i < limit; ++i)
    {
        position = (position + 1) % count;
        BehaviourNode* child = EnabledChildAt(ctx, base, position);
        if (!m_fullConditionCheck && child->CheckCondition(ctx, base) != kBehaviourSuccess)
            return FailAt(data, position, count);
        result = child->Tick(ctx, base);
        if (result == kBehaviourRunning)
        {
            record->state = position;
            return kBehaviourRunning;
        }
        if (result == kBehaviourFailure)
        {
            data.lastIndex = m_skipFailure ? (position + 1) % count : position;
            return kBehaviourFailure;
        }
    }
    // A completed pass does not write lastIndex, so the next activation starts from the same
    // position as before.
    return result;
}
