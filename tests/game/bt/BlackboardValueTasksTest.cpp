/*
 * Runs the text and integer gates, the integer change and the remember tasks in small trees and
 * checks the node's answer, whether its child started and what the blackboards hold afterwards. A
 * test builds a node, sets its parameters as text, wraps it with MakeAgent(Own(...)) and advances
 * it with Step. Answers read 0 for success or a passing gate, 1 for failure and 2 for still
 * running. Bound parameters take their text from a SpeakerTable local to the case, which is
 * detached from the agent before it goes out of scope. The scene and the log are shared by the
 * rows of a test, so some rows build on what earlier ones left.
 */
#include "game/bt/tasks/BlackboardValueTasks.h"
#include "GameTaskFixture.h"
#include "ai/speakers/SpeakerTable.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/shelter/DravonScene.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <utility>

// The value tasks on real blackboards: the agent's, its target's and the
// running scene's; texts compared by identity of their interned names,
// integers changed and compared, and remembered texts kept (or not) across a
// reload of the entity's AI and of the scene.
namespace
{
constexpr const char* kTypeLine = "AI blackboard type inconsistency for variable";

class BlackboardValueTasks : public GameTaskFixture
{
protected:
    // The order matters because a test may list an agent's entity in the scene although the agent
    // owns it. If the scene ended first, it would destroy that entity and the agent would then
    // hold a dead one.
    void TearDown() override
    {
        // The agents go first: the scene's list then holds none of them.
        GameTaskFixture::TearDown();
        DravonScene::DestroyRunning();
        m_entities.clear();
    }

    // Reuses the running scene, so a test can call this anywhere and reach the same blackboard
    // until DestroyRunning is called.
    static DravonScene& EnsureScene()
    {
        if (DravonScene* scene = GetRunningDravonScene())
            return *scene;
        return DravonScene::StartNew();
    }

    // A game entity: the test's own, or one the running scene lists and so
    // owns (it destroys its game entities when it ends).
    DravonGameEntity& MakeEntity(const char* tag = nullptr, bool listInScene = false)
    {
        // The new entity gets exactly one owner below: the scene when it is listed there, else
        // m_entities. Giving it to both would delete it twice.
        auto* entity = new DravonGameEntity();
        if (tag != nullptr)
            entity->AddTag(NameString(tag));
        if (listInScene)
            EnsureScene().AddEntity(entity);
        else
            m_entities.emplace_back(entity);
        return *entity;
    }

    // The text variable is created when the name is missing. The result is used unchecked, so the
    // name must be new or already hold a text.
    static void WriteText(AIBlackboard& blackboard, const char* name, const char* text)
    {
        GetTextVariable(blackboard, name)->Set(text);
    }
    // Looking up a missing name creates an empty text in that blackboard. Tests that need to prove
    // a variable is absent therefore use FindVariable, and a name of another type shows up as
    // "<not a text>".
    static std::string TextOf(AIBlackboard& blackboard, const char* name)
    {
        const DravonBlackboardText* text = GetTextVariable(blackboard, name);
        return text != nullptr ? text->Get() : "<not a text>";
    }
    // Whether the scripted child "Child" started since the last call.
    static bool ChildStarted() { return ScriptedTaskLog::Take().find("Child:Start") != std::string::npos; }

    // The child's script keeps it running, so a gate that let it in answers 2 and cannot be
    // mistaken for one that ended with 0 or 1. The node comes back in its own type for use in the
    // makers below.
    template <class T> static T* WithChild(T* node)
    {
        node->AddChild(MakeScripted<ScriptedGameAction>("Child", "", "2"));
        return node;
    }

    std::vector<std::unique_ptr<DravonGameEntity>> m_entities;
};

// Where a gate's variable lives in a case, and what the switches can reach.
enum class Holder
{
    Agent,
    Scene,
    Target,
    // The text is written to the scene, while the target's blackboard stays without it.
    SceneWithTarget,
    // The text is still written, to the agent's own blackboard, so a gate that fell back to the
    // agent would pass and be noticed.
    NoScene,
    // As with NoScene, the agent itself holds the matching text, so the failure shows that the
    // gate does not fall back to it.
    NoTarget,
};

TEST_F(BlackboardValueTasks, GatesAnswerByVariableContentsRelationsAndSwitches)
{
    using Props = std::vector<std::pair<const char*, const char*>>;
    struct Case
    {
        const char* what;
        // A maker instead of a node, because the node is handed to its agent when the row runs.
        std::function<BehaviourNode*()> make;
        Props props;
        Holder holder;
        // The text of "Mood" (null: never written) or, for the integer gate,
        // the integer of "Count" (null: missing).
        const char* content;
        // Tree variables (named as the parameter they feed) and their texts.
        Props bound;
        // What CheckCondition answers when called directly: 0 passes, 1 refuses.
        i32 gate;
        // The node's first update (a failing gate ends it before Start): its
        // answer and whether the child ran.
        i32 tick;
        bool childRuns;
    };
    const auto checkValue = [] { return WithChild(new BTTaskDravonCheckValueDecorator()); };
    const auto multiple = []
    {
        auto* node = WithChild(new BTTaskDravonCheckMutipleValuesDecorator());
        // The list is read from the tree variable "Allowed", whose text is split at commas:
        // "Calm,Angry" allows two texts, and "Calm," allows "Calm" and the empty text.
        Bind(*node, "Values", "Allowed");
        return node;
    };
    const auto comparator = [] { return WithChild(new BTTaskDravonValueComparatorDecorator()); };
    const auto checkInt = [] { return WithChild(new BTTaskDravonEntityCheckIntDecorator()); };
    const Props mood = {{"Name", "Mood"}, {"Value", "Calm"}};
    // Takes the properties by value, so extending "mood" for one row leaves it unchanged for the
    // others.
    const auto with = [](Props props, std::initializer_list<std::pair<const char*, const char*>> more)
    {
        props.insert(props.end(), more);
        return props;
    };

    // The last three columns belong together. 0, 2, true means the gate passed and its child is
    // running; 1, 1, false means it refused; 0, 0, false means the text did not match but
    // SuccessOnFailure reports success without starting the child. With "Angry" stored and "Calm"
    // wanted, the switch alone turns 1, 1 into 0, 0.
    std::vector<Case> cases = {
        {"text equal", checkValue, mood, Holder::Agent, "Calm", {}, 0, 2, true},
        {"text differs", checkValue, mood, Holder::Agent, "Angry", {}, 1, 1, false},
        {"texts differ only in case", checkValue, mood, Holder::Agent, "calm", {}, 1, 1, false},
        {"differs, success on failure: passes, ends without the child",
         checkValue,
         with(mood, {{"SuccessOnFailure", "1"}}),
         Holder::Agent,
         "Angry",
         {},
         0,
         0,
         false},
        {"equal, success on failure: runs the child",
         checkValue,
         with(mood, {{"SuccessOnFailure", "1"}}),
         Holder::Agent,
         "Calm",
         {},
         0,
         2,
         true},
        {"never written, empty value",
         checkValue,
         {{"Name", "Mood"}},
         Holder::Agent,
         nullptr,
         {},
         0,
         2,
         true},
        {"never written, a value", checkValue, mood, Holder::Agent, nullptr, {}, 1, 1, false},
        {"empty name", checkValue, {{"Value", "Calm"}}, Holder::Agent, "Calm", {}, 1, 1, false},
        {"bound name and value",
         checkValue,
         {},
         Holder::Agent,
         "Calm",
         {{"Name", "Mood"}, {"Value", "Calm"}},
         0,
         2,
         true},
        {"scene value",
         checkValue,
         with(mood, {{"GlobalValue", "1"}}),
         Holder::Scene,
         "Calm",
         {},
         0,
         2,
         true},
        {"scene value without a scene",
         checkValue,
         with(mood, {{"GlobalValue", "1"}}),
         Holder::NoScene,
         "Calm",
         {},
         1,
         1,
         false},
        {"target value", checkValue, with(mood, {{"InTarget", "1"}}), Holder::Target, "Calm", {}, 0, 2, true},
        {"target value without a target",
         checkValue,
         with(mood, {{"InTarget", "1"}}),
         Holder::NoTarget,
         "Calm",
         {},
         1,
         1,
         false},
        {"both switches: the scene decides",
         checkValue,
         with(mood, {{"InTarget", "1"}, {"GlobalValue", "1"}}),
         Holder::SceneWithTarget,
         "Calm",
         {},
         0,
         2,
         true},
        {"both switches without a target",
         checkValue,
         with(mood, {{"InTarget", "1"}, {"GlobalValue", "1"}}),
         Holder::NoTarget,
         "Calm",
         {},
         1,
         1,
         false},

        {"one of two",
         multiple,
         {{"Name", "Mood"}},
         Holder::Agent,
         "Angry",
         {{"Allowed", "Calm,Angry"}},
         0,
         2,
         true},
        {"none of two",
         multiple,
         {{"Name", "Mood"}},
         Holder::Agent,
         "Sad",
         {{"Allowed", "Calm,Angry"}},
         1,
         1,
         false},
        {"none of two, success on failure",
         multiple,
         {{"Name", "Mood"}, {"SuccessOnFailure", "1"}},
         Holder::Agent,
         "Sad",
         {{"Allowed", "Calm,Angry"}},
         0,
         0,
         false},
        {"one of two, success on failure",
         multiple,
         {{"Name", "Mood"}, {"SuccessOnFailure", "1"}},
         Holder::Agent,
         "Calm",
         {{"Allowed", "Calm,Angry"}},
         0,
         2,
         true},
        {"a trailing comma matches a never-written text",
         multiple,
         {{"Name", "Mood"}},
         Holder::Agent,
         nullptr,
         {{"Allowed", "Calm,"}},
         0,
         2,
         true},
        {"scene list without a scene",
         multiple,
         {{"Name", "Mood"}, {"GlobalValue", "1"}},
         Holder::NoScene,
         "Calm",
         {{"Allowed", "Calm"}},
         1,
         1,
         false},

        {"two equal values",
         comparator,
         {{"Value1", "Door"}, {"Value2", "Door"}},
         Holder::Agent,
         nullptr,
         {},
         0,
         2,
         true},
        {"two different values",
         comparator,
         {{"Value1", "Door"}, {"Value2", "Window"}},
         Holder::Agent,
         nullptr,
         {},
         1,
         1,
         false},
        {"different, success on failure",
         comparator,
         {{"Value1", "Door"}, {"Value2", "Window"}, {"SuccessOnFailure", "1"}},
         Holder::Agent,
         nullptr,
         {},
         0,
         0,
         false},
        {"a bound value against a stored one",
         comparator,
         {{"Value2", "Door"}},
         Holder::Agent,
         nullptr,
         {{"Value1", "Door"}},
         0,
         2,
         true},

        {"missing integer counts as 0",
         checkInt,
         {{"Name", "Count"}, {"Relation", "2"}},
         Holder::Agent,
         nullptr,
         {},
         0,
         2,
         true},
        {"a relation outside the list fails",
         checkInt,
         {{"Name", "Count"}, {"Relation", "7"}},
         Holder::Agent,
         "0",
         {},
         1,
         1,
         false},
        {"a bound right side",
         checkInt,
         {{"Name", "Count"}, {"Relation", "3"}},
         Holder::Agent,
         "4",
         {{"Value", "3"}},
         0,
         2,
         true},
    };
    // The five relations, the variable (4) left and the parameter right,
    // against a parameter below, equal to and above it.
    const char* relations[] = {"Less", "Less Equal", "Equal", "Greater", "Greater Equal"};
    // The stored value of a relation is its position in the list above, so "2" in the single rows
    // means Equal.
    const char* indices[] = {"0", "1", "2", "3", "4"};
    const char* rights[] = {"3", "4", "5"};
    // These are gate answers, not truth values: 0 where the relation holds. Rows follow the
    // relations and columns the right sides. For Less, 4 < 3 and 4 < 4 do not hold and 4 < 5 does,
    // which gives 1, 1, 0.
    const i32 holds[5][3] = {{1, 1, 0}, {1, 0, 0}, {1, 0, 1}, {0, 1, 1}, {0, 0, 1}};
    for (int r = 0; r < 5; ++r)
    {
        for (int v = 0; v < 3; ++v)
        {
            // The remaining columns follow from the gate's answer: 0 lets the child run, so the
            // update gives 2, and 1 ends the node with 1.
            cases.push_back({relations[r],
                             checkInt,
                             {{"Name", "Count"}, {"Relation", indices[r]}, {"Value", rights[v]}},
                             Holder::Agent,
                             "4",
                             {},
                             holds[r][v],
                             holds[r][v] == 0 ? 2 : 1,
                             holds[r][v] == 0});
        }
    }

    for (const Case& c : cases)
    {
        // The last property's value is added because the three rows of a relation share its name;
        // "Less / 5" tells them apart.
        SCOPED_TRACE(std::string(c.what) +
                     (c.props.empty() ? "" : std::string(" / ") + c.props.back().second));
        BehaviourNode* node = c.make();
        for (const auto& prop : c.props)
            Set(*node, prop.first, prop.second);
        // The agent is given a pointer to this local table, hence the reset to null at the end of
        // the row.
        SpeakerTable table;
        for (const auto& bound : c.bound)
        {
            // "Allowed" is bound by its maker; the others bind the parameter
            // to a variable of its own name.
            if (std::string(bound.first) != "Allowed")
                Bind(*node, bound.first, bound.first);
            table.Set(bound.first, bound.second);
        }
        Agent& agent = MakeAgent(Own(node));
        if (!c.bound.empty())
            agent.instance->SetSpeakerTable(&table);

        // The scene and its texts carry over from row to row, which makes the order of the rows
        // matter. "both switches without a target" still finds "Calm" in the scene from the row
        // before it, so the missing target is what makes it fail.
        if (c.holder == Holder::NoScene)
            DravonScene::DestroyRunning();
        else
            EnsureScene();
        DravonGameEntity& target = MakeEntity();
        // A target entity exists in each row, but the agent knows of it in these two alone.
        if (c.holder == Holder::Target || c.holder == Holder::SceneWithTarget)
            GetEntityVariable(agent.Blackboard(), kBlackboardAttackTarget)->entity = &target;
        AIBlackboard* holder = &agent.Blackboard();
        if (c.holder == Holder::Target)
            holder = &target.GetAIBlackboard();
        else if (c.holder == Holder::Scene || c.holder == Holder::SceneWithTarget)
            holder = &EnsureScene().GetBlackboard();
        if (c.content != nullptr)
        {
            // The integer gate reads "Count" as an integer and the other gates read "Mood" as a
            // text, so the node's class decides how the content is stored.
            if (node->GetClassName() == std::string("BTTaskDravonEntityCheckIntDecorator"))
                holder->SetInt("Count", std::atoi(c.content));
            else
                WriteText(*holder, "Mood", c.content);
        }

        ScriptedTaskLog::Take();
        EXPECT_EQ(node->CheckCondition(*agent.instance, 0), c.gate);
        // Drops what the direct call logged, so that ChildStarted sees the calls of the update
        // alone.
        ScriptedTaskLog::Take();
        EXPECT_EQ(Step(agent), c.tick);
        EXPECT_EQ(ChildStarted(), c.childRuns);
        agent.instance->SetSpeakerTable(nullptr);
    }
    // Covers all rows at once: missing variables, the scene and the target must all be read
    // without a type complaint.
    EXPECT_FALSE(m_log.Contains(kTypeLine)) << m_log.All();
}

TEST_F(BlackboardValueTasks, ANeverWrittenTextIsCreatedEmptyAndAnotherTypeReadsEmpty)
{
    auto* gate = WithChild(new BTTaskDravonCheckValueDecorator());
    Set(*gate, "Name", "Mood");
    Agent& agent = MakeAgent(Own(gate));
    // "Value" was left unset and is empty, so it equals the text that this very check creates.
    EXPECT_EQ(gate->CheckCondition(*agent.instance, 0), 0);
    const AIBlackboardVariable* created = agent.Blackboard().FindVariable("Mood");
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(TextOf(agent.Blackboard(), "Mood"), "");

    agent.Blackboard().SetBool("Flag", true);
    // The same node is pointed at another variable after its agent was made; the next check must
    // use the new parameters.
    Set(*gate, "Name", "Flag");
    Set(*gate, "Value", "true");
    EXPECT_EQ(gate->CheckCondition(*agent.instance, 0), 1) << "a flag is not the text \"true\"";
    // The one line comes from the flag; creating "Mood" before it logged nothing.
    EXPECT_EQ(m_log.Count(kTypeLine), 1);
    EXPECT_TRUE(agent.Blackboard().GetBool("Flag"));
}

// Each row gets the child running on "Calm" and then changes the text beneath it. With
// BreakOnConditionChange set, the next update ends the child, and SuccessOnFailure decides whether
// that end reads 0 or 1. Without it the child goes on and the answer stays 2.
TEST_F(BlackboardValueTasks, ARunningCheckEndsItsChildOnlyWhenToldToWatchTheText)
{
    struct Case
    {
        const char* what;
        bool breakOnChange;
        bool successOnFailure;
        // The node's answer in the update after the text changed.
        i32 afterChange;
    };
    const Case cases[] = {
        {"change ignored until the node runs again", false, false, 2},
        {"change ends the child with failure", true, false, 1},
        {"change ends the child with success", true, true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto* gate = WithChild(new BTTaskDravonCheckValueDecorator());
        Set(*gate, "Name", "Mood");
        Set(*gate, "Value", "Calm");
        Set(*gate, "BreakOnConditionChange", c.breakOnChange ? "1" : "0");
        Set(*gate, "SuccessOnFailure", c.successOnFailure ? "1" : "0");
        Agent& agent = MakeAgent(Own(gate));
        WriteText(agent.Blackboard(), "Mood", "Calm");
        ASSERT_EQ(Step(agent), 2);
        // The second update shows that watching an unchanged text does not end the child, so the
        // end seen later is due to the change.
        ASSERT_EQ(Step(agent), 2) << "an unchanged text keeps the child running";
        WriteText(agent.Blackboard(), "Mood", "Angry");
        EXPECT_EQ(Step(agent), c.afterChange);
        ScriptedTaskLog::Take();
    }
}

TEST_F(BlackboardValueTasks, IntegerChangeByOperationAndWhatItMeetsInTheVariable)
{
    enum class Initially
    {
        Missing,
        Integer,
        // The variable exists and holds a number but has no type yet.
        Untyped,
        Flag,
    };
    struct Case
    {
        const char* what;
        const char* operation;
        // A bound operation text instead of the stored one.
        const char* boundOperation;
        i32 value;
        Initially initially;
        // Used by the integer rows; the untyped and flag rows start from fixed contents, and their
        // last check compares with those instead of with the expected value.
        i32 initialValue;
        i32 expected;
        int typeLines;
    };
    // The rows are chosen so that a wrong operation gives a different number. Bound "Sub" makes 5
    // - 2 = 3, where the stored Set would leave 2. Bound "Multiply" sets 2, where the stored Add
    // would make 7. A missing variable starts from 0, so Sub 3 gives -3. At the limits, INT_MAX +
    // 1 must come out as INT_MIN.
    const Case cases[] = {
        {"sub on a missing variable", "Sub", nullptr, 3, Initially::Missing, 0, -3, 0},
        {"add to an integer", "Add", nullptr, 2, Initially::Integer, 5, 7, 0},
        {"set an integer", "Set", nullptr, 9, Initially::Integer, 5, 9, 0},
        {"add wraps around", "Add", nullptr, 1, Initially::Integer, INT_MAX, INT_MIN, 0},
        {"sub wraps around", "Sub", nullptr, 1, Initially::Integer, INT_MIN, INT_MAX, 0},
        {"a bound operation name", "Set", "Sub", 2, Initially::Integer, 5, 3, 0},
        {"a bound text naming no operation sets", "Add", "Multiply", 2, Initially::Integer, 5, 2, 0},
        {"an untyped variable is read, not written", "Add", nullptr, 2, Initially::Untyped, 0, 0, 1},
        {"a flag: the type line at the read and at the write", "Add", nullptr, 2, Initially::Flag, 0, 0, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_log.Clear();
        auto* change = new BTTaskDravonEntityChangeIntValue();
        Set(*change, "Name", "Count");
        // The order is that of the stored values: the position of the row's operation name in this
        // array becomes the parameter's text, so "Sub" is stored as "2".
        const std::string operations[] = {"Set", "Add", "Sub"};
        const size_t stored =
            static_cast<size_t>(std::find(operations, operations + 3, c.operation) - operations);
        Set(*change, "Operation", std::to_string(stored).c_str());
        Set(*change, "Value", std::to_string(c.value).c_str());
        SpeakerTable table;
        if (c.boundOperation != nullptr)
        {
            Bind(*change, "Operation", "Op");
            table.Set("Op", c.boundOperation);
        }
        Agent& agent = MakeAgent(Own(change));
        agent.instance->SetSpeakerTable(&table);
        AIBlackboard& blackboard = agent.Blackboard();
        if (c.initially == Initially::Integer)
            blackboard.SetInt("Count", c.initialValue);
        else if (c.initially == Initially::Flag)
            blackboard.SetBool("Count", true);
        else if (c.initially == Initially::Untyped)
        {
            bool create = true;
            // A variable added this way has no type, so the 40 sits in it untyped until something
            // sets one.
            blackboard.FindOrAddVariable("Count", create)->value.intValue = 40;
        }

        EXPECT_EQ(Step(agent), 0) << "the change always succeeds";
        const AIBlackboardVariable* variable = blackboard.FindVariable("Count");
        ASSERT_NE(variable, nullptr);
        // The untyped variable is read without a line and refused at the write, which makes one.
        // The flag is refused at both, which makes two.
        EXPECT_EQ(m_log.Count(kTypeLine), c.typeLines) << m_log.All();
        if (c.initially == Initially::Flag)
        {
            EXPECT_EQ(variable->type, kAIBlackboardBool);
            EXPECT_TRUE(blackboard.GetBool("Count")) << "the flag is left as it was";
        }
        else if (c.initially == Initially::Untyped)
        {
            EXPECT_EQ(variable->type, kAIBlackboardUntyped);
            // Neither 42, the sum, nor 2, the parameter: the refused write leaves both type and
            // number alone.
            EXPECT_EQ(variable->value.intValue, 40);
        }
        else
        {
            EXPECT_EQ(variable->type, kAIBlackboardInt);
            EXPECT_EQ(variable->value.intValue, c.expected);
        }
        agent.instance->SetSpeakerTable(nullptr);
    }
}

TEST_F(BlackboardValueTasks, AnUntypedIntegerIsGatedByItsStoredValueWithoutALine)
{
    auto* gate = WithChild(new BTTaskDravonEntityCheckIntDecorator());
    Set(*gate, "Name", "Count");
    Set(*gate, "Relation", "2");
    Set(*gate, "Value", "40");
    Agent& agent = MakeAgent(Own(gate));
    bool create = true;
    // Untyped again, but a gate just reads it: the stored 40 counts and equals "Value".
    agent.Blackboard().FindOrAddVariable("Count", create)->value.intValue = 40;
    EXPECT_EQ(gate->CheckCondition(*agent.instance, 0), 0);
    agent.Blackboard().SetBool("Other", true);
    Set(*gate, "Name", "Other");
    Set(*gate, "Value", "0");
    // The flag is true, yet the gate sees 0, because a variable of another type is not converted.
    EXPECT_EQ(gate->CheckCondition(*agent.instance, 0), 0) << "another type reads as 0";
    // Counted over both checks, so the untyped read before it must have been silent.
    EXPECT_EQ(m_log.Count(kTypeLine), 1);
    EXPECT_EQ(agent.Blackboard().FindVariable("Missing"), nullptr);
    Set(*gate, "Name", "Missing");
    // The answer is of no interest here, just the side effect. The integer gate differs from the
    // text gate, which creates the variable it misses.
    gate->CheckCondition(*agent.instance, 0);
    EXPECT_EQ(agent.Blackboard().FindVariable("Missing"), nullptr) << "the gate creates no variable";
}

TEST_F(BlackboardValueTasks, RememberingWritesTheChosenBlackboardOrFails)
{
    struct Case
    {
        const char* what;
        const char* name;
        bool inTarget;
        bool withTarget;
        i32 result;
        // Where "Open" landed.
        bool inAgent;
        bool inTargetBlackboard;
        int missingNameLines;
    };
    // The "no target" row fails with the text in neither blackboard: the task does not fall back
    // to the agent. It fails without the name line, which belongs to the empty name.
    const Case cases[] = {
        {"the agent's own", "Door", false, false, 0, true, false, 0},
        {"the target's", "Door", true, true, 0, false, true, 0},
        {"no target", "Door", true, false, 1, false, false, 0},
        {"an empty name", "", false, false, 1, false, false, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Cleared for each row, so the missing-name count is that of this row.
        m_log.Clear();
        auto* remember = new BTTaskDravonRememberValue();
        Set(*remember, "Name", c.name);
        Set(*remember, "Value", "Open");
        Set(*remember, "InTarget", c.inTarget ? "1" : "0");
        Agent& agent = MakeAgent(Own(remember));
        // Made in each row, with a target or not, so that a write landing there by mistake would
        // be seen.
        DravonGameEntity& target = MakeEntity();
        if (c.withTarget)
            GetEntityVariable(agent.Blackboard(), kBlackboardAttackTarget)->entity = &target;
        EXPECT_EQ(Step(agent), c.result);
        // Compared with "Open" instead of tested for presence, since TextOf itself creates the
        // variable when it is missing.
        EXPECT_EQ(TextOf(agent.Blackboard(), "Door") == "Open", c.inAgent);
        EXPECT_EQ(TextOf(target.GetAIBlackboard(), "Door") == "Open", c.inTargetBlackboard);
        EXPECT_EQ(m_log.Count("BTTaskDravonRememberValue without value NAME!"), c.missingNameLines);
    }
}

TEST_F(BlackboardValueTasks, TheRememberedTextShownForAnAgentIsAlwaysItsOwn)
{
    auto* remember = new BTTaskDravonRememberValue();
    Set(*remember, "Name", "Door");
    Set(*remember, "Value", "Open");
    // The write goes to the scene, while the agent holds another text under the same name; the two
    // can then be told apart in the debug values.
    Set(*remember, "GlobalValue", "1");
    // Without an instance there is no blackboard to read, so the task shows the variable's name as
    // the value. With one, below, the name moves to the label and the text becomes the value.
    EXPECT_STREQ(remember->GetDebugValue(), "Door");
    EXPECT_STREQ(remember->GetDebugLabel(), "Value");
    Agent& agent = MakeAgent(Own(remember));
    WriteText(agent.Blackboard(), "Door", "Shut");
    EnsureScene();
    EXPECT_EQ(Step(agent), 0);
    EXPECT_EQ(TextOf(EnsureScene().GetBlackboard(), "Door"), "Open");
    char label[16] = {};
    char value[16] = {};
    remember->FillDebugInfo(*agent.instance, label, sizeof(label), value, sizeof(value));
    EXPECT_STREQ(label, "Door");
    EXPECT_STREQ(value, "Shut");
}

TEST_F(BlackboardValueTasks, OnlyPreservedTextsComeBackWhenTheEntityAIStartsAgain)
{
    // Each call runs the task once in a new tree on the same entity. The shared pointer has an
    // empty deleter because the entity belongs to m_entities, and Release ends the tree before the
    // next call builds its own.
    const auto remember = [this](DravonGameEntity& entity, const char* name, const char* value, bool preserve)
    {
        auto* task = new BTTaskDravonRememberValue();
        Set(*task, "Name", name);
        Set(*task, "Value", value);
        Set(*task, "PreserveValue", preserve ? "1" : "0");
        Agent& agent =
            MakeTree(Own(task), std::shared_ptr<DravonGameEntity>(&entity, [](DravonGameEntity*) {}));
        EXPECT_EQ(Step(agent), 0);
        Release(agent);
    };
    DravonGameEntity& dweller = MakeEntity();
    remember(dweller, "Door", "Open", true);
    remember(dweller, "Window", "Shut", true);
    // Writing the same name without PreserveValue also drops the entry kept by the line before, so
    // "Door" is the one value left in the preserved list.
    remember(dweller, "Window", "Broken", false);
    remember(dweller, "Radio", "On", false);
    EXPECT_EQ(TextOf(dweller.GetAIBlackboard(), "Window"), "Broken") << "the value written now stays";
    EXPECT_EQ(dweller.GetPreservedAIValues().Size(), 1);

    dweller.StopAI();
    // Emptied by hand between stop and start, so whatever is found afterwards must have come from
    // the preserved values.
    dweller.GetAIBlackboard().Clear();
    dweller.StartAI();
    EXPECT_EQ(TextOf(dweller.GetAIBlackboard(), "Door"), "Open");
    EXPECT_EQ(dweller.GetAIBlackboard().FindVariable("Window"), nullptr);
    EXPECT_EQ(dweller.GetAIBlackboard().FindVariable("Radio"), nullptr);
}

TEST_F(BlackboardValueTasks, OnlyPreservedSceneTextsComeBackIntoAFreshScene)
{
    const auto remember = [this](const char* name, const char* value, bool preserve)
    {
        auto* task = new BTTaskDravonRememberValue();
        Set(*task, "Name", name);
        Set(*task, "Value", value);
        Set(*task, "GlobalValue", "1");
        Set(*task, "PreserveValue", preserve ? "1" : "0");
        Agent& agent = MakeAgent(Own(task));
        EXPECT_EQ(Step(agent), 0);
    };
    DravonScene& first = EnsureScene();
    remember("Siren", "Heard", true);
    remember("Door", "Open", true);
    // Overwrites the text and withdraws its preservation. "Siren" and "Weather" remain, hence the
    // two entries counted below.
    remember("Door", "Barred", false);
    remember("Weather", "Rain", true);
    EXPECT_EQ(TextOf(first.GetBlackboard(), "Door"), "Barred");
    DynarraySafe<DravonPreservedAIValueEntry> kept;
    // The entries must be copied out before the scene is destroyed; "first" may not be used after
    // that.
    first.CopyPreservedAIValues(kept);
    ASSERT_EQ(kept.Size(), 2);

    DravonScene::DestroyRunning();
    DravonScene& second = DravonScene::StartNew();
    // Put in place before the restore, so that the preserved text "Weather" meets a variable of
    // another type.
    second.GetBlackboard().SetBool("Weather", true);
    second.RestorePreservedAIValues(kept);
    EXPECT_EQ(TextOf(second.GetBlackboard(), "Siren"), "Heard");
    EXPECT_EQ(second.GetBlackboard().FindVariable("Door"), nullptr);
    EXPECT_EQ(m_log.Count(kTypeLine), 1) << "a variable of another type keeps its value";
    EXPECT_TRUE(second.GetBlackboard().GetBool("Weather"));
    EXPECT_STREQ(second.GetSceneVariable(NameString("Weather")).c_str(), "Rain")
        << "the scene variable is set all the same";
    EXPECT_STREQ(second.GetSceneVariable(NameString("Siren")).c_str(), "Heard");
}

TEST_F(BlackboardValueTasks, RemoteRememberingWritesEveryLiveTaggedEntity)
{
    EnsureScene();
    DravonGameEntity& cook = MakeEntity("Cook", true);
    DravonGameEntity& guard = MakeEntity("Guard", true);
    // Gone before the write in the same update: skipped, never written.
    delete &MakeEntity("Cook", true);

    auto* task = new BTTaskDravonRememberRemoteValue();
    Set(*task, "Name", "Meal");
    Set(*task, "Value", "Soup");
    Set(*task, "TargetTag", "Cook");
    Set(*task, "PreserveValue", "1");
    Agent& agent = MakeAgent(Own(task));
    agent.entity->AddTag(NameString("Cook"));
    // The scene now lists an entity it does not own alone, which is the case the fixture's
    // teardown order is there for.
    EnsureScene().AddEntity(agent.entity.get());

    EXPECT_EQ(Step(agent), 0);
    EXPECT_EQ(TextOf(cook.GetAIBlackboard(), "Meal"), "Soup");
    // The preserved value is kept by the entity written to, not by the agent that ran the task.
    EXPECT_EQ(cook.GetPreservedAIValues().Size(), 1);
    EXPECT_EQ(TextOf(agent.Blackboard(), "Meal"), "Soup") << "the agent carries the tag too";
    EXPECT_EQ(guard.GetAIBlackboard().FindVariable("Meal"), nullptr);

    // The same task and agent are stepped again with changed parameters, so these must be read
    // anew at each run.
    Set(*task, "TargetTag", "Nobody");
    EXPECT_EQ(Step(agent), 0) << "no tagged entity is no failure";
    Set(*task, "Name", "");
    EXPECT_EQ(Step(agent), 1);
    // The remote task reports an empty name with the same line as the plain one.
    EXPECT_EQ(m_log.Count("BTTaskDravonRememberValue without value NAME!"), 1);
}
} // namespace
