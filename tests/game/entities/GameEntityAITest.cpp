/*
 * Drives DravonGameEntity AI through whole life cycles and checks tree stepping, shooters,
 * constants, remembered enemies, archetypes, conversations and spawn points. Settings are turned
 * into XML and loaded into a template, MakeEntity builds entities from it, and a test then calls
 * the entity directly. Results come back by three routes: events caught by RecordingComponent in
 * m_calls, actions noted by the running trees in TestActionLog, and log text held in m_log. The
 * entity manager, archetype config, gameplay timer and action log are global, so SetUp puts them
 * in a known state before each test. A template must be loaded before an entity is made from it,
 * and the tree child must be in place before StartAI.
 */
#include "RecordingComponent.h"
#include "ai/TestActions.h"
#include "ai/trees/BehaviourTreeEntity.h"
#include "ai/trees/BehaviourTreeTemplate.h"
#include "app/game/Game.h"
#include "core/math/Matrix.h"
#include "core/random/Rand.h"
#include "game/characters/DravonConversationRequests.h"
#include "game/characters/DravonPsycheInfo.h"
#include "game/config/DravonArchetypesConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEntityTemplate.h"
#include "game/entities/DravonGatherSpawnPointsRequest.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/movement/DravonCarryItemRequest.h"
#include "game/movement/DravonStopPositionQuery.h"
#include "game/shelter/DravonScene.h"
#include "reflection/xml/XMLObjectText.h"
#include "scene/EntityManager.h"
#include "scene/entities/EntityConstants.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr u32 kTestCreationFlags =
    ENTITYCREATION_NOGUIDGENERATION | ENTITYCREATION_DONOTCREATERENDERINGCONTEXT;

// The template level of a game entity template with the given settings.
struct TemplateSettings
{
    // An empty name leaves the template without a main tree, which suits tests that never start
    // the AI.
    std::string treeName;
    std::vector<std::string> additionalTrees;
    std::string archetype;
    // "Name=Value" pairs.
    std::vector<std::pair<std::string, std::string>> constants;
    // Kept as text because it is pasted straight into the XML; with "0" the trees step at every
    // update.
    std::string interval = "0";
};

// Values are joined in unescaped, so a setting must not hold quotes, ampersands or angle brackets,
// or the XML would no longer parse as meant.
std::string GameTemplateXML(const TemplateSettings& settings)
{
    std::string xml = "<DravonGameEntityTemplate><Properties ClassName=\"DravonGameEntityTemplate\">";
    xml += "<Prop Name=\"Archetype Name\" Value=\"" + settings.archetype + "\" />";
    xml += "<Prop Name=\"BehaviourTreeName\" Value=\"" + settings.treeName + "\" />";
    xml += "<Prop Name=\"AdditionalBehaviourTreeNames\">";
    // Tree entries carry only a Value, while the constants below carry a Name and a Value. An
    // empty list still writes its enclosing Prop, just with no entries in it.
    for (const std::string& tree : settings.additionalTrees)
        xml += "<Entry Value=\"" + tree + "\" />";
    xml += "</Prop><Prop Name=\"AIConstants\">";
    for (const auto& [name, value] : settings.constants)
        xml += "<Entry Name=\"" + name + "\" Value=\"" + value + "\" />";
    xml += "</Prop><Prop Name=\"MinAITickTimeInterval\" Value=\"" + settings.interval + "\" />";
    xml += "</Properties></DravonGameEntityTemplate>";
    return xml;
}

// Trees that run forever, each with one action named like the tree, so the
// action log tells which trees ticked.
std::string TreeTemplateXML(const std::vector<std::string>& names)
{
    std::string trees;
    for (const std::string& name : names)
    {
        // The name goes in twice, as the tree's name and as its action's name. "Main" therefore
        // gives a tree found as Main whose action logs Main.cond, Main.start and Main.exec.
        trees +=
            "<Entry><Properties ClassName=\"BehaviourTree\"><Prop Name=\"Tree Name\" Value=\"" + name +
            "\"/><Prop Name=\"Root\" Class=\"BTTaskTestAction\"><Properties ClassName=\"BTTaskTestAction\">"
            "<Prop Name=\"Statuses\" Value=\"2\"/></Properties><Properties ClassName=\"BehaviourNode\">"
            "<Prop Name=\"Name\" Value=\"" +
            name + "\"/></Properties></Prop></Properties></Entry>";
    }
    return "<BehaviourTreeTemplate><Properties ClassName=\"BehaviourTreeTemplate\"><Prop Name=\"Trees\">" +
           trees + "</Prop></Properties></BehaviourTreeTemplate>";
}

// Game entities made in the program's entity manager from fixture
// templates; a "~BTree" child of the tree template on request.
class GameEntityAITest : public ::testing::Test
{
protected:
    // A failed ASSERT in here makes gtest skip the test body, so no test runs against a
    // half-prepared entity manager or an empty tree template.
    void SetUp() override
    {
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 0.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 0.0f), 10.0f));
        TestActionLog::Get().Clear();
        GetDravonArchetypesConfig().Reset();
        // Tests advance this shared timer, so it goes back to the start; otherwise the time at
        // which a tree steps would depend on which tests ran before.
        GetGame().GetGameplayTimer().ResetTime(Time());
        // Every tree name used by a template or an archetype in these tests must be in this list,
        // in some letter case.
        const std::string trees = TreeTemplateXML({"Main", "Night", "Patrol", "Watch", "Roam"});
        ASSERT_TRUE(XMLDeserializeFromText(m_trees, trees.c_str(), "fixture")) << m_log.All();
    }
    void TearDown() override
    {
        GetEntityManager().Close();
        GetDravonArchetypesConfig().Reset();
        // Cleared after the entities are closed, so nothing logged on the way down can reach the
        // next test.
        TestActionLog::Get().Clear();
    }

    // Returns void because ASSERT_TRUE needs that. A failure leaves only this helper, and the
    // calling test goes on. Loading into a template that already has entities is allowed, and the
    // constants test relies on it.
    void LoadTemplate(DravonGameEntityTemplate& gameTemplate, const TemplateSettings& settings)
    {
        const std::string xml = GameTemplateXML(settings);
        ASSERT_TRUE(XMLDeserializeFromText(gameTemplate, xml.c_str(), "fixture")) << m_log.All();
    }

    // The template is held by address, so it must stay in place for as long as the entity does.
    // Without a tree child, StartAI has nowhere to run trees and the entity's tree list stays
    // empty.
    DravonGameEntity& MakeEntity(DravonGameEntityTemplate& gameTemplate, bool withTreeChild)
    {
        Entity* made = GetEntityManager()._CreateEntity(&gameTemplate, nullptr, Matrix::ONE,
                                                        kTestCreationFlags, SafePointer<Player>());
        DravonGameEntity* entity = DravonGameEntity::From(made);
        // EXPECT instead of ASSERT, since this function returns a reference and ASSERT only
        // compiles in functions returning void.
        EXPECT_NE(entity, nullptr);
        // Gives the entity an entry for each template constant, so a test can index
        // GetAIConstants() right after creation.
        entity->SyncAIConstantsWithTemplate();
        if (withTreeChild)
        {
            Entity* child = GetEntityManager()._CreateEntity(&m_trees, entity, Matrix::ONE,
                                                             kTestCreationFlags, SafePointer<Player>());
            child->SetName("~BTree");
        }
        return *entity;
    }

    // Keeps the order of the entity's list, so tests can check order and duplicates as well as
    // names. An entry whose entity was deleted reads as "(gone)", which shows up as a plain
    // mismatch instead of a null access.
    static std::vector<std::string> TreeNames(const DravonGameEntity& entity)
    {
        std::vector<std::string> names;
        for (const SafePointer<BehaviourTreeEntity>& treeEntity : entity.GetBehaviourTreeEntities())
            names.push_back(treeEntity.Get() != nullptr ? treeEntity->GetTreeName() : "(gone)");
        return names;
    }

    // The parent is stored by name only, so it may be added later or not at all; an empty parent
    // ends the chain. The new object is handed to the config's list and the tests never delete it
    // themselves.
    static DravonArchetypeData& AddArchetype(const char* name, const char* parent,
                                             const std::vector<const char*>& trees)
    {
        auto* archetype = new DravonArchetypeData();
        archetype->m_archetypeName = NameString(name);
        archetype->m_childOf = NameString(parent);
        for (const char* tree : trees)
            archetype->m_additionalBehaviourTreeNames.Add(NameString(tree));
        GetDravonArchetypesConfig().m_archetypes.Add(archetype);
        return *archetype;
    }

    // A template of its own for one case of a table; like every template
    // here, it outlives the entities, which go at TearDown.
    DravonGameEntityTemplate& NewTemplate()
    {
        // Held through unique_ptr because entities keep working with the template's address: the
        // vector may move its pointers when it grows, but the templates stay where they are.
        m_caseTemplates.push_back(std::make_unique<DravonGameEntityTemplate>());
        return *m_caseTemplates.back();
    }

    // Source of each "~BTree" child, and also of the plain, non-game entity in the spawn point
    // test.
    BehaviourTreeTemplate m_trees;
    DravonGameEntityTemplate m_template;
    std::vector<std::unique_ptr<DravonGameEntityTemplate>> m_caseTemplates;
    // Filled by RecordingComponent as "label:event id" in order of arrival, so "ai:261" is the
    // start event seen by the recorder labelled "ai".
    std::vector<std::string> m_calls;
    LogCapture m_log;
};

// Overlapping matches count, since the search resumes one character on: "aa" occurs twice in
// "aaa". An empty fragment matches at every position and the end, giving 4 for "abc".
int CountOf(const std::string& text, const std::string& fragment)
{
    int count = 0;
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
        ++count;
    return count;
}
} // namespace

TEST_F(GameEntityAITest, TreesStepWhenTheTemplateIntervalOfGameplayTimeHasPassed)
{
    struct Case
    {
        const char* interval;
        // Which of 16 updates of 1/15 s step the trees.
        std::vector<int> steppingUpdates;
    };
    // Seven ticks of 1/15 s make about 0.467 s, still short of 0.5; the eighth makes 0.533 and
    // steps. The wait then restarts from that step, so the next one falls at 16. On a fixed grid
    // of 0.5 s it would already be due at about update 15.
    const Case cases[] = {
        {"0.5", {8, 16}},
        {"0", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.interval);
        DravonGameEntityTemplate& gameTemplate = NewTemplate();
        LoadTemplate(gameTemplate, {"Main", {}, "", {}, c.interval});
        GameTimer& timer = GetGame().GetGameplayTimer();
        // The case before left the timer about 1.07 s on, so it is reset before this case's entity
        // exists.
        timer.ResetTime(Time());
        DravonGameEntity& entity = MakeEntity(gameTemplate, true);
        entity.StartAI();
        // Drops whatever StartAI itself may have logged, so only the updates below are counted.
        TestActionLog::Get().Clear();
        std::vector<int> stepping;
        for (int update = 1; update <= 16; ++update)
        {
            // Time has to move before StepAI, or each update would be judged by the time of the
            // one before.
            timer.Tick(1.0f / 15.0f);
            entity.StepAI();
            // Take also empties the log. If it did not, the step at update 8 would be counted
            // again at 9 and at every later update.
            if (CountOf(TestActionLog::Get().Take(), "Main.exec") > 0)
                stepping.push_back(update);
        }
        EXPECT_EQ(stepping, c.steppingUpdates);
        entity.StopAI();
    }
}

TEST_F(GameEntityAITest, ShootersAreListedForOneUpdateAndGoneAtTheSecond)
{
    LoadTemplate(m_template, {});
    DravonGameEntity& entity = MakeEntity(m_template, false);
    DravonGameEntity& first = MakeEntity(m_template, false);
    DravonGameEntity& second = MakeEntity(m_template, false);
    DravonGameEntity& third = MakeEntity(m_template, false);
    std::vector<void*> payloads;
    auto* recorder = new RecordingComponent(m_calls, "shot", {DRAVON_EVENT_ONBEINGSHOT});
    // The payload of the event is the shooter itself, not a request struct, so the raw pointer can
    // be compared with &first.
    recorder->m_onEvent = [&](DravonComponentHost&, i32, void* payload) { payloads.push_back(payload); };
    entity.AddComponent(recorder);

    // Reads the blackboard variable afresh on each call, so the result reflects the list after the
    // latest ageing.
    const auto listed = [&]()
    {
        std::vector<DravonGameEntity*> shooters;
        for (const DravonShooterEntry& entry : GetShootersVariable(entity.GetAIBlackboard())->entries)
            shooters.push_back(entry.shooter.Get());
        return shooters;
    };
    entity.AddShooter(&first);
    EXPECT_EQ(payloads, (std::vector<void*>{&first}));
    // Each entry survives one ageing and goes at its second. Here first is aged once and stays.
    // The next pass starts from first, second, third: first goes, third moves into slot 0, and
    // both remaining entries get their first ageing. The last pass is then the second for both.
    entity.AgeShooters();
    EXPECT_EQ(listed(), (std::vector<DravonGameEntity*>{&first}));
    entity.AddShooter(&second);
    entity.AddShooter(&third);
    entity.AgeShooters();
    // The first went; the last took its place.
    EXPECT_EQ(listed(), (std::vector<DravonGameEntity*>{&third, &second}));
    // Both go in one pass: the moved entry is aged too.
    entity.AgeShooters();
    EXPECT_TRUE(listed().empty());
}

// A filled tree list is what makes the second StartAI do nothing. Without a tree child the list
// stays empty, so each call runs through and sends the start event again.
TEST_F(GameEntityAITest, StartAITwiceStartsOnceWhenATreeRanAndAnnouncesEveryCallWithoutTreeChild)
{
    LoadTemplate(m_template, {"Main", {"Night"}});
    for (const bool withTreeChild : {true, false})
    {
        SCOPED_TRACE(withTreeChild ? "tree child" : "no tree child");
        // Both cases share m_calls, and the entity of the first case is still alive during the
        // second.
        m_calls.clear();
        DravonGameEntity& entity = MakeEntity(m_template, withTreeChild);
        entity.AddComponent(new RecordingComponent(m_calls, "ai", {DRAVON_EVENT_ONSTARTAI}));
        entity.StartAI();
        entity.StartAI();
        if (withTreeChild)
        {
            EXPECT_EQ(m_calls, (std::vector<std::string>{"ai:261"}));
            EXPECT_EQ(TreeNames(entity), (std::vector<std::string>{"Main", "Night"}));
            // The main tree runs in the "~BTree" child itself; only the additional tree "Night"
            // gets a new child, which makes two.
            EXPECT_EQ(entity.GetChildCount(), 2);
        }
        else
        {
            EXPECT_EQ(m_calls, (std::vector<std::string>{"ai:261", "ai:261"}));
            EXPECT_TRUE(TreeNames(entity).empty());
        }
    }
}

TEST_F(GameEntityAITest, StopAIKeepsPreservedValuesAndConstantsOnly)
{
    LoadTemplate(m_template, {"Main", {"Night"}, "", {{"Mood", "Calm"}}});
    DravonGameEntity& entity = MakeEntity(m_template, true);
    entity.AddComponent(
        new RecordingComponent(m_calls, "ai", {DRAVON_EVENT_ONSTARTAI, DRAVON_EVENT_ONSTOPAI}));
    // Preserved values are kept apart from the blackboard and written into it by StartAI, which is
    // why this one can be set before the AI runs.
    entity.SetPreservedAIValue(NameString("Home"), NameString("Hall"));
    entity.StartAI();
    // Index 1 is the child created for "Night". The handle is copied because StopAI empties the
    // list, and it turns null once the entity is deleted.
    const SafePointer<BehaviourTreeEntity> created = entity.GetBehaviourTreeEntities()[1];
    entity.SetAIBlackboardValue("Errand", "Water");
    entity.SetPreservedAIValue(NameString("Home"), NameString("Store"));
    // Changing a preserved value while the AI runs leaves the blackboard alone; "Store" shows up
    // only after the next start.
    EXPECT_STREQ(entity.GetAIBlackboardValue("Home"), "Hall");

    entity.StopAI();
    EXPECT_TRUE(entity.GetBehaviourTreeEntities().Size() == 0);
    EXPECT_EQ(created.Get(), nullptr);
    // Only the "~BTree" child is left. It loses its tree but not its place, so the next StartAI
    // can use it again.
    ASSERT_EQ(entity.GetChildCount(), 1);
    const auto* treeChild = static_cast<BehaviourTreeEntity*>(entity.GetChild(0));
    EXPECT_FALSE(treeChild->HasTree());
    EXPECT_EQ(entity.GetAIBlackboard().GetCount(), 0);

    entity.StartAI();
    EXPECT_STREQ(entity.GetAIBlackboardValue("Errand"), "");
    EXPECT_STREQ(entity.GetAIBlackboardValue("Home"), "Store");
    // Constants do not live in the blackboard, whose count was zero after the stop, so they need
    // no restoring.
    EXPECT_EQ(entity.GetAIConstant(NameString("Mood")), NameString("Calm"));
    EXPECT_EQ(TreeNames(entity), (std::vector<std::string>{"Main", "Night"}));
    EXPECT_EQ(m_calls, (std::vector<std::string>{"ai:261", "ai:262", "ai:261"}));

    entity.RemovePreservedAIValue(NameString("Home"));
    EXPECT_EQ(entity.GetPreservedAIValues().Size(), 0);
}

TEST_F(GameEntityAITest, PausedTreesWaitForResumeAndGoneTreeEntitiesAreSkipped)
{
    LoadTemplate(m_template, {"Main", {"Night", "Patrol"}});
    DravonGameEntity& entity = MakeEntity(m_template, true);
    entity.StartAI();
    // Index 2 is "Patrol". Only the entity is deleted here and the entity's own list is not
    // touched, so StepAI and StopAI both have to cope with a tree that is gone.
    entity.GetBehaviourTreeEntities()[2]->DeleteMe();
    TestActionLog::Get().Clear();
    entity.PauseAI();
    entity.StepAI();
    EXPECT_EQ(TestActionLog::Get().Take(), "");
    entity.ResumeAI();
    entity.StepAI();
    // The cond and start entries show that the trees first ran after the resume, and the order
    // follows the tree list. Nothing of "Patrol" may appear.
    EXPECT_EQ(TestActionLog::Get().Take(),
              "Main.cond Main.start Main.exec Night.cond Night.start Night.exec");
    entity.StopAI();
    // StopAI removes the child made for "Night" and keeps the "~BTree" child, even with a dead
    // entry in the list.
    EXPECT_EQ(entity.GetChildCount(), 1);
}

TEST_F(GameEntityAITest, StoppingTheTreesOfTheDyingDropsTheCarriedItemOnlyWhenOneIsHeld)
{
    LoadTemplate(m_template, {"Main", {"Night"}});
    DravonItemElementConfig knife;
    for (const bool holding : {false, true})
    {
        SCOPED_TRACE(holding ? "holding" : "empty-handed");
        m_calls.clear();
        DravonGameEntity& entity = MakeEntity(m_template, true);
        auto* walker = new RecordingComponent(m_calls, "carry", {DRAVON_EVENT_CARRYITEM});
        walker->m_onEvent = [&](DravonComponentHost&, i32, void* payload)
        {
            const auto* request = static_cast<DravonCarryItemRequest*>(payload);
            // A carry request with an empty item name and the value 1 is how the drop reaches the
            // walker.
            EXPECT_TRUE(request->itemName.IsEmpty());
            EXPECT_EQ(request->value, 1);
        };
        entity.AddComponent(walker);
        entity.StartAI();
        if (holding)
            GetCarriedItemVariable(entity.GetAIBlackboard())->item = &knife;
        entity.StopTreesAndDropCarriedItem();
        // Unlike StopAI, this leaves the tree entities alive and listed and takes only their trees
        // away, so each can be dereferenced here.
        for (const SafePointer<BehaviourTreeEntity>& treeEntity : entity.GetBehaviourTreeEntities())
            EXPECT_FALSE(treeEntity->HasTree());
        EXPECT_EQ(m_calls.size(), holding ? 1u : 0u);
    }
}

TEST_F(GameEntityAITest, TemplateConstantsAddedOrRemovedWhileEntitiesLiveAreTakenOver)
{
    LoadTemplate(m_template, {"", {}, "", {{"Mood", "Calm"}}});
    DravonGameEntity& entity = MakeEntity(m_template, false);
    // Sets the entity's own value, which from now on wins over the template's "Calm".
    entity.GetAIConstants()[0].m_value = NameString("Tense");
    EXPECT_EQ(entity.GetAIConstant(NameString("Mood")), NameString("Tense"));

    // Reloading the same template object is enough for its living entities to follow; no sync is
    // called here.
    LoadTemplate(m_template, {"", {}, "", {{"Mood", "Calm"}, {"Range", "Far"}}});
    ASSERT_EQ(entity.GetAIConstants().Size(), 2);
    // The new entry arrives without a value of its own, and an empty own value makes GetAIConstant
    // answer with the template's, here "Far". An unknown name gives an empty result.
    EXPECT_TRUE(entity.GetAIConstants()[1].m_value.IsEmpty());
    EXPECT_EQ(entity.GetAIConstant(NameString("Range")), NameString("Far"));
    EXPECT_EQ(entity.GetAIConstant(NameString("Mood")), NameString("Tense"));
    EXPECT_TRUE(entity.GetAIConstant(NameString("Unknown")).IsEmpty());

    // Stale ones go from the end, the last entry taking each place.
    DynarraySafe<DravonAIConstantEntry> kept;
    for (const char* name : {"D", "B"})
    {
        DravonAIConstantEntry entry;
        entry.m_name = NameString(name);
        kept.Add(entry);
    }
    DynarraySafe<DravonAIConstantEntry>& constants = entity.GetAIConstants();
    constants.Clear();
    for (const char* name : {"A", "B", "C", "D"})
    {
        DravonAIConstantEntry entry;
        entry.m_name = NameString(name);
        constants.Add(entry);
    }
    // From A, B, C, D: D stays; C is stale, so the last entry, D, takes its place, giving A, B, D;
    // B stays; A is stale and D moves again, leaving D, B. Order is therefore not kept, and an
    // index into the constants may mean another entry after a sync.
    entity.SyncAIConstants(kept);
    ASSERT_EQ(constants.Size(), 2);
    EXPECT_EQ(constants[0].m_name, NameString("D"));
    EXPECT_EQ(constants[1].m_name, NameString("B"));
}

TEST_F(GameEntityAITest, AnEntityRememberedUnderOneNameIsUpdatedAndUnderTwoNamesListedTwice)
{
    LoadTemplate(m_template, {});
    DravonGameEntity& entity = MakeEntity(m_template, false);
    DravonGameEntity& enemy = MakeEntity(m_template, false);
    enemy.SetName("Raider");
    auto* link = new RecordingComponent(m_calls, "link", {DRAVON_EVENT_GETCURRENTLINKINDEX});
    // The index is asked of the remembering entity, then passed on in the query to the enemy's
    // walker, which checks for the same 3.
    link->m_onEvent = [](DravonComponentHost&, i32, void* payload) { *static_cast<i32*>(payload) = 3; };
    entity.AddComponent(link);
    // The enemy's walker stops one unit further along x.
    auto* walker = new RecordingComponent(m_calls, "walker", {DRAVON_EVENT_GETPOTENTIALSTOPPOSITION});
    walker->m_onEvent = [](DravonComponentHost&, i32, void* payload)
    {
        auto* query = static_cast<DravonStopPositionQuery*>(payload);
        EXPECT_EQ(query->linkIndex, 3);
        query->position.x += 1.0f;
    };
    enemy.AddComponent(walker);

    enemy.SetGlobalPosition(Vector(2.0f, 0.0f, 4.0f, 1.0f));
    // The stored position is where the enemy would stop, not where it stands: 2 plus the walker's
    // 1 gives the 3.0 in the log line, and after the move 5 plus 1 gives 6. An empty name is a
    // valid key, so the second call updates the same entry.
    entity.RememberEntityInBlackboard(&enemy, NameString());
    enemy.SetGlobalPosition(Vector(5.0f, 0.0f, 4.0f, 1.0f));
    entity.RememberEntityInBlackboard(&enemy, NameString());
    const DravonRememberedEntities* remembered = GetRememberedEnemiesVariable(entity.GetAIBlackboard());
    ASSERT_EQ(remembered->entries.Size(), 1);
    EXPECT_EQ(remembered->entries[0].position.x, 6.0f);
    EXPECT_EQ(remembered->entries[0].linkIndex, 3);
    EXPECT_EQ(m_log.Count("Remembering enemy with name: Raider as:  at: 3.000000 0.000000 4.000000"), 1);

    entity.RememberEntityInBlackboard(&enemy, NameString("Thief"));
    entity.RememberEntityInBlackboard(&enemy, NameString("Looter"));
    // Entries are matched by entity and name together, so this updates the "Thief" entry at index
    // 1. The log line is written only when an entry is added, hence a count of one for two calls.
    entity.RememberEntityInBlackboard(&enemy, NameString("Thief"));
    ASSERT_EQ(remembered->entries.Size(), 3);
    EXPECT_EQ(remembered->entries[1].rememberedAs, NameString("Thief"));
    EXPECT_EQ(remembered->entries[2].rememberedAs, NameString("Looter"));
    EXPECT_EQ(m_log.Count("Remembering enemy with name: Raider as: Thief"), 1);

    // Another value under the name: the log line, and nothing is asked.
    entity.GetAIBlackboard().Clear();
    // An integer now sits under the name the remembered list uses, so the typed lookup fails. The
    // remembered pointer taken earlier belongs to the cleared blackboard and is not used again.
    entity.GetAIBlackboard().SetInt("RememberedEnemies", 1);
    m_calls.clear();
    entity.RememberEntityInBlackboard(&enemy, NameString());
    EXPECT_EQ(m_log.Count("AI blackboard type inconsistency for variable RememberedEnemies"), 1);
    // Neither the link index nor the stop position was requested, so the type check comes before
    // any event is sent.
    EXPECT_TRUE(m_calls.empty());
}

TEST_F(GameEntityAITest, ArchetypeTreesFollowTheParentChainOnceEachOutsideTheTemplateNames)
{
    struct Case
    {
        const char* archetype;
        std::vector<std::string> trees;
        int cycleErrors;
    };
    // "Scout" -> "Base"; "Loop" -> "ring" -> "LOOP" again. Only the
    // template's additional trees are left out, whatever the case; its main
    // tree named again by an archetype runs a second time.
    AddArchetype("Scout", "Base", {"Watch"});
    AddArchetype("Base", "", {"Patrol", "night", "main"});
    AddArchetype("Loop", "ring", {"Roam"});
    AddArchetype("Ring", "LOOP", {"Patrol"});
    const Case cases[] = {
        {"scout", {"Main", "Night", "Watch", "Patrol", "main"}, 0},
        {"Loop", {"Main", "Night", "Roam", "Patrol"}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.archetype);
        // Makes the error count below belong to this case alone.
        m_log.Clear();
        DravonGameEntityTemplate& gameTemplate = NewTemplate();
        LoadTemplate(gameTemplate, {"Main", {"Night"}, c.archetype});
        DravonGameEntity& entity = MakeEntity(gameTemplate, true);
        entity.StartAI();
        EXPECT_EQ(TreeNames(entity), c.trees);
        EXPECT_EQ(m_log.Count("again among its parents"), c.cycleErrors) << m_log.All();
        entity.StopAI();
    }
}

TEST_F(GameEntityAITest, CheerConversationUsesThePsycheTagAndAsksTheListener)
{
    LoadTemplate(m_template, {});
    DravonGameEntity& entity = MakeEntity(m_template, false);
    DravonGameEntity& listener = MakeEntity(m_template, false);
    auto* psyche =
        new RecordingComponent(m_calls, "self", {DRAVON_EVENT_GETPSYCHEINFO, DRAVON_EVENT_BEGINCONVERSATION});
    std::vector<std::string> tags;
    psyche->m_onEvent = [&](DravonComponentHost&, i32 eventId, void* payload)
    {
        if (eventId == DRAVON_EVENT_GETPSYCHEINFO)
            static_cast<DravonPsycheInfo*>(payload)->psycheTag = NameString("Grim");
        else
        {
            const auto* begin = static_cast<DravonBeginConversationRequest*>(payload);
            // The tags are copied into strings while the request is at hand, because they are
            // checked only after the conversation call has returned.
            for (const NameString& tag : begin->conversationTags)
                tags.push_back(tag.c_str());
            EXPECT_TRUE(begin->looped);
            // Guards the index on the next line; a failure leaves only this handler, not the test.
            ASSERT_EQ(begin->otherParticipants.Size(), 1);
            EXPECT_EQ(begin->otherParticipants[0].entity, &listener);
        }
    };
    entity.AddComponent(psyche);
    auto* accepting = new RecordingComponent(m_calls, "listener", {DRAVON_EVENT_ACCEPTCONVERSATION});
    accepting->m_onEvent = [&](DravonComponentHost&, i32, void* payload)
    { EXPECT_EQ(static_cast<DravonConversationAcceptRequest*>(payload)->initiator.Get(), &entity); };
    listener.AddComponent(accepting);

    entity.StartCheerConversation(&listener);
    // The order matters: the psyche tag is fetched first because the conversation tags are built
    // from it, and the listener is asked after the conversation request has gone out.
    EXPECT_EQ(m_calls, (std::vector<std::string>{"self:80", "self:103", "listener:111"}));
    // Ten numbered variants with two digits each, 00 to 09, are built from the tag "Grim".
    ASSERT_EQ(tags.size(), 10u);
    EXPECT_EQ(tags.front(), "Grim_00");
    EXPECT_EQ(tags.back(), "Grim_09");
}

TEST_F(GameEntityAITest, PlaceAtSpawnPointTakesASeededSpawnPointOrWarnsWithoutOne)
{
    LoadTemplate(m_template, {});
    DravonScene& scene = DravonScene::StartNew();
    DravonGameEntity& entity = MakeEntity(m_template, false);
    entity.SetName("Visitor");
    entity.SetGlobalPosition(Vector(1.0f, 2.0f, 3.0f, 1.0f));

    // With no spawn points in the scene, the entity is left where it was and a warning is logged.
    entity.PlaceAtSpawnPoint();
    EXPECT_EQ(m_log.Count("Entity has no associated spawn points"), 1);
    EXPECT_EQ(entity.GetGlobalPosition().x, 1.0f);

    // Three spawn points answer; a plain entity on the list is skipped.
    std::vector<DravonGameEntity*> points;
    std::vector<std::string> askedNames;
    for (int i = 0; i < 3; ++i)
    {
        DravonGameEntity& point = MakeEntity(m_template, false);
        // Positions 10, 20, 30 and angles 30, 60, 90 differ for each point, so the final matrix
        // shows which one was taken.
        point.SetGlobalPosition(Vector(10.0f * static_cast<float>(i + 1), 0.0f, 0.0f, 1.0f));
        point.SetGlobalRotation(Vector(0.0f, 0.0f, 30.0f * static_cast<float>(i + 1), 0.0f));
        auto* component = new RecordingComponent(m_calls, "spawn", {DRAVON_EVENT_GATHERSPAWNPOINTS});
        // point is itself a reference, so capturing it by reference refers to the entity and stays
        // usable after this loop pass ends.
        component->m_onEvent = [&askedNames, &point](DravonComponentHost&, i32, void* payload)
        {
            auto* request = static_cast<DravonGatherSpawnPointsRequest*>(payload);
            askedNames.push_back(std::string(request->firstName.c_str()) + "/" + request->secondName.c_str());
            request->spawnPoints->Add(SafePointer<Entity>(&point));
        };
        point.AddComponent(component);
        scene.AddSpawnPoint(&point);
        points.push_back(&point);
    }
    // Made from the tree template, so it is not a DravonGameEntity and cannot be asked for spawn
    // points.
    Entity* plain = GetEntityManager()._CreateEntity(&m_trees, nullptr, Matrix::ONE, kTestCreationFlags,
                                                     SafePointer<Player>());
    scene.AddSpawnPoint(plain);

    // Seeding twice with the same number lets the test draw the value first and PlaceAtSpawnPoint
    // draw it again. This holds only while that method takes one Rand modulo the number of
    // gathered points as its first draw, and keeps them in the order they were added.
    SeedRand(11);
    const int expected = Rand() % 3;
    SeedRand(11);
    entity.PlaceAtSpawnPoint();
    // The first name is empty and the second is the entity's own name. Three entries mean each
    // point was asked once.
    EXPECT_EQ(askedNames, (std::vector<std::string>{"/Visitor", "/Visitor", "/Visitor"}));
    const DravonGameEntity& chosen = *points[static_cast<size_t>(expected)];
    const Matrix& placed = entity.GetGlobalLocationMatrix();
    const Matrix& wanted = chosen.GetGlobalLocationMatrix();
    // Compares three axes and the position row by row with a small tolerance, since the placement
    // goes through float arithmetic.
    for (int row = 0; row < 4; ++row)
    {
        EXPECT_NEAR(placed[row].x, wanted[row].x, 1e-4f) << row;
        EXPECT_NEAR(placed[row].y, wanted[row].y, 1e-4f) << row;
        EXPECT_NEAR(placed[row].z, wanted[row].z, 1e-4f) << row;
    }
}
