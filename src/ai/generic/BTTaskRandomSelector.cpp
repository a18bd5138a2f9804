/*
 * Draws enabled children at random in proportion to their weights. CheckCondition tells whether a
 * run may start; Execute then resumes the running child or hands over to one of two drawing
 * methods. They share the record: state is the running child, triedFlags the children used up,
 * resetPending a request to clear those flags at the next Execute, and previousPick the last child
 * drawn when repeats are avoided.
 */
#include "ai/generic/BTTaskRandomSelector.h"

#include "core/random/RandomMWC.h"

#include <cstring>

static const RTTIRegistration<BTTaskRandomSelector> s_btTaskRandomSelectorRegistration;

void BTTaskRandomSelector::RegisterRTTI(RTTIClassBuilder<BTTaskRandomSelector>& builder)
{
    using T = BTTaskRandomSelector;
    builder.Add("Single check in tick", &T::m_singleCheckInTick);
    builder.Add("Pick only one", &T::m_pickOnlyOne);
    builder.Add("Avoid Previous Result", &T::m_avoidPreviousResult, 0,
                "In this mode the two other options are ignored");
}

u32 BTTaskRandomSelector::GetInstanceDataSize()
{
    // Space is counted for all children, although the flags are indexed by position in the enabled
    // list: five children add five bytes.
    return static_cast<u32>(sizeof(Record)) + static_cast<u32>(GetChildCount());
}

void BTTaskRandomSelector::OnInstanceDataInitialised(BehaviourTreeInstance& ctx, u32 base)
{
    Record* record = GetNodeRecord(ctx, base);
    // No child has index -1, so the first draw leaves nobody out.
    if (record != nullptr)
        record->data.previousPick = -1;
}

i32 BTTaskRandomSelector::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
    return kBehaviourFailure;
}

i32 BTTaskRandomSelector::CheckCondition(BehaviourTreeInstance& ctx, u32 base)
{
    Record* record = GetNodeRecord(ctx, base);
    const i32 count = record->enabledChildCount;
    if (count == 0)
        return Condition(ctx, base);
    // In pick-only-one mode the child's own check waits until Execute has drawn it, so success
    // here does not promise that the pick will pass. A run in progress is not checked again
    // either.
    if (m_pickOnlyOne || record->state != kBehaviourStateIdle)
        return kBehaviourSuccess;
    i32 result = kBehaviourFailure;
    for (i32 i = 0; i < count; ++i)
    {
        BehaviourNode* child = EnabledChildAt(ctx, base, i);
        // A child of weight zero cannot be drawn, so its condition must not make the selector look
        // ready.
        if (child->GetWeight(&ctx) == 0)
            continue;
        result = child->CheckCondition(ctx, base);
        if (result == kBehaviourSuccess)
            return kBehaviourSuccess;
    }
    // An answer that is neither success nor failure, left by the last child checked, is passed on
    // without the failure hook.
    if (result != kBehaviourFailure)
        return result;
    OnConditionFailed(ctx, base);
    return kBehaviourFailure;
}

i32 BTTaskRandomSelector::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    Record* record = GetNodeRecord(ctx, base);
    const i32 count = record->enabledChildCount;
    if (count == 0)
        return kBehaviourFailure;
    RandomSelectorData& data = record->data;
    // This catches an interruption that comes between the picks of a run spread over ticks, when
    // no child is running. The request set here makes the next Execute start with cleared flags.
    // Once a child has been ticked, resetPending is 1 and the interruption reaches the running
    // child below instead.
    if (ctx.IsInterruptFlagSet() && data.resetPending == 0)
    {
        data.resetPending = 1;
        return kBehaviourFailure;
    }
    if (data.resetPending != 0)
        std::memset(data.triedFlags, 0, static_cast<size_t>(count));
    if (record->state != kBehaviourStateIdle)
    {
        const i32 running = record->state;
        const i32 result = EnabledChildAt(ctx, base, running)->Tick(ctx, base);
        if (result == kBehaviourRunning)
            record->state = running;
        return result;
    }
    if (m_avoidPreviousResult)
        return ExecuteAvoidingPrevious(ctx, base, record);
    return ExecuteWithoutRepetition(ctx, base, record);
}

i32 BTTaskRandomSelector::ExecuteAvoidingPrevious(BehaviourTreeInstance& ctx, u32 base, Record* record)
{
    // The first pass sums the weights of the children that pass, the second walks them until the
    // draw falls inside a weight. With weights 2, 3 and 5 and previous pick 1, the total is 7; a
    // draw of 4 skips child 0, leaves 2 and lands on child 2.
    RandomSelectorData& data = record->data;
    const i32 count = record->enabledChildCount;
    // Candidates live in a 32-bit mask: beyond 32 children the indices alias.
    u32 candidates = 0;
    u32 total = 0;
    u32 previousWeight = 0;
    for (i32 i = 0; i < count; ++i)
    {
        BehaviourNode* child = EnabledChildAt(ctx, base, i);
        const u32 weight = child->GetWeight(&ctx);
        if (weight == 0 || child->CheckCondition(ctx, base) != kBehaviourSuccess)
            continue;
        if (i == data.previousPick)
        {
            previousWeight = weight;
        }
        else
        {
            candidates |= 1u << (i & 31);
            total += weight;
        }
    }
    // Nobody else can be drawn. The previous pick is used again if it passed its check, which a
    // non-zero previousWeight shows.
    if (total == 0)
    {
        if (previousWeight == 0)
            return kBehaviourFailure;
        candidates = 1u << (data.previousPick & 31);
        total = previousWeight;
    }
    // The total cannot be zero here, so the remainder is defined and lies between 0 and total - 1.
    u32 draw = RandomMWC() % total;
    i32 result = kBehaviourFailure;
    for (i32 i = 0; i < count; ++i)
    {
        if ((candidates & (1u << (i & 31))) == 0)
            continue;
        BehaviourNode* child = EnabledChildAt(ctx, base, i);
        const u32 weight = child->GetWeight(&ctx);
        if (draw >= weight)
        {
            draw -= weight;
            continue;
        }
        // Stored before the tick, so a pick that fails also counts as the previous one.
        data.previousPick = i;
        data.resetPending = 1;
        result = child->Tick(ctx, base);
        if (result == kBehaviourSuccess)
            return kBehaviourSuccess;
        if (result == kBehaviourRunning)
        {
            record->state = i;
            return kBehaviourRunning;
        }
        // Pick-only-one also acts in this mode: it ends the walk at the first failed pick. Without
        // it, the unchanged rest of the draw is tried against the later candidates.
        if (result == kBehaviourFailure && m_pickOnlyOne)
            return kBehaviourFailure;
    }
    return result;
}

i32 BTTaskRandomSelector::ExecuteWithoutRepetition(BehaviourTreeInstance& ctx, u32 base, Record* record)
{
    RandomSelectorData& data = record->data;
    const i32 count = record->enabledChildCount;
    u8* tried = data.triedFlags;
    i32 result = kBehaviourFailure;
    // Each round sums the untried weights afresh, so children that failed no longer take a share
    // of the draw.
    for (i32 round = 0; round < count; ++round)
    {
        u32 total = 0;
        for (i32 k = 0; k < count; ++k)
        {
            if (tried[k] == 0)
                total += EnabledChildAt(ctx, base, k)->GetWeight(&ctx);
        }
        // No untried child has any weight left, so the last result stands; it is failure if
        // nothing was ticked.
        if (total == 0)
            return result;
        u32 draw = RandomMWC() % total;
        for (i32 k = 0; k < count; ++k)
        {
            if (tried[k] != 0)
                continue;
            BehaviourNode* child = EnabledChildAt(ctx, base, k);
            const u32 weight = child->GetWeight(&ctx);
            if (weight == 0)
                continue;
            if (draw >= weight)
            {
                draw -= weight;
                continue;
            }
            const bool passed = child->CheckCondition(ctx, base) == kBehaviourSuccess;
            if (passed)
            {
                data.resetPending = 1;
                result = child->Tick(ctx, base);
                if (result == kBehaviourSuccess)
                    return kBehaviourSuccess;
                if (result == kBehaviourRunning)
                {
                    record->state = k;
                    return kBehaviourRunning;
                }
            }
            // The test on passed is needed because result may still hold the answer of an earlier
            // child. After a failure the inner loop does not stop: later untried children meet the
            // same rest of the draw before a new round draws again.
            if (!passed || result == kBehaviourFailure)
            {
                if (m_pickOnlyOne)
                    return kBehaviourFailure;
                tried[k] = 1;
                // Looks for a child not tried yet. Flags 1, 0, 1 end the tick as running, while 1,
                // 1, 1 let the loops finish and report the result. The state stays idle, so the
                // next Execute draws again instead of resuming a child.
                if (m_singleCheckInTick && std::memchr(tried, 0, static_cast<size_t>(count)) != nullptr)
                {
                    // The flags stay set, so the next tick goes on with the
                    // children not tried yet.
                    data.resetPending = 0;
                    return kBehaviourRunning;
                }
            }
        }
    }
    return result;
}
