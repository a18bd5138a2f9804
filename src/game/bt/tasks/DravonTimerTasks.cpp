/*
 * Gates, limits and waits for behaviour tree branches, measured on the gameplay clock. The stopper
 * tasks share a named deadline in the agent's blackboard: the reset writes its expiry and enabled
 * flag, and the check compares the expiry with the current time. The cooldown, time limit,
 * once-only and wait tasks keep their state in a data block per tree instance, found through
 * TaskData with the base offset. Start prepares that block before Execute adds clock steps to it;
 * the cooldown and once-only gates also read it in Condition, before their first Start, so these
 * two set it up in OnInstanceDataInitialised.
 */
#include "game/bt/tasks/DravonTimerTasks.h"

#include "game/bt/DravonTaskBoundReads.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonSmartItemQueries.h"
#include "game/movement/DravonItemActionState.h"

#include <cmath>
#include <cstdio>

// Nothing else here refers to these objects; they exist for what their constructors do during
// static initialisation. A task type added here needs its own.
static const DravonTaskRegistration<BTTaskDravonResetStopper> s_resetStopperRegistration;
static const DravonTaskRegistration<BTTaskDravonCheckStopperDecorator> s_checkStopperRegistration;
static const DravonTaskRegistration<BTTaskDravonCooldownDecorator> s_cooldownRegistration;
static const DravonTaskRegistration<BTTaskDravonEnsureMaxExecutionTimeDecorator>
    s_maxExecutionTimeRegistration;
static const DravonTaskRegistration<BTTaskDravonExecuteOnlyOnceDecorator> s_executeOnlyOnceRegistration;
static const DravonTaskRegistration<BTTaskDravonWait> s_waitRegistration;
static const DravonTaskRegistration<BTTaskDravonWaitForActionCompletion> s_waitForActionRegistration;

namespace
{
// Properties added with this flag are read by the task logic through the ReadBound functions, with
// the same name string as in the Add call, so a rename has to change both. Those added with 0 are
// read straight from the member.
constexpr u32 kTimerInput = kBehaviourPropertyListenable;

// The stopper a stopper task names, from the agent's blackboard (created
// when missing); null without a blackboard or on a clash of type (logged).
DravonStopper* TimerTaskStopper(BehaviourTreeInstance& ctx, const NameString& name)
{
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    return blackboard != nullptr ? GetStopperVariable(*blackboard, name.c_str()) : nullptr;
}
} // namespace

// ---- Stoppers ----

void BTTaskDravonResetStopper::RegisterRTTI(RTTIClassBuilder<BTTaskDravonResetStopper>& builder)
{
    using T = BTTaskDravonResetStopper;
    builder.Add("StopperName", &T::m_stopperName, kTimerInput, "Nazwa stopera");
    builder.Add("Time", &T::m_time, kTimerInput, "Czas w sekundach; ujemny wylacza stoper");
    builder.Add("IsSmartItemTimer", &T::m_isSmartItemTimer, 0, "Czas z komponentu smart itemow postaci");
}

// A reset at 10 s with a time of 3 sets the expiry to 13 s. Resetting a running stopper replaces
// its deadline; the remaining time is not added on.
i32 BTTaskDravonResetStopper::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonStopper* stopper = TimerTaskStopper(ctx, ReadBoundName(*this, &ctx, "StopperName", m_stopperName));
    if (stopper == nullptr)
        return kBehaviourFailure;
    float seconds = 0.0f;
    if (m_isSmartItemTimer)
    {
        DravonSmartItemsValueQuery period;
        // Stays 0 when there is no agent to ask. The stopper then expires at the current instant
        // and counts as run out at once.
        period.Value = 0.0f;
        if (DravonGameEntity* agent = GetTaskAgent(ctx))
            agent->SendGameEvent(DRAVON_EVENT_GETSMARTITEMSTIMEPERIOD, &period, true);
        seconds = period.Value;
    }
    else
    {
        seconds = ReadBoundFloat(*this, &ctx, "Time", m_time);
    }
    const Time now = GetTaskClockNow();
    // Has to come before the sign test below: NaN >= 0 is false, so a NaN would otherwise disable
    // the stopper and fail the inverted check too.
    if (!std::isfinite(seconds))
    {
        // Not a span at all: the stopper has run out from now on.
        stopper->expiry = now;
        stopper->enabled = true;
        return kBehaviourSuccess;
    }
    stopper->expiry = AddSecondsToTime(now, static_cast<double>(seconds));
    // Zero counts as enabled: the stopper has run out immediately, which the inverted check lets
    // through. With a negative time the expiry is still written, but the cleared flag makes the
    // check ignore it.
    stopper->enabled = seconds >= 0.0f;
    return kBehaviourSuccess;
}

void BTTaskDravonCheckStopperDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonCheckStopperDecorator>& builder)
{
    using T = BTTaskDravonCheckStopperDecorator;
    builder.Add("InvertCondition", &T::m_invertCondition, 0, "Przepuszcza, gdy stoper juz minal");
    builder.Add("StopperName", &T::m_stopperName, kTimerInput, "Nazwa stopera");
    builder.Add("CheckOnlyOnEnter", &T::m_checkOnlyOnEnter, 0,
                "Sprawdza tylko przy wejsciu; inaczej w kazdej klatce konczy galaz");
}

i32 BTTaskDravonCheckStopperDecorator::TestStopper(BehaviourTreeInstance& ctx) const
{
    const DravonStopper* stopper =
        TimerTaskStopper(ctx, ReadBoundName(*this, &ctx, "StopperName", m_stopperName));
    // Tested before the inversion, so "InvertCondition" cannot turn a disabled or unavailable
    // stopper into a pass.
    if (stopper == nullptr || !stopper->enabled)
        return kBehaviourFailure;
    // The expiry instant itself no longer counts as running: with an expiry of 13 s, the plain
    // check passes at 12.9 s and the inverted one from 13 s on.
    const bool running = GetTaskClockNow() < stopper->expiry;
    return (m_invertCondition ? !running : running) ? kBehaviourSuccess : kBehaviourFailure;
}

i32 BTTaskDravonCheckStopperDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    return TestStopper(ctx);
}

i32 BTTaskDravonCheckStopperDecorator::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    if (m_checkOnlyOnEnter)
        return kBehaviourRunning;
    // A passing test is turned into "running", because returning its success as it stands would
    // end the child.
    return TestStopper(ctx) == kBehaviourSuccess ? kBehaviourRunning : kBehaviourFailure;
}

// There is no tree instance to read a bound value from here, so this gives the name stored in the
// node.
const char* BTTaskDravonCheckStopperDecorator::GetDebugValue() const
{
    return m_stopperName.c_str();
}

void BTTaskDravonCheckStopperDecorator::FillDebugInfo(BehaviourTreeInstance& ctx, char* label,
                                                      u32 labelCapacity, char* value, u32 valueCapacity)
{
    if (label != nullptr && labelCapacity > 0)
        std::snprintf(label, labelCapacity, "%s", m_stopperName.c_str());
    if (value == nullptr || valueCapacity == 0)
        return;
    // Terminated first, so that the return below leaves an empty string and not the caller's old
    // buffer content.
    value[0] = '\0';
    const DravonStopper* stopper =
        TimerTaskStopper(ctx, ReadBoundName(*this, &ctx, "StopperName", m_stopperName));
    if (stopper == nullptr)
        return;
    // Each time is converted before the subtraction, so a past expiry gives a negative float,
    // which is raised to 0 below. An expiry of 13 s seen at 12.25 s prints 0.75000.
    float remaining = Time::ToSeconds(stopper->expiry) - Time::ToSeconds(GetTaskClockNow());
    if (!(remaining > 0.0f))
        remaining = 0.0f;
    std::snprintf(value, valueCapacity, "%.5f", static_cast<double>(remaining));
}

// ---- Cooldown, time limit, once ----

void BTTaskDravonCooldownDecorator::RegisterRTTI(RTTIClassBuilder<BTTaskDravonCooldownDecorator>& builder)
{
    using T = BTTaskDravonCooldownDecorator;
    builder.Add("CooldownTime", &T::m_cooldownTime, kTimerInput, "Czas odnowienia w sekundach");
    builder.Add("CooldownTimeVar", &T::m_cooldownTimeVar, kTimerInput,
                "Losowy rozrzut czasu odnowienia (+/-)");
}

i32 BTTaskDravonCooldownDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    const BTTaskDravonCooldownDecoratorData* data = TaskData(ctx, base);
    // A fresh instance passes here without lastStart being looked at, so its initial zero is never
    // taken for a real start.
    if (!data->started)
        return kBehaviourSuccess;
    const float elapsed = Time::ToSeconds(GetTaskClockNow() - data->lastStart);
    // Strictly less: with a cooldown of 5, an elapsed time of exactly 5 still fails. Even a
    // cooldown of 0 keeps the gate shut until the clock has moved on from the last start.
    return data->cooldown < elapsed ? kBehaviourSuccess : kBehaviourFailure;
}

i32 BTTaskDravonCooldownDecorator::Start(BehaviourTreeInstance& ctx, u32 base)
{
    BTTaskDravonCooldownDecoratorData* data = TaskData(ctx, base);
    // The cooldown counts from the start of the child, so its running time is part of it: with a
    // cooldown of 5 s and a child that takes 3 s, the gate opens just after 2 s more.
    data->lastStart = GetTaskClockNow();
    data->started = true;
    // Drawn once here and stored, so that repeated gate evaluations compare against the same
    // length instead of a new random one each time.
    const float cooldown = SpreadTaskTime(ReadBoundFloat(*this, &ctx, "CooldownTime", m_cooldownTime),
                                          ReadBoundFloat(*this, &ctx, "CooldownTimeVar", m_cooldownTimeVar));
    // A drawn cooldown that is not a number would hold the gate shut for
    // ever; it counts as none.
    data->cooldown = std::isnan(cooldown) ? 0.0f : cooldown;
    return kBehaviourRunning;
}

void BTTaskDravonCooldownDecorator::OnInstanceDataInitialised(BehaviourTreeInstance& ctx, u32 base)
{
    // The base class goes first, so the values set below are the ones that remain.
    RTTIReflectedNode::OnInstanceDataInitialised(ctx, base);
    BTTaskDravonCooldownDecoratorData* data = TaskData(ctx, base);
    data->lastStart = Time::ZERO;
    data->started = false;
    data->cooldown = 0.0f;
}

void BTTaskDravonEnsureMaxExecutionTimeDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEnsureMaxExecutionTimeDecorator>& builder)
{
    using T = BTTaskDravonEnsureMaxExecutionTimeDecorator;
    builder.Add("Time", &T::m_time, kTimerInput, "Najdluzszy czas wykonywania w sekundach");
    builder.Add("SuccessOnTimeout", &T::m_successOnTimeout, kTimerInput, "Po uplywie czasu zwraca sukces");
}

i32 BTTaskDravonEnsureMaxExecutionTimeDecorator::Start(BehaviourTreeInstance& ctx, u32 base)
{
    TaskData(ctx, base)->elapsed = 0.0f;
    return kBehaviourRunning;
}

i32 BTTaskDravonEnsureMaxExecutionTimeDecorator::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    BTTaskDravonEnsureMaxExecutionTimeDecoratorData* data = TaskData(ctx, base);
    // The step is added before the test, so the first update already counts. With a "Time" of 2
    // and steps of 0.5 s, the fourth update reaches 2.0 and ends the child, as equality is enough.
    data->elapsed += GetTaskClockStep();
    // The limit is read again on each update, so a changed bound value applies to a child already
    // running.
    if (ReadBoundFloat(*this, &ctx, "Time", m_time) > data->elapsed)
        return kBehaviourRunning;
    return ReadBoundBool(*this, &ctx, "SuccessOnTimeout", m_successOnTimeout) ? kBehaviourSuccess
                                                                              : kBehaviourFailure;
}

void BTTaskDravonExecuteOnlyOnceDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonExecuteOnlyOnceDecorator>& builder)
{
    using T = BTTaskDravonExecuteOnlyOnceDecorator;
    builder.Add("ReturnFailure", &T::m_returnFailure, 0, "Kolejne wejscia koncza sie porazka");
}

i32 BTTaskDravonExecuteOnlyOnceDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    // Without "ReturnFailure" the gate stays open after the first run, and Start then ends the
    // re-entry with success.
    return TaskData(ctx, base)->executed && m_returnFailure ? kBehaviourFailure : kBehaviourSuccess;
}

i32 BTTaskDravonExecuteOnlyOnceDecorator::Start(BehaviourTreeInstance& ctx, u32 base)
{
    BTTaskDravonExecuteOnlyOnceDecoratorData* data = TaskData(ctx, base);
    if (data->executed)
        return m_returnFailure ? kBehaviourFailure : kBehaviourSuccess;
    // Only the instance initialisation below clears this, so a child that fails or is interrupted
    // has still used up its single run.
    data->executed = true;
    return kBehaviourRunning;
}

void BTTaskDravonExecuteOnlyOnceDecorator::OnInstanceDataInitialised(BehaviourTreeInstance& ctx, u32 base)
{
    RTTIReflectedNode::OnInstanceDataInitialised(ctx, base);
    TaskData(ctx, base)->executed = false;
}

// ---- Waits ----

void BTTaskDravonWait::RegisterRTTI(RTTIClassBuilder<BTTaskDravonWait>& builder)
{
    using T = BTTaskDravonWait;
    builder.Add("WaitTime", &T::m_waitTime, kTimerInput, "Czas czekania w sekundach");
    builder.Add("WaitTimeVar", &T::m_waitTimeVar, kTimerInput, "Losowy rozrzut czasu czekania (+/-)");
}

i32 BTTaskDravonWait::Start(BehaviourTreeInstance& ctx, u32 base)
{
    BTTaskDravonWaitData* data = TaskData(ctx, base);
    data->elapsed = 0.0f;
    const float duration = SpreadTaskTime(ReadBoundFloat(*this, &ctx, "WaitTime", m_waitTime),
                                          ReadBoundFloat(*this, &ctx, "WaitTimeVar", m_waitTimeVar));
    // A duration that is not a finite number counts as run out.
    data->duration = std::isfinite(duration) ? duration : 0.0f;
    return kBehaviourRunning;
}

i32 BTTaskDravonWait::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    BTTaskDravonWaitData* data = TaskData(ctx, base);
    data->elapsed += GetTaskClockStep();
    // A duration of 1 with steps of 0.25 s finishes on the fourth update. Zero or a negative
    // duration finishes on the first, since elapsed is never below it.
    return data->elapsed < data->duration ? kBehaviourRunning : kBehaviourSuccess;
}

void BTTaskDravonWaitForActionCompletion::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonWaitForActionCompletion>& builder)
{
    using T = BTTaskDravonWaitForActionCompletion;
    builder.Add("MaxWaitTime", &T::m_maxWaitTime, 0, "Najdluzszy czas czekania w sekundach");
    builder.Add("WaitForFinalActionEnd", &T::m_waitForFinalActionEnd, 0,
                "Czeka takze na koniec animacji wyjscia z akcji");
}

i32 BTTaskDravonWaitForActionCompletion::Start(BehaviourTreeInstance& ctx, u32 base)
{
    TaskData(ctx, base)->elapsed = 0.0f;
    return kBehaviourRunning;
}

i32 BTTaskDravonWaitForActionCompletion::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    // Cleared before the call: an agent without a movement component answers
    // that nothing runs and that it has not left the action states.
    DravonItemActionState state;
    state.Running = false;
    state.Free = false;
    state.HasPending = false;
    state.Action = nullptr;
    if (DravonGameEntity* agent = GetTaskAgent(ctx))
        agent->SendGameEvent(DRAVON_EVENT_ISRUNNINGITEMACTION, &state, true);
    BTTaskDravonWaitForActionCompletionData* data = TaskData(ctx, base);
    data->elapsed += GetTaskClockStep();
    const bool running = state.Running;
    // The second answer: the agent is out of every item-action movement state.
    const bool actionStatesLeft = state.Free;
    // Without an agent both answers stay false: the plain wait ends at once, while with
    // "WaitForFinalActionEnd" the task waits until the time limit.
    const bool waiting = running || (m_waitForFinalActionEnd && !actionStatesLeft);
    // Running out of time also gives success, so a parent cannot tell it from a completed action.
    // A "MaxWaitTime" of 0 ends the wait on the first update, even while an action runs.
    return waiting && m_maxWaitTime > data->elapsed ? kBehaviourRunning : kBehaviourSuccess;
}
