/*
 * Loads templates of several trees from XML and checks decorators that continue into another tree,
 * found by index or by name. Loading binds the links, which also cuts cycles; starting then builds
 * one agent on a chosen tree, with the linked tree's records placed in the same buffer. Ticks are
 * checked through the shared action log, which has to be emptied between steps to tell them apart.
 */
#include "GenericTreeFixture.h"
#include "ai/generic/BTTaskRootDecorators.h"
#include "ai/trees/BehaviourTreeTemplate.h"

using namespace generic_tree;

// Templates of several trees read from XML; agents are built on one tree's
// root after the template bound its links.
class RootDecoratorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LinkBehaviourTreeClasses();
        TestActionLog::Get().Clear();
    }
    // Runs before the members are destroyed, so the tree is still there to release the agent's
    // data. The root stays null in tests that never start an agent. Clearing the log last also
    // drops finish entries written by the release.
    void TearDown() override
    {
        if (m_root != nullptr)
            m_root->ReleaseInstanceData(m_agent, 0);
        TestActionLog::Get().Clear();
    }

    // The order of the pairs gives the tree indices that links use: the first pair is tree 0. A
    // failed read returns from this helper before binding, but the calling test goes on.
    static void Load(BehaviourTreeTemplate& target, const std::vector<std::pair<std::string, XNode>>& trees,
                     LogCapture& log)
    {
        std::string xml =
            "<BehaviourTreeTemplate><Properties ClassName=\"BehaviourTreeTemplate\"><Prop Name=\"Trees\">";
        for (const auto& [name, root] : trees)
            xml += "<Entry>" + TreeXML(name, root) + "</Entry>";
        xml += "</Prop></Properties></BehaviourTreeTemplate>";
        ASSERT_TRUE(XMLDeserializeFromText(target, xml.c_str(), "fixture")) << log.All();
        // Has to follow the read, since links can be resolved only once all trees are present.
        target.BindTrees();
    }

    // Builds the agent from the links as they stand, so a test that changes a link must do so
    // before this call.
    void Start(const BehaviourTreeTemplate& source, i32 treeIndex)
    {
        ASSERT_NE(source.GetTree(treeIndex), nullptr);
        m_root = source.GetTree(treeIndex)->GetRoot();
        ASSERT_NE(m_root, nullptr);
        ASSERT_TRUE(m_agent.Build(m_root));
        TestActionLog::Get().Clear();
    }

    // The index counts trees in the template that holds the link; -1 means no tree.
    static XNode RootLink(const std::string& name, i32 index)
    {
        return Node("BTTaskRootDecorator", name, {}, Prop("TreeIndex", std::to_string(index)));
    }

    LogCapture m_log;
    BehaviourTreeTemplate m_template;
    BehaviourTreeTemplate m_second;
    // Declared after the templates and therefore destroyed before them.
    BehaviourTreeInstance m_agent;
    BehaviourTreeInstance m_other;
    BehaviourNode* m_root = nullptr;
};

TEST_F(RootDecoratorTest, LinkedTreeRecordsFollowTheMainTreeInTheSameBuffer)
{
    Load(m_template,
         {{"main", Node("BTTaskSequence", "seq", {Action("a", "0"), RootLink("link", 1)})},
          {"sub", Node("BTTaskSelector", "subsel", {Action("s", "2 0")})}},
         m_log);
    Start(m_template, 0);
    BehaviourNode* link = FindNode(m_root, "link");
    BehaviourNode* sub = m_template.GetTree(1)->GetRoot();
    // The link has no child of its own in the XML; its child is the root of tree 1 itself, not a
    // copy.
    ASSERT_EQ(link->GetChild(0), sub);
    // The local size covers the main tree alone and the total adds linked trees, so local main
    // plus total sub must equal the whole buffer.
    EXPECT_EQ(m_root->GetLocalInstanceDataSize() + sub->GetTotalInstanceDataSize(), m_agent.GetContextSize());
    EXPECT_EQ(m_agent.GetContextSize(), m_root->GetTotalInstanceDataSize());

    EXPECT_EQ(m_agent.TickTree(m_root), kBehaviourRunning);
    EXPECT_EQ(TestActionLog::Get().Take(), "a.cond a.start a.exec a.finish s.cond s.start s.exec");
    // The linked selector's record sits at the sub-tree base, past the main
    // tree's records.
    const u32 subTreeBase = m_root->GetLocalInstanceDataSize();
    // For a selector the state is the position of the child it waits in: s returned 2 (running)
    // and is child 0. The base has to be passed because the node's own offset counts from the
    // start of its own tree.
    EXPECT_EQ(sub->GetRecordHeader(m_agent, subTreeBase)->state, 0);
    EXPECT_EQ(m_agent.TickTree(m_root), kBehaviourSuccess);
    EXPECT_EQ(TestActionLog::Get().Take(), "s.exec s.finish");
    EXPECT_EQ(sub->GetRecordHeader(m_agent, subTreeBase)->state, kBehaviourStateIdle);
}

TEST_F(RootDecoratorTest, TreeIndexOutsideTheTemplateFailsConditionAndTick)
{
    Load(m_template, {{"main", RootLink("link", -1)}}, m_log);
    Start(m_template, 0);
    EXPECT_TRUE(m_root->IsLeaf());
    // Both are called directly, since a tree tick would stop at the failed condition and never
    // reach the node's tick.
    EXPECT_EQ(m_root->CheckCondition(m_agent, 0), kBehaviourFailure);
    EXPECT_EQ(m_root->Tick(m_agent, 0), kBehaviourFailure);
}

TEST_F(RootDecoratorTest, LinkCyclesAreBrokenWhenTheTemplateBindsItsTrees)
{
    // main -> sub -> main again: the first root decorator met twice loses
    // its link.
    Load(m_template,
         {{"main", RootLink("toSub", 1)},
          {"sub", Node("BTTaskSequence", "seq", {Action("a", "0"), RootLink("toMain", 0)})}},
         m_log);
    auto* toSub = dynamic_cast<BTTaskRootDecorator*>(m_template.GetTree(0)->GetRoot());
    auto* toMain = dynamic_cast<BTTaskRootDecorator*>(FindNode(m_template.GetTree(1)->GetRoot(), "toMain"));
    ASSERT_NE(toSub, nullptr);
    ASSERT_NE(toMain, nullptr);
    // Binding from tree 0 goes toSub, toMain and back to toSub, so toSub is cut to -1 while toMain
    // keeps 0.
    EXPECT_EQ(toSub->GetTreeIndex(), -1);
    EXPECT_EQ(toMain->GetTreeIndex(), 0);
    // Starting at tree 1 follows the link that was kept: a succeeds, toMain leads to the cut
    // toSub, and that failure fails the sequence.
    Start(m_template, 1);
    EXPECT_EQ(m_agent.TickTree(m_root), kBehaviourFailure);
    EXPECT_EQ(TestActionLog::Get().Take(), "a.cond a.start a.exec a.finish");
}

TEST_F(RootDecoratorTest, SelfLinksAreCut)
{
    Load(m_template,
         {{"main", RootLink("self", 0)},
          {"named", Node("BTTaskSequence", "seq",
                         {Node("BTTaskRootLinkDecorator", "again", {}, Prop("Tree name", "named"))})}},
         m_log);
    EXPECT_EQ(dynamic_cast<BTTaskRootDecorator*>(m_template.GetTree(0)->GetRoot())->GetTreeIndex(), -1);
    // A link by name back into its own tree is dropped the same way, so
    // laying out an instance ends.
    EXPECT_TRUE(FindNode(m_template.GetTree(1)->GetRoot(), "again")->IsLeaf());
    // With the link gone, the sequence's only child fails, and so does the tree.
    Start(m_template, 1);
    EXPECT_EQ(m_agent.TickTree(m_root), kBehaviourFailure);
}

TEST_F(RootDecoratorTest, RemovingATreeRenumbersTheLinks)
{
    BTTaskRootDecorator below;
    BTTaskRootDecorator at;
    BTTaskRootDecorator above;
    below.SetTreeIndex(1);
    at.SetTreeIndex(2);
    above.SetTreeIndex(3);
    // Removing tree 2 leaves index 1 alone, turns 2 into -1 and moves 3 down to 2, so links keep
    // pointing at the same trees.
    for (BTTaskRootDecorator* node : {&below, &at, &above})
        node->OnTreeRemoved(2);
    EXPECT_EQ(below.GetTreeIndex(), 1);
    EXPECT_EQ(at.GetTreeIndex(), -1);
    EXPECT_EQ(above.GetTreeIndex(), 2);
}

TEST_F(RootDecoratorTest, RootLinkRunsANamedTreeOfASecondTemplateInTheSameBuffer)
{
    Load(m_second,
         {{"other", Action("x", "0")}, {"shared", Node("BTTaskSequence", "sseq", {Action("y", "2 0")})}},
         m_log);
    // Action a fails on purpose so that the selector moves on to the link.
    Load(m_template,
         {{"main", Node("BTTaskSelector", "sel",
                        {Action("a", "1"),
                         Node("BTTaskRootLinkDecorator", "link", {}, Prop("Tree name", "shared"))})}},
         m_log);
    // The link holds the template handed to it (as it does for the null
    // template path, where that is its own template).
    auto* link = dynamic_cast<BTTaskRootLinkDecorator*>(FindNode(m_template.GetTree(0)->GetRoot(), "link"));
    ASSERT_NE(link, nullptr);
    // Replaces the result of the binding done while loading, where the name was looked up without
    // the second template. It must come before the agent is built, because the buffer size depends
    // on the linked tree.
    link->ResolveLinks(&m_second);
    Start(m_template, 0);
    EXPECT_EQ(link->GetChild(0), m_second.GetTree(1)->GetRoot());
    EXPECT_EQ(m_agent.GetContextSize(), m_template.GetTree(0)->GetRoot()->GetLocalInstanceDataSize() +
                                            m_second.GetTree(1)->GetRoot()->GetTotalInstanceDataSize());
    EXPECT_EQ(m_agent.TickTree(m_root), kBehaviourRunning);
    EXPECT_EQ(TestActionLog::Get().Take(), "a.cond a.start a.exec a.finish y.cond y.start y.exec");
    EXPECT_EQ(m_agent.TickTree(m_root), kBehaviourSuccess);
    EXPECT_EQ(TestActionLog::Get().Take(), "y.exec y.finish");
}

TEST_F(RootDecoratorTest, RootLinkToAnUnknownTreeFails)
{
    // The only tree is "main", so "Main" also shows that names are matched with their case.
    Load(m_template, {{"main", Node("BTTaskRootLinkDecorator", "link", {}, Prop("Tree name", "Main"))}},
         m_log);
    Start(m_template, 0);
    EXPECT_EQ(m_agent.TickTree(m_root), kBehaviourFailure);
}
