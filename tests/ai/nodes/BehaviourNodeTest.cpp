/*
 * Checks behaviour tree nodes from their reflection record to ticking, interruption, release and
 * editing. Nodes are shared between agents, while what changes during a run lives in each agent's
 * instance buffer, found through a node's offset. Scripted test nodes write their calls to one
 * shared log, so most expectations compare a returned status (0 success, 1 failure, 2 running)
 * with the exact calls behind it. Trees are mostly read from small XML texts, and an agent must be
 * released while its tree still exists.
 */
#include "NodeTestClasses.h"

#include "ai/speakers/BehaviourTreePropertyListener.h"
#include "ai/speakers/SpeakerTable.h"

#include "core/profiler/ProfilerCounters.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// The values are a script separated by spaces, used up one per Execute; a script of one value
// keeps giving that value.
std::string Statuses(const char* values)
{
    return PropXML("Statuses", values);
}

// Runs one agent on a tree read from XML.
template <class Root> struct Agent
{
    // Building happens in the body, after all members are initialised, so the default of the
    // result flag cannot overwrite it.
    explicit Agent(BehaviourNode* treeRoot) : root(treeRoot) { built = instance.Build(root); }
    // Reaches through the tree, so an agent has to be declared after the owner of its root and is
    // then destroyed first.
    ~Agent() { root->ReleaseInstanceData(instance, 0); }
    i32 Tick() { return instance.TickTree(root); }

    BehaviourNode* root;
    BehaviourTreeInstance instance;
    bool built = false;
};

// Depth first with the node itself before its children, so the first match in tree order wins. The
// start node must not be null; a name that is not found gives null.
BehaviourNode* FindNodeNamed(BehaviourNode* node, const char* name)
{
    if (std::strcmp(node->GetName(), name) == 0)
        return node;
    for (i32 i = 0; i < node->GetChildCount(); ++i)
    {
        if (BehaviourNode* found = FindNodeNamed(node->GetChild(i), name))
            return found;
    }
    return nullptr;
}

// Uses base 0, which fits nodes of the agent's main tree but not those of a linked one. In a
// sequence the state is the position of the child it waits in; a running action or decorator has
// 1.
i32 StateOf(BehaviourTreeInstance& instance, BehaviourNode* node)
{
    return node->GetRecordHeader(instance, 0)->state;
}

class NodeTest : public ::testing::Test
{
protected:
    void SetUp() override { TestActionLog::Get().Clear(); }
    // Taking the text also empties the log, so a bare call serves to drop the entries so far.
    std::string Log() { return TestActionLog::Get().Take(); }
};
} // namespace

TEST(BehaviourNodeRecord, RegistersItsPropertiesInOrderWithTheirFlags)
{
    const RTTIClass* record = BehaviourNode::GetStaticRTTIClass();
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->GetClassName(), "BehaviourNode");
    EXPECT_EQ(record->GetBaseClass(), nullptr) << "a root record (base \"RTTIPropertiesBase\")";
    // Compared by position below, so the order of the rows is part of what is checked.
    const struct
    {
        const char* name;
        u32 flags;
    } expected[] = {
        {"GUID", 0x2},           {"Name", 0x100},         {"Interrupted", 0x80000}, {"Disabled", 0x80000},
        {"Collapsed", 0x6002},   {"Weight", 0x80000},     {"Dev comments", 0x4100}, {"Breakpoint", 0x6080},
        {"Listeners", 0x110000}, {"BehaviourChildren", 0}};
    const Dynarray<RTTIProperty*>& properties = record->GetProperties();
    // An assertion and not an expectation, because the loop would otherwise read past the ten
    // rows.
    ASSERT_EQ(properties.Size(), 10);
    for (i32 i = 0; i < properties.Size(); ++i)
    {
        EXPECT_STREQ(properties[i]->GetName(), expected[i].name);
        EXPECT_EQ(properties[i]->GetFlags(), expected[i].flags) << expected[i].name;
    }
    const RTTIClass* action = BTTaskTestAction::GetStaticRTTIClass();
    ASSERT_NE(action->GetBaseClass(), nullptr);
    EXPECT_EQ(action->GetBaseClass(), record) << "templates add no record of their own";
    BTTaskTestAction node;
    EXPECT_STREQ(node.GetClassName(), "BTTaskTestAction");
    EXPECT_EQ(node.GetRTTIClass(), action);
}

TEST(BehaviourNodeRecord, DefaultsAndListenableInputs)
{
    BehaviourNode node;
    EXPECT_FALSE(node.GetGUID() == kNullGUID) << "a fresh GUID";
    // Stays at -1 for as long as no instance has been laid out on the node.
    EXPECT_EQ(node.GetContextOffset(), -1);
    EXPECT_TRUE(node.GetInterruptedField());
    EXPECT_FALSE(node.GetDisabledField());
    EXPECT_EQ(node.GetWeightField(), 1u);
    // Without an instance there is no speaker table to ask, so the stored weight is returned.
    EXPECT_EQ(node.GetWeight(nullptr), 1u);
    BehaviourTreeInstance instance;
    // A bare node passes its condition yet fails its tick, so it can be entered but does no work.
    EXPECT_EQ(node.Tick(instance, 0), kBehaviourFailure);
    EXPECT_EQ(node.CheckCondition(instance, 0), kBehaviourSuccess);
    EXPECT_TRUE(node.IsLeaf());
    EXPECT_STREQ(node.GetDebugLabel(), "Value");
    DynarraySafe<NameString> names;
    node.GetListenablePropertyNames(names);
    ASSERT_EQ(names.Size(), 3);
    EXPECT_STREQ(names[0].c_str(), "Interrupted");
    EXPECT_STREQ(names[1].c_str(), "Disabled");
    EXPECT_STREQ(names[2].c_str(), "Weight");
    EXPECT_STREQ(GetProfilerCounterInfo(kCounterBTTick).Name, "BTTick");
}

TEST_F(NodeTest, InstanceLaysRecordsOutDepthFirstIn16ByteSteps)
{
    // The shape is root(a, dec(b), c); the nested b makes depth-first order differ from level
    // order.
    auto root = ReadNodeTree<BTTaskTestSequence>(
        NodeXML("BTTaskTestSequence", "root", "",
                ChildXML("BTTaskTestAction", "a") +
                    ChildXML("BTTaskTestDecorator", "dec", "", ChildXML("BTTaskTestAction", "b")) +
                    ChildXML("BTTaskTestAction", "c")));
    ASSERT_NE(root, nullptr);
    BehaviourNode* a = FindNodeNamed(root.get(), "a");
    BehaviourNode* dec = FindNodeNamed(root.get(), "dec");
    BehaviourNode* b = FindNodeNamed(root.get(), "b");
    BehaviourNode* c = FindNodeNamed(root.get(), "c");
    ASSERT_TRUE(a && dec && b && c);
    EXPECT_EQ(b->GetParent(), dec) << "parents linked after loading";
    EXPECT_EQ(dec->GetParent(), root.get());

    Agent<BTTaskTestSequence> agent(root.get());
    ASSERT_TRUE(agent.built);
    const u32 total = root->GetTotalInstanceDataSize();
    EXPECT_EQ(agent.instance.GetContextSize(), total);
    EXPECT_EQ(root->GetLocalInstanceDataSize(), total) << "no linked trees";
    i32 expected = 0;
    // Each offset must equal the sum of the aligned sizes before it. If the sizes were 32, 16, 32,
    // 16 and 16, the offsets would be 0, 32, 48, 80 and 96, with a total of 112.
    for (BehaviourNode* node : {static_cast<BehaviourNode*>(root.get()), a, dec, b, c})
    {
        EXPECT_EQ(node->GetContextOffset(), expected) << node->GetName();
        // Together the three checks allow only rounding up to the next multiple of 16: a size of
        // 20 gives 32, and 16 stays 16, since 32 would not be below 16 + 16.
        EXPECT_EQ(node->GetAlignedInstanceDataSize() % 16, 0u);
        EXPECT_GE(node->GetAlignedInstanceDataSize(), node->GetInstanceDataSize());
        EXPECT_LT(node->GetAlignedInstanceDataSize(), node->GetInstanceDataSize() + 16);
        const BehaviourRecordHeader* header = node->GetRecordHeader(agent.instance, 0);
        EXPECT_EQ(header->state, kBehaviourStateIdle);
        // No list is kept while all children are enabled; the count alone is enough then.
        EXPECT_EQ(header->enabledChildren, nullptr);
        expected += static_cast<i32>(node->GetAlignedInstanceDataSize());
    }
    EXPECT_EQ(static_cast<u32>(expected), total);
    // Counts direct children only: b belongs to dec and is not part of the root's 3.
    EXPECT_EQ(root->GetRecordHeader(agent.instance, 0)->enabledChildCount, 3);
    EXPECT_EQ(dec->GetRecordHeader(agent.instance, 0)->enabledChildCount, 1);
    // Before the first tick the last status reads as failure.
    EXPECT_EQ(agent.instance.GetLastStatus(), kBehaviourFailure);
}

TEST_F(NodeTest, TwoAgentsOnOneTreeKeepIndependentStates)
{
    auto root = ReadNodeTree<BTTaskTestSequence>(NodeXML(
        "BTTaskTestSequence", "root", "",
        ChildXML("BTTaskTestAction", "a", Statuses("0")) + ChildXML("BTTaskTestAction", "b", Statuses("0"))));
    ASSERT_NE(root, nullptr);
    auto* a = static_cast<BTTaskTestAction*>(FindNodeNamed(root.get(), "a"));
    auto* b = static_cast<BTTaskTestAction*>(FindNodeNamed(root.get(), "b"));
    Agent<BTTaskTestSequence> first(root.get());
    Agent<BTTaskTestSequence> second(root.get());
    // The scripts are set per instance on the shared node, so the same action can run for one
    // agent and succeed for the other. Where none is set, the "0" from the XML applies.
    a->SetStatuses(&first.instance, {2, 2, 0});
    b->SetStatuses(&second.instance, {2, 1});

    EXPECT_EQ(first.Tick(), kBehaviourRunning);
    EXPECT_EQ(second.Tick(), kBehaviourRunning);
    // State 0 is a and 1 is b, positions in the sequence. Both agents read the same root node, so
    // different values show that the state is in their buffers.
    EXPECT_EQ(StateOf(first.instance, root.get()), 0) << "first agent waits in a";
    EXPECT_EQ(StateOf(second.instance, root.get()), 1) << "second agent waits in b";
    EXPECT_EQ(TestActionLog::Get().Text(&first.instance), "a.start a.exec");
    EXPECT_EQ(TestActionLog::Get().Text(&second.instance), "a.start a.exec a.finish b.start b.exec");
    // Reading the text of one instance does not empty the log, so it is cleared by hand.
    TestActionLog::Get().Clear();

    // The agents are ticked in the opposite order and unevenly, so any state shared between them
    // would show.
    EXPECT_EQ(second.Tick(), kBehaviourFailure);
    EXPECT_EQ(first.Tick(), kBehaviourRunning);
    EXPECT_EQ(first.Tick(), kBehaviourSuccess);
    EXPECT_EQ(TestActionLog::Get().Text(&second.instance), "b.exec b.finish");
    EXPECT_EQ(TestActionLog::Get().Text(&first.instance), "a.exec a.exec a.finish b.start b.exec b.finish");
    EXPECT_EQ(first.instance.GetLastStatus(), kBehaviourSuccess);
    EXPECT_EQ(second.instance.GetLastStatus(), kBehaviourFailure);
}

// One action as the whole tree, ticked three times by the tree tick.
TEST_F(NodeTest, ActionTickProtocol)
{
    // Each row gives three results, one per tick, and one log text for all three. With statuses "2
    // 2 1" the first tick checks the condition, starts and executes; the next two only execute,
    // and the 1 brings the finish. A Start result of 0 or 1 is final, so Execute and Finish are
    // skipped.
    const struct
    {
        const char* name;
        const char* own;
        i32 results[3];
        const char* log;
    } cases[] = {
        {"succeeds at once, re-checked every tick",
         "",
         {0, 0, 0},
         "a.cond a.start a.exec a.finish a.cond a.start a.exec a.finish a.cond a.start a.exec a.finish"},
        {"Start 0 ends the tick without Execute or Finish",
         "<Prop Name=\"Starts\" Value=\"0\"/>",
         {0, 0, 0},
         "a.cond a.start a.cond a.start a.cond a.start"},
        {"Start 1 fails the same way",
         "<Prop Name=\"Starts\" Value=\"1\"/>",
         {1, 1, 1},
         "a.cond a.start a.cond a.start a.cond a.start"},
        {"a running action is ticked without its condition",
         "<Prop Name=\"Statuses\" Value=\"2 2 1\"/>",
         {2, 2, 1},
         "a.cond a.start a.exec a.exec a.exec a.finish"},
        {"a failed condition skips the tick",
         "<Prop Name=\"Conditions\" Value=\"1 1 0\"/>",
         {1, 1, 0},
         "a.cond a.cond a.cond a.start a.exec a.finish"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestActionLog::Get().Clear();
        // A new tree for each row puts scripts and state back to their beginning.
        auto root = ReadNodeTree<BTTaskTestAction>(NodeXML("BTTaskTestAction", "a", c.own));
        ASSERT_NE(root, nullptr);
        Agent<BTTaskTestAction> agent(root.get());
        for (i32 expected : c.results)
        {
            EXPECT_EQ(agent.Tick(), expected);
            EXPECT_EQ(agent.instance.GetLastStatus(), expected);
        }
        EXPECT_EQ(Log(), c.log);
    }
}

TEST_F(NodeTest, InterruptionFinishesARunningActionUnlessItRefuses)
{
    for (const bool interruptible : {true, false})
    {
        SCOPED_TRACE(interruptible ? "interruptible" : "not interruptible");
        TestActionLog::Get().Clear();
        auto root = ReadNodeTree<BTTaskTestAction>(NodeXML(
            "BTTaskTestAction", "a", Statuses("2"), "", PropXML("Interrupted", interruptible ? "1" : "0")));
        ASSERT_NE(root, nullptr);
        Agent<BTTaskTestAction> agent(root.get());
        EXPECT_EQ(agent.Tick(), kBehaviourRunning);
        // A second running tick shows that the action stays running by itself before the flag is
        // set.
        EXPECT_EQ(agent.instance.TickTree(root.get()), kBehaviourRunning);
        Log();
        agent.instance.SetInterruptFlag(true);
        // Ticks the node directly with the flag already set, in the place of an interrupting
        // parent.
        const i32 result = root->Tick(agent.instance, 0);
        if (interruptible)
        {
            EXPECT_EQ(result, kBehaviourFailure);
            // The exclamation mark tells a finish forced from outside from one that follows the
            // action's own result.
            EXPECT_EQ(Log(), "a.finish!");
            EXPECT_EQ(StateOf(agent.instance, root.get()), kBehaviourStateIdle);
            EXPECT_TRUE(agent.instance.IsInterruptFlagSet()) << "the interrupting parent clears the flag";
        }
        else
        {
            EXPECT_EQ(result, kBehaviourRunning);
            EXPECT_EQ(Log(), "a.exec");
            EXPECT_FALSE(agent.instance.IsInterruptFlagSet()) << "swallowed";
            EXPECT_EQ(StateOf(agent.instance, root.get()), 1);
        }
        // No parent is there to clear the flag, so it is reset before the agent is released.
        agent.instance.SetInterruptFlag(false);
    }
}

TEST_F(NodeTest, NonInterruptibleNodeSwallowsTheFlagForNodesTickedAfterIt)
{
    // Only the root refuses interruption. Both actions would give way if the flag reached them, so
    // their normal calls show that the root clears it before ticking its children.
    auto root = ReadNodeTree<BTTaskTestSequence>(NodeXML("BTTaskTestSequence", "root", "",
                                                         ChildXML("BTTaskTestAction", "a", Statuses("2 0")) +
                                                             ChildXML("BTTaskTestAction", "b", Statuses("2")),
                                                         PropXML("Interrupted", "0")));
    ASSERT_NE(root, nullptr);
    Agent<BTTaskTestSequence> agent(root.get());
    EXPECT_EQ(agent.Tick(), kBehaviourRunning);
    Log();
    agent.instance.SetInterruptFlag(true);
    EXPECT_EQ(root->Tick(agent.instance, 0), kBehaviourRunning);
    // The second status of a is 0, so a finishes and b starts within the same tick, still without
    // seeing the flag.
    EXPECT_EQ(Log(), "a.exec a.finish b.start b.exec");
    EXPECT_FALSE(agent.instance.IsInterruptFlagSet());
}

TEST_F(NodeTest, DecoratorTickProtocol)
{
    // A result of 2 from Start or Execute passes control on, first to Execute and then to the
    // child; 0 or 1 ends the tick there. In the row "2 1" the second tick logs a.exec alone before
    // the finishes, since a running decorator goes straight to its child. Finish follows once
    // Execute was reached, even when no child is enabled.
    const struct
    {
        const char* name;
        i32 start;
        i32 execute;
        const char* childStatuses;
        bool childDisabled;
        i32 results[2];
        const char* log;
    } cases[] = {
        {"Start decides alone", 1, 2, "0", false, {1, 1}, "d.start d.start"},
        {"Execute decides and finishes",
         2,
         0,
         "0",
         false,
         {0, 0},
         "d.start d.exec d.finish d.start d.exec d.finish"},
        {"the child's result is the decorator's",
         2,
         2,
         "2 1",
         false,
         {2, 1},
         "d.start d.exec a.start a.exec a.exec a.finish d.finish"},
        {"no enabled child fails",
         2,
         2,
         "0",
         true,
         {1, 1},
         "d.start d.exec d.finish d.start d.exec d.finish"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestActionLog::Get().Clear();
        auto root = ReadNodeTree<BTTaskTestDecorator>(
            NodeXML("BTTaskTestDecorator", "d",
                    PropXML("Start result", std::to_string(c.start)) +
                        PropXML("Execute result", std::to_string(c.execute)),
                    ChildXML("BTTaskTestAction", "a", Statuses(c.childStatuses), "",
                             PropXML("Disabled", c.childDisabled ? "1" : "0"))));
        ASSERT_NE(root, nullptr);
        Agent<BTTaskTestDecorator> agent(root.get());
        for (i32 expected : c.results)
            EXPECT_EQ(root->Tick(agent.instance, 0), expected);
        EXPECT_EQ(Log(), c.log);
    }
}

TEST_F(NodeTest, DecoratorConditionCheck)
{
    // The rows follow the order of the checks: an enabled child, the decorator's own condition,
    // then the child's. The empty log in the first row shows that the own condition is not even
    // asked without a child, and condfailed appears only when the child's condition gives 1.
    const struct
    {
        const char* name;
        i32 own;
        const char* childConditions;
        bool childDisabled;
        i32 result;
        const char* log;
    } cases[] = {
        {"no enabled child", 0, "0", true, 1, ""},
        {"own condition first", 1, "0", false, 1, "d.cond"},
        {"then the child's", 0, "0", false, 0, "d.cond a.cond"},
        {"a failing child reports the failure", 0, "1", false, 1, "d.cond a.cond d.condfailed"},
        {"running (2) is no failure", 0, "2", false, 2, "d.cond a.cond"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestActionLog::Get().Clear();
        auto root = ReadNodeTree<BTTaskTestDecorator>(
            NodeXML("BTTaskTestDecorator", "d", PropXML("Condition result", std::to_string(c.own)),
                    ChildXML("BTTaskTestAction", "a", PropXML("Conditions", c.childConditions), "",
                             PropXML("Disabled", c.childDisabled ? "1" : "0"))));
        ASSERT_NE(root, nullptr);
        Agent<BTTaskTestDecorator> agent(root.get());
        EXPECT_EQ(root->CheckCondition(agent.instance, 0), c.result);
        EXPECT_EQ(Log(), c.log);
    }
}

TEST_F(NodeTest, ActionDecoratorInterruptsItsChildWhenItsOwnWorkEnds)
{
    for (const bool childInterruptible : {true, false})
    {
        SCOPED_TRACE(childInterruptible ? "child gives way" : "child refuses");
        TestActionLog::Get().Clear();
        // The decorator runs for one tick and succeeds on the second, while its child would run on
        // without end.
        auto root = ReadNodeTree<BTTaskTestActionDecorator>(
            NodeXML("BTTaskTestActionDecorator", "d", Statuses("2 0"),
                    ChildXML("BTTaskTestAction", "a", Statuses("2"), "",
                             PropXML("Interrupted", childInterruptible ? "1" : "0"))));
        ASSERT_NE(root, nullptr);
        Agent<BTTaskTestActionDecorator> agent(root.get());
        EXPECT_EQ(agent.Tick(), kBehaviourRunning);
        // The decorator executes before its child starts, so its own result is known first in each
        // tick.
        EXPECT_EQ(Log(), "a.cond d.exec a.start a.exec");
        if (childInterruptible)
        {
            EXPECT_EQ(agent.Tick(), kBehaviourSuccess) << "the decorator's own result";
            EXPECT_EQ(Log(), "d.exec a.finish! d.finish");
        }
        else
        {
            EXPECT_EQ(agent.Tick(), kBehaviourRunning);
            // A child that refuses keeps executing, and the decorator stays running although its
            // own work returned 0.
            EXPECT_EQ(Log(), "d.exec a.exec");
        }
        // Holds in both cases: the flag is cleared either after the child gave way or by the child
        // that refused.
        EXPECT_FALSE(agent.instance.IsInterruptFlagSet());
    }
}

TEST_F(NodeTest, CompositeTicksOnlyItsEnabledChildren)
{
    auto root = ReadNodeTree<BTTaskTestSequence>(
        NodeXML("BTTaskTestSequence", "root", "",
                ChildXML("BTTaskTestAction", "a") +
                    ChildXML("BTTaskTestAction", "b", "", "", PropXML("Disabled", "1")) +
                    ChildXML("BTTaskTestAction", "c")));
    ASSERT_NE(root, nullptr);
    Agent<BTTaskTestSequence> agent(root.get());
    const BehaviourRecordHeader* header = root->GetRecordHeader(agent.instance, 0);
    ASSERT_EQ(header->enabledChildCount, 2);
    ASSERT_NE(header->enabledChildren, nullptr);
    // The list holds positions among all children, not pointers: with b disabled it is 0 and 2.
    EXPECT_EQ(header->enabledChildren[0], 0);
    EXPECT_EQ(header->enabledChildren[1], 2);
    EXPECT_EQ(root->GetEnabledChildCount(agent.instance, 0), 2);
    // The last argument is a position in the enabled list, so 1 leads through the entry 2 to c.
    EXPECT_EQ(root->GetEnabledChild(agent.instance, 0, 1), FindNodeNamed(root.get(), "c"));
    EXPECT_EQ(agent.Tick(), kBehaviourSuccess);
    // This sequence starts its children without asking their conditions, hence no cond entries.
    EXPECT_EQ(Log(), "a.start a.exec a.finish c.start c.exec c.finish");
}

TEST_F(NodeTest, RunningBranchInterruptibilityFollowsTheRunningChild)
{
    auto root = ReadNodeTree<BTTaskTestSequence>(NodeXML(
        "BTTaskTestSequence", "root", "",
        ChildXML("BTTaskTestAction", "a", Statuses("0")) +
            ChildXML("BTTaskTestDecorator", "d", "",
                     ChildXML("BTTaskTestAction", "b", Statuses("2"), "", PropXML("Interrupted", "0")))));
    ASSERT_NE(root, nullptr);
    Agent<BTTaskTestSequence> agent(root.get());
    EXPECT_TRUE(root->IsRunningBranchInterruptible(agent.instance, 0)) << "idle";
    EXPECT_EQ(agent.Tick(), kBehaviourRunning);
    EXPECT_FALSE(root->IsRunningBranchInterruptible(agent.instance, 0)) << "b refuses, through d";
    // The field is changed on the shared node while b runs, and the answer follows at once, so it
    // is not stored when the action starts.
    FindNodeNamed(root.get(), "b")->SetInterruptedField(true);
    EXPECT_TRUE(root->IsRunningBranchInterruptible(agent.instance, 0));
    root->SetInterruptedField(false);
    EXPECT_FALSE(root->IsRunningBranchInterruptible(agent.instance, 0)) << "the node's own answer first";
}

TEST_F(NodeTest, ReleaseFinishesRunningNodesChildrenFirst)
{
    // The disabled b is there to make the sequence keep an enabled list, which the release then
    // has to free.
    auto root = ReadNodeTree<BTTaskTestDecorator>(
        NodeXML("BTTaskTestDecorator", "d", "",
                ChildXML("BTTaskTestSequence", "s", "",
                         ChildXML("BTTaskTestAction", "a", Statuses("2")) +
                             ChildXML("BTTaskTestAction", "b", "", "", PropXML("Disabled", "1")))));
    ASSERT_NE(root, nullptr);
    // A plain instance is used because the test releases it itself; the Agent helper would release
    // it again in its destructor.
    BehaviourTreeInstance instance;
    ASSERT_TRUE(instance.Build(root.get()));
    EXPECT_EQ(instance.TickTree(root.get()), kBehaviourRunning);
    BehaviourNode* sequence = FindNodeNamed(root.get(), "s");
    ASSERT_NE(sequence->GetRecordHeader(instance, 0)->enabledChildren, nullptr);
    Log();
    root->ReleaseInstanceData(instance, 0);
    // The running action finishes before the decorator above it, so a parent's finish can rely on
    // its branch having ended. The sequence writes no entry of its own.
    EXPECT_EQ(Log(), "a.finish! d.finish!");
    EXPECT_EQ(sequence->GetRecordHeader(instance, 0)->enabledChildren, nullptr) << "list freed";
    EXPECT_EQ(StateOf(instance, root.get()), 1) << "the state is left as it was";
}

TEST(BehaviourNodeEditing, AddChildRefusesCyclesAndLeavesBothUnchanged)
{
    BehaviourNode root;
    // An accepted child belongs to its parent, whose destructor deletes it, so nothing is deleted
    // here by hand.
    auto* child = new BehaviourNode();
    auto* grandchild = new BehaviourNode();
    ASSERT_TRUE(root.AddChild(child));
    ASSERT_TRUE(child->AddChildFirst(grandchild));
    EXPECT_EQ(grandchild->GetParent(), child);

    // Accepting any of these would close a loop, in which recursive walks and destruction would
    // not end.
    EXPECT_FALSE(root.AddChild(&root)) << "itself";
    EXPECT_FALSE(root.AddChildFirst(&root));
    EXPECT_FALSE(root.AddChild(grandchild)) << "already below";
    EXPECT_FALSE(grandchild->AddChild(&root)) << "an ancestor";
    EXPECT_FALSE(grandchild->AddChildFirst(child)) << "its parent";
    EXPECT_FALSE(root.AddChild(nullptr));
    // Counts and parents are checked on both sides, since a refused call must not leave half a
    // link behind.
    EXPECT_EQ(root.GetChildCount(), 1);
    EXPECT_EQ(child->GetChildCount(), 1);
    EXPECT_EQ(grandchild->GetChildCount(), 0);
    EXPECT_EQ(root.GetParent(), nullptr);
    EXPECT_EQ(grandchild->GetParent(), child);

    auto* first = new BehaviourNode();
    ASSERT_TRUE(root.AddChildFirst(first));
    EXPECT_EQ(root.GetChild(0), first);
    EXPECT_EQ(root.GetChild(1), child);
}

namespace
{
// Outlives the tests, so a test that reads it has to clear it first.
std::vector<std::string> g_destroyed;

class DestructionProbe : public BehaviourNode
{
public:
    explicit DestructionProbe(const char* name) { SetName(name); }
    // The name is still valid here because the base part, which holds it, is destroyed only after
    // this body.
    ~DestructionProbe() override { g_destroyed.emplace_back(GetName()); }
};
} // namespace

TEST(BehaviourNodeEditing, DestroysChildrenLastFirstAndLeavesItsParent)
{
    g_destroyed.clear();
    auto* root = new DestructionProbe("root");
    auto* a = new DestructionProbe("a");
    auto* b = new DestructionProbe("b");
    auto* b1 = new DestructionProbe("b1");
    auto* b2 = new DestructionProbe("b2");
    ASSERT_TRUE(root->AddChild(a) && root->AddChild(b) && b->AddChild(b1) && b->AddChild(b2));
    // Deleting a child directly has to take it out of b's list, or b would delete it a second time
    // later.
    delete b1;
    EXPECT_EQ(b->GetChildCount(), 1) << "a destroyed node leaves its parent's list";
    EXPECT_EQ(b->GetChild(0), b2);
    delete root;
    // Each probe logs its name before its base destructor deletes the children. Root therefore
    // comes before b and a, and b before b2, while b1 was already gone.
    const std::vector<std::string> expected = {"b1", "root", "b", "b2", "a"};
    EXPECT_EQ(g_destroyed, expected) << "the derived part goes first, then children last to first";
}

TEST(BehaviourNodeEditing, FoldingCountsAndChangesCollapsedBranches)
{
    // root -> (x -> (x1, x2), y)
    BehaviourNode root;
    auto* x = new BehaviourNode();
    auto* y = new BehaviourNode();
    ASSERT_TRUE(root.AddChild(x) && root.AddChild(y));
    ASSERT_TRUE(x->AddChild(new BehaviourNode()) && x->AddChild(new BehaviourNode()));
    // Depth counts the levels visible below a node: root to x to x1 makes 2, and a leaf gives 0.
    EXPECT_EQ(root.GetExpandedBranchDepth(), 2u);
    EXPECT_EQ(x->GetExpandedBranchDepth(), 1u);
    EXPECT_EQ(y->GetExpandedBranchDepth(), 0u);
    // Zero means that nothing in the branch is collapsed.
    EXPECT_EQ(root.GetNearestCollapsedDistance(), 0u);

    root.CollapseAtDepth(1);
    EXPECT_TRUE(x->IsCollapsed());
    EXPECT_FALSE(y->IsCollapsed()) << "a node with one child or none never collapses";
    EXPECT_FALSE(root.IsCollapsed());
    // The distance counts the starting node as 1, so x, one level down, gives 2.
    EXPECT_EQ(root.GetNearestCollapsedDistance(), 2u);
    // The collapsed x still counts as a level but hides its two children, so the depth drops from
    // 2 to 1.
    EXPECT_EQ(root.GetExpandedBranchDepth(), 1u);

    root.ExpandAtDepth(1);
    EXPECT_FALSE(x->IsCollapsed());
    // Depth 0 is the node the call is made on.
    root.CollapseAtDepth(0);
    EXPECT_TRUE(root.IsCollapsed());
    EXPECT_EQ(root.GetExpandedBranchDepth(), 0u);
    root.ExpandAtDepth(1);
    EXPECT_TRUE(root.IsCollapsed()) << "a collapsed node hides its children from expansion";
    root.ExpandAtDepth(0);
    EXPECT_FALSE(root.IsCollapsed());
}

TEST(BehaviourNodeEditing, LinkCycleCheckFindsAVisitedNode)
{
    BehaviourNode root;
    auto* child = new BehaviourNode();
    ASSERT_TRUE(root.AddChild(child));
    Dynarray<BehaviourNode*> visited;
    // True means that the walk met no node already in the list.
    EXPECT_TRUE(root.CheckLinkCycles(visited));
    // Entering the child by hand has the same effect as a walk that already passed it, so no real
    // cycle has to be built.
    visited.Add(child);
    EXPECT_FALSE(root.CheckLinkCycles(visited));
}

TEST(BehaviourNodeInputs, ListenedInputsReadTheSpeakerTableInForce)
{
    BehaviourNode node;
    node.SetDisabledField(false);
    // The stored 3 differs from the default 1 and from the 7 in the table, so the weight shows
    // where it was read from.
    node.SetWeightField(3);
    // The order matters: listeners keep the order in which they are added, so Weight is found at 1
    // below.
    const struct
    {
        const char* property;
        const char* listener;
    } bindings[] = {{"Disabled", "off"}, {"Weight", "w"}, {"Interrupted", "stop"}};
    for (const auto& binding : bindings)
    {
        auto* listener = new BehaviourTreePropertyListener();
        listener->SetPropertyName(binding.property);
        listener->SetListenerName(binding.listener);
        ASSERT_TRUE(node.AddListener(listener));
    }
    EXPECT_EQ(node.FindListener("Weight"), 1);
    EXPECT_EQ(node.FindListener("weight"), -1) << "exact names";

    BehaviourTreeInstance instance;
    EXPECT_FALSE(node.IsDisabledFor(&instance)) << "no table: the stored values";
    EXPECT_EQ(node.GetWeight(&instance), 3u);

    SpeakerTable table;
    // Speaker values are text and are converted to the type of the input: "7" to a number, "true"
    // and "0" to flags.
    table.Set("w", "7");
    instance.SetSpeakerTable(&table);
    EXPECT_FALSE(node.IsDisabledFor(&instance)) << "a name the table lacks falls back";
    EXPECT_EQ(node.GetWeight(&instance), 7u);
    // No speaker named "stop" is set yet, so the stored default of true still applies.
    EXPECT_TRUE(node.IsInterruptible(instance, 0));
    table.Set("off", "true");
    table.Set("stop", "0");
    EXPECT_TRUE(node.IsDisabledFor(&instance));
    EXPECT_FALSE(node.IsInterruptible(instance, 0));
    // The table is reached through the instance, so without one the stored 3 comes back although
    // the table holds 7.
    EXPECT_EQ(node.GetWeight(nullptr), 3u);
    // The table is declared after the instance and destroyed before it, so it is detached to leave
    // no dangling pointer.
    instance.SetSpeakerTable(nullptr);
}
