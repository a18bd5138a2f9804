// Which behaviour trees run for a guest and for a dweller: as the AI starts
// (DRAVON_EVENT_ONSTARTAI) and when the entity's AI resumes, which asks the
// controller through its look-up by class name.
#include "ai/TestActions.h"
#include "ai/trees/BehaviourTreeEntity.h"
#include "ai/trees/BehaviourTreeTemplate.h"
#include "game/characters/DravonDwellerControllerComponent.h"
#include "game/characters/DravonDwellerControllerConfig.h"
#include "game/config/DravonArchetypesConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityTemplate.h"
#include "game/shelter/DravonScene.h"
#include "reflection/xml/XMLObjectText.h"
#include "scene/EntityManager.h"
#include "scene/entities/EntityConstants.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace controllertreestest
{
constexpr u32 kTreeTestCreationFlags = ENTITYCREATION_NOGUIDGENERATION | ENTITYCREATION_DONOTCREATERENDERINGCONTEXT;

// Trees that run forever, one per name.
std::string TreeTemplateXML(const std::vector<std::string>& names)
{
    std::string trees;
    for (const std::string& name : names)
    {
        trees += "<Entry><Properties ClassName=\"BehaviourTree\"><Prop Name=\"Tree Name\" Value=\"" + name +
                 "\"/><Prop Name=\"Root\" Class=\"BTTaskTestAction\"><Properties ClassName=\"BTTaskTestAction\">"
                 "<Prop Name=\"Statuses\" Value=\"2\"/></Properties><Properties ClassName=\"BehaviourNode\">"
                 "<Prop Name=\"Name\" Value=\"" +
                 name + "\"/></Properties></Prop></Properties></Entry>";
    }
    return "<BehaviourTreeTemplate><Properties ClassName=\"BehaviourTreeTemplate\"><Prop Name=\"Trees\">" +
           trees + "</Prop></Properties></BehaviourTreeTemplate>";
}

// A character running "Main", "Visit" and "Chores".
constexpr const char* kCharacterTemplateXML =
    "<DravonGameEntityTemplate><Properties ClassName=\"DravonGameEntityTemplate\">"
    "<Prop Name=\"BehaviourTreeName\" Value=\"Main\" /><Prop Name=\"AdditionalBehaviourTreeNames\">"
    "<Entry Value=\"Visit\" /><Entry Value=\"Chores\" /></Prop></Properties></DravonGameEntityTemplate>";

// Per tree, in the order Main, Visit, Chores: whether it is paused.
using Paused = std::vector<bool>;

// One character and the trees expected to be paused after the start. {true, false, true} means
// that Main and Chores are paused and Visit runs.
struct TreeCase
{
    const char* label;
    bool guest;
    std::vector<const char*> guestTrees;
    Paused afterStart;
};

class DwellerControllerTrees : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 0.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 0.0f), 10.0f));
        DravonScene::StartNew();
        GetDravonArchetypesConfig().Reset();
        TestActionLog::Get().Clear();
        // LeaveShelter is in the template but not among the trees the character lists, so it does
        // not run from the start and is there for the controller to launch.
        const std::string trees = TreeTemplateXML({"Main", "Visit", "Chores", "LeaveShelter"});
        ASSERT_TRUE(XMLDeserializeFromText(m_trees, trees.c_str(), "fixture")) << m_log.All();
        ASSERT_TRUE(XMLDeserializeFromText(m_template, kCharacterTemplateXML, "fixture")) << m_log.All();
    }
    void TearDown() override
    {
        // Closes the manager while the two templates, which are members of the fixture and were
        // passed to it by address, still exist.
        GetEntityManager().Close();
        DravonScene::StartNew();
        TestActionLog::Get().Clear();
    }

    // A character of the template with its "~BTree" child and a controller
    // listing `guestTrees`; tagged "Guest" when `guest`.
    DravonGameEntity& MakeCharacter(bool guest, DravonDwellerControllerConfig& config)
    {
        Entity* made = GetEntityManager()._CreateEntity(&m_template, nullptr, Matrix::ONE, kTreeTestCreationFlags,
                                                        SafePointer<Player>());
        DravonGameEntity* entity = DravonGameEntity::From(made);
        EXPECT_NE(entity, nullptr);
        // The child holds the trees themselves while the character's template only lists names. It
        // is made with the character as its parent and named before the AI starts, as the names
        // are looked up in it.
        Entity* child = GetEntityManager()._CreateEntity(&m_trees, entity, Matrix::ONE, kTreeTestCreationFlags,
                                                         SafePointer<Player>());
        child->SetName("~BTree");
        if (guest)
            entity->AddTag(NameString("Guest"));
        // Added last, after the tree child and the Guest tag, so the controller is attached to a
        // character that is already complete.
        entity->AddComponent(config.CreateComponent(0));
        return *entity;
    }

    // Reads the state in the order of the character's own list. A tree entity that no longer
    // exists counts as not paused, so the number of entries has to be checked separately.
    static Paused PausedTrees(const DravonGameEntity& entity)
    {
        Paused paused;
        for (const SafePointer<BehaviourTreeEntity>& tree : entity.GetBehaviourTreeEntities())
            paused.push_back(tree.Get() != nullptr && tree->IsPaused());
        return paused;
    }

    BehaviourTreeTemplate m_trees;
    DravonGameEntityTemplate m_template;
    LogCapture m_log;
};
} // namespace controllertreestest

using namespace controllertreestest;

// The rule is an exclusive one: a guest runs the trees its controller lists, and a dweller runs
// those it does not list. With an empty list a guest therefore has all three paused and a dweller
// none.
TEST_F(DwellerControllerTrees, AGuestRunsOnlyItsGuestTreesAndADwellerOnlyTheOthersAtStartAndResume)
{
    const TreeCase cases[] = {
        {"dweller, no guest trees", false, {}, {false, false, false}},
        {"guest, no guest trees", true, {}, {true, true, true}},
        {"guest visiting", true, {"Visit"}, {true, false, true}},
        {"dweller with a guest tree", false, {"Visit"}, {false, true, false}},
        {"an unnamed guest tree names none", true, {"", "Visit"}, {true, false, true}},
    };
    for (const TreeCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        DravonDwellerControllerConfig config;
        for (const char* tree : c.guestTrees)
            config.m_guestBTTrees.Add(NameString(tree));
        DravonGameEntity& character = MakeCharacter(c.guest, config);
        character.StartAI();
        ASSERT_EQ(character.GetBehaviourTreeEntities().Size(), 3);
        EXPECT_EQ(PausedTrees(character), c.afterStart) << "as the AI starts";

        // A dweller's trees come back when the AI starts again; a guest's
        // own trees keep their state.
        character.PauseAI();
        // Sent directly while the AI is paused, so this shows what the controller does on the
        // event apart from the rest of starting the AI.
        character.SendGameEvent(DRAVON_EVENT_ONSTARTAI, nullptr, true);
        Paused restarted = c.afterStart;
        // Pausing stopped the guest's own tree as well, and the event does not wake it. For "guest
        // visiting" the result goes from {true, false, true} to three paused trees.
        if (c.guest)
            restarted.assign(3, true);
        EXPECT_EQ(PausedTrees(character), restarted) << "started again while paused";

        character.PauseAI();
        // Here the entity wakes its trees one by one after asking the controller about each. Visit
        // comes back for the visiting guest, while Main and Chores stay paused.
        character.ResumeAI();
        EXPECT_EQ(PausedTrees(character), c.afterStart) << "as the AI resumes";
        character.StopAI();
    }
}

// Asks the controller directly, without an entity. An empty entry in the configured list must not
// match a tree without a name, or such a tree would be treated as a guest tree.
TEST_F(DwellerControllerTrees, AnEmptyTreeNameIsNoGuestTreeEvenWhenTheListHoldsAnEmptyName)
{
    DravonDwellerControllerConfig config;
    config.m_guestBTTrees.Add(NameString(""));
    config.m_guestBTTrees.Add(NameString("Visit"));
    DravonDwellerControllerComponent controller(&config);
    EXPECT_FALSE(controller.IsGuestTree(""));
    EXPECT_FALSE(controller.IsGuestTree(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(controller.IsGuestTree("Visit"));
    EXPECT_FALSE(controller.IsGuestTree("visit")) << "names compare exactly";

    // A controller without a configuration has no list to search, so the answer is no for a name
    // that the configured one accepts.
    DravonDwellerControllerComponent unconfigured(nullptr);
    EXPECT_FALSE(unconfigured.IsGuestTree("Visit"));
}

TEST_F(DwellerControllerTrees, LeavingTheShelterStopsEveryTreeAndStartsTheLeavingTree)
{
    DravonDwellerControllerConfig config;
    DravonGameEntity& character = MakeCharacter(false, config);
    // The three listed trees must be running first, so that the event has something to stop.
    character.StartAI();
    character.SendGameEvent(DRAVON_EVENT_LEAVESHELTER, nullptr, true);
    std::vector<std::string> trees;
    for (const SafePointer<BehaviourTreeEntity>& tree : character.GetBehaviourTreeEntities())
        trees.push_back(tree.Get() == nullptr ? "(gone)" : tree->HasTree() ? tree->GetTreeName() : "(stopped)");
    EXPECT_EQ(trees, (std::vector<std::string>{"(stopped)", "(stopped)", "(stopped)", "LeaveShelter"}));
    EXPECT_FALSE(character.HasTag("Dweller"));
    character.StopAI();
}
