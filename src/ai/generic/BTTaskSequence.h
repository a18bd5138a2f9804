#pragma once
#include "ai/nodes/BehaviourNodeTemplates.h"

// Runs the children in order until one fails. With "Full condition check"
// every child's condition is checked before the sequence starts (and not
// again while it runs); without it each next child is checked before its
// tick. With "Force completion" a failure keeps the sequence running and
// restarts it from the first child on the next tick.
class BTTaskSequence : public RTTIReflectedNode<BTTaskSequence, BaseBehaviourTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskSequence";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskSequence>& builder);

    i32 CheckCondition(BehaviourTreeInstance& ctx, u32 base) override;
    // A state equal to the enabled child count means a restart is pending.
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

    void SetFullConditionCheck(bool set) { m_fullConditionCheck = set; }
    void SetForceCompletion(bool set) { m_forceCompletion = set; }

private:
    i32 Fail(Record* record, i32 count);

    bool m_fullConditionCheck = false;
    bool m_forceCompletion = false;
};
