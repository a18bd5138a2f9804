#pragma once
#include "core/names/NameString.h"
#include "core/time/Time.h"
#include "game/bt/DravonTaskBlock.h"

// Tasks that limit branches in time or in repetition, all on the gameplay
// clock (it stands still while gameplay is paused).
//
// A stopper is a named deadline in the agent's blackboard (DravonStopper),
// shared by every tree and branch of the agent that names it and kept as
// long as the blackboard. The reset task starts it; the check decorator lets
// its child run while it runs (or, inverted, once it has run out).

// Starts the stopper "StopperName" for "Time" seconds (or for the period
// the agent's smart-objects component answers, with "IsSmartItemTimer"); a
// negative time disables it, so both checks fail until the next reset, and
// a time that is not a finite number makes it run out now. Succeeds; fails
// when the agent has no blackboard or the name holds another kind of value.
class BTTaskDravonResetStopper : public RTTIReflectedNode<BTTaskDravonResetStopper, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonResetStopper";
    static constexpr const char* kTaskHelpText =
        "Uruchamia stoper o podanej nazwie na podany czas (w sekundach czasu gry).";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonResetStopper>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

private:
    NameString m_stopperName;
    float m_time = 1.0f;
    bool m_isSmartItemTimer = false;
};

// Lets its child start while the stopper "StopperName" runs, or with
// "InvertCondition" once it has run out; with "CheckOnlyOnEnter" false the
// test is repeated on every update and ends the running child (1) once it
// fails. A disabled stopper, a missing blackboard or a clash of type fails
// the test.
class BTTaskDravonCheckStopperDecorator
    : public RTTIReflectedNode<BTTaskDravonCheckStopperDecorator, DravonActionDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonCheckStopperDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, dopoki stoper dziala (albo, odwrocony, gdy juz minal).";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonCheckStopperDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

    bool HasDebugValue() const override { return true; }
    const char* GetDebugValue() const override;
    const char* GetDebugLabel() const override { return "Stopper"; }
    // The stopper's name and its remaining seconds ("%.5f", never below 0).
    void FillDebugInfo(BehaviourTreeInstance& ctx, char* label, u32 labelCapacity, char* value,
                       u32 valueCapacity) override;

private:
    bool m_invertCondition = false;
    NameString m_stopperName;
    bool m_checkOnlyOnEnter = false;

    // 0 when the (inverted) test passes, else 1.
    i32 TestStopper(BehaviourTreeInstance& ctx) const;
};

struct BTTaskDravonCooldownDecoratorData
{
    Time lastStart;
    bool started = false;
    float cooldown = 0.0f;
};

// Lets its child start only once a cooldown has passed since the child last
// started: "CooldownTime" spread by "CooldownTimeVar" with one shared draw
// at each start. The gate fails up to and including the cooldown's end
// instant and passes after it; the first evaluation of a fresh instance
// passes.
class BTTaskDravonCooldownDecorator
    : public RTTIReflectedNode<BTTaskDravonCooldownDecorator,
                               DravonDecoratorTask<BTTaskDravonCooldownDecoratorData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonCooldownDecorator";
    static constexpr const char* kTaskHelpText =
        "Pozwala uruchomic galaz dopiero po uplywie czasu odnowienia od jej ostatniego startu.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonCooldownDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    void OnInstanceDataInitialised(BehaviourTreeInstance& ctx, u32 base) override;

private:
    float m_cooldownTime = 0.0f;
    float m_cooldownTimeVar = 0.0f;
};

struct BTTaskDravonEnsureMaxExecutionTimeDecoratorData
{
    float elapsed = 0.0f;
};

// Ends its child once "Time" seconds of the updates in which it executed
// have passed: with 0 when "SuccessOnTimeout" is set, else with 1. A child
// that refuses the interruption keeps it running.
class BTTaskDravonEnsureMaxExecutionTimeDecorator
    : public RTTIReflectedNode<BTTaskDravonEnsureMaxExecutionTimeDecorator,
                               DravonActionDecoratorTask<BTTaskDravonEnsureMaxExecutionTimeDecoratorData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEnsureMaxExecutionTimeDecorator";
    static constexpr const char* kTaskHelpText = "Przerywa galaz po podanym czasie jej wykonywania.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEnsureMaxExecutionTimeDecorator>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

private:
    float m_time = 2.0f;
    bool m_successOnTimeout = false;
};

struct BTTaskDravonExecuteOnlyOnceDecoratorData
{
    bool executed = false;
};

// Runs its child once per tree instance: marked executed when it starts,
// before the child runs. Entered again it succeeds at once without the
// child, or with "ReturnFailure" its gate fails.
class BTTaskDravonExecuteOnlyOnceDecorator
    : public RTTIReflectedNode<BTTaskDravonExecuteOnlyOnceDecorator,
                               DravonDecoratorTask<BTTaskDravonExecuteOnlyOnceDecoratorData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonExecuteOnlyOnceDecorator";
    static constexpr const char* kTaskHelpText = "Wykonuje galaz tylko raz w instancji drzewa.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonExecuteOnlyOnceDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    void OnInstanceDataInitialised(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_returnFailure = false;
};

struct BTTaskDravonWaitData
{
    float elapsed = 0.0f;
    float duration = 0.0f;
};

// Waits "WaitTime" seconds spread by "WaitTimeVar" (one shared draw at each
// start), counting the updates in which it executes, then succeeds. A
// duration of 0 or less succeeds in the update it starts; one that is not a
// finite number counts as run out.
class BTTaskDravonWait : public RTTIReflectedNode<BTTaskDravonWait, DravonActionTask<BTTaskDravonWaitData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonWait";
    static constexpr const char* kTaskHelpText = "Czeka losowy czas: WaitTime +/- WaitTimeVar sekund.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonWait>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

private:
    float m_waitTime = 1.0f;
    float m_waitTimeVar = 0.25f;
};

struct BTTaskDravonWaitForActionCompletionData
{
    float elapsed = 0.0f;
};

// Waits, at most "MaxWaitTime" seconds, while the agent's item action runs
// (with "WaitForFinalActionEnd" also until the agent has left every item
// action movement state); always succeeds.
class BTTaskDravonWaitForActionCompletion
    : public RTTIReflectedNode<BTTaskDravonWaitForActionCompletion,
                               DravonActionTask<BTTaskDravonWaitForActionCompletionData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonWaitForActionCompletion";
    static constexpr const char* kTaskHelpText =
        "Czeka, az postac skonczy akcje przedmiotu (najdluzej MaxWaitTime).";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonWaitForActionCompletion>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

private:
    float m_maxWaitTime = 10.0f;
    bool m_waitForFinalActionEnd = false;
};
