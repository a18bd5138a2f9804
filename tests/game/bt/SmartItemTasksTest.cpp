// The smart-item and item-tree tasks over smart items of the running scene:
// items made from templates that name an item-action tree (a tree template
// entered in the program's template directory), a character with the real
// smart-objects component, and the real entity manager making and
// destroying the tree entities. The weighted choice is checked against the
// draw computed here from the generator's rule; refused, ignored and running
// items; "AvoidPreviousItem"; nested runs putting "RunningItem" back; no
// tree entities left behind; an item gone before the start.
#include "game/bt/tasks/SmartItemTasks.h"
#include "SceneTaskFixture.h"
#include "ai/TestActions.h"
#include "ai/trees/BehaviourTreeClasses.h"
#include "ai/trees/BehaviourTreeEntity.h"
#include "ai/trees/BehaviourTreeTemplate.h"
#include "core/random/RandomLCG.h"
#include "game/bt/DravonTaskContext.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/components/DravonSmartObjectEntry.h"
#include "game/entities/components/DravonSmartObjectsComponent.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/items/VCDravonItemAction.h"
#include "game/script/GameScriptPackage.h"
#include "reflection/xml/XMLObjectText.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateFolder.h"
#include "resources/templates/TemplateManager.h"
#include "scene/CompoundEntity.h"
#include "script/LuaWrapper.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace smartitemtaskstest
{
// What "RunningItem" named each time a probe started, in order.
std::vector<std::string>& ProbeSeen()
{
    static std::vector<std::string> s_seen;
    return s_seen;
}

// A leaf that notes the entity of its agent's "RunningItem" entry when it
// starts ("(none)" without an entry, "(empty)" for an entry without one)
// and succeeds at once.
class SmartItemProbe : public RTTIReflectedNode<SmartItemProbe, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "SmartItemProbe";
    static void RegisterRTTI(RTTIClassBuilder<SmartItemProbe>& builder) { (void)builder; }

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override
    {
        (void)base;
        std::string seen = "(none)";
        if (DravonGameEntity* agent = GetTaskAgent(ctx))
        {
            for (const DravonRememberedEntity& entry :
                 GetRememberedEnemiesVariable(agent->GetAIBlackboard())->entries)
            {
                if (entry.rememberedAs == NameString("RunningItem"))
                    seen = entry.entity.Get() != nullptr ? entry.entity->GetName().c_str() : "(empty)";
            }
        }
        ProbeSeen().push_back(seen);
        return kBehaviourSuccess;
    }
};
inline const RTTIRegistration<SmartItemProbe> g_smartItemProbeRegistration;

// A node's body: its class levels, then its name and children.
std::string Node(const std::string& name, const std::string& levels, const std::string& children = "")
{
    return levels + "<Properties ClassName=\"BehaviourNode\"><Prop Name=\"Name\" Value=\"" + name +
           "\"/><Prop Name=\"BehaviourChildren\">" + children + "</Prop></Properties>";
}
std::string Root(const std::string& className, const std::string& body)
{
    return "<Prop Name=\"Root\" Class=\"" + className + "\">" + body + "</Prop>";
}
std::string Child(const std::string& className, const std::string& body)
{
    return "<Entry Class=\"" + className + "\">" + body + "</Entry>";
}
std::string Level(const std::string& className, const std::string& props = "")
{
    return "<Properties ClassName=\"" + className + "\">" + props + "</Properties>";
}
std::string Prop(const std::string& name, const std::string& value)
{
    return "<Prop Name=\"" + name + "\" Value=\"" + value + "\"/>";
}
std::string Tree(const std::string& name, const std::string& root)
{
    return "<Entry><Properties ClassName=\"BehaviourTree\">" + Prop("Tree Name", name) + root +
           "</Properties></Entry>";
}
std::string TestAction(const std::string& name, const std::string& props)
{
    return Root("BTTaskTestAction", Node(name, Level("BTTaskTestAction", props)));
}

// The item trees: "Accept" takes every agent and runs for two updates;
// "Refuse" takes nobody; "Probe" notes "RunningItem"; "Outer" runs the
// smart item tagged "Inner" and then notes "RunningItem".
std::string ItemTreesXML()
{
    const std::string smart = Node("RunInner", Level("BTTaskDravonEntityFindAndRunSmartItem") +
                                                   Level("BTTaskDravonFindItem", Prop("ItemTag", "Inner")));
    const std::string probe = Node("Probe", Level("SmartItemProbe"));
    const std::string outer =
        Root("BTTaskSequence",
             Node("Outer", Level("BTTaskSequence"),
                  Child("BTTaskDravonEntityFindAndRunSmartItem", smart) + Child("SmartItemProbe", probe)));
    return "<BehaviourTreeTemplate><Properties ClassName=\"BehaviourTreeTemplate\"><Prop Name=\"Trees\">" +
           Tree("Accept", TestAction("Accept", Prop("Statuses", "2,0"))) +
           Tree("Refuse", TestAction("Refuse", Prop("Conditions", "1"))) +
           Tree("Probe", Root("SmartItemProbe", probe)) + Tree("Outer", outer) +
           "</Prop></Properties></BehaviourTreeTemplate>";
}

struct NamedItemTemplate : DravonItemEntityTemplate
{
    explicit NamedItemTemplate(const char* name) { SetResourceName(name); }
};

class SmartItemTasks : public SceneTaskFixture
{
protected:
    void SetUp() override
    {
        SceneTaskFixture::SetUp();
        LinkBehaviourTreeClasses();
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        g_luaWrapper.RegisterClass(VCDravonItemAction::kRTTIClassName, nullptr);
        const u8 emptyIndex[16] = {};
        ASSERT_TRUE(TemplateManager::Get().ReadTemplateInfo(emptyIndex, sizeof(emptyIndex)));
        ASSERT_TRUE(XMLDeserializeFromText(m_trees, ItemTreesXML().c_str(), "fixture")) << m_log.All();
        auto* stub = new EntityTemplateStub();
        stub->SetFileName("SmartTrees");
        stub->SetTypeId(m_trees.GetTypeId());
        m_trees.AddRef();
        stub->AdoptTemplate(&m_trees);
        ASSERT_TRUE(TemplateManager::Get().GetRootFolder()->AddStub(stub));
        ProbeSeen().clear();
        TestActionLog::Get().Clear();

        m_smartConfig.m_probability = 1.0f;
        m_agent = PlaceCharacter("Mira", Vector(0.0f, 0.0f, 0.0f, 1.0f));
        m_agent->AddComponent(new DravonSmartObjectsComponent(&m_smartConfig));
    }
    void TearDown() override
    {
        SceneTaskFixture::TearDown();
        TemplateManager::Get().UnloadAll();
        g_luaWrapper.Close();
        VCDravonItemAction::ForgetFailedHooks();
        ProbeSeen().clear();
        TestActionLog::Get().Clear();
    }

    // A smart item named `name` at (x, 0, 0) running `treeName`, listed for
    // the agent with `weight`; its tree action carries "TreeItem" (and
    // `tag` when given).
    DravonItemEntity* PlaceSmartItem(const char* name, const char* treeName, float x, float weight = 1.0f,
                                     const char* tag = nullptr)
    {
        std::unique_ptr<NamedItemTemplate>& itemTemplate = m_templates[treeName];
        if (itemTemplate == nullptr)
        {
            itemTemplate = std::make_unique<NamedItemTemplate>(treeName);
            itemTemplate->m_itemActionBTreeTemplate = NameString("SmartTrees");
            itemTemplate->m_itemActionBTreeName = NameString(treeName);
        }
        auto* item = new DravonItemEntity();
        item->InitFromTemplate(itemTemplate.get(), CompoundEntity::kCreationFlagNoParts);
        item->SetName(name);
        item->SetParent(GetEntityManager().GetRootEntity());
        item->SetGlobalPosition(Vector(x, 0.0f, 0.0f, 1.0f));
        m_scene->AddEntity(item);
        EXPECT_EQ(item->GetActions().Size(), 1) << m_log.All();
        if (!item->GetActions().IsEmpty())
            item->GetActions()[0]->AddTag(NameString("TreeItem"));
        if (tag != nullptr)
            item->AddTag(NameString(tag));
        List(item, weight);
        return item;
    }
    // Lists `item`'s template and the item by name with `weight` in the
    // agent's smart-objects configuration.
    void List(DravonItemEntity* item, float weight)
    {
        const NameString templateName = GetSmartObjectTemplateName(item);
        DravonSmartObjectEntry* entry = nullptr;
        for (DravonSmartObjectEntry& listed : m_smartConfig.m_smartObjectTemplates)
        {
            if (listed.m_templateName == templateName)
                entry = &listed;
        }
        if (entry == nullptr)
        {
            entry = &m_smartConfig.m_smartObjectTemplates[m_smartConfig.m_smartObjectTemplates.Grow(1, true)];
            entry->m_templateName = templateName;
        }
        DravonSmartObjectEntityEntry& entity = entry->m_entities[entry->m_entities.Grow(1, true)];
        entity.m_entityName = item->GetName();
        entity.m_probability = weight;
    }

    BTTaskDravonEntityFindAndRunSmartItem*
    MakeSmartTask(std::vector<std::pair<const char*, const char*>> parameters)
    {
        auto* task = new BTTaskDravonEntityFindAndRunSmartItem();
        Own(task);
        for (const auto& [name, text] : parameters)
            Set(*task, name, text);
        return task;
    }

    // One update that ticks the task itself: its evaluation is the test's
    // to make (a tree update would evaluate it again first).
    static i32 TickTask(Agent& agent)
    {
        Advance(kStep);
        return agent.root->Tick(*agent.instance, 0);
    }

    // Evaluates the agent's tree and, when it passes, runs it to its end:
    // the chosen item's name, "" when the evaluation failed.
    std::string EvaluateAndRun(Agent& agent, BTTaskDravonEntityFindAndRunSmartItem& task)
    {
        if (task.CheckCondition(*agent.instance, 0) != kBehaviourSuccess)
            return "";
        const DravonGameEntity* chosen = task.TaskData(*agent.instance, 0)->item.Get();
        const std::string name = chosen != nullptr ? chosen->GetName().c_str() : "(gone)";
        for (int update = 0; update < 10 && TickTask(agent) == kBehaviourRunning; ++update)
        {
        }
        return name;
    }

    // The behaviour-tree entities below the agent (the fixture's own one
    // included).
    int TreeEntitiesUnderAgent() const
    {
        int count = 0;
        for (i32 i = 0; i < m_agent->GetChildCount(); ++i)
        {
            Entity* child = m_agent->GetChild(i);
            if (child != nullptr &&
                child->GetRTTIClass()->IsKindOf(BehaviourTreeEntity::GetStaticRTTIClass()))
                ++count;
        }
        return count;
    }
    DravonRememberedEntities& Remembered()
    {
        return *GetRememberedEnemiesVariable(m_agent->GetAIBlackboard());
    }
    // Names the agent's "RunningItem" entry after `item` (an entry of the
    // agent's own, as a running item tree of an outer run leaves it).
    void RememberRunningItem(DravonGameEntity* item)
    {
        DravonRememberedEntity entry;
        entry.entity = SafePointer<DravonGameEntity>(item);
        entry.position = item->GetGlobalPosition();
        entry.linkIndex = 0;
        entry.rememberedAs = NameString("RunningItem");
        Remembered().entries.Add(entry);
    }
    std::string RunningItemName()
    {
        for (const DravonRememberedEntity& entry : Remembered().entries)
        {
            if (entry.rememberedAs == NameString("RunningItem"))
                return entry.entity.Get() != nullptr ? entry.entity->GetName().c_str() : "(empty)";
        }
        return "(none)";
    }

    // Declared before the entities' manager closes (SceneTaskFixture's
    // TearDown), destroyed after: entities use the templates and the
    // component its configuration.
    std::map<std::string, std::unique_ptr<NamedItemTemplate>> m_templates;
    BehaviourTreeTemplate m_trees;
    DravonSmartObjectsComponentConfig m_smartConfig;
    DravonGameEntity* m_agent = nullptr;
};

TEST_F(SmartItemTasks, TheChoiceFollowsTheWeightsOfTheItemsWhoseTreesAcceptTheAgent)
{
    // In list order: weight 1, a refusing tree of a large weight, weight 3,
    // weight 0, and one not listed for the agent's template entries.
    PlaceSmartItem("Radio", "Accept", 2.0f, 1.0f);
    PlaceSmartItem("Broken", "Refuse", 3.0f, 100.0f);
    PlaceSmartItem("Gramophone", "Accept", 4.0f, 3.0f);
    PlaceSmartItem("Silent", "Accept", 5.0f, 0.0f);
    DravonItemEntity* unlisted = PlaceSmartItem("Unlisted", "Accept", 6.0f, 1.0f);
    m_smartConfig.m_smartObjectTemplates[0].m_entities.RemoveAt(
        m_smartConfig.m_smartObjectTemplates[0].m_entities.Size() - 1);
    ASSERT_EQ(unlisted->GetName(), NameString("Unlisted"));

    BTTaskDravonEntityFindAndRunSmartItem* task = MakeSmartTask({{"GetClosest", "0"}});
    Agent& agent = MakeAgentOf(m_agent, *task);
    std::map<std::string, int> counts;
    for (u32 seed = 1; seed <= 60; ++seed)
    {
        SCOPED_TRACE(seed);
        // The rule: one draw u = (s >> 16) / 65536, then s = 214013 s +
        // 2531011; the first passes the probability 1, the second gives
        // r = 4 u, and the first running sum (1, then 4) reaching r wins.
        u32 state = seed * 2654435761u;
        state = state * 214013u + 2531011u;
        const float reach = static_cast<float>(state >> 16) / 65536.0f * 4.0f;
        const std::string expected = reach <= 1.0f ? "Radio" : "Gramophone";

        SeedRandomLCG(seed * 2654435761u);
        const std::string chosen = EvaluateAndRun(agent, *task);
        EXPECT_EQ(chosen, expected) << "r = " << reach;
        ++counts[chosen];
    }
    EXPECT_GT(counts["Radio"], 0);
    EXPECT_GT(counts["Gramophone"], counts["Radio"]);
    EXPECT_EQ(counts.size(), 2u) << "refused, weightless and unlisted items are never chosen";
}

TEST_F(SmartItemTasks, TheProbabilityDrawAndTheRunningTagGateTheSearchButNotAnIntroduction)
{
    DravonItemEntity* radio = PlaceSmartItem("Radio", "Accept", 2.0f);
    BTTaskDravonEntityFindAndRunSmartItem* task = MakeSmartTask({});
    Agent& agent = MakeAgentOf(m_agent, *task);

    m_smartConfig.m_probability = 0.0f;
    SeedRandomLCG(0x0000FFFFu);
    EXPECT_EQ(task->CheckCondition(*agent.instance, 0), 0) << "a draw of exactly 0 passes probability 0";
    SeedRandomLCG(0x00010000u);
    EXPECT_EQ(task->CheckCondition(*agent.instance, 0), 1);

    m_smartConfig.m_probability = 1.0f;
    radio->AddTag(NameString("RunningSmart"));
    EXPECT_EQ(task->CheckCondition(*agent.instance, 0), 1) << "another character runs it";

    // An introduction is taken at once, whoever runs it.
    DravonSmartObjectEntityEntry& intro = m_smartConfig.m_smartObjectTemplates[0].m_entities[0];
    intro.m_introIndex = 0;
    auto* introduced = new DravonSmartObjectsComponent(&m_smartConfig);
    DravonGameEntity* newcomer = PlaceCharacter("Newcomer", Vector(1.0f, 0.0f, 0.0f, 1.0f));
    newcomer->AddComponent(introduced);
    BTTaskDravonEntityFindAndRunSmartItem* newcomerTask = MakeSmartTask({});
    Agent& newcomerAgent = MakeAgentOf(newcomer, *newcomerTask);
    m_smartConfig.m_probability = 0.0f;
    SeedRandomLCG(0x00010000u);
    ASSERT_EQ(newcomerTask->CheckCondition(*newcomerAgent.instance, 0), 0);
    EXPECT_EQ(newcomerTask->TaskData(*newcomerAgent.instance, 0)->item.Get(), radio);
    EXPECT_EQ(ReadRandomLCGSeed(), 0x00010000u) << "no draw for an introduction";
}

TEST_F(SmartItemTasks, AvoidingThePreviousItemTakesAnotherUnlessItIsTheOnlyOne)
{
    PlaceSmartItem("Radio", "Accept", 2.0f);
    BTTaskDravonEntityFindAndRunSmartItem* task =
        MakeSmartTask({{"GetClosest", "0"}, {"AvoidPreviousItem", "1"}});
    Agent& agent = MakeAgentOf(m_agent, *task);
    EXPECT_EQ(EvaluateAndRun(agent, *task), "Radio");
    EXPECT_EQ(EvaluateAndRun(agent, *task), "Radio") << "the only usable item is chosen again";

    PlaceSmartItem("Gramophone", "Accept", 4.0f);
    std::vector<std::string> chosen;
    for (int run = 0; run < 6; ++run)
        chosen.push_back(EvaluateAndRun(agent, *task));
    EXPECT_EQ(chosen, (std::vector<std::string>{"Gramophone", "Radio", "Gramophone", "Radio", "Gramophone",
                                                "Radio"}));
}

TEST_F(SmartItemTasks, ARunMarksTheItemNamesItAsRunningItemAndLeavesNoTreeEntityBehind)
{
    DravonItemEntity* radio = PlaceSmartItem("Radio", "Accept", 2.0f);
    DravonItemEntity* lamp = PlaceSmartItem("Lamp", "Accept", 9.0f);
    BTTaskDravonEntityFindAndRunSmartItem* task = MakeSmartTask({{"DebugLog", "1"}});
    Agent& agent = MakeAgentOf(m_agent, *task);
    RememberRunningItem(lamp);
    const int before = TreeEntitiesUnderAgent();

    ASSERT_EQ(task->CheckCondition(*agent.instance, 0), 0);
    EXPECT_EQ(RunningItemName(), "Lamp") << "the evaluation puts the entry back";
    EXPECT_EQ(radio->GetItemActionTree()->GetParent(), radio) << "the item's tree went back to it";
    ASSERT_EQ(TickTask(agent), kBehaviourRunning);
    EXPECT_TRUE(radio->HasTag("RunningSmart"));
    EXPECT_EQ(RunningItemName(), "Radio");
    EXPECT_EQ(TreeEntitiesUnderAgent(), before + 1);
    EXPECT_TRUE(m_log.Contains("BTTaskDravonEntityFindAndRunSmartItem LOG: Running item with template name:"))
        << m_log.All();
    EXPECT_TRUE(m_log.Contains("with tree Accept from treetemplate SmartTrees")) << m_log.All();
    EXPECT_EQ(TickTask(agent), kBehaviourSuccess);
    EXPECT_FALSE(radio->HasTag("RunningSmart"));
    EXPECT_EQ(RunningItemName(), "Lamp");

    for (int run = 0; run < 25; ++run)
        EXPECT_EQ(EvaluateAndRun(agent, *task), "Radio");
    EXPECT_EQ(TreeEntitiesUnderAgent(), before) << "every run's tree entity is destroyed at its end";
    EXPECT_EQ(RunningItemName(), "Lamp");

    // Interrupted halfway, the same.
    ASSERT_EQ(task->CheckCondition(*agent.instance, 0), 0);
    ASSERT_EQ(TickTask(agent), kBehaviourRunning);
    agent.root->AbortIfRunning(*agent.instance, 0);
    EXPECT_EQ(TreeEntitiesUnderAgent(), before);
    EXPECT_FALSE(radio->HasTag("RunningSmart"));
    EXPECT_EQ(RunningItemName(), "Lamp");
}

TEST_F(SmartItemTasks, AnItemGoneBeforeTheStartFailsTheTaskAndRunsNothing)
{
    DravonItemEntity* radio = PlaceSmartItem("Radio", "Accept", 2.0f);
    BTTaskDravonEntityFindAndRunSmartItem* task = MakeSmartTask({});
    Agent& agent = MakeAgentOf(m_agent, *task);
    const int before = TreeEntitiesUnderAgent();
    ASSERT_EQ(task->CheckCondition(*agent.instance, 0), 0);
    radio->DeleteMe();
    EXPECT_EQ(TickTask(agent), kBehaviourFailure);
    EXPECT_EQ(TreeEntitiesUnderAgent(), before);
    EXPECT_EQ(RunningItemName(), "(none)");
}

TEST_F(SmartItemTasks, NestedRunsPutBackTheRunningItemEachOneFound)
{
    DravonItemEntity* shelf = PlaceSmartItem("Shelf", "Outer", 2.0f);
    PlaceSmartItem("Lamp", "Probe", 4.0f, 1.0f, "Inner");
    DravonItemEntity* door = PlaceSmartItem("Door", "Accept", 30.0f);
    // An item action named the outer tree for the agent, with the shelf as
    // its item; the entry names the door from an earlier run.
    m_agent->SetItemTreeToRun(NameString("Outer"), NameString("SmartTrees"), shelf);
    RememberRunningItem(door);
    auto* run = new BTTaskDravonEntityRunItemTree();
    Own(run);
    Agent& agent = MakeAgentOf(m_agent, *run);
    const int before = TreeEntitiesUnderAgent();

    EXPECT_EQ(Step(agent), kBehaviourSuccess);
    EXPECT_EQ(ProbeSeen(), (std::vector<std::string>{"Lamp", "Shelf"}))
        << "the inner run names the lamp, and the shelf again once it ends";
    EXPECT_EQ(RunningItemName(), "Door");
    EXPECT_EQ(TreeEntitiesUnderAgent(), before);
    EXPECT_FALSE(shelf->HasTag("RunningSmart"));

    // An item tree whose item is gone gets no entry at a made-up place.
    ProbeSeen().clear();
    Remembered().entries.Clear();
    DravonItemEntity* gone = PlaceSmartItem("Candle", "Accept", 8.0f);
    m_agent->SetItemTreeToRun(NameString("Probe"), NameString("SmartTrees"), gone);
    gone->DeleteMe();
    EXPECT_EQ(Step(agent), kBehaviourSuccess);
    EXPECT_EQ(ProbeSeen(), (std::vector<std::string>{"(none)"}));
    EXPECT_EQ(RunningItemName(), "(none)");

    // A template that cannot be made: success, nothing changed.
    m_agent->SetItemTreeToRun(NameString("Probe"), NameString("NoSuchTrees"), door);
    EXPECT_EQ(Step(agent), kBehaviourSuccess);
    EXPECT_TRUE(m_log.Contains("Unable to find template: NoSuchTrees")) << m_log.All();
    EXPECT_EQ(RunningItemName(), "(none)");
    EXPECT_EQ(TreeEntitiesUnderAgent(), before);
}

TEST_F(SmartItemTasks, ARunningItemTreeDecidesWhetherTheBranchMayBeInterrupted)
{
    PlaceSmartItem("Radio", "Accept", 2.0f);
    BTTaskDravonEntityFindAndRunSmartItem* task = MakeSmartTask({});
    Agent& agent = MakeAgentOf(m_agent, *task);
    EXPECT_TRUE(task->IsInterruptible(*agent.instance, 0));
    ASSERT_EQ(task->CheckCondition(*agent.instance, 0), 0);
    ASSERT_EQ(TickTask(agent), kBehaviourRunning);
    BehaviourTreeEntity* running = task->TaskData(*agent.instance, 0)->treeEntity.Get();
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(task->IsInterruptible(*agent.instance, 0), running->IsTreeInterruptible());
    running->GetTree()->GetRoot()->SetPropertyFromString("Interrupted", "0");
    EXPECT_FALSE(task->IsInterruptible(*agent.instance, 0));
    running->GetTree()->GetRoot()->SetPropertyFromString("Interrupted", "1");
    EXPECT_TRUE(task->IsInterruptible(*agent.instance, 0));
}
} // namespace smartitemtaskstest
