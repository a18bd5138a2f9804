/*
 * Pins down the order in which selectors, sequences and their priority and rotating variants call
 * their children. Each test describes a tree as XML, loads it for two agents, ticks it and
 * compares both the returned status and the recorded calls. Calls() empties the log, so each
 * expected text covers only what happened since the previous Calls(). In the leaves' lists 0 is
 * success, 1 failure and 2 running; each call takes the next number and the last one repeats, so
 * "1 0" fails once and succeeds from then on.
 */
#include "GenericTreeFixture.h"
#include "ai/generic/BTTaskRotateSelector.h"
#include "ai/generic/BTTaskSelector.h"

using namespace generic_tree;

namespace
{
const std::string kFull = Prop("Full condition check", "1");
const std::string kForce = Prop("Force completion", "1");
// Belongs to the BehaviourNode level, so it goes into the nodeProps argument. The two sequence
// properties above are passed as ownProps.
const std::string kNotInterruptible = Prop("Interrupted", "0");
} // namespace

using SelectorTest = GenericTreeFixture;

TEST_F(SelectorTest, ChosenChildFailingTriesOnlyTheFollowingChildrenWhoseConditionsPass)
{
    Load(Node("BTTaskSelector", "sel",
              {Action("a", "0", "1"), Action("b", "1"), Action("c", "0", "1"), Action("d", "0")}));
    // The condition of "a" fails, "b" is chosen but its Execute returns 1, "c" fails its condition
    // and "d" succeeds. The search moves on from "b" and does not go back to "a".
    EXPECT_EQ(Tick(), kBehaviourSuccess);
    EXPECT_EQ(Calls(), "a.cond b.cond b.start b.exec b.finish c.cond d.cond d.start d.exec d.finish");
}

TEST_F(SelectorTest, AllChildrenFailingConditionsFailsWithoutTicking)
{
    // Both condition lists hold a single 1, so no child is startable and the log must show neither
    // a start nor a finish.
    Load(Node("BTTaskSelector", "sel", {Action("a", "0", "1"), Action("b", "0", "1")}));
    EXPECT_EQ(Tick(), kBehaviourFailure);
    EXPECT_EQ(Calls(), "a.cond b.cond");
}

TEST_F(SelectorTest, AllChildrenDisabledFailsTheSelectorAndPassesTheSequence)
{
    const std::string disabled = Prop("Disabled", "1");
    // The outer sequence only holds the two composites in one tree; they are called directly
    // below.
    Load(Node("BTTaskSequence", "seq",
              {Node("BTTaskSelector", "sel", {Action("a", "0", "", disabled)}),
               Node("BTTaskSequence", "inner", {Action("b", "0", "", disabled)})}));
    EXPECT_EQ(Find("sel")->GetEnabledChildCount(m_agent, 0), 0);
    EXPECT_EQ(Find("sel")->CheckCondition(m_agent, 0), kBehaviourFailure);
    // With nothing enabled a selector has no child that could succeed, so it fails, while a
    // sequence has no child that could fail, so it succeeds. The empty log shows that disabled
    // children are not even asked for their condition.
    EXPECT_EQ(Find("sel")->Tick(m_agent, 0), kBehaviourFailure);
    EXPECT_EQ(Find("inner")->Tick(m_agent, 0), kBehaviourSuccess);
    EXPECT_EQ(Calls(), "");
}

TEST_F(SelectorTest, TwoAgentsOnOneTreeKeepTheirOwnRunningChild)
{
    Load(Node("BTTaskSelector", "sel", {Action("a", "1"), Action("b", "2 0")}));
    // Lists are keyed by the agent's address and win over the "Statuses" property, so "a" keeps
    // running for m_other while it fails for m_agent. The leaf exists only once Load has read the
    // tree.
    Leaf("a")->SetStatuses(&m_other, {2, 0});
    EXPECT_EQ(Tick(m_agent), kBehaviourRunning);
    EXPECT_EQ(Tick(m_other), kBehaviourRunning);
    EXPECT_EQ(Calls(), "a.cond a.start a.exec a.finish b.cond b.start b.exec "
                       "a.cond a.start a.exec");
    // The agents are resumed in the opposite order. Each must go straight to its own running leaf
    // without a new condition check, which fails if the running child is stored in the shared
    // node.
    EXPECT_EQ(Tick(m_other), kBehaviourSuccess);
    EXPECT_EQ(Calls(), "a.exec a.finish");
    EXPECT_EQ(Tick(m_agent), kBehaviourSuccess);
    EXPECT_EQ(Calls(), "b.exec b.finish");
}

// Priority interruption: "lo" runs while "hi" cannot start; then "hi" can.
struct PriorityCase
{
    const char* label;
    bool loInterruptible;
    // Expected results of the second tick; the first tick is the same for both rows.
    i32 secondTick;
    const char* secondCalls;
};

class PrioritySelectorTest : public GenericTreeFixture, public ::testing::WithParamInterface<PriorityCase>
{
};

TEST_P(PrioritySelectorTest, InterruptsTheRunningBranchAroundOneTick)
{
    const PriorityCase& row = GetParam();
    // The conditions "1 0" keep "hi" out on the first tick and let it in on the second. "lo" has
    // the single status 2 and so never ends by itself.
    Load(Node(
        "BTTaskPrioritySelector", "pri",
        {Action("hi", "0", "1 0"), Action("lo", "2", "", row.loInterruptible ? "" : kNotInterruptible)}));
    EXPECT_EQ(Tick(), kBehaviourRunning);
    EXPECT_EQ(Calls(), "hi.cond lo.cond lo.start lo.exec");
    EXPECT_EQ(Tick(), row.secondTick);
    EXPECT_EQ(Calls(), row.secondCalls);
    // Holds whether the interruption was accepted or refused. A flag left set would reach whatever
    // node is ticked next.
    EXPECT_FALSE(m_agent.IsInterruptFlagSet());
}

// When accepted, "lo" gets an interrupted finish without another Execute, and "hi" starts on the
// condition already checked. When refused, "hi" passes its condition but "lo" simply executes
// again and the tick stays running.
INSTANTIATE_TEST_SUITE_P(Cases, PrioritySelectorTest,
                         ::testing::Values(PriorityCase{"Accepted", true, kBehaviourSuccess,
                                                        "hi.cond lo.finish! hi.start hi.exec hi.finish"},
                                           PriorityCase{"Refused", false, kBehaviourRunning,
                                                        "hi.cond lo.exec"}),
                         [](const ::testing::TestParamInfo<PriorityCase>& caseInfo)
                         { return std::string(caseInfo.param.label); });

using PriorityFollowTest = GenericTreeFixture;

TEST_F(PriorityFollowTest, InterruptedRunningChildThatSucceedsStillLetsTheHigherChildRun)
{
    // The running child ends on its own (0) during the interrupting tick: it
    // is no longer running, and the higher child runs in the same tick.
    Load(Node(
        "BTTaskPrioritySelector", "pri",
        {Action("hi", "0", "1 0"), Node("BTTaskAlwaysTrueActionDecorator", "keep", {Action("lo", "2")})}));
    EXPECT_EQ(Tick(), kBehaviourRunning);
    Calls();
    EXPECT_EQ(Tick(), kBehaviourSuccess);
    // The status alone would not tell the decorator's success from that of "hi", so the calls have
    // to show that "hi" really ran.
    EXPECT_EQ(Calls(), "hi.cond lo.finish! hi.start hi.exec hi.finish");
}

using SequenceTest = GenericTreeFixture;

TEST_F(SequenceTest, ForceCompletionKeepsRunningAndRestartsFromTheFirstChild)
{
    Load(Node("BTTaskSequence", "seq", {Action("a", "0"), Action("b", "1 0")}, kForce));
    // "b" fails on this pass, yet the forced sequence reports running instead of failure. The next
    // tick starts over at "a", and "b" then plays its 0.
    EXPECT_EQ(Tick(), kBehaviourRunning);
    EXPECT_EQ(Calls(), "a.cond a.start a.exec a.finish b.cond b.start b.exec b.finish");
    EXPECT_EQ(Tick(), kBehaviourSuccess);
    EXPECT_EQ(Calls(), "a.cond a.start a.exec a.finish b.cond b.start b.exec b.finish");
}

TEST_F(SequenceTest, WithoutForceCompletionAFailureFailsTheSequence)
{
    Load(Node("BTTaskSequence", "seq", {Action("a", "0"), Action("b", "1"), Action("c", "0")}));
    // The same failure without the property ends the sequence at once, so "c" is not even asked
    // for its condition.
    EXPECT_EQ(Tick(), kBehaviourFailure);
    EXPECT_EQ(Calls(), "a.cond a.start a.exec a.finish b.cond b.start b.exec b.finish");
}

TEST_F(SequenceTest, FullConditionCheckChecksEveryChildUpFrontAndNotAgain)
{
    // The second condition value of "b" is a trap: a repeated check within the first pass would
    // read the 1 and fail. It has to stay unread until the second tick.
    Load(Node("BTTaskSequence", "seq", {Action("a", "0"), Action("b", "0", "0 1")}, kFull));
    EXPECT_EQ(Tick(), kBehaviourSuccess);
    EXPECT_EQ(Calls(), "a.cond b.cond a.start a.exec a.finish b.start b.exec b.finish");
    // The next check fails on b before anything runs.
    EXPECT_EQ(Tick(), kBehaviourFailure);
    EXPECT_EQ(Calls(), "a.cond b.cond");
}

TEST_F(SequenceTest, ChildFailingItsConditionMidwayFailsTheSequence)
{
    Load(Node("BTTaskSequence", "seq", {Action("a", "0"), Action("b", "0", "1")}));
    EXPECT_EQ(Tick(), kBehaviourFailure);
    // "a" has already run to its end when "b" refuses. "b" was not started, so it gets no finish
    // either.
    EXPECT_EQ(Calls(), "a.cond a.start a.exec a.finish b.cond");
}

// Rotating sequence a, b, c where b fails on the first pass, by its
// condition or by its tick; where does the second pass start?
struct RotateSequenceCase
{
    const char* label;
    bool skipFailure;
    const char* bStatuses;
    const char* bConditions;
    // First word of the second pass's log, which names the child the pass began with.
    const char* secondPassFirstCall;
};

class RotateSequenceTest : public GenericTreeFixture, public ::testing::WithParamInterface<RotateSequenceCase>
{
};

TEST_P(RotateSequenceTest, NextActivationStartsWhereTheFailureLeftIt)
{
    const RotateSequenceCase& row = GetParam();
    Load(Node("BTTaskRotateSequence", "rot",
              {Action("a", "0"), Action("b", row.bStatuses, row.bConditions), Action("c", "0")},
              Prop("SkipFailure", row.skipFailure ? "1" : "0")));
    EXPECT_EQ(Tick(), kBehaviourFailure);
    Calls();
    // The status is ignored, since only the starting child matters here.
    Tick();
    const std::string calls = Calls();
    EXPECT_EQ(calls.substr(0, calls.find(' ')), row.secondPassFirstCall) << calls;
}

// Counting a, b, c as 0, 1, 2: a failed condition at "b" leaves the start at 1, or at 2 with
// SkipFailure. A failed tick adds one more, giving 2, or 3 with SkipFailure, which wraps round to
// 0.
INSTANTIATE_TEST_SUITE_P(Cases, RotateSequenceTest,
                         ::testing::Values(RotateSequenceCase{"ConditionNoSkip", false, "0", "1 0", "b.cond"},
                                           RotateSequenceCase{"ConditionSkip", true, "0", "1 0", "c.cond"},
                                           // A tick failure inside the pass moves one further.
                                           RotateSequenceCase{"TickNoSkip", false, "1 0", "", "c.cond"},
                                           RotateSequenceCase{"TickSkip", true, "1 0", "", "a.cond"}),
                         [](const ::testing::TestParamInfo<RotateSequenceCase>& caseInfo)
                         { return std::string(caseInfo.param.label); });

// Written with TEST_F on the parameterised fixture, so it runs once, outside the rows, and must
// not call GetParam().
TEST_F(RotateSequenceTest, FullPassKeepsItsStartAndARunningChildResumes)
{
    Load(Node("BTTaskRotateSequence", "rot", {Action("a", "0"), Action("b", "2 0"), Action("c", "0")}));
    EXPECT_EQ(Tick(), kBehaviourRunning);
    EXPECT_EQ(Calls(), "a.cond a.start a.exec a.finish b.cond b.start b.exec");
    // b succeeds; the pass goes on for n - 1 children counted from b.
    EXPECT_EQ(Tick(), kBehaviourSuccess);
    // The first child after the running one is ticked without a condition check.
    EXPECT_EQ(Calls(), "b.exec b.finish c.start c.exec c.finish a.cond a.start a.exec a.finish");
}

using RotateSelectorTest = GenericTreeFixture;

TEST_F(RotateSelectorTest, StartsAfterTheChildThatLastSucceeded)
{
    // "a" succeeds at index 0, so the next tick starts at 1. There "b" fails and "c" succeeds at
    // index 2, and the start after that wraps round to 0.
    Load(Node("BTTaskRotateSelector", "rot", {Action("a", "0"), Action("b", "1"), Action("c", "0")}));
    EXPECT_EQ(Tick(), kBehaviourSuccess);
    EXPECT_EQ(Calls(), "a.cond a.start a.exec a.finish");
    // b fails, c follows; the circle stops before reaching b again.
    EXPECT_EQ(Tick(), kBehaviourSuccess);
    EXPECT_EQ(Calls(), "b.cond b.start b.exec b.finish c.cond c.start c.exec c.finish");
    EXPECT_EQ(Tick(), kBehaviourSuccess);
    EXPECT_EQ(Calls(), "a.cond a.start a.exec a.finish");
}
