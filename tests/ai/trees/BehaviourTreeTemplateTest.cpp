/*
 * Checks a tree template mostly without an agent: finding trees by name, replacing them on a
 * second read, copying them through the binary record, and keeping links right when trees are
 * bound or removed. Trees come either from XML text, where a root decorator names its target by
 * index, or from nodes built in memory that count how often they are bound. Indices are slots, so
 * an empty entry still counts and removing a tree shifts those after it.
 */
#include "BehaviourTreeFixture.h"
#include "ai/generic/BTTaskRootDecorators.h"
#include "ai/nodes/BehaviourNode.h"

namespace
{
using BehaviourTreeTemplateTest = BehaviourTreeFixture;

// Counts how often its template is handed to it and binds a second template
// from there, as a node linking into another template does.
class BindingProbe : public BehaviourNode
{
public:
    // Counts before going on to the other template, so a repeated visit would show in the count.
    // Nothing here stops the recursion: two probes pointing at each other's templates rely on
    // BindTrees returning at once for a template already being bound.
    void ResolveLinks(BehaviourTreeTemplate* owner) override
    {
        ++Calls;
        Owner = owner;
        if (Other != nullptr)
            Other->BindTrees();
    }
    // May be null, and then the probe binds nothing further.
    BehaviourTreeTemplate* Other = nullptr;
    BehaviourTreeTemplate* Owner = nullptr;
    int Calls = 0;
};

// A null root gives a tree without one.
BehaviourTree* NewTree(const char* name, BehaviourNode* root)
{
    auto* tree = new BehaviourTree();
    tree->SetTreeName(name);
    tree->SetRoot(root);
    return tree;
}

// Text of a root that runs another tree of the same template, chosen by its index.
std::string RootDecorator(int treeIndex)
{
    return "<Prop Name=\"Root\" Class=\"BTTaskRootDecorator\"><Properties ClassName=\"BTTaskRootDecorator\">"
           "<Prop Name=\"TreeIndex\" Value=\"" +
           std::to_string(treeIndex) + "\"/></Properties></Prop>";
}
// Like the fixture's Tree, but takes the root property as finished text, so that a root decorator
// can be put in.
std::string RawTree(const std::string& name, const std::string& rootProp)
{
    return "<Entry><Properties ClassName=\"BehaviourTree\"><Prop Name=\"Tree Name\" Value=\"" + name +
           "\"/>" + rootProp + "</Properties></Entry>";
}
} // namespace

TEST_F(BehaviourTreeTemplateTest, FindTreeMatchesNamesExactlyAndTakesTheFirst)
{
    Load(m_template, Tree("Walk", Action("first", "0")) + Tree("walk", Action("lower", "0")) +
                         Tree("Walk", Action("second", "0")) + "<Entry Empty=\"1\"/>" +
                         Tree("", Action("unnamed", "0")));
    ASSERT_EQ(m_template.GetTreeCount(), 5);
    // The empty entry keeps its slot as a null tree, which the search by name has to step over.
    EXPECT_EQ(m_template.GetTree(3), nullptr);
    struct Case
    {
        const char* name;
        i32 expected; // index of the tree found, -1 for none
    } const cases[] = {{"Walk", 0}, {"walk", 1}, {"WALK", -1}, {"Wal", -1}, {"", -1}, {nullptr, -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name != nullptr ? c.name : "(null)");
        // Compares pointers, so finding the second "Walk" at index 2 instead of the one at 0 would
        // fail even though the names are equal.
        EXPECT_EQ(m_template.FindTree(c.name), c.expected >= 0 ? m_template.GetTree(c.expected) : nullptr);
    }
}

TEST_F(BehaviourTreeTemplateTest, ReadingAgainReplacesTheTrees)
{
    Load(m_template, Tree("A", Action("a", "0")) + Tree("B", Action("b", "0")));
    Load(m_template, Tree("C", Action("c", "0")));
    // One tree and not three: the second read does not append.
    ASSERT_EQ(m_template.GetTreeCount(), 1);
    EXPECT_EQ(m_template.FindTree("A"), nullptr);
    ASSERT_NE(m_template.FindTree("C"), nullptr);
    EXPECT_STREQ(m_template.FindTree("C")->GetRoot()->GetName(), "c");
}

TEST_F(BehaviourTreeTemplateTest, TheBinaryRecordKeepsTreesSlotsAndParentLinks)
{
    const Node root{"BTTaskSelector", "pick", "", Action("a", "0").AsChild() + Action("b", "1").AsChild()};
    Load(m_template, Tree("Main", root) + "<Entry Empty=\"1\"/>" + Tree("Rootless", nullptr));
    Dynarray<u8> record;
    ASSERT_TRUE(m_template.WriteBinaryRecord(record));

    BehaviourTreeTemplate copy;
    ASSERT_TRUE(copy.ReadBinaryRecord(record.Data, static_cast<u32>(record.Size()))) << m_log.All();
    ASSERT_EQ(copy.GetTreeCount(), 3);
    EXPECT_EQ(copy.GetTree(1), nullptr);
    // A tree without a root stays distinct from an empty slot: the tree is found, its root is
    // null.
    EXPECT_EQ(copy.FindTree("Rootless")->GetRoot(), nullptr);
    BehaviourNode* read = copy.FindTree("Main")->GetRoot();
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(read->GetClassName(), "BTTaskSelector");
    ASSERT_EQ(read->GetChildCount(), 2);
    EXPECT_STREQ(read->GetChild(1)->GetName(), "b");
    // The parent must be the copy's own root, so the links have to be rebuilt on reading.
    EXPECT_EQ(read->GetChild(0)->GetParent(), read);
    EXPECT_EQ(read->GetChild(1)->GetParent(), read);
}

TEST_F(BehaviourTreeTemplateTest, TemplatesLinkingEachOtherBindOnce)
{
    BehaviourTreeTemplate other;
    auto* here = new BindingProbe();
    auto* there = new BindingProbe();
    here->Other = &other;
    there->Other = &m_template;
    m_template.AddTree(NewTree("Here", here));
    // The empty slot and the rootless tree have no node to bind, and binding must pass over both.
    m_template.AddTree(nullptr);
    m_template.AddTree(NewTree("Rootless", nullptr));
    other.AddTree(NewTree("There", there));

    // Binding reaches "here", which binds the other template and so reaches "there", which asks
    // for the first template again. That last request returns at once, leaving one call each.
    m_template.BindTrees();
    EXPECT_EQ(here->Calls, 1);
    EXPECT_EQ(there->Calls, 1);
    EXPECT_EQ(here->Owner, &m_template);
    EXPECT_EQ(there->Owner, &other);
    // The guard is lifted again afterwards.
    other.BindTrees();
    EXPECT_EQ(there->Calls, 2);
    EXPECT_EQ(here->Calls, 2);
}

TEST_F(BehaviourTreeTemplateTest, BindingCutsALinkCycleSoTheTreeCanStillRun)
{
    // "Loop" runs itself through its root decorator; "Outer" runs "Loop".
    Load(m_template, RawTree("Loop", RootDecorator(0)) + RawTree("Outer", RootDecorator(0)));
    BehaviourTreeEntity& entity = MakeEntity(m_template);
    // No explicit BindTrees is needed: starting a tree binds its template.
    entity.SetTree("Outer");
    ASSERT_TRUE(entity.HasTree());
    auto* loop = static_cast<BTTaskRootDecorator*>(m_template.FindTree("Loop")->GetRoot());
    auto* outer = static_cast<BTTaskRootDecorator*>(m_template.FindTree("Outer")->GetRoot());
    // "Loop" is tree 0 and links to 0, itself, so its link is cut to -1. "Outer" links to 0 as
    // well but closes no cycle, so its link stays.
    EXPECT_EQ(loop->GetTreeIndex(), -1);
    EXPECT_EQ(outer->GetTreeIndex(), 0);
    // The cut link fails like any unresolved one.
    EXPECT_EQ(entity.UpdateTree(), kBehaviourFailure);
}

TEST_F(BehaviourTreeTemplateTest, RemovingATreeRenumbersTheLinksByIndex)
{
    // "A" links to "C" at 2, "B" to itself at 1, and "C" to "A" at 0. No entity starts a tree
    // here, as binding would cut such cycles and change the indices being checked.
    Load(m_template, RawTree("A", RootDecorator(2)) + RawTree("B", RootDecorator(1)) +
                         RawTree("C", RootDecorator(0)) + Tree("D", Action("d", "0")));
    ASSERT_TRUE(m_template.RemoveTree(1));
    ASSERT_EQ(m_template.GetTreeCount(), 3);
    // With slot 1 gone, "C" moves from 2 to 1 and the link of "A" follows it. The link of "C"
    // points below the removed slot and stays 0.
    EXPECT_EQ(static_cast<BTTaskRootDecorator*>(m_template.FindTree("A")->GetRoot())->GetTreeIndex(), 1);
    EXPECT_EQ(static_cast<BTTaskRootDecorator*>(m_template.FindTree("C")->GetRoot())->GetTreeIndex(), 0);
    // Index 3 was "D" before the removal; now the last valid index is 2.
    EXPECT_FALSE(m_template.RemoveTree(3));
    EXPECT_FALSE(m_template.RemoveTree(-1));
}
