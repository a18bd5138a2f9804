/*
 * Sets each timer task's parameters as text, gives it an agent and moves the gameplay timer by
 * hand, so the expected statuses follow from seconds the test chooses. Stoppers are named
 * variables on the agent's blackboard, so a reset task and a check task in two trees of one agent
 * work on the same one. The cooldown and the once-only mark belong to a tree instance, so a new
 * agent starts fresh. Random spreads are made repeatable by seeding the shared generator just
 * before a task starts. Statuses are 0 for success or an open gate, 1 for failure or a shut gate,
 * and 2 for running.
 */
#include "GameTaskFixture.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/bt/tasks/DravonTimerTasks.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonSmartItemQueries.h"
#include "game/movement/DravonItemActionState.h"

#include <cmath>

// The stoppers and timers on the gameplay clock, driven update by update:
// the stoppers' running and run-out tests and their resets, the cooldown's
// end instant, the time limit over executed updates only, the once-only
// gate and the waits.
namespace
{
class TimerTasks : public GameTaskFixture
{
protected:
    // A scripted leaf that runs until its script ends it.
    static ScriptedGameAction* Leaf(const char* label, const char* executes = "2")
    {
        // The start script is left empty, so `executes` alone decides: "2" runs until interrupted,
        // while "0" succeeds and "1" fails in the update the leaf starts.
        return MakeScripted<ScriptedGameAction>(label, "", executes);
    }
    // Asks the root's gate without ticking it, so the child is not started and the clock stays
    // where it is.
    static i32 Gate(Agent& agent) { return agent.root->CheckCondition(*agent.instance, 0); }
    // Ticks the root directly, at the present clock time and without asking its gate first. Step,
    // in contrast, is given seconds to move on by.
    static i32 Tick(Agent& agent) { return agent.root->Tick(*agent.instance, 0); }
    // Callers tick a reset task under `name` first, since that is what puts the stopper on the
    // blackboard.
    DravonStopper& StopperOf(Agent& agent, const char* name)
    {
        return *GetStopperVariable(agent.Blackboard(), name);
    }
};

// Answers the item-action question as a movement component would.
class ItemActionAnswer : public DravonComponent
{
public:
    // Subscribing here means a test only has to add the component to the agent's entity to have
    // the question answered.
    ItemActionAnswer() { SubscribeTo(DRAVON_EVENT_ISRUNNINGITEMACTION); }
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        // The answer travels back through the payload: the asker passes its own state object and
        // this overwrites it whole. If no component answers, the asker is left with the values it
        // started from.
        if (eventId == DRAVON_EVENT_ISRUNNINGITEMACTION && payload != nullptr)
            *static_cast<DravonItemActionState*>(payload) = m_state;
    }
    DravonItemActionState m_state;
};

// Answers the question for the smart items' time period with a number the test can change between
// two resets.
class SmartPeriodAnswer : public DravonComponent
{
public:
    SmartPeriodAnswer() { SubscribeTo(DRAVON_EVENT_GETSMARTITEMSTIMEPERIOD); }
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        // Fills in Value alone and leaves the rest of the query as the asker set it.
        if (eventId == DRAVON_EVENT_GETSMARTITEMSTIMEPERIOD && payload != nullptr)
            static_cast<DravonSmartItemsValueQuery*>(payload)->Value = m_period;
    }
    float m_period = 0.0f;
};
} // namespace

TEST_F(TimerTasks, StopperChecksAgainstResetsOfEveryKindOfTime)
{
    struct StopperCase
    {
        const char* name;
        // Null skips the reset, so the check meets a stopper that was never set.
        const char* time;
        // After the reset, in the same update: the normal and inverted gates.
        i32 normal;
        // Listed apart because it is not always the opposite of `normal`: a negative time shuts
        // both gates.
        i32 inverted;
    };
    // A reset for "0" expires at the present instant and so has run out: the normal gate is shut
    // and the inverted one open. "-1" disables the stopper, which fails either test. "nan" and
    // "inf" count as run out, but "1e30", though beyond the clock's range, is finite and counts as
    // running. A stopper never reset passes as running too.
    const std::vector<StopperCase> cases = {
        {"never reset", nullptr, 0, 1},
        {"reset for a while", "3", 0, 1},
        {"reset for no time", "0", 1, 0},
        {"reset with a negative time", "-1", 1, 1},
        {"reset with a time that is no number", "nan", 1, 0},
        {"reset for ever", "inf", 1, 0},
        {"reset far beyond the clock's range", "1e30", 0, 1},
    };
    for (const StopperCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* reset = new BTTaskDravonResetStopper();
        Own(reset);
        Set(*reset, "StopperName", "Watch");
        if (c.time != nullptr)
            Set(*reset, "Time", c.time);
        // Made even when there is no reset to run, because the checkers below borrow this agent's
        // blackboard.
        Agent& resetter = MakeAgent(*reset);
        if (c.time != nullptr)
            EXPECT_EQ(Tick(resetter), 0);
        for (const bool invert : {false, true})
        {
            auto* check = new BTTaskDravonCheckStopperDecorator();
            // A decorator without a child fails in its gate, which would hide the result of the
            // stopper test.
            check->AddChild(Leaf("c"));
            Own(check);
            Set(*check, "StopperName", "Watch");
            Set(*check, "InvertCondition", invert ? "1" : "0");
            // One agent, two trees: the checker shares the resetter's blackboard.
            Agent& checker = MakeTreeOf(resetter, *check);
            EXPECT_EQ(Gate(checker), invert ? c.inverted : c.normal) << (invert ? "inverted" : "normal");
        }
    }
}

TEST_F(TimerTasks, AStopperRunsOutAtItsExpiryAndIsSharedByTheAgentsTrees)
{
    auto* reset = new BTTaskDravonResetStopper();
    Own(reset);
    Set(*reset, "StopperName", "Watch");
    Set(*reset, "Time", "1");
    Agent& agent = MakeAgent(*reset);
    // Moves the clock first, so the expiry is measured from a later instant than the one the agent
    // was made at.
    Advance(0.5f);
    EXPECT_EQ(Tick(agent), 0);
    const DravonStopper& stopper = StopperOf(agent, "Watch");
    // The clock has not moved since the tick, so the present time is still the instant of the
    // reset.
    EXPECT_EQ(stopper.expiry, AddSecondsToTime(GetTaskClockNow(), 1.0));
    EXPECT_TRUE(stopper.enabled);

    auto* check = new BTTaskDravonCheckStopperDecorator();
    check->AddChild(Leaf("c"));
    Own(check);
    Set(*check, "StopperName", "Watch");
    Agent& checker = MakeTreeOf(agent, *check);
    Advance(0.999f);
    EXPECT_EQ(Gate(checker), 0);
    // Puts the clock on the expiry exactly instead of adding another small step, so rounding
    // cannot decide the case. The stopper runs while now is before the expiry and has run out from
    // the expiry on.
    GetGame().GetGameplayTimer().ResetTime(stopper.expiry);
    EXPECT_EQ(Gate(checker), 1) << "run out at the expiry itself";

    // The remaining time as the debug view shows it, never below zero.
    char label[32];
    char value[32];
    check->FillDebugInfo(*checker.instance, label, sizeof(label), value, sizeof(value));
    EXPECT_STREQ(label, "Watch");
    EXPECT_STREQ(value, "0.00000");
    GetGame().GetGameplayTimer().ResetTime(AddSecondsToTime(stopper.expiry, -0.25));
    // A size of 4 leaves room for three characters and the terminator, so the remaining 0.25 s is
    // cut to "0.2".
    check->FillDebugInfo(*checker.instance, label, sizeof(label), value, 4);
    EXPECT_STREQ(value, "0.2");
    EXPECT_TRUE(check->HasDebugValue());
    EXPECT_STREQ(check->GetDebugLabel(), "Stopper");
    EXPECT_STREQ(check->GetDebugValue(), "Watch");
}

TEST_F(TimerTasks, CheckingOnEveryUpdateEndsTheChildWhenTheTestTurns)
{
    struct TurnCase
    {
        const char* name;
        bool invert;
        bool onlyOnEnter;
        // The reset's time before the child starts and at the turn.
        const char* before;
        // Null means no second reset: the clock alone moves on.
        const char* turn;
        // 1 when the failed test ends the running child, 2 when the child goes on.
        i32 atTurn;
    };
    // The first row resets for 1 s; 0.5 + 0.25 s still run, and another 0.25 s reaches the expiry,
    // so the check fails. The second starts on a stopper that has run out, and a reset for 5 s
    // makes it run, which breaks the inverted test. The third follows the first row's clock, but
    // nothing is tested after entering.
    const std::vector<TurnCase> cases = {
        {"running until it runs out", false, false, "1", nullptr, 1},
        {"run out until it is reset", true, false, "0", "5", 1},
        {"checked only on entering", false, true, "1", nullptr, 2},
    };
    for (const TurnCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* reset = new BTTaskDravonResetStopper();
        Own(reset);
        Set(*reset, "StopperName", "Watch");
        Set(*reset, "Time", c.before);
        Agent& agent = MakeAgent(*reset);
        // The stopper must be set before the checker's first update, as that update decides
        // whether the child starts.
        EXPECT_EQ(Tick(agent), 0);

        auto* check = new BTTaskDravonCheckStopperDecorator();
        check->AddChild(Leaf("c"));
        Own(check);
        Set(*check, "StopperName", "Watch");
        Set(*check, "InvertCondition", c.invert ? "1" : "0");
        Set(*check, "CheckOnlyOnEnter", c.onlyOnEnter ? "1" : "0");
        Agent& checker = MakeTreeOf(agent, *check);
        ScriptedTaskLog::Take();
        EXPECT_EQ(Step(checker, 0.5f), 2);
        EXPECT_EQ(Step(checker, 0.25f), 2);
        if (c.turn != nullptr)
        {
            // The task reads the new text at its next tick, so the same reset node can serve for
            // both times.
            Set(*reset, "Time", c.turn);
            EXPECT_EQ(Tick(agent), 0);
        }
        else
        {
            Advance(0.25f);
        }
        ScriptedTaskLog::Take();
        // Updates the tree at the instant reached above; a Step would move the clock past it.
        EXPECT_EQ(checker.instance->TickTree(checker.root), c.atTurn);
        if (c.atTurn == 1)
            EXPECT_EQ(ScriptedTaskLog::Take(), "c:Finish(i)");
    }
}

TEST_F(TimerTasks, TheStoppersSmartItemTimeComesFromTheAgentsComponents)
{
    auto* reset = new BTTaskDravonResetStopper();
    Own(reset);
    Set(*reset, "StopperName", "Smart");
    // A value that must not be used: with IsSmartItemTimer set, the period from the components
    // takes its place, otherwise the expiry would lie 100 s ahead.
    Set(*reset, "Time", "100");
    Set(*reset, "IsSmartItemTimer", "1");
    Agent& agent = MakeAgent(*reset);
    // Nobody answers: a period of 0, run out at once.
    EXPECT_EQ(Tick(agent), 0);
    EXPECT_EQ(StopperOf(agent, "Smart").expiry, GetTaskClockNow());
    auto* answer = new SmartPeriodAnswer();
    answer->m_period = 4.0f;
    agent.entity->AddComponent(answer);
    // The period is asked for again at each reset, and the new expiry replaces the old one under
    // the same name.
    EXPECT_EQ(Tick(agent), 0);
    EXPECT_EQ(StopperOf(agent, "Smart").expiry, AddSecondsToTime(GetTaskClockNow(), 4.0));
    // A negative period disables the stopper, just as a negative Time does.
    answer->m_period = -2.0f;
    EXPECT_EQ(Tick(agent), 0);
    EXPECT_FALSE(StopperOf(agent, "Smart").enabled);
}

TEST_F(TimerTasks, TheCooldownHoldsUpToItsEndInstantAndStandsStillWhilePaused)
{
    auto* cooldown = new BTTaskDravonCooldownDecorator();
    // The child succeeds in the update it starts, so the node is idle again whenever the gate is
    // asked below.
    cooldown->AddChild(Leaf("c", "0"));
    Own(cooldown);
    Set(*cooldown, "CooldownTime", "2");
    Set(*cooldown, "CooldownTimeVar", "0");
    Agent& agent = MakeAgent(*cooldown);
    // A fresh instance passes at once; the child starts and ends.
    EXPECT_EQ(Gate(agent), 0);
    EXPECT_EQ(Tick(agent), 0);
    // Taken before the clock moves, so it is the very instant the cooldown started.
    const Time started = GetTaskClockNow();
    struct Instant
    {
        double after;
        i32 gate;
    };
    // The gate is still shut at 2.0 s and opens only after it, unlike a stopper, which has already
    // run out at its expiry.
    for (const Instant& instant : std::vector<Instant>{{0.0, 1}, {1.0, 1}, {1.999, 1}, {2.0, 1}, {2.001, 0}})
    {
        GetGame().GetGameplayTimer().ResetTime(AddSecondsToTime(started, instant.after));
        EXPECT_EQ(Gate(agent), instant.gate) << instant.after << " s after the start";
    }
    // Paused, the clock and so the cooldown stand still.
    GetGame().GetGameplayTimer().ResetTime(AddSecondsToTime(started, 1.5));
    // Half a second of the cooldown is left here, and 60 updates on a paused timer must not use it
    // up.
    GetGame().GetGameplayTimer().Pause(true);
    for (int i = 0; i < 60; ++i)
        Advance(kStep);
    EXPECT_EQ(Gate(agent), 1);
    GetGame().GetGameplayTimer().Pause(false);

    // A new instance starts with a fresh cooldown.
    Agent& again = MakeAgent(*cooldown);
    EXPECT_EQ(Gate(again), 0);
}

TEST_F(TimerTasks, TheCooldownDrawsItsSpreadAtEachStart)
{
    auto* cooldown = new BTTaskDravonCooldownDecorator();
    cooldown->AddChild(Leaf("c", "0"));
    Own(cooldown);
    Set(*cooldown, "CooldownTime", "2");
    Set(*cooldown, "CooldownTimeVar", "0.5");
    Agent& agent = MakeAgent(*cooldown);
    for (u32 seed : {1u, 0x12345678u, 0xFFFF0000u, 0u})
    {
        // The generator is shared, so it is seeded right before the tick whose draw is checked.
        SeedRandomLCG(seed);
        const float r = static_cast<float>(seed >> 16) / 65536.0f;
        // Ticking goes past the gate, so the node starts anew although the cooldown of the round
        // before has not ended.
        EXPECT_EQ(Tick(agent), 0);
        // r is the seed's upper 16 bits as a fraction. Seed 0 gives r = 0 and a cooldown of 2.5 s;
        // seed 0xFFFF0000 gives r just below 1 and about 1.5 s.
        EXPECT_FLOAT_EQ(cooldown->TaskData(*agent.instance, 0)->cooldown, 2.0f + 0.5f * (1.0f - 2.0f * r));
        // The seed must have moved by one generator step, with u32 wrap-around; a second draw
        // would leave another value.
        EXPECT_EQ(ReadRandomLCGSeed(), seed * 214013u + 2531011u) << "one draw per start";
    }
    // A spread that is no number would shut the gate for ever: it counts as none.
    Set(*cooldown, "CooldownTimeVar", "nan");
    EXPECT_EQ(Tick(agent), 0);
    // The gate stays shut at the end instant itself, so even a cooldown of no length needs the
    // clock to move on before it opens.
    Advance(kStep);
    EXPECT_EQ(Gate(agent), 0);
}

TEST_F(TimerTasks, TheTimeLimitCountsOnlyTheUpdatesInWhichItExecuted)
{
    struct LimitCase
    {
        const char* name;
        const char* success;
        i32 atTimeout;
    };
    for (const LimitCase& c : std::vector<LimitCase>{{"failing on timeout", "0", 1}, {"succeeding", "1", 0}})
    {
        SCOPED_TRACE(c.name);
        auto* limit = new BTTaskDravonEnsureMaxExecutionTimeDecorator();
        limit->AddChild(Leaf("c"));
        Own(limit);
        Set(*limit, "Time", "1");
        Set(*limit, "SuccessOnTimeout", c.success);
        Agent& agent = MakeAgent(*limit);
        EXPECT_EQ(Step(agent, 0.25f), 2);
        // Seconds that pass without the node executing do not count.
        Advance(10.0f);
        // Counted by the clock, more than 10 s would have passed and the limit of 1 s would end
        // the child here. The node has executed for just 0.5 s.
        EXPECT_EQ(Step(agent, 0.25f), 2);
        EXPECT_EQ(Step(agent, 0.25f), 2);
        ScriptedTaskLog::Take();
        // The fourth executed update brings the sum to 4 x 0.25 = 1 s, which meets the limit. The
        // child is interrupted either way; SuccessOnTimeout only chooses the status.
        EXPECT_EQ(Step(agent, 0.25f), c.atTimeout);
        EXPECT_EQ(ScriptedTaskLog::Take(), "c:Finish(i)");
    }
    // A child that refuses the interruption keeps the node running.
    auto* limit = new BTTaskDravonEnsureMaxExecutionTimeDecorator();
    ScriptedGameAction* stubborn = Leaf("s");
    stubborn->SetInterruptedField(false);
    limit->AddChild(stubborn);
    Own(limit);
    Set(*limit, "Time", "0.1");
    Agent& agent = MakeAgent(*limit);
    // 0.25 s is already over the limit of 0.1 s, yet the idle child is started and keeps the node
    // running. In the next update it refuses the interruption.
    EXPECT_EQ(Step(agent, 0.25f), 2);
    EXPECT_EQ(Step(agent, 0.25f), 2);
}

TEST_F(TimerTasks, ExecuteOnceRunsItsChildOncePerInstance)
{
    struct OnceCase
    {
        const char* returnFailure;
        i32 secondGate;
        i32 secondTick;
    };
    // Once the child has run, "0" keeps the gate open and lets the tick succeed without it, while
    // "1" shuts the gate and makes the tick fail.
    for (const OnceCase& c : std::vector<OnceCase>{{"0", 0, 0}, {"1", 1, 1}})
    {
        SCOPED_TRACE(c.returnFailure);
        auto* once = new BTTaskDravonExecuteOnlyOnceDecorator();
        once->AddChild(Leaf("c", "1"));
        Own(once);
        Set(*once, "ReturnFailure", c.returnFailure);
        Agent& agent = MakeAgent(*once);
        ScriptedTaskLog::Take();
        EXPECT_EQ(Gate(agent), 0);
        EXPECT_EQ(Tick(agent), 1) << "the child failed, and counts as run";
        EXPECT_EQ(Gate(agent), c.secondGate);
        ScriptedTaskLog::Take();
        EXPECT_EQ(Tick(agent), c.secondTick);
        EXPECT_EQ(ScriptedTaskLog::Take(), "") << "the child does not run again";
        // The mark is kept per instance, so another agent on the same node may run the child once
        // itself.
        Agent& fresh = MakeAgent(*once);
        EXPECT_EQ(Gate(fresh), 0);
    }
}

TEST_F(TimerTasks, TheWaitEndsOnceItsDrawnDurationHasPassed)
{
    struct WaitCase
    {
        const char* name;
        const char* time;
        const char* spread;
        u32 seed;
        // Updates of 0.25 s until it succeeds (1: in the update it starts).
        int updates;
    };
    // The duration is T + V * (1 - 2r), and the update in which the wait starts counts towards it.
    // With T = 1 and V = 0.5, r = 0 gives 1.5 s, so 6 updates of 0.25 s. With T = 0.25, V = 1 and
    // r just below 1 it is about -0.75 s, over in the first update.
    const std::vector<WaitCase> cases = {
        {"no spread", "1", "0", 1u, 4},
        // r = 0.5 draws the base time itself.
        {"spread drawn at the middle", "1", "0.5", 0x80000000u, 4},
        // r = 0 draws T + V.
        {"spread drawn at the top", "1", "0.5", 0u, 6},
        {"a spread wider than the time can draw below zero", "0.25", "1", 0u + 0xFFFF0000u, 1},
        {"a time that is no number counts as run out", "nan", "0", 1u, 1},
        {"an endless time counts as run out", "inf", "0", 1u, 1},
    };
    for (const WaitCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* wait = new BTTaskDravonWait();
        Own(wait);
        Set(*wait, "WaitTime", c.time);
        Set(*wait, "WaitTimeVar", c.spread);
        Agent& agent = MakeAgent(*wait);
        // The draw happens when the wait starts, so the seed has to be set before the first Step.
        SeedRandomLCG(c.seed);
        int updates = 1;
        // The cap of 100 turns a wait that never ends into a failed comparison instead of a
        // hanging test.
        while (Step(agent, 0.25f) == 2 && updates < 100)
            ++updates;
        EXPECT_EQ(updates, c.updates);
    }
}

TEST_F(TimerTasks, WaitingForTheItemActionEndsWithItOrAtTheLimit)
{
    struct ActionCase
    {
        const char* name;
        bool answered;
        bool finalEnd;
        bool running;
        bool statesLeft;
        // Updates of 0.5 s until it succeeds (limit 2 s).
        int updates;
    };
    // The wait ends once no action runs and, if the final end is asked for, the states have been
    // left too; otherwise the limit ends it after 4 x 0.5 = 2 s. Without an answer both flags
    // count as false, so the first row ends at once and the second waits out the limit.
    const std::vector<ActionCase> cases = {
        {"nobody answers", false, false, false, false, 1},
        {"nobody answers, waiting for the final end", false, true, false, false, 4},
        {"an action runs", true, false, true, true, 4},
        {"no action, the states left", true, true, false, true, 1},
        {"no action, still in its states", true, true, false, false, 4},
        {"still in its states, not waited for", true, false, false, false, 1},
    };
    for (const ActionCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* wait = new BTTaskDravonWaitForActionCompletion();
        Own(wait);
        Set(*wait, "MaxWaitTime", "2");
        Set(*wait, "WaitForFinalActionEnd", c.finalEnd ? "1" : "0");
        Agent& agent = MakeAgent(*wait);
        if (c.answered)
        {
            auto* answer = new ItemActionAnswer();
            answer->m_state.Running = c.running;
            // Free carries "the states left", which matters only when the final end is waited for.
            answer->m_state.Free = c.statesLeft;
            agent.entity->AddComponent(answer);
        }
        int updates = 1;
        while (Step(agent, 0.5f) == 2 && updates < 100)
            ++updates;
        EXPECT_EQ(updates, c.updates);
    }
}
