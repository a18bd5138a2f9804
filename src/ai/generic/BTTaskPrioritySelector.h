#pragma once
#include "ai/generic/BTTaskSelector.h"

// A selector that keeps re-checking the children before the running one:
// when a higher-priority child could start, the running child is ticked once
// under the interruption flag; if it lets go, the higher child runs in the
// same tick, if it refuses (still running), it keeps running.
class BTTaskPrioritySelector : public RTTIReflected<BTTaskPrioritySelector, BTTaskSelector>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskPrioritySelector";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskPrioritySelector>& builder) { (void)builder; }

    const char* GetClassName() const override { return kRTTIClassName; }
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;
};
