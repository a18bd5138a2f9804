// The character parameter, psyche and hit-point tasks on item entities:
// the relation gates over level and value and their re-test while the child
// runs, the level-change gate passing once per change, change schemes from
// the sample emotion configuration, the dependency solve, the psyche gate
// through the emotional component, the hit-point gates through the health
// component (and an undefined share of hit points), and the recovery remark
// on the agent and its target.
#include "game/bt/tasks/ParameterTasks.h"
#include "GameTaskFixture.h"
#include "ai/speakers/SpeakerTable.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/characters/DravonEmotionalComponent.h"
#include "game/characters/DravonEmotionalComponentConfig.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/config/ScratchCommonMount.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonHPComponent.h"
#include "game/entities/components/DravonHPQuery.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/RecordingParameterComponent.h"
#include "scene/EntityManager.h"

#include <cmath>
#include <limits>

namespace
{
const NameString kHungry("Hungry");

// The numbers the tests expect are task results: 0 is success or an open gate, 1 is failure or a
// closed gate, 2 is still running. A test asks a gate alone through Gate, or runs whole updates
// through Step when the child's life or the action's effect matters.
class ParameterTasks : public GameTaskFixture
{
protected:
    // `executes` scripts the child's answers, one digit per update: "20" runs for one update and
    // then succeeds, while the default "2" keeps answering "running". With the default a child
    // never ends by itself, so any other result of a step comes from the decorator above it.
    static ScriptedGameAction* Leaf(const char* label, const char* executes = "2")
    {
        return MakeScripted<ScriptedGameAction>(label, "", executes);
    }
    // Asks the root's condition without stepping the tree, so a test can change a property or a
    // parameter and ask again on the same agent.
    static i32 Gate(Agent& agent) { return agent.root->CheckCondition(*agent.instance, 0); }

    // A character (item entity) running `root`.
    Agent& MakeCharacter(BehaviourNode& root) { return MakeTree(root, std::make_shared<DravonItemEntity>()); }
    // Dereferences the cast straight away, so it may be used just on agents whose entity is an
    // item entity, which is what MakeCharacter provides.
    static DravonItemEntity& Character(Agent& agent) { return *DravonItemEntity::From(agent.entity.get()); }

    // `target` as the agent's attack target of both sets.
    static void Aim(Agent& agent, DravonGameEntity* target)
    {
        // Both variables are written so that a test need not care whether the condition or the
        // running phase reads the target. Passing null clears both, which is how the tests get
        // back to "no target".
        GetEntityVariable(agent.Blackboard(), kBlackboardConditionAttackTarget)->entity =
            SafePointer<DravonGameEntity>(target);
        GetEntityVariable(agent.Blackboard(), AttackTargetVariableName(DravonTaskPhase::Run))->entity =
            SafePointer<DravonGameEntity>(target);
    }
};

// Answers the hit-point question with whatever the test sets.
class HPAnswer : public DravonComponent
{
public:
    // Takes the place of a real health component where a test needs figures such as a zero,
    // negative or NaN maximum. The numbers are passed on as given, without clamping.
    HPAnswer(float current, float maximum) : m_current(current), m_maximum(maximum)
    {
        SubscribeTo(DRAVON_EVENT_GETHP);
    }
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        // The payload is cast and written through below, so another event or a missing payload has
        // to be turned away first.
        if (eventId != DRAVON_EVENT_GETHP || payload == nullptr)
            return;
        // The handler returns nothing; the answer travels back in the asker's own query object,
        // which is filled in place.
        static_cast<DravonHPQuery*>(payload)->Current = m_current;
        static_cast<DravonHPQuery*>(payload)->Maximum = m_maximum;
    }
    float m_current;
    float m_maximum;
};
} // namespace

// Each row is put to both gates, on a new node and a new character, so no state carries over from
// the row before. The three rows of a relation place the left side below, at and above 2, which
// tells strict relations from those that include the bound.
TEST_F(ParameterTasks, LevelAndValueGatesFollowTheRelationTable)
{
    struct RelationCase
    {
        // Kept as text because node properties are set from strings. "5" is the stored value
        // outside the enumeration and has to fail for all three left sides.
        const char* relation;
        // Left (the character's) and right (the node's) sides.
        i32 left;
        i32 right;
        i32 expected;
    };
    // "Less" x < y, "Less Equal" x <= y, "Equal" x = y, "Greater" x > y,
    // "Greater Equal" x >= y; a stored value outside the enumeration fails.
    const std::vector<RelationCase> cases = {
        {"0", 1, 2, 0}, {"0", 2, 2, 1}, {"0", 3, 2, 1}, //
        {"1", 1, 2, 0}, {"1", 2, 2, 0}, {"1", 3, 2, 1}, //
        {"2", 1, 2, 1}, {"2", 2, 2, 0}, {"2", 3, 2, 1}, //
        {"3", 1, 2, 1}, {"3", 2, 2, 1}, {"3", 3, 2, 0}, //
        {"4", 1, 2, 1}, {"4", 2, 2, 0}, {"4", 3, 2, 0}, //
        {"5", 1, 2, 1}, {"5", 2, 2, 1}, {"5", 3, 2, 1},
    };
    for (const RelationCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "relation " << c.relation << ": " << c.left << " ? " << c.right);
        auto* level = new BTTaskDravonEntityCheckParameterLevelDecorator();
        level->AddChild(Leaf("l"));
        Own(level);
        Set(*level, "Parameter", "Hungry");
        Set(*level, "Level", std::to_string(c.right).c_str());
        Set(*level, "Relation", c.relation);
        Agent& byLevel = MakeCharacter(*level);
        // The value stands far from the level: the level gate reads the level.
        Character(byLevel).SetParameterValue(kHungry, 100.0f + static_cast<float>(c.left), c.left);
        // For the row {"2", 2, 2} the level 2 equals 2 and the gate opens, although the value is
        // 102. A gate that read the value by mistake would compare 102 with 2 and fail.
        EXPECT_EQ(Gate(byLevel), c.expected) << "level";

        auto* value = new BTTaskDravonEntityCheckParameterValueDecorator();
        value->AddChild(Leaf("v"));
        Own(value);
        Set(*value, "Parameter", "Hungry");
        // A quarter is exact in binary, so the parsed text "2.25" and the computed 2 + 0.25f are
        // the same float and the "Equal" row can hold without a tolerance.
        Set(*value, "Value", (std::to_string(c.right) + ".25").c_str());
        Set(*value, "Relation", c.relation);
        Agent& byValue = MakeCharacter(*value);
        // The level 50 is the trap here: for {"0", 1, 2} the value gives 1.25 < 2.25 and passes,
        // while the level would give 50 < 2.25 and fail.
        Character(byValue).SetParameterValue(kHungry, static_cast<float>(c.left) + 0.25f, 50);
        EXPECT_EQ(Gate(byValue), c.expected) << "value";
    }
}

// One node and one agent serve all the steps, with properties and target changed between them, so
// the gate has to read its settings and its subject afresh at each evaluation.
TEST_F(ParameterTasks, GatesReadAbsentParametersAsZeroAndFailWithoutACharacter)
{
    auto* level = new BTTaskDravonEntityCheckParameterLevelDecorator();
    level->AddChild(Leaf("l"));
    Own(level);
    Set(*level, "Parameter", "Cold");
    // "Relation" is left at its default. The results below, 0 against 0 passing and 1 against 0
    // failing, fit a default that includes equality but not "Greater".
    Set(*level, "Level", "0");
    Agent& agent = MakeCharacter(*level);
    EXPECT_EQ(Gate(agent), 0) << "an absent parameter has level 0";

    // The agent itself still has level 0 and would pass, so the failure shows that a missing
    // target does not fall back to the agent.
    Set(*level, "CheckTargetInsteadOfMe", "1");
    EXPECT_EQ(Gate(agent), 1) << "no target";
    DravonItemEntity target;
    target.SetParameterValue(NameString("Cold"), 1.0f, 1);
    Aim(agent, &target);
    EXPECT_EQ(Gate(agent), 1) << "the target's level 1 is tested, not the agent's";
    target.SetParameterValue(NameString("Cold"), 0.0f, 0);
    EXPECT_EQ(Gate(agent), 0);

    // A game entity that is not a character carries no parameters.
    DravonGameEntity plain;
    // The target exists this time but is of the wrong kind. That is a failure, unlike a parameter
    // missing on a real character, which reads as 0 and would pass here.
    Aim(agent, &plain);
    EXPECT_EQ(Gate(agent), 1);
}

// The child runs without end, so the final 1 can come just from the gate's own re-test. Before
// that, several changes are made that must not disturb the child, since a gate that ended it on
// any change of a parameter would look right in the last step alone.
TEST_F(ParameterTasks, LevelGateEndsItsChildTheUpdateAfterTheLevelLeavesTheRelation)
{
    auto* level = new BTTaskDravonEntityCheckParameterLevelDecorator();
    level->AddChild(Leaf("c"));
    Own(level);
    Set(*level, "Parameter", "Hungry");
    Set(*level, "Level", "2");
    Set(*level, "Relation", "0");
    Agent& agent = MakeCharacter(*level);
    DravonItemEntity& character = Character(agent);
    character.SetParameterValue(kHungry, 10.0f, 1);

    EXPECT_EQ(Step(agent), 2);
    EXPECT_EQ(Step(agent), 2);
    // Changes that leave the relation holding keep the child running.
    character.SetParameterValue(NameString("Tired"), 3.0f, 3);
    // Without a level argument the value alone moves and the level stays 1. The next line lowers
    // the level to 0; both 1 < 2 and 0 < 2 hold, so the child goes on.
    character.SetParameterValue(kHungry, 20.0f);
    character.SetParameterValue(kHungry, 5.0f, 0);
    EXPECT_EQ(Step(agent), 2);
    EXPECT_EQ(Step(agent), 2);
    // Empties the log of what the child wrote while running, so the comparison at the end sees the
    // entries of the last step alone.
    ScriptedTaskLog::Take();

    // The level reaches the bound: 2 < 2 is false, and the next update has to finish the child and
    // fail.
    character.SetParameterValue(kHungry, 40.0f, 2);
    EXPECT_EQ(Step(agent), 1);
    EXPECT_EQ(ScriptedTaskLog::Take(), "c:Finish(i)");
}

TEST_F(ParameterTasks, ValueGateEndsItsChildOnceTheValueLeavesTheRelation)
{
    auto* value = new BTTaskDravonEntityCheckParameterValueDecorator();
    value->AddChild(Leaf("c"));
    Own(value);
    Set(*value, "Parameter", "Hungry");
    Set(*value, "Value", "0.5");
    Set(*value, "Relation", "4");
    Agent& agent = MakeCharacter(*value);
    DravonItemEntity& character = Character(agent);
    character.SetParameterValue(kHungry, 0.75f);
    EXPECT_EQ(Step(agent), 2);
    // 0.5 is exact as a float and as parsed text, so this is the bound itself. "Greater Equal"
    // still holds at 0.5 and fails at 0.49, the first value below it that the test sets.
    character.SetParameterValue(kHungry, 0.5f);
    EXPECT_EQ(Step(agent), 2) << "at the bound";
    character.SetParameterValue(kHungry, 0.49f);
    EXPECT_EQ(Step(agent), 1);
}

// The rows form one history of a single character, so each result depends on the rows above and
// their order must be kept. The gate is set to rises that arrive at level 3; "UseFrom" is not set,
// so the level before is not asked for.
TEST_F(ParameterTasks, LevelChangeGatePassesOncePerMatchingChange)
{
    auto* change = new BTTaskDravonEntityCheckParameterLevelChangeDecorator();
    change->AddChild(Leaf("c", "0"));
    Own(change);
    Set(*change, "Parameter", "Hungry");
    Set(*change, "Direction", "1");
    Set(*change, "UseTo", "1");
    Set(*change, "To", "3");
    Agent& agent = MakeCharacter(*change);
    DravonItemEntity& character = Character(agent);

    struct LevelStep
    {
        const char* what;
        // The level to set (kDravonNoParameterLevel: a value change only;
        // 0 with `other`: a change of another parameter); -1000: none.
        i32 level;
        bool other;
        i32 expected;
    };
    // Needs to differ from kDravonNoParameterLevel: this one means that no setter is called for
    // the row, the other that the setter is called and changes the value without touching the
    // level.
    constexpr i32 kNone = -1000;
    // Two rows pass, both 2 to 3. A rise to 2 or 4 misses the wanted level, and 4 to 3 reaches it
    // from the wrong side. The second rise to 3 passes because the level had left it in between,
    // which makes it a new change.
    const std::vector<LevelStep> steps = {
        {"a fresh character", kNone, false, 1},
        {"up from 0 to 2", 2, false, 1},
        {"up from 2 to 3", 3, false, 0},
        {"no further change", kNone, false, 1},
        {"still none", kNone, false, 1},
        {"a value change without a level", kDravonNoParameterLevel, false, 1},
        {"another parameter's level", 5, true, 1},
        {"up from 3 to 4", 4, false, 1},
        {"down from 4 to 3", 3, false, 1},
        {"down from 3 to 2", 2, false, 1},
        {"up from 2 to 3 again", 3, false, 0},
        {"and not twice", kNone, false, 1},
    };
    for (const LevelStep& s : steps)
    {
        if (s.level != kNone)
            character.SetParameterValue(s.other ? NameString("Tired") : kHungry, 1.0f, s.level);
        // The gate is asked after every row, also when nothing was set, because a pass uses the
        // change up: the row after "up from 2 to 3" gets 1 though the level is still 3.
        EXPECT_EQ(Gate(agent), s.expected) << s.what;
    }
}

// The rows show what the settings mean: "0" accepts either direction, "2" a fall, and "9", outside
// the known values, nothing. With "UseFrom" on, the change 4 to 1 passes for "From" 4 and fails
// for "From" 3.
TEST_F(ParameterTasks, LevelChangeGateFiltersOnTheLevelBeforeAndTheDirection)
{
    struct FilterCase
    {
        // Three pairs of property name and text. The third slot sets "UseTo" or "From", depending
        // on what the row tests; properties not named keep their defaults.
        const char* settings[3][2];
        i32 from;
        i32 to;
        i32 expected;
    };
    const std::vector<FilterCase> cases = {
        {{{"Direction", "0"}, {"UseFrom", "0"}, {"UseTo", "0"}}, 4, 1, 0},
        {{{"Direction", "2"}, {"UseFrom", "0"}, {"UseTo", "0"}}, 4, 1, 0},
        {{{"Direction", "2"}, {"UseFrom", "0"}, {"UseTo", "0"}}, 1, 4, 1},
        {{{"Direction", "0"}, {"UseFrom", "1"}, {"From", "4"}}, 4, 1, 0},
        {{{"Direction", "0"}, {"UseFrom", "1"}, {"From", "3"}}, 4, 1, 1},
        {{{"Direction", "9"}, {"UseFrom", "0"}, {"UseTo", "0"}}, 4, 1, 1},
    };
    for (const FilterCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.settings[0][1] << c.settings[1][0] << c.settings[2][1] << " "
                                        << c.from << "->" << c.to);
        auto* change = new BTTaskDravonEntityCheckParameterLevelChangeDecorator();
        change->AddChild(Leaf("c", "0"));
        Own(change);
        Set(*change, "Parameter", "Hungry");
        for (const auto& setting : c.settings)
            Set(*change, setting[0], setting[1]);
        Agent& agent = MakeCharacter(*change);
        Character(agent).SetParameterValue(kHungry, 1.0f, c.from);
        // The result is dropped on purpose. Setting the starting level is itself a change, and
        // this evaluation puts it behind the gate, so the next one has just the step from `from`
        // to `to` to judge.
        Gate(agent);
        Character(agent).SetParameterValue(kHungry, 1.0f, c.to);
        EXPECT_EQ(Gate(agent), c.expected);
    }
}

// The change schemes of the sample emotion configuration, as the game reads
// it from "common".
class ParameterSchemes : public ParameterTasks
{
protected:
    void SetUp() override
    {
        // The configuration is shared by the whole process, so it is emptied before the sample is
        // loaded, and the sample file has to be written before Load can find it. A failed ASSERT
        // here makes the test framework skip the test body but still run TearDown.
        ParameterTasks::SetUp();
        ASSERT_TRUE(m_common.IsMounted());
        GetDravonEmotionalInfluenceConfig().Reset();
        m_common.WriteBuiltSample("EmotionalInfluenceConfig.bin.xml");
        ASSERT_TRUE(GetDravonEmotionalInfluenceConfig().Load());
    }
    void TearDown() override
    {
        // The configuration outlives the fixture; without this the sample schemes would still be
        // loaded in whatever test runs next.
        GetDravonEmotionalInfluenceConfig().Reset();
        ParameterTasks::TearDown();
    }

    ScratchCommonMount m_common;
};

TEST_F(ParameterSchemes, ASampleSchemeChangesValuesAndLeavesTheLevels)
{
    // "WarmEvening": "Depressed" lowered by 5, "Cold" replaced by 0.
    auto* action = new BTTaskDravonEntityChangeParameter();
    Own(action);
    Set(*action, "ParameterChangeSchemeName", "WarmEvening");
    Agent& agent = MakeCharacter(*action);
    DravonItemEntity& character = Character(agent);
    character.SetParameterValue(NameString("Depressed"), 30.0f, 2);
    character.SetParameterValue(NameString("Cold"), 12.0f, 1);
    // Taken after the two set-up writes, so the difference checked later is the work of the action
    // alone.
    const i32 changesBefore = character.GetParameterChangeCount();

    EXPECT_EQ(Step(agent), 0);
    i32 level = 0;
    i32 changes = 0;
    // 30 - 5 = 25, with the level still 2. The parameter's own change count is 1 after two writes,
    // the set-up and the scheme, so the write that first created the parameter is not part of it.
    EXPECT_FLOAT_EQ(character.GetParameterValue(NameString("Depressed"), &level, nullptr, &changes), 25.0f);
    EXPECT_EQ(level, 2);
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(character.GetParameterValue(NameString("Cold"), &level, nullptr, &changes), 0.0f);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(changes, 1);
    // The character's count rises once for each parameter the scheme touches, "Depressed" and
    // "Cold".
    EXPECT_EQ(character.GetParameterChangeCount(), changesBefore + 2);

    // Once more: the added change adds again, the replacement stays.
    EXPECT_EQ(Step(agent), 0);
    EXPECT_FLOAT_EQ(character.GetParameterValue(NameString("Depressed")), 20.0f);
    EXPECT_FLOAT_EQ(character.GetParameterValue(NameString("Cold")), 0.0f);
}

// Three outcomes are kept apart: an unknown scheme succeeds and does nothing, a known scheme
// without the wanted target fails, and with a target the change lands there. The agent's count is
// compared again at the end to show that none of the three touched the agent.
TEST_F(ParameterSchemes, UnknownSchemesAndMissingTargetsChangeNothing)
{
    auto* action = new BTTaskDravonEntityChangeParameter();
    Own(action);
    Set(*action, "ParameterChangeSchemeName", "warmevening");
    Agent& agent = MakeCharacter(*action);
    DravonItemEntity& character = Character(agent);
    character.SetParameterValue(NameString("Depressed"), 30.0f, 2);
    const i32 changesBefore = character.GetParameterChangeCount();
    EXPECT_EQ(Step(agent), 0) << "a scheme name is exact; none found still succeeds";
    EXPECT_EQ(character.GetParameterChangeCount(), changesBefore);

    Set(*action, "ParameterChangeSchemeName", "WarmEvening");
    Set(*action, "ChangeInTargetInsteadOfMe", "1");
    EXPECT_EQ(Step(agent), 1) << "no target";
    DravonItemEntity target;
    target.SetParameterValue(NameString("Depressed"), 8.0f);
    Aim(agent, &target);
    EXPECT_EQ(Step(agent), 0);
    // 8 - 5 = 3: the scheme adds its change to the target's own value, not to the agent's 30.
    EXPECT_FLOAT_EQ(target.GetParameterValue(NameString("Depressed")), 3.0f);
    EXPECT_EQ(character.GetParameterChangeCount(), changesBefore);
}

TEST_F(ParameterTasks, DependencySolveAsksTheCharactersParameterComponent)
{
    auto* solve = new BTTaskDravonEntitySolveParameterDependencyShelter();
    Own(solve);
    Agent& agent = MakeCharacter(*solve);
    // The pointer is kept after the component is added, because the recorded calls are read from
    // it once the task has run. It is good for as long as the character holds the component.
    auto* parameters = new RecordingParameterComponent();
    Character(agent).AddComponent(parameters);
    EXPECT_EQ(Step(agent), 0);
    // The whole list is compared, so a second call in the same step would fail the test as well as
    // a missing one.
    EXPECT_EQ(parameters->m_calls, std::vector<std::string>{"96:0"});

    auto* other = new BTTaskDravonEntitySolveParameterDependencyShelter();
    Own(other);
    EXPECT_EQ(Step(MakeAgent(*other)), 1) << "an agent that is no character";
}

TEST_F(ParameterTasks, PsycheGateMatchesTheEmotionalComponentsAnswerExactly)
{
    DravonEmotionalComponentConfig config;
    config.m_psycheTag = NameString("Gentle");
    config.m_psycheTagModifier = NameString("Shaken");
    auto* psyche = new BTTaskDravonEntityCheckPsycheDecorator();
    psyche->AddChild(Leaf("c"));
    Own(psyche);
    Agent& agent = MakeCharacter(*psyche);
    // The factory returns a base pointer. The cast relies on this configuration creating a
    // DravonEmotionalComponent, and it is needed to reach the trauma flag, which the rows switch
    // directly.
    auto* emotions = static_cast<DravonEmotionalComponent*>(config.CreateComponent(0));
    Character(agent).AddComponent(emotions);

    struct PsycheCase
    {
        bool traumatised;
        const char* tag;
        const char* subTag;
        i32 expected;
    };
    // The sub-tag is the variant in force while the character is traumatised.
    const std::vector<PsycheCase> cases = {
        {false, "Gentle", "", 0},      {false, "Gentle", "Shaken", 1},
        {false, "gentle", "", 1},      {false, "", "", 1},
        {true, "Gentle", "Shaken", 0}, {true, "Gentle", "", 1},
        {true, "Gentle", "shaken", 1}, {true, "Stern", "Shaken", 1},
    };
    for (const PsycheCase& c : cases)
    {
        // All rows share one component and one node, so flag, tag and sub-tag are set anew each
        // time. "Gentle" with "Shaken" fails while the flag is off and passes while it is on;
        // "gentle" or "shaken" in lower case is refused, as the comparison respects case.
        emotions->m_traumatised = c.traumatised;
        Set(*psyche, "PsycheTag", c.tag);
        Set(*psyche, "PsycheSubTag", c.subTag);
        EXPECT_EQ(Gate(agent), c.expected) << c.traumatised << " " << c.tag << "/" << c.subTag;
    }

    // Without an emotional component both answers stay empty.
    Set(*psyche, "PsycheTag", "");
    Set(*psyche, "PsycheSubTag", "");
    Set(*psyche, "CheckTargetInsteadOfMe", "1");
    DravonItemEntity target;
    Aim(agent, &target);
    EXPECT_EQ(Gate(agent), 0);
    Set(*psyche, "PsycheTag", "Gentle");
    // The agent itself is "Gentle", so the failure shows that the target's answer is used and the
    // agent's is not.
    EXPECT_EQ(Gate(agent), 1);
    Aim(agent, nullptr);
    Set(*psyche, "PsycheTag", "");
    EXPECT_EQ(Gate(agent), 1) << "no target";
}

TEST_F(ParameterTasks, HitPointGatesThroughTheHealthComponent)
{
    DravonHPComponentConfig config;
    config.m_health = 100.0f;
    // The payload is the address of the lambda's own parameter, which is gone when the lambda
    // returns. The component has to take the share during the call and must not keep the pointer.
    auto setShare = [](DravonItemEntity& entity, float share)
    { entity.SendGameEvent(DRAVON_EVENT_SETHPPERCENTAGE, &share, false); };

    auto* ratio = new BTTaskDravonEntityHPCheckDecorator();
    ratio->AddChild(Leaf("r"));
    Own(ratio);
    Set(*ratio, "HPPercent", "0.5");
    Set(*ratio, "Relation", "0");
    Agent& agent = MakeCharacter(*ratio);
    Character(agent).AddComponent(config.CreateComponent(0));
    setShare(Character(agent), 0.4f);
    EXPECT_EQ(Gate(agent), 0) << "40 of 100";
    setShare(Character(agent), 0.5f);
    EXPECT_EQ(Gate(agent), 1) << "50 of 100";

    // The bound share is read from the tree variable.
    Bind(*ratio, "HPPercent", "Share");
    SpeakerTable scope;
    // The share is still 50 of 100. Against the literal 0.5 it failed just above; 0.5 < 0.75
    // passes, so the bound variable has replaced the literal.
    scope.Set("Share", "0.75");
    agent.instance->SetSpeakerTable(&scope);
    EXPECT_EQ(Gate(agent), 0);
    // The instance was given the address of a local table, so the table is detached before it goes
    // out of scope.
    agent.instance->SetSpeakerTable(nullptr);

    // The agent's hit points against the target's plus the offset.
    auto* compare = new BTTaskDravonEntityCompareHPDecorator();
    compare->AddChild(Leaf("c"));
    Own(compare);
    Set(*compare, "HPOffset", "10");
    Set(*compare, "Relation", "3");
    Agent& fighter = MakeCharacter(*compare);
    DravonHPComponentConfig fighterConfig;
    fighterConfig.m_health = 60.0f;
    Character(fighter).AddComponent(fighterConfig.CreateComponent(0));
    EXPECT_EQ(Gate(fighter), 1) << "no target";
    DravonItemEntity target;
    // The first configuration serves again and gives the target 100 hit points, so a share of 0.49
    // stands for 49 points against the fighter's 60.
    target.AddComponent(config.CreateComponent(0));
    Aim(fighter, &target);
    setShare(target, 0.49f);
    EXPECT_EQ(Gate(fighter), 0) << "60 > 49 + 10";
    setShare(target, 0.5f);
    EXPECT_EQ(Gate(fighter), 1) << "60 is not > 50 + 10";
    // Nothing but the relation changes: at 60 against 60, "Greater" refuses and "Greater Equal"
    // passes, which places the offset sum exactly on the bound.
    Set(*compare, "Relation", "4");
    EXPECT_EQ(Gate(fighter), 0) << "60 >= 50 + 10";

    // A target without a health component counts as 0 hit points.
    DravonItemEntity bare;
    Aim(fighter, &bare);
    Set(*compare, "Relation", "3");
    EXPECT_EQ(Gate(fighter), 0) << "60 > 0 + 10";
}

TEST_F(ParameterTasks, HitPointShareWithoutAPositiveFiniteMaximumFails)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct ShareCase
    {
        float current;
        float maximum;
        const char* relation;
        i32 expected;
    };
    // Each relation here would hold for some reading of the undefined share
    // (0/0, 5/0 = inf, x/inf = 0): the gate fails all the same.
    const std::vector<ShareCase> cases = {
        {0.0f, 0.0f, "4", 1}, {5.0f, 0.0f, "3", 1},  {5.0f, -10.0f, "0", 1}, {5.0f, inf, "0", 1},
        {5.0f, nan, "0", 1},  {5.0f, 10.0f, "0", 1}, {4.0f, 10.0f, "0", 0},
    };
    for (const ShareCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.current << "/" << c.maximum << " relation " << c.relation);
        auto* ratio = new BTTaskDravonEntityHPCheckDecorator();
        ratio->AddChild(Leaf("r"));
        Own(ratio);
        Set(*ratio, "HPPercent", "0.5");
        Set(*ratio, "Relation", c.relation);
        Agent& agent = MakeCharacter(*ratio);
        Character(agent).AddComponent(new HPAnswer(c.current, c.maximum));
        EXPECT_EQ(Gate(agent), c.expected);
    }
    // Nobody answers the hit-point question for this character. The gate has to treat that as a
    // failure and not compare figures that no component filled in.
    auto* unanswered = new BTTaskDravonEntityHPCheckDecorator();
    unanswered->AddChild(Leaf("r"));
    Own(unanswered);
    Set(*unanswered, "Relation", "4");
    EXPECT_EQ(Gate(MakeCharacter(*unanswered)), 1) << "no health component";
}

// The recovery remark finds its target again through the scene's entity
// manager, by GUID.
class RecoveryRemark : public ParameterTasks
{
protected:
    void SetUp() override
    {
        ParameterTasks::SetUp();
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        // Drops whatever the set-up logged, since the test ends by requiring an empty log.
        m_log.Clear();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the base is torn down first, so whatever it releases can still
        // reach the entity manager, and the manager closes last.
        ParameterTasks::TearDown();
        GetEntityManager().Close();
    }
};

TEST_F(RecoveryRemark, StandsOnAgentAndTargetWhileTheChildRuns)
{
    auto* remark = new BTTaskDravonEntityRecoveryInfoDecorator();
    // Running at the first update, success at the second: the remarks can be seen in between and
    // must be gone after it. The pointer is kept so that the script can be rewound and replaced
    // for the later runs.
    ScriptedGameAction* child = Leaf("c", "20");
    remark->AddChild(child);
    Own(remark);
    Set(*remark, "ParameterName", "Wounded");
    Set(*remark, "StringName", "Bandaged");
    Agent& agent = MakeCharacter(*remark);
    DravonItemEntity& me = Character(agent);
    // Held by a unique_ptr because the test destroys the target in the middle of a run. Its GUID
    // is set before the run starts, as that is what the remark uses to find it again at the end.
    auto target = std::make_unique<DravonItemEntity>();
    SimpleGUID guid;
    guid.m_bytes[0] = 0x42;
    target->SetGUID(guid);
    Aim(agent, target.get());

    // Flattens the entries to "key:text" followed by "+" for the short form or "-" otherwise, so
    // one comparison covers number, order and content of the remarks.
    auto remarks = [](DravonItemEntity& entity)
    {
        std::string all;
        for (const DravonRecoveryInfoEntry& entry : entity.GetRecoveryInfos())
            all += std::string(entry.m_key.c_str()) + ":" + entry.m_text.c_str() +
                   (entry.m_shortForm ? "+" : "-");
        return all;
    };
    EXPECT_EQ(Step(agent), 2);
    EXPECT_EQ(remarks(me), "Wounded:Bandaged+");
    EXPECT_EQ(remarks(*target), "Wounded:Bandaged+");
    EXPECT_EQ(Step(agent), 0);
    EXPECT_EQ(remarks(me), "");
    EXPECT_EQ(remarks(*target), "");

    // Without a target now: only the agent has the remark; the earlier
    // target, found again by its GUID, is left as it is.
    Aim(agent, nullptr);
    // Rewinds the script to its first answer, so "20" plays through a second time.
    child->m_executes.next = 0;
    EXPECT_EQ(Step(agent), 2);
    EXPECT_EQ(remarks(me), "Wounded:Bandaged+");
    EXPECT_EQ(remarks(*target), "");
    EXPECT_EQ(Step(agent), 0);
    EXPECT_EQ(remarks(me), "");

    // A target gone before the child ends; the release ends the run.
    Aim(agent, target.get());
    // This child does not end by itself, so the run is still open when the target goes and when
    // the agent is released.
    child->m_executes.script = "2";
    child->m_executes.next = 0;
    EXPECT_EQ(Step(agent), 2);
    EXPECT_EQ(remarks(*target), "Wounded:Bandaged+");
    target.reset();
    // Release gives up the agent, and the entity has to survive that for its remarks to be read.
    // The copy is taken before the call, and `agent` is not used after it.
    const std::shared_ptr<DravonGameEntity> keep = agent.entity;
    Release(agent);
    EXPECT_EQ(remarks(*DravonItemEntity::From(keep.get())), "");
    // The target could not be found at the end of the last run; that is an ordinary case and must
    // not leave a line in the log.
    EXPECT_TRUE(m_log.All().empty()) << m_log.All();
}
