#include "BehaviourTreeFixture.h"
#include "ai/generic/BTTaskRootDecorators.h"
#include "ai/nodes/BehaviourNode.h"
#include "ai/trees/BehaviourTreeClasses.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateFolder.h"
#include "resources/templates/TemplateManager.h"

namespace
{
// Behaviour-tree templates listed in the program's template directory by
// GUID, so that link nodes find each other's templates as in a game.
class BehaviourTreeTemplateLinks : public BehaviourTreeFixture
{
protected:
    void SetUp() override
    {
        BehaviourTreeFixture::SetUp();
        LinkBehaviourTreeClasses();
        ASSERT_TRUE(TemplateManager::Get().Init());
    }
    void TearDown() override
    {
        // Entities first, then the directory, which lets go of the templates.
        for (BehaviourTreeEntity* entity : m_entities)
            delete entity;
        m_entities.clear();
        TemplateManager::Get().UnloadAll();
        BehaviourTreeFixture::TearDown();
    }

    static SimpleGUID MakeGUID(u8 last)
    {
        SimpleGUID guid;
        guid.m_bytes[0] = 0xB7;
        guid.m_bytes[15] = last;
        return guid;
    }
    // Lists `treeTemplate` in the directory's root folder under `guid`; the
    // stub holds one reference, given back by UnloadAll.
    void List(BehaviourTreeTemplate& treeTemplate, const char* name, const SimpleGUID& guid)
    {
        auto* stub = new EntityTemplateStub();
        stub->SetFileName(name);
        stub->SetGUID(guid);
        stub->SetTypeId(treeTemplate.GetTypeId());
        treeTemplate.SetGUID(guid);
        treeTemplate.AddRef();
        stub->AdoptTemplate(&treeTemplate);
        ASSERT_TRUE(TemplateManager::Get().GetRootFolder()->AddStub(stub));
        ASSERT_TRUE(TemplateManager::Get().RegisterStub(stub));
    }

    // A node that runs the tree `treeName` of the template listed under
    // `guid`.
    static Node LinkTo(const char* name, const SimpleGUID& guid, const char* treeName)
    {
        char text[SimpleGUID::kTextLength + 1];
        guid.ToString(text, sizeof(text));
        return Node{"BTTaskRootLinkDecorator", name,
                    Prop("Template path", text) + Prop("Tree name", treeName)};
    }
    static Node Sequence(const char* name, const Node& first, const Node& second)
    {
        return Node{"BTTaskSequence", name, "", first.AsChild() + second.AsChild()};
    }
};

BaseBehaviourRootDecorator* LinkOf(const BehaviourTreeTemplate& owner, const char* tree)
{
    BehaviourNode* root = owner.FindTree(tree)->GetRoot();
    return dynamic_cast<BaseBehaviourRootDecorator*>(root->GetChild(1));
}
} // namespace

// "First" runs a tree of "Second", which runs a tree of "First" again:
// binding "First" binds "Second" once, whose binding comes back to "First"
// and returns at once; the agent then runs across both templates.
TEST_F(BehaviourTreeTemplateLinks, TwoTemplatesLinkingEachOtherBindOnceAndRunTogether)
{
    const SimpleGUID first = MakeGUID(1);
    const SimpleGUID second = MakeGUID(2);
    Load(m_template, Tree("Main", Sequence("main", Action("m", "0"), LinkTo("toWork", second, "Work"))) +
                         Tree("Rest", Action("rest", "0")));
    Load(m_otherTemplate, Tree("Work", Sequence("work", Action("w", "0"), LinkTo("toRest", first, "Rest"))));
    List(m_template, "First", first);
    List(m_otherTemplate, "Second", second);

    BehaviourTreeEntity& agent = MakeEntity(m_template);
    agent.SetTree("Main");
    ASSERT_TRUE(agent.HasTree()) << m_log.All();
    EXPECT_EQ(LinkOf(m_template, "Main")->GetLinkedTemplate(), &m_otherTemplate);
    EXPECT_EQ(LinkOf(m_otherTemplate, "Work")->GetLinkedTemplate(), &m_template);

    Calls();
    EXPECT_EQ(agent.UpdateTree(), kBehaviourSuccess);
    EXPECT_EQ(Calls(), "m.cond m.start m.exec m.finish w.cond w.start w.exec w.finish rest.cond rest.start "
                       "rest.exec rest.finish");
    // Binding again (as every start does) finds the same links.
    m_otherTemplate.BindTrees();
    EXPECT_EQ(LinkOf(m_otherTemplate, "Work")->GetLinkedTemplate(), &m_template);
}

// Reading a template again, in either form, deletes its old trees: an agent
// still on one of them has no tree until it asks again, and then runs the
// new one.
TEST_F(BehaviourTreeTemplateLinks, AReloadReplacesTheTreesAgentsRun)
{
    BehaviourTreeTemplate replacement;
    Load(replacement, Tree("Walk", Action("new", "0")) + Tree("Extra", Action("extra", "0")));
    Dynarray<u8> record;
    ASSERT_TRUE(replacement.WriteBinaryRecord(record));

    const std::string oldTrees = Tree("Walk", Action("old", "2")) + Tree("Gone", Action("gone", "0"));
    for (const bool binary : {false, true})
    {
        SCOPED_TRACE(binary ? "binary" : "XML");
        BehaviourTreeTemplate reloaded;
        Load(reloaded, oldTrees);
        // Made here so that it goes before its template.
        BehaviourTreeEntity agent;
        agent.InitFromTemplate(&reloaded,
                               ENTITYCREATION_NOGUIDGENERATION | ENTITYCREATION_DONOTCREATERENDERINGCONTEXT);
        agent.SetTree("Walk");
        EXPECT_EQ(agent.UpdateTree(), kBehaviourRunning);
        Calls();

        if (binary)
            ASSERT_TRUE(reloaded.ReadBinaryRecord(record.Data, static_cast<u32>(record.Size())))
                << m_log.All();
        else
            Load(reloaded, Tree("Walk", Action("new", "0")) + Tree("Extra", Action("extra", "0")));
        ASSERT_EQ(reloaded.GetTreeCount(), 2);
        EXPECT_EQ(reloaded.FindTree("Gone"), nullptr);
        ASSERT_NE(reloaded.FindTree("Extra"), nullptr);

        EXPECT_FALSE(agent.HasTree());
        EXPECT_EQ(agent.UpdateTree(), kBehaviourFailure);
        EXPECT_EQ(Calls(), "");
        agent.SetTree("Walk");
        ASSERT_TRUE(agent.HasTree());
        EXPECT_EQ(agent.UpdateTree(), kBehaviourSuccess);
        EXPECT_EQ(Calls(), "new.cond new.start new.exec new.finish");
    }
}
