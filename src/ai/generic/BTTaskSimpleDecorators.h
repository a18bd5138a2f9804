#pragma once
#include "ai/generic/DecoratorEditing.h"

// Passes its child's results through (1 without a child).
class BTTaskDummyDecorator : public RTTIReflectedNode<BTTaskDummyDecorator, BaseGenericDecorator<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDummyDecorator";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDummyDecorator>& builder) { (void)builder; }
};

// Passes its condition with the listener-driven "Probability" (percent),
// drawing once per condition check from the engine's linear congruential
// generator.
class BTTaskRandomDecorator : public RTTIReflectedNode<BTTaskRandomDecorator, BaseGenericDecorator<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskRandomDecorator";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskRandomDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

    void SetProbability(float probability) { m_probability = probability; }

private:
    float m_probability = 50.0f;
};

// Reports its child's failure as success; a failing child condition still
// fails it.
class BTTaskAlwaysTrueActionDecorator
    : public RTTIReflectedNode<BTTaskAlwaysTrueActionDecorator, BaseGenericDecorator<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskAlwaysTrueActionDecorator";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskAlwaysTrueActionDecorator>& builder) { (void)builder; }

    i32 Tick(BehaviourTreeInstance& ctx, u32 base) override;
};

// How a change-state decorator maps a finished status.
enum BehaviourReturnState : u32
{
    kReturnStateDefault = 0,
    kReturnStateInvert = 1,
    kReturnStateSuccess = 2,
    kReturnStateFailure = 3,
};

// Maps its child's condition result and every status that ends its tick
// (running is never mapped).
class BTTaskChangeStateDecorator
    : public RTTIReflectedNode<BTTaskChangeStateDecorator, BaseGenericDecorator<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskChangeStateDecorator";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskChangeStateDecorator>& builder);

    // Does not call OnConditionFailed.
    i32 CheckCondition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Tick(BehaviourTreeInstance& ctx, u32 base) override;

    static i32 MapStatus(u32 returnState, i32 status);

    void SetConditionReturnState(u32 state) { m_conditionReturnState = state; }
    void SetExecutionReturnState(u32 state) { m_executionReturnState = state; }

private:
    u32 m_conditionReturnState = kReturnStateDefault;
    u32 m_executionReturnState = kReturnStateDefault;
};
