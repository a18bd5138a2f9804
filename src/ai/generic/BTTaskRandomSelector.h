#pragma once
#include "ai/nodes/BehaviourNodeTemplates.h"

// Picks children at random, weighted by their listener-driven "Weight",
// drawing from the engine's multiply-with-carry generator.
//
// By default a pick that fails is marked tried and another untried child is
// drawn, until one does not fail or none is left; "Single check in tick"
// spreads those picks over ticks (one per tick), "Pick only one" fails with
// the first pick. "Avoid Previous Result" instead draws among the children
// whose conditions pass, leaving out the previous pick unless it is the only
// one (the two other options are ignored then).
class BTTaskRandomSelector
    : public RTTIReflectedNode<BTTaskRandomSelector, BaseBehaviourTask<RandomSelectorData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskRandomSelector";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskRandomSelector>& builder);

    // The record carries one tried-flag byte per child.
    u32 GetInstanceDataSize() override;
    void OnInstanceDataInitialised(BehaviourTreeInstance& ctx, u32 base) override;

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 CheckCondition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

    void SetSingleCheckInTick(bool set) { m_singleCheckInTick = set; }
    void SetPickOnlyOne(bool set) { m_pickOnlyOne = set; }
    void SetAvoidPreviousResult(bool set) { m_avoidPreviousResult = set; }

private:
    i32 ExecuteAvoidingPrevious(BehaviourTreeInstance& ctx, u32 base, Record* record);
    i32 ExecuteWithoutRepetition(BehaviourTreeInstance& ctx, u32 base, Record* record);

    bool m_singleCheckInTick = false;
    bool m_pickOnlyOne = false;
    bool m_avoidPreviousResult = false;
};
