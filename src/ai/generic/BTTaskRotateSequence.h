#pragma once
#include "ai/nodes/BehaviourNodeTemplates.h"

// Runs all children in a circle, starting after the last position, so that
// after a failure the next activation resumes at the failing child (or after
// it with "SkipFailure").
//
// Kept as designed: after a child that was running succeeds, the pass goes on
// for n - 1 further children counted from it, so children ticked before it in
// the same pass may run again; and a child failing its tick after the first
// of a pass moves the position one further than the other failures do.
class BTTaskRotateSequence : public RTTIReflectedNode<BTTaskRotateSequence, BaseBehaviourTask<ChildData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskRotateSequence";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskRotateSequence>& builder);

    i32 CheckCondition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

    void SetFullConditionCheck(bool set) { m_fullConditionCheck = set; }
    void SetSkipFailure(bool set) { m_skipFailure = set; }

private:
    // Fails at child `position`: the next activation starts there, or after
    // it with "SkipFailure".
    i32 FailAt(ChildData& data, i32 position, i32 count) const;

    bool m_fullConditionCheck = false;
    bool m_skipFailure = true;
};
