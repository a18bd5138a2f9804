/*
 * Checks how a graph template turns its Definition text into states and transitions, and how these
 * fare in a rebuild, a name lookup and a save and load. GraphOf makes a template from a text, and
 * StatesOf copies its states into plain strings, so that a whole graph is compared with one
 * EXPECT_EQ. The equality operators and PrintTo serve that comparison and its failure message.
 * Each test makes its own templates, so the tests can run in any order.
 */
#include "scene/templates/MeshAnimationGraphTemplate.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "reflection/TemplateTypeTable.h"
#include "scene/MeshAnimationGraphEntity.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A state as the tests write it: name, then {to state, animation, target}.
struct ExpectedTransition
{
    std::string toState;
    std::string animation;
    // Index of the state named `toState` in the graph's state list, or -1 when no state has that
    // name, as for "prone" in the loading test.
    i32 target;
};
struct ExpectedState
{
    std::string name;
    std::vector<ExpectedTransition> transitions;
};

// Stores the text and then reports the change, since the states are rebuilt in OnPropertyChanged.
// The check is an EXPECT because gtest's ASSERT macros return without a value and so can't be used
// in a function that returns one.
std::unique_ptr<MeshAnimationGraphTemplate> GraphOf(const char* definition)
{
    auto graph = std::make_unique<MeshAnimationGraphTemplate>();
    EXPECT_TRUE(graph->SetPropertyFromString("Definition", definition));
    graph->OnPropertyChanged("Definition");
    return graph;
}

std::vector<ExpectedState> StatesOf(const MeshAnimationGraphTemplate& graph)
{
    std::vector<ExpectedState> states;
    for (const MeshAnimationGraphState& state : graph.GetStates())
    {
        // The reference stays valid through the inner loop because `states` grows only in the next
        // round of the outer one.
        ExpectedState& made = states.emplace_back(ExpectedState{state.m_name.c_str(), {}});
        for (const MeshAnimationGraphStateTransition& transition : state.m_transitions)
            made.transitions.push_back(
                {transition.m_toState.c_str(), transition.m_animation.c_str(), transition.m_targetIndex});
    }
    return states;
}

// Both operators stand in the namespace of their types so that the vector comparison inside
// EXPECT_EQ finds them. Vectors compare element by element, so the order of states and of
// transitions counts.
bool operator==(const ExpectedTransition& a, const ExpectedTransition& b)
{
    return a.toState == b.toState && a.animation == b.animation && a.target == b.target;
}
bool operator==(const ExpectedState& a, const ExpectedState& b)
{
    return a.name == b.name && a.transitions == b.transitions;
}
// Found by gtest through the argument's type when a comparison fails. The first state of "the
// example" prints as: idle { ->walk (idle_to_walk, 1) }
void PrintTo(const ExpectedState& state, std::ostream* out)
{
    *out << state.name << " {";
    for (const ExpectedTransition& t : state.transitions)
        *out << " ->" << t.toState << " (" << t.animation << ", " << t.target << ")";
    *out << " }";
}
} // namespace

TEST(MeshAnimationGraphTemplateTest, IsTheTemplateKindOfTypeFifteen)
{
    const TemplateTypeEntry& entry = GetTemplateTypeTable()[ENTITY_ANIMATIONGRAPH];
    ASSERT_NE(entry.m_className, nullptr);
    EXPECT_STREQ(entry.m_className, "MeshAnimationGraphTemplate");
    EXPECT_EQ(entry.m_parent, static_cast<u32>(ENTITY_NULL));

    // The test owns what CreateOfType and CreateEntity return and deletes it through the
    // unique_ptrs. `graph` is a second pointer to the same template and must not be deleted.
    std::unique_ptr<EntityTemplate> made(
        EntityTemplate::CreateOfType("Graphs/Civilian", ENTITY_ANIMATIONGRAPH));
    ASSERT_NE(made, nullptr);
    MeshAnimationGraphTemplate* graph = MeshAnimationGraphTemplate::Of(made.get());
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetTypeId(), static_cast<u32>(ENTITY_ANIMATIONGRAPH));
    EXPECT_STREQ(graph->GetEntityClassName(), "MeshAnimationGraphEntity");
    EXPECT_EQ(graph->GetStateCount(), 0);
    // A template that never got a text has a null definition, not an empty string.
    EXPECT_EQ(graph->GetDefinition(), nullptr);

    std::unique_ptr<Entity> entity(graph->CreateEntity());
    EXPECT_NE(dynamic_cast<MeshAnimationGraphEntity*>(entity.get()), nullptr);
    EXPECT_STREQ(entity->GetRTTIClass()->GetClassName(), "MeshAnimationGraphEntity");

    const RTTIClass* record = GetRTTIClassOf<MeshAnimationGraphTemplate>();
    ASSERT_STREQ(record->GetBaseClass()->GetClassName(), "EntityTemplate");
    const Dynarray<RTTIProperty*>& properties = record->GetProperties();
    ASSERT_EQ(properties.Size(), 2);
    EXPECT_STREQ(properties[0]->GetName(), "Definition");
    EXPECT_EQ(properties[0]->GetFlags(), 0x100u);
    EXPECT_STREQ(properties[1]->GetName(), "States");
}

// A line reads as from-state, to-state and animation, split at blanks and tabs. A line with fewer
// than three tokens gives no transition, and tokens after the third are dropped. A state enters
// the list when it is first named, so a to-state can have an index before its own line is read.
TEST(MeshAnimationGraphTemplateTest, DefinitionLinesBuildTheStatesInOrderOfFirstAppearance)
{
    struct Case
    {
        const char* label;
        const char* definition;
        std::vector<ExpectedState> states;
    };
    // In the last case the first line adds a as 0 and c as 1. The second line adds b as 2 and
    // finds a already there, so its transition gets target 0 and the list reads a, c, b.
    const std::vector<Case> cases = {
        {"the example",
         "idle walk idle_to_walk\nwalk idle walk_to_idle",
         {{"idle", {{"walk", "idle_to_walk", 1}}}, {"walk", {{"idle", "walk_to_idle", 0}}}}},
        {"empty", "", {}},
        {"only blank lines", "\n  \n\t\n", {}},
        {"two tokens skipped, four taken as three",
         "a b\na b anim extra\n",
         {{"a", {{"b", "anim", 1}}}, {"b", {}}}},
        {"a state leading to itself", "loop loop spin", {{"loop", {{"loop", "spin", 0}}}}},
        {"repeated lines kept in order",
         "a b first\na b second",
         {{"a", {{"b", "first", 1}, {"b", "second", 1}}}, {"b", {}}}},
        {"CRLF lines and tabs",
         "idle\twalk  start\r\nwalk run faster\r\n",
         {{"idle", {{"walk", "start", 1}}}, {"walk", {{"run", "faster", 2}}}, {"run", {}}}},
        {"to-states appended after their from-state",
         "a c ac\nb a ba",
         {{"a", {{"c", "ac", 1}}}, {"c", {}}, {"b", {{"a", "ba", 0}}}}},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<MeshAnimationGraphTemplate> graph = GraphOf(c.definition);
        EXPECT_EQ(StatesOf(*graph), c.states) << c.label;
    }
}

TEST(MeshAnimationGraphTemplateTest, LongTokensAreCutTo255Characters)
{
    // The 300 characters are cut, not rejected: the line still makes its two states, with the
    // shortened name at index 1.
    const std::string longName(300, 'x');
    std::unique_ptr<MeshAnimationGraphTemplate> graph = GraphOf(("a " + longName + " anim").c_str());
    ASSERT_EQ(graph->GetStateCount(), 2);
    EXPECT_EQ(graph->GetStates()[1].m_name.GetLength(), 255u);
}

// The property name passed in makes no difference: "Lua class" triggers the same rebuild as
// "Definition". The old states are replaced, not added to, so three states become two, and an
// empty text leaves none.
TEST(MeshAnimationGraphTemplateTest, AnyPropertyChangeRebuildsFromTheDefinition)
{
    std::unique_ptr<MeshAnimationGraphTemplate> graph = GraphOf("a b ab\nb c bc");
    ASSERT_EQ(graph->GetStateCount(), 3);
    ASSERT_TRUE(graph->SetPropertyFromString("Definition", "x y xy"));
    graph->OnPropertyChanged("Lua class");
    EXPECT_EQ(StatesOf(*graph), (std::vector<ExpectedState>{{"x", {{"y", "xy", 1}}}, {"y", {}}}));

    ASSERT_TRUE(graph->SetPropertyFromString("Definition", ""));
    graph->OnPropertyChanged("Definition");
    EXPECT_EQ(graph->GetStateCount(), 0);
}

// Names must match in case too, so "Idle" isn't found. An unknown name, an empty name and a graph
// without states all give -1.
TEST(MeshAnimationGraphTemplateTest, FindStateIndexComparesInternedNames)
{
    std::unique_ptr<MeshAnimationGraphTemplate> graph = GraphOf("idle walk go\nwalk run faster");
    EXPECT_EQ(graph->FindStateIndex(NameString("idle")), 0);
    EXPECT_EQ(graph->FindStateIndex(NameString("run")), 2);
    EXPECT_EQ(graph->FindStateIndex(NameString("Idle")), -1);
    EXPECT_EQ(graph->FindStateIndex(NameString("never-used-as-a-state")), -1);
    EXPECT_EQ(graph->FindStateIndex(NameString()), -1);
    EXPECT_EQ(GraphOf("")->FindStateIndex(NameString("idle")), -1);
}

TEST(MeshAnimationGraphTemplateTest, LoadingKeepsTheSavedStatesAndResolvesTheirTargets)
{
    std::unique_ptr<MeshAnimationGraphTemplate> saved = GraphOf("idle walk go\nwalk idle stop");
    // The saved structure lists a state the text does not: loading must not
    // parse the text again.
    MeshAnimationGraphState extra;
    extra.m_name = NameString("crouch");
    MeshAnimationGraphStateTransition toMissing;
    toMissing.m_toState = NameString("prone");
    toMissing.m_animation = NameString("drop");
    extra.m_transitions.Add(toMissing);
    // GetStates gives read access only, hence the cast. It is allowed because the template itself
    // is not const.
    const_cast<DynarraySafe<MeshAnimationGraphState>&>(saved->GetStates()).Add(extra);

    Dynarray<u8> image;
    ASSERT_TRUE(saved->SolidSerializeToImage(image, 0));
    MeshAnimationGraphTemplate loaded;
    ASSERT_TRUE(loaded.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.Size()), 0));

    EXPECT_STREQ(loaded.GetDefinition(), "idle walk go\nwalk idle stop");
    // Parsing the text would give idle and walk only, so "crouch" shows that the saved list was
    // kept. Its transition keeps the name "prone" but gets target -1, as no such state exists.
    EXPECT_EQ(StatesOf(loaded), (std::vector<ExpectedState>{{"idle", {{"walk", "go", 1}}},
                                                            {"walk", {{"idle", "stop", 0}}},
                                                            {"crouch", {{"prone", "drop", -1}}}}));
}
