/*
 * Ticks the enabled children from first to last, going on within one call as long as they finish
 * without failing. The record's state carries the progress between calls: an index below the
 * enabled count names the running child, and the count itself, written by Fail, asks for a new
 * start. CheckCondition lets a sequence in progress pass at once, so Execute makes its own checks
 * for a restart and, without the full check, for later children.
 */
#include "ai/generic/BTTaskSequence.h"

static const RTTIRegistration<BTTaskSequence> s_btTaskSequenceRegistration;

void BTTaskSequence::RegisterRTTI(RTTIClassBuilder<BTTaskSequence>& builder)
{
    using T = BTTaskSequence;
    builder.Add("Full condition check", &T::m_fullConditionCheck);
    builder.Add("Force completion", &T::m_forceCompletion);
}

i32 BTTaskSequence::CheckCondition(BehaviourTreeInstance& ctx, u32 base)
{
    Record* record = GetNodeRecord(ctx, base);
    const i32 count = record->enabledChildCount;
    if (count == 0)
        return Condition(ctx, base);
    if (record->state != kBehaviourStateIdle)
        return kBehaviourSuccess;
    i32 result = EnabledChildAt(ctx, base, 0)->CheckCondition(ctx, base);
    if (result == kBehaviourFailure)
    {
        OnConditionFailed(ctx, base);
        return kBehaviourFailure;
    }
    if (!m_fullConditionCheck)
        return result;
    for (i32 i = 1; i < count; ++i)
    {
        BehaviourNode* child = EnabledChildAt(ctx, base, i);
        // A child of weight 0 is not asked here, so its condition cannot keep the sequence from
        // starting. The first child is asked whatever its weight.
        if (child->GetWeight(&ctx) == 0)
            continue;
        result = child->CheckCondition(ctx, base);
        if (result == kBehaviourFailure)
        {
            OnConditionFailed(ctx, base);
            return kBehaviourFailure;
        }
    }
    return result;
}

i32 BTTaskSequence::Fail(Record* record, i32 count)
{
    if (!m_forceCompletion)
        return kBehaviourFailure;
    // The count lies one past the last child index, so it cannot be taken for a running child:
    // with 3 children, state 3 makes the next Execute start again at child 0.
    record->state = count;
    return kBehaviourRunning;
}

i32 BTTaskSequence::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    Record* record = GetNodeRecord(ctx, base);
    const i32 count = record->enabledChildCount;
    if (count == 0)
        return kBehaviourSuccess;
    const i32 state = record->state;
    const bool restartPending = state == count;
    if (ctx.IsInterruptFlagSet())
    {
        // No child is running while a restart is pending, so there is nothing to tick and the
        // sequence ends here.
        if (restartPending)
            return kBehaviourFailure;
        if (state >= 0 && state < count)
        {
            const i32 result = EnabledChildAt(ctx, base, state)->Tick(ctx, base);
            if (result == kBehaviourRunning)
                record->state = state;
            // The result is returned directly and not through Fail, so under the interrupt flag
            // m_forceCompletion does not keep the sequence going, and the next child is not
            // started.
            return result;
        }
    }

    i32 index = 0;
    if (restartPending)
    {
        // CheckCondition did not ask this child, because the state was not idle. A refusal here
        // ends even a sequence with m_forceCompletion.
        if (EnabledChildAt(ctx, base, 0)->CheckCondition(ctx, base) != kBehaviourSuccess)
            return kBehaviourFailure;
    }
    else if (state >= 0 && state < count)
    {
        index = state;
    }

    for (;;)
    {
        const i32 result = EnabledChildAt(ctx, base, index)->Tick(ctx, base);
        if (result == kBehaviourRunning)
        {
            record->state = index;
            return kBehaviourRunning;
        }
        if (result == kBehaviourFailure)
            return Fail(record, count);
        ++index;
        if (index == count)
            return result;
        // With the full check the later children were checked when the
        // sequence started and are not checked again.
        if (!m_fullConditionCheck &&
            EnabledChildAt(ctx, base, index)->CheckCondition(ctx, base) != kBehaviourSuccess)
            return Fail(record, count);
    }
}
