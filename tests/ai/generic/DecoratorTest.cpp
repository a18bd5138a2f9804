/*
 * Checks nodes that wrap a single child: those that map its results, draw a chance or put property
 * values in scope, and how children are inserted into them. Most tests load a tree through the
 * fixture. Where the condition and the tick must be seen apart, they call CheckCondition and Tick
 * on a node directly, because ticking the whole tree stops at a failing condition. The speaker
 * table hangs on the agent and must be null again after each call from outside. The editing tests
 * build nodes by hand and need no agent.
 */
#include "GenericTreeFixture.h"
#include "ai/generic/BTTaskAction.h"
#include "ai/generic/BTTaskRootDecorators.h"
#include "ai/generic/BTTaskSequence.h"
#include "ai/generic/BTTaskSimpleDecorators.h"
#include "core/random/RandomLCG.h"
#include "core/weak/SafePointer.h"

using namespace generic_tree;

// Change-state decorator over a test action: the mapped condition check and
// the mapped tick.
// Return states by value: 0 Default, 1 Invert, 2 Success, 3 Failure.
struct ChangeStateCase
{
    const char* label;
    // Return states and statuses are two different scales: state 1 inverts, while status 1 means
    // failure.
    const char* conditionState;
    const char* executionState;
    const char* childCondition;
    const char* childStatus;
    // Expected results after mapping, as statuses: 0 success, 1 failure, 2 running.
    i32 check;
    i32 tick;
};

class ChangeStateTest : public GenericTreeFixture, public ::testing::WithParamInterface<ChangeStateCase>
{
};

TEST_P(ChangeStateTest, MapsConditionAndFinalStatus)
{
    const ChangeStateCase& row = GetParam();
    Load(Node("BTTaskChangeStateDecorator", "map", {Action("a", row.childStatus, row.childCondition)},
              Prop("Condition return state", row.conditionState) +
                  Prop("Execution return state", row.executionState)));
    EXPECT_EQ(Root()->CheckCondition(m_agent, 0), row.check);
    // Called even in rows whose check has just failed, so the mapping of the status is tested
    // independently of the mapping of the condition.
    EXPECT_EQ(Root()->Tick(m_agent, 0), row.tick);
}

// In the last row the execution state is Invert and the child returns 2, which must come out as 2:
// only a final status is mapped. The rows before it turn 0 into 1 or 1 into 0, except the first,
// which leaves both as they are.
INSTANTIATE_TEST_SUITE_P(Cases, ChangeStateTest,
                         ::testing::Values(ChangeStateCase{"DefaultPassesThrough", "0", "0", "1", "1", 1, 1},
                                           ChangeStateCase{"InvertOverSuccess", "1", "1", "0", "0", 1, 1},
                                           ChangeStateCase{"InvertOverFailure", "1", "1", "1", "1", 0, 0},
                                           ChangeStateCase{"SuccessOverFailure", "2", "2", "1", "1", 0, 0},
                                           ChangeStateCase{"FailureOverSuccess", "3", "3", "0", "0", 1, 1},
                                           ChangeStateCase{"RunningIsNeverMapped", "0", "1", "0", "2", 0, 2}),
                         [](const ::testing::TestParamInfo<ChangeStateCase>& caseInfo)
                         { return std::string(caseInfo.param.label); });

using DecoratorTest = GenericTreeFixture;

TEST_F(DecoratorTest, ChangeStateWithAFailingChildConditionDoesNotTick)
{
    // No states are given, so the child's failing condition passes through unchanged and the leaf
    // is not started.
    Load(Node("BTTaskChangeStateDecorator", "map", {Action("a", "0", "1")}));
    EXPECT_EQ(Tick(), kBehaviourFailure);
    EXPECT_EQ(Calls(), "a.cond");
}

TEST_F(DecoratorTest, AlwaysTrueTurnsFailureIntoSuccessButNotAFailingCondition)
{
    // On the first tick the condition gives 0 and the failing Execute is turned into success. On
    // the second the condition gives 1, and that failure is not covered up.
    Load(Node("BTTaskAlwaysTrueActionDecorator", "yes", {Action("a", "1", "0 1")}));
    EXPECT_EQ(Tick(), kBehaviourSuccess);
    EXPECT_EQ(Calls(), "a.cond a.start a.exec a.finish");
    EXPECT_EQ(Tick(), kBehaviourFailure);
    EXPECT_EQ(Calls(), "a.cond");
}

TEST_F(DecoratorTest, DummyPassesResultsThroughAndFailsWithoutAChild)
{
    // The sequence only holds both decorators in one tree; each is called on its own.
    Load(Node("BTTaskSequence", "seq",
              {Node("BTTaskDummyDecorator", "dummy", {Action("a", "2 1")}),
               Node("BTTaskDummyDecorator", "empty")}));
    BehaviourNode* dummy = Find("dummy");
    EXPECT_EQ(dummy->Tick(m_agent, 0), kBehaviourRunning);
    // The leaf was left running, so this tick resumes it and reads the 1 from its list, which the
    // decorator hands on as failure.
    EXPECT_EQ(dummy->Tick(m_agent, 0), kBehaviourFailure);
    EXPECT_EQ(Find("empty")->CheckCondition(m_agent, 0), kBehaviourFailure);
    EXPECT_EQ(Find("empty")->Tick(m_agent, 0), kBehaviourFailure);
}

struct ProbabilityCase
{
    const char* label;
    // Value written into the decorator's own "Probability" property, used when no speaker supplies
    // one.
    const char* stored;
    // Speaker value for the listener-driven probability; empty: no speaker.
    const char* spoken;
    i32 expected;
};

class RandomDecoratorTest : public GenericTreeFixture, public ::testing::WithParamInterface<ProbabilityCase>
{
};

TEST_P(RandomDecoratorTest, PassesAtItsExtremesEveryTime)
{
    const ProbabilityCase& row = GetParam();
    // With no speaker the listener on "Probability" stays in place but finds nothing to hear, so
    // those rows also show that the stored value is the fallback.
    const std::string speakers = std::string(row.spoken).empty()
                                     ? ""
                                     : "<Prop Name=\"Speakers\">" + Speaker("Chance", row.spoken) + "</Prop>";
    Load(Node("BTTaskChangePropertyDecorator", "scope",
              {Node("BTTaskRandomDecorator", "dice", {Action("a", "0")}, Prop("Probability", row.stored), "",
                    Listener("Probability", "Chance"))},
              speakers));
    // A fixed seed makes a failing draw repeat at the same index.
    SeedRandomLCG(1u);
    // One draw could give the right answer by luck. Over 64 of them, a comparison that lets a rare
    // draw through at 0, or stops one at 100, has a chance to show.
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(Root()->CheckCondition(m_agent, 0), row.expected) << "draw " << i;
    EXPECT_EQ(m_agent.GetSpeakerTable(), nullptr);
}

// The last two rows store one extreme and speak the other, so they pass only if the spoken value
// wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, RandomDecoratorTest,
    ::testing::Values(ProbabilityCase{"StoredZero", "0", "", kBehaviourFailure},
                      ProbabilityCase{"StoredHundred", "100", "", kBehaviourSuccess},
                      ProbabilityCase{"SpokenHundredOverStoredZero", "0", "100", kBehaviourSuccess},
                      ProbabilityCase{"SpokenZeroOverStoredHundred", "100", "0", kBehaviourFailure}),
    [](const ::testing::TestParamInfo<ProbabilityCase>& caseInfo)
    { return std::string(caseInfo.param.label); });

// Which children of "sel" are enabled when an outer decorator says "Off" =
// "true" and "a" listens to "Off" for "Disabled", through an inner decorator
// that may forward the name.
struct ScopeCase
{
    const char* label;
    // Listener entries for the inner decorator; empty means that it passes no outer name on.
    std::string innerListeners;
    i32 enabledChildren;
};

class ChangePropertyScopeTest : public GenericTreeFixture, public ::testing::WithParamInterface<ScopeCase>
{
};

TEST_P(ChangePropertyScopeTest, DisablesListeningChildrenOnlyWhereTheNameIsInScope)
{
    const ScopeCase& row = GetParam();
    const XNode selector = Node("BTTaskSelector", "sel",
                                {Action("a", "0", "", "", Listener("Disabled", "Off")), Action("b", "0")});
    // Speaks an unrelated name, so it opens a scope of its own between the outer speaker and the
    // selector.
    const XNode inner =
        Node("BTTaskChangePropertyDecorator", "inner", {selector},
             "<Prop Name=\"Speakers\">" + Speaker("Other", "1") + "</Prop>", "", row.innerListeners);
    Load(Node("BTTaskChangePropertyDecorator", "outer", {inner},
              "<Prop Name=\"Speakers\">" + Speaker("Off", "true") + "</Prop>"));
    // Asked before any tick, so the count has to respect the scopes without the decorators having
    // been run first.
    EXPECT_EQ(Find("sel")->GetEnabledChildCount(m_agent, 0), row.enabledChildren);
    EXPECT_EQ(Tick(), kBehaviourSuccess);
    const std::string calls = Calls();
    // Tests whether the text starts with "a.". The tick succeeds in both rows, through "a" or
    // through "b", so only the first call tells which child was chosen.
    EXPECT_EQ(calls.rfind("a.", 0) == 0, row.enabledChildren == 2) << calls;
    EXPECT_EQ(m_agent.GetSpeakerTable(), nullptr);
}

// Listening to "Off" and offering it again as "Off" carries the value through the inner scope.
// Then "a" is disabled and one child is left; otherwise both stay enabled.
INSTANTIATE_TEST_SUITE_P(Cases, ChangePropertyScopeTest,
                         ::testing::Values(ScopeCase{"NotForwardedStaysInvisible", "", 2},
                                           ScopeCase{"ForwardedDisables", Listener("Off", "Off"), 1}),
                         [](const ::testing::TestParamInfo<ScopeCase>& caseInfo)
                         { return std::string(caseInfo.param.label); });

TEST_F(DecoratorTest, SpeakerInForceDuringTheChildsWorkOnly)
{
    Load(Node("BTTaskChangePropertyDecorator", "scope",
              {Action("a", "2 0", "", "", Listener("Interrupted", "Hold"))},
              "<Prop Name=\"Speakers\">" + Speaker("Hold", "false") + "</Prop>"));
    EXPECT_EQ(Tick(), kBehaviourRunning);
    // The child is still running, but the scope must close between ticks and open again on the
    // next one.
    EXPECT_EQ(m_agent.GetSpeakerTable(), nullptr);
    // Inside the scope "a" reads "Interrupted" false and swallows the
    // interruption.
    m_agent.SetInterruptFlag(true);
    EXPECT_EQ(Root()->Tick(m_agent, 0), kBehaviourSuccess);
    // The child must use up the interruption even though it refuses it.
    EXPECT_FALSE(m_agent.IsInterruptFlagSet());
    // Covers both ticks, as the log was not emptied in between. The second Execute and the plain
    // finish, without "!", show that the child ended by itself.
    EXPECT_EQ(Calls(), "a.cond a.start a.exec a.exec a.finish");
}

TEST_F(DecoratorTest, ActionLeafLogsItsSteps)
{
    // This leaf is not a test action and records nothing in TestActionLog, so its steps are looked
    // up in the captured log.
    Load(Node("BTTaskAction", "hello"));
    EXPECT_EQ(Tick(), kBehaviourSuccess);
    EXPECT_TRUE(m_log.Contains("Start Action hello -> Action"));
    EXPECT_TRUE(m_log.Contains("Execute Behaviour Tree: hello -> Action"));
    EXPECT_TRUE(m_log.Contains("Finish Action hello -> Action"));
}

TEST(DecoratorEditingTest, InsertingIntoADecoratorPushesTheOldChildDown)
{
    BTTaskDummyDecorator decorator;
    // Handed over by the AddChild calls below, so the test does not delete them.
    auto* first = new BTTaskTestAction();
    auto* second = new BTTaskSequence();
    ASSERT_TRUE(decorator.AddChild(first));
    // A decorator has room for one child, so the newcomer takes the place and the old child moves
    // beneath it. The newcomer is a sequence here because it must be able to take a child itself.
    ASSERT_TRUE(decorator.AddChildFirst(second));
    ASSERT_EQ(decorator.GetChildCount(), 1);
    EXPECT_EQ(decorator.GetChild(0), second);
    ASSERT_EQ(second->GetChildCount(), 1);
    EXPECT_EQ(second->GetChild(0), first);
    EXPECT_EQ(first->GetParent(), second);
    EXPECT_EQ(second->GetParent(), &decorator);
}

TEST(DecoratorEditingTest, RefusesItselfAndItsAncestors)
{
    BTTaskSequence top;
    auto* decorator = new BTTaskRandomDecorator();
    ASSERT_TRUE(top.AddChild(decorator));
    EXPECT_FALSE(decorator->AddChild(decorator));
    // "top" lives on the stack and is used again below, so this refusal must leave the offered
    // node alive, unlike the root decorators in the next test. Accepting it would make a cycle of
    // parents.
    EXPECT_FALSE(decorator->AddChild(&top));
    EXPECT_EQ(decorator->GetChildCount(), 0);
    EXPECT_EQ(top.GetChildCount(), 1);
}

TEST(DecoratorEditingTest, RootDecoratorsDestroyTheNodeOffered)
{
    BTTaskRootDecorator root;
    BTTaskRootLinkDecorator link;
    auto* first = new BTTaskTestAction();
    auto* second = new BTTaskTestAction();
    // Weak pointers have to be taken before the nodes are offered, because the raw pointers dangle
    // afterwards.
    SafePointer<BehaviourNode> firstAlive(first);
    SafePointer<BehaviourNode> secondAlive(second);
    // False means that the node was not attached, but it is gone all the same, so a caller must
    // not use or delete it after this call.
    EXPECT_FALSE(root.AddChild(first));
    EXPECT_FALSE(link.AddChildFirst(second));
    EXPECT_TRUE(firstAlive.IsNull());
    EXPECT_TRUE(secondAlive.IsNull());
    EXPECT_TRUE(root.IsLeaf());
}
