#pragma once
#include "ai/nodes/BehaviourNodeTemplates.h"

// Tries the children in a circle, starting after the one that last succeeded.
class BTTaskRotateSelector : public RTTIReflectedNode<BTTaskRotateSelector, BaseBehaviourTask<ChildData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskRotateSelector";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskRotateSelector>& builder) { (void)builder; }

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 CheckCondition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;
};
