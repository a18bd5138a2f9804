#pragma once
#include "ai/nodes/BehaviourNodeTemplates.h"

// A debug leaf: logs its start, execution and finish (channel 9, severity 1)
// and succeeds in the tick in which it starts.
class BTTaskAction : public RTTIReflectedNode<BTTaskAction, BaseBehaviourAction<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskAction";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskAction>& builder) { (void)builder; }

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;
    void Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted) override;
};
