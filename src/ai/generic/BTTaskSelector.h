#pragma once
#include "ai/nodes/BehaviourNodeTemplates.h"

// Runs the first child whose condition passes; when a child fails, the
// following children whose conditions pass are tried in order (the children
// before the chosen one are not retried in that tick).
class BTTaskSelector : public RTTIReflectedNode<BTTaskSelector, BaseBehaviourTask<ChildData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskSelector";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskSelector>& builder) { (void)builder; }

    // A selector without enabled children fails its condition.
    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    // Picks the first child whose condition passes (stored as the chosen one).
    i32 CheckCondition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

protected:
    // Ticks the children after `index` whose conditions pass until one does
    // not fail; the status of the last child ticked, else `lastResult`.
    i32 TickFollowing(BehaviourTreeInstance& ctx, u32 base, i32 index, i32 lastResult);
};
