/*
 * Wraps a single child in small decorators that change either whether it may start or what status
 * the parent sees. The random decorator acts through Condition, the always-true one through Tick,
 * and the change-state one on both sides, with MapStatus shared between them. Their settings are
 * members of the node, and none of them keeps per-agent data beyond the record header.
 */
#include "ai/generic/BTTaskSimpleDecorators.h"

#include "core/random/RandomLCG.h"
#include "reflection/SerializationMode.h"

static const RTTIRegistration<BTTaskDummyDecorator> s_btTaskDummyDecoratorRegistration;
static const RTTIRegistration<BTTaskRandomDecorator> s_btTaskRandomDecoratorRegistration;
static const RTTIRegistration<BTTaskAlwaysTrueActionDecorator> s_btTaskAlwaysTrueRegistration;
static const RTTIRegistration<BTTaskChangeStateDecorator> s_btTaskChangeStateDecoratorRegistration;

namespace
{
// The order follows BehaviourReturnState, so Invert at place 1 is kReturnStateInvert. The null
// entry marks the end, since the list is passed without a count.
const char* const kReturnStateNames[] = {"Default", "Invert", "Success", "Failure", nullptr};
} // namespace

void BTTaskRandomDecorator::RegisterRTTI(RTTIClassBuilder<BTTaskRandomDecorator>& builder)
{
    // The name has to match the string Condition gives to ReadListenedFloat, or a listener on this
    // property is not found.
    builder.Add("Probability", &BTTaskRandomDecorator::m_probability, kBehaviourPropertyListenable);
}

i32 BTTaskRandomDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    // One draw per check, also when a listener supplies the probability.
    const float draw = static_cast<float>(RandomLCG()) * 100.0f / 65536.0f;
    const float probability = ReadListenedFloat(&ctx, "Probability", m_probability);
    // The comparison is strict: a raw draw of 32768 becomes 50 and fails at the default
    // probability of 50, and a probability of 0 fails even on a draw of 0.
    return probability > draw ? kBehaviourSuccess : kBehaviourFailure;
}

i32 BTTaskAlwaysTrueActionDecorator::Tick(BehaviourTreeInstance& ctx, u32 base)
{
    // The qualified call runs the inherited tick; an unqualified one would call this override
    // again.
    const i32 result = BaseGenericDecorator<Empty>::Tick(ctx, base);
    return result == kBehaviourFailure ? kBehaviourSuccess : result;
}

void BTTaskChangeStateDecorator::RegisterRTTI(RTTIClassBuilder<BTTaskChangeStateDecorator>& builder)
{
    using T = BTTaskChangeStateDecorator;
    builder.Add("Condition return state", &T::m_conditionReturnState, kPropertyEnumerated, nullptr,
                kReturnStateNames);
    builder.Add("Execution return state", &T::m_executionReturnState, kPropertyEnumerated, nullptr,
                kReturnStateNames);
}

i32 BTTaskChangeStateDecorator::MapStatus(u32 returnState, i32 status)
{
    switch (returnState)
    {
    case kReturnStateInvert:
        // Everything but success turns into success, running included, which is why Tick returns
        // running before it gets to this mapping.
        return status == kBehaviourSuccess ? kBehaviourFailure : kBehaviourSuccess;
    case kReturnStateSuccess:
        return kBehaviourSuccess;
    case kReturnStateFailure:
        return kBehaviourFailure;
    default:
        return status;
    }
}

i32 BTTaskChangeStateDecorator::CheckCondition(BehaviourTreeInstance& ctx, u32 base)
{
    if (EnabledCount(ctx, base) == 0)
        return kBehaviourFailure;
    const i32 own = Condition(ctx, base);
    // Only the child's answer is mapped. When the decorator's own condition does not succeed, its
    // result goes out as it is, even with the Success setting.
    if (own != kBehaviourSuccess)
        return own;
    return MapStatus(m_conditionReturnState, EnabledChildAt(ctx, base, 0)->CheckCondition(ctx, base));
}

i32 BTTaskChangeStateDecorator::Tick(BehaviourTreeInstance& ctx, u32 base)
{
    const i32 result = BaseGenericDecorator<Empty>::Tick(ctx, base);
    if (result == kBehaviourRunning)
        return kBehaviourRunning;
    return MapStatus(m_executionReturnState, result);
}
