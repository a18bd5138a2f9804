// Presets of a recipe applied to an element: at once or animated around the
// 0.001 s threshold, the active values, the keep-position bit, removal of
// the channel's other actions, visibility changes (and none from inside the
// element's own show or hide), and the recipe's answers for preset names it
// lacks.
#include "ui/recipes/UIElementPreset.h"
#include "UIQueuedActions.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "reflection/config/ProjectConfig.h"
#include "ui/UIElement.h"
#include "ui/recipes/UIElementRecipe.h"
#include "ui/recipes/UIElementSoundReponse.h"
#include "ui/recipes/UIEventRecipe.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace presettest
{
using uirecipetest::ActionsOn;
using uirecipetest::DropActions;
using uirecipetest::QueuedAction;

constexpr u32 kClock = UIACTIONFLAG_SYSTEMTIME;
// Each value's action is expected to carry the caller's flags plus this bit, so the values of one
// application run together. The closing "wait" carries the caller's flags alone.
constexpr u32 kSideBySide = kClock | UIACTIONFLAG_DONOTWAIT;
constexpr u32 kChannel = 2;

// Position, size and scale differ from a new preset's defaults (0,0 / 64,64 / 1,1,1), so a value
// that was never copied cannot pass for one that was applied.
const Vector kPosition(10, 20, 0, 1);
const Vector kSize(30, 40, 0, 0);
const Vector kScale(2, 2, 1, 0);
const Vector kRotation(0, 0, 45, 0);
const HDRColor kColor(255, 0, 0, 128, 1.0f);

// Colour actions and the render state hold a linear vector, not the HDRColor itself, so expected
// colours go through the same conversion instead of being written out as numbers.
Vector LinearOf(const HDRColor& color)
{
    Vector linear;
    color.ToLinearVector(linear);
    return linear;
}

// Compares with gtest's tolerance of a few float steps, and with EXPECT rather than ASSERT, so one
// failure reports every component that differs.
void ExpectVectorEq(const Vector& actual, const Vector& expected)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
    EXPECT_FLOAT_EQ(actual.w, expected.w);
}

// Gives each test one element bound to one recipe. Tests add presets to the recipe and then apply
// them by name through the element or the recipe, or build a preset of their own and apply it
// directly.
class UIElementPresetTest : public ::testing::Test
{
protected:
    UIElementPresetTest() { element.SetRecipe(&recipe, nullptr); }
    ~UIElementPresetTest() override
    {
        // The destructor body runs before the members are destroyed, so the queue is emptied while
        // the element still exists. The project setting is global to the process and has to be put
        // back for the tests that follow.
        DropActions(element);
        g_projectConfig.m_oldUIBehaviour = m_oldBehaviour;
    }

    // A preset with the test's values, listing `active`.
    UIElementPreset& AddPreset(const char* id, std::initializer_list<const char*> active, bool hidden = false)
    {
        // All values are filled in whether or not `active` names them, so a value applied without
        // being listed shows up in the results. The recipe's list holds the raw pointer, and the
        // returned reference is good only until ClearPresets deletes the preset.
        auto* preset = new UIElementPreset();
        preset->m_id.Set(id);
        for (const char* name : active)
            preset->m_activeProperties.Add(NameString(name));
        preset->m_hidden = hidden;
        preset->m_position = kPosition;
        preset->m_size = kSize;
        preset->m_scale = kScale;
        preset->m_rotation = kRotation;
        preset->m_color = kColor;
        recipe.m_presets.Add(preset);
        return *preset;
    }

    void ClearPresets()
    {
        // The list holds plain pointers, so the presets are deleted before it is emptied. One test
        // puts a null entry in the list, which delete ignores.
        for (UIElementPreset* preset : recipe.m_presets)
            delete preset;
        recipe.m_presets.Clear();
    }

    // Read while the fixture is constructed, before a test body can change the setting.
    const bool m_oldBehaviour = g_projectConfig.m_oldUIBehaviour;
    // Declared before the element so that it is destroyed after it: the element refers to this
    // recipe for its whole life.
    UIElementRecipe recipe;
    UIElement element;
};

// One row: the preset's list and hidden value, the element's visibility beforehand, the arguments
// of Apply, and the channel's complete queue afterwards.
struct ApplicationCase
{
    const char* label;
    std::vector<const char*> active;
    // The preset's value for "Hidden". It has an effect only when the row lists "Hidden" or
    // applies all properties, and only when it disagrees with the element's current visibility.
    bool hidden;
    bool startVisible;
    float seconds;
    u32 flags;
    bool removeOtherActions;
    bool allProperties;
    // Behind a 5 s wait queued before, unless removed.
    std::vector<QueuedAction> expected;
    // The flag straight after Apply, with no time passed: a fade-out of 0.5 s already reads false
    // here while its "hide" action is still queued.
    bool visibleAfter;
};

TEST_F(UIElementPresetTest, AnimatedApplicationsQueueTheActiveValuesSideBySideThenWait)
{
    // Matches the element.Wait(5.0f, 0, kChannel) queued in the loop below. Rows that keep other
    // actions expect it in front of the new ones, and rows that remove them expect it gone.
    const QueuedAction earlier{"wait", 5.0f, 0, {}};
    const Vector linear = LinearOf(kColor);
    const std::vector<ApplicationCase> cases = {
        {"only listed values; unknown names do nothing",
         {"Position", "Color", "Bogus"},
         false,
         true,
         0.5f,
         kClock,
         false,
         false,
         {earlier,
          {"move", 0.5f, kSideBySide, kPosition},
          {"color", 0.5f, kSideBySide, linear},
          {"wait", 0.5f, kClock, {}}},
         true},
        {"every value, list ignored, in the fixed order",
         {},
         false,
         true,
         0.5f,
         kClock,
         true,
         true,
         {{"move", 0.5f, kSideBySide, kPosition},
          {"rotate", 0.5f, kSideBySide, kRotation},
          {"scale", 0.5f, kSideBySide, kScale},
          {"size", 0.5f, kSideBySide, kSize},
          {"color", 0.5f, kSideBySide, linear},
          {"wait", 0.5f, kClock, {}}},
         true},
        {"an empty list still waits",
         {},
         false,
         true,
         0.5f,
         kClock,
         false,
         false,
         {earlier, {"wait", 0.5f, kClock, {}}},
         true},
        {"exactly 0.001 s is animated",
         {"Size"},
         false,
         true,
         0.001f,
         0,
         false,
         false,
         {earlier, {"size", 0.001f, UIACTIONFLAG_DONOTWAIT, kSize}, {"wait", 0.001f, 0, {}}},
         true},
        {"0.0009 s is immediate: nothing queued",
         {"Size"},
         false,
         true,
         0.0009f,
         0,
         false,
         false,
         {earlier},
         true},
        {"the keep-position bit leaves the position alone",
         {"Position", "Scale"},
         false,
         true,
         0.5f,
         kClock | kUIPresetFlagKeepPosition,
         true,
         false,
         {{"scale", 0.5f, kSideBySide | kUIPresetFlagKeepPosition, kScale},
          {"wait", 0.5f, kClock | kUIPresetFlagKeepPosition, {}}},
         true},
        {"a visible element fades out and is hidden at once",
         {"Hidden"},
         true,
         true,
         0.5f,
         kClock,
         true,
         false,
         {{"hide", 0.5f, kSideBySide, {}}, {"wait", 0.5f, kClock, {}}},
         false},
        {"a hidden element fades in",
         {"Hidden"},
         false,
         false,
         0.5f,
         kClock,
         true,
         false,
         {{"show", 0.5f, kSideBySide | UIACTIONFLAG_REMOVEOTHERACTIONS, {}}, {"wait", 0.5f, kClock, {}}},
         true},
        {"a visibility the element already has is left alone",
         {"Hidden"},
         false,
         true,
         0.5f,
         kClock,
         true,
         false,
         {{"wait", 0.5f, kClock, {}}},
         true},
    };
    // All rows share one element, so each starts by dropping the last row's actions and setting
    // the visibility. The 5 s wait is queued after that, which leaves it as the only earlier
    // action on the channel.
    for (const ApplicationCase& each : cases)
    {
        SCOPED_TRACE(each.label);
        DropActions(element);
        element.SetVisible(each.startVisible, true, true);
        element.Wait(5.0f, 0, kChannel);
        // A local preset applied directly, so the recipe's lookup by name plays no part here.
        UIElementPreset preset;
        for (const char* name : each.active)
            preset.m_activeProperties.Add(NameString(name));
        preset.m_hidden = each.hidden;
        preset.m_position = kPosition;
        preset.m_size = kSize;
        preset.m_scale = kScale;
        preset.m_rotation = kRotation;
        preset.m_color = kColor;

        // For the first row, 0.5 s with kClock and the list Position, Color, Bogus gives "move"
        // and "color" with kSideBySide, then a 0.5 s "wait" with kClock. "Bogus" adds nothing, and
        // size, scale and rotation are set on the preset but not listed, so they stay out.
        preset.Apply(&element, each.seconds, each.flags, kChannel, each.removeOtherActions,
                     each.allProperties);

        // Compares the whole queue, so the order, the flags and the absence of further actions are
        // all checked.
        EXPECT_EQ(ActionsOn(element, kChannel), each.expected);
        EXPECT_EQ(element.IsVisibleFlag(), each.visibleAfter);
    }
}

TEST_F(UIElementPresetTest, AnImmediateApplicationSetsEveryActiveValueAtOnce)
{
    AddPreset("Gone", {"Hidden", "Position", "Rotation", "Scale", "Size", "Color"}, true);
    // Zero seconds is below the 0.001 s threshold, so the values are set directly. This call also
    // covers the route from the element to its recipe and on to the preset by name.
    EXPECT_TRUE(element.ApplyRecipePreset("Gone", false, 0.0f, 0, kChannel, false, false));

    EXPECT_FALSE(element.IsVisibleFlag());
    EXPECT_NE(element.GetFlags() & UIFLAG_HIDDEN, 0u);
    // An immediate application leaves out the closing wait too, not just the value actions.
    EXPECT_TRUE(ActionsOn(element, kChannel).empty());
    // The values must have reached the render state as well as the element's own flags.
    const UIElementRenderState& render = element.RenderState();
    EXPECT_NE(render.flags & UIFLAG_HIDDEN, 0u);
    ExpectVectorEq(render.position, kPosition);
    ExpectVectorEq(render.rotation, kRotation);
    ExpectVectorEq(render.scale, kScale);
    ExpectVectorEq(render.size, kSize);
    ExpectVectorEq(render.color, LinearOf(kColor));
}

// A show or hide callback applying a preset that lists "Hidden" (the
// opposite of the change under way) and "Position", animated.
void ApplyFlipPreset(SafePointerRoot*, UIEventInfo* info)
{
    // The preset is looked up when the event fires, so "Flip" has to be in the recipe before the
    // visibility changes. Half a second makes it an animated application.
    info->element->ApplyRecipePreset("Flip", false, 0.5f, 0, kChannel, false, false);
}

TEST_F(UIElementPresetTest, APresetAppliedFromTheElementsOwnShowOrHideLeavesTheVisibilityAlone)
{
    struct Case
    {
        const char* label;
        u32 eventKind;
        bool showing;
    };
    for (const Case& each : {Case{"from the show event", UIEVENT_ONSHOW, true},
                             Case{"from the hide event", UIEVENT_ONHIDE, false}})
    {
        SCOPED_TRACE(each.label);
        ClearPresets();
        // The hidden value equals `showing`, so the preset asks for the reverse: during a show it
        // wants the element hidden, during a hide it wants it visible.
        AddPreset("Flip", {"Hidden", "Position"}, each.showing);
        // The last round's callback must go before the visibility is prepared. The hide round
        // first shows the element, which would otherwise fire the show callback left from the
        // round before and apply "Flip" too early.
        element.ClearEventCallbacks();
        DropActions(element);
        element.SetVisible(!each.showing, true, true);
        element.AddEventCallback(&element, &ApplyFlipPreset, each.eventKind, 0);

        // The change under test: it fires the callback, which applies "Flip" while the change is
        // still under way.
        element.SetVisible(each.showing, true, true);

        EXPECT_EQ(element.IsVisibleFlag(), each.showing);
        EXPECT_EQ((element.GetFlags() & UIFLAG_HIDDEN) == 0, each.showing);
        if (each.showing)
        {
            // The other values still move; no fade was queued.
            const std::vector<QueuedAction> expected = {{"move", 0.5f, UIACTIONFLAG_DONOTWAIT, kPosition},
                                                        {"wait", 0.5f, 0, {}}};
            EXPECT_EQ(ActionsOn(element, kChannel), expected);
        }
    }
    element.ClearEventCallbacks();
}

TEST_F(UIElementPresetTest, APresetNameTheRecipeLacksFallsBackOnlyWhenAskedOrInTheOldBehaviour)
{
    const Vector recipePosition(7, 8, 0, 1);
    const Vector elsewhere(100, 100, 0, 1);
    // The position tells the outcomes apart: (7, 8) means the recipe's own values were applied,
    // (100, 100) means the element was left alone.
    recipe.m_position = recipePosition;
    struct Case
    {
        const char* label;
        const char* name;
        u32 flags;
        bool oldBehaviour;
        // 0: no presets; 1: one preset; 2: a null entry first, then a preset.
        int presets;
        // Both the expected return value and the choice between the two positions.
        bool applied;
    };
    const Case cases[] = {
        {"unknown name", "Missing", 0, false, 1, false},
        {"unknown name with the reset flag", "Missing", UIACTIONFLAG_RESETIFNOPRESET, false, 1, true},
        {"no name with the reset flag", nullptr, UIACTIONFLAG_RESETIFNOPRESET, false, 0, true},
        {"old behaviour with a preset", "Missing", 0, true, 1, true},
        {"old behaviour without presets", "Missing", 0, true, 0, false},
        {"old behaviour with a null first entry", "Missing", 0, true, 2, false},
    };
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.label);
        ClearPresets();
        // The null has to come first: in the old behaviour this row is refused even though a
        // usable preset follows it.
        if (each.presets == 2)
            recipe.m_presets.Add(nullptr);
        // This preset lists only "Size", so a move to (7, 8) comes from the recipe itself, and
        // happens although no preset lists "Position".
        if (each.presets > 0)
            AddPreset("Other", {"Size"});
        g_projectConfig.m_oldUIBehaviour = each.oldBehaviour;
        element.SetPosition(elsewhere);

        EXPECT_EQ(recipe.ApplyPreset(each.name, &element, 0.0f, each.flags, kChannel, false, false),
                  each.applied);

        // Runs the pending render tasks so that the render state read next includes both
        // SetPosition and the application.
        RenderTaskStream::FlushTasks(true);
        ExpectVectorEq(element.RenderState().position, each.applied ? recipePosition : elsewhere);
    }
}

TEST_F(UIElementPresetTest, TheRecipesValuesCountAsListedWhenAnyPresetListsThem)
{
    AddPreset("A", {"Size"});
    AddPreset("B", {"Rotation"});
    recipe.m_size = Vector(5, 6, 0, 0);
    recipe.m_rotation = Vector(0, 0, 9, 0);
    EXPECT_TRUE(recipe.IsPropertyActiveInPresets("Rotation"));
    EXPECT_FALSE(recipe.IsPropertyActiveInPresets("Position"));

    UIElementPreset carrier;
    // The carrier's own list is empty; what counts is the lists of the recipe's presets. A lists
    // "Size" and B lists "Rotation", so both are queued, rotation first because the order is fixed
    // and does not follow the presets.
    carrier.ApplyRecipeValues(&recipe, &element, 0.5f, 0, kChannel, false, false);
    const std::vector<QueuedAction> expected = {{"rotate", 0.5f, UIACTIONFLAG_DONOTWAIT, recipe.m_rotation},
                                                {"size", 0.5f, UIACTIONFLAG_DONOTWAIT, recipe.m_size},
                                                {"wait", 0.5f, 0, {}}};
    EXPECT_EQ(ActionsOn(element, kChannel), expected);
}

TEST_F(UIElementPresetTest, PresetsAreFoundByExactNameFirstInListOrder)
{
    UIElementPreset& first = AddPreset("Pressed", {});
    AddPreset("Pressed", {});
    AddPreset("pressed", {});
    // Compared by address, since two presets share this name and only the earlier one may be
    // returned.
    EXPECT_EQ(recipe.FindPreset("Pressed"), &first);
    EXPECT_EQ(recipe.FindPreset("PRESSED"), nullptr);
    EXPECT_EQ(recipe.FindPreset(nullptr), nullptr);

    // The record names the class of the returned object: the preset's when one is found, the
    // recipe's when the recipe stands in for it.
    const RTTIClass* record = nullptr;
    EXPECT_EQ(recipe.GetPresetOrSelf("Pressed", record), &first);
    EXPECT_EQ(record, UIElementPreset::GetStaticRTTIClass());
    // The cast gives all three entries the type const char*; a bare nullptr would stop the list's
    // type from being deduced.
    for (const char* notFound : {"Missing", "", static_cast<const char*>(nullptr)})
    {
        EXPECT_EQ(recipe.GetPresetOrSelf(notFound, record), &recipe);
        EXPECT_EQ(record, recipe.GetRTTIClass());
    }
}

TEST_F(UIElementPresetTest, TheClassRecordsListTheirPropertiesInOrderWithTheirFlags)
{
    using Table = std::vector<std::pair<std::string, u32>>;
    // An exact list of names, order and flags, so adding, moving or reflagging a property means
    // updating it here. A record holds only the class's own properties: UIEventRecipePreset does
    // not repeat the "Action" of UIEventRecipe.
    const std::pair<const RTTIClass*, Table> records[] = {
        {UIElementPreset::GetStaticRTTIClass(),
         {{"Id", 0},
          {"Hidden", 0},
          {"Position", 0x40},
          {"Size", 0x40},
          {"Scale", 0x40},
          {"Rotation", 0x40},
          {"Color", 0},
          {"ActiveProperties", 0x2}}},
        {UIEventRecipe::GetStaticRTTIClass(), {{"Action", 0x4001}}},
        {UIEventRecipePreset::GetStaticRTTIClass(), {{"Preset name", 0}, {"Time", 0}}},
        {UIEventRecipeAnimation::GetStaticRTTIClass(), {{"Loop", 0}, {"Presets", 0x110000}}},
        {UIApplyPreset::GetStaticRTTIClass(), {{"Preset name", 0}, {"Time", 0}}},
        {UIElementSoundReponse::GetStaticRTTIClass(), {{"Event id", 0x80}, {"Sound", 0}}},
    };
    for (const auto& [record, expected] : records)
    {
        SCOPED_TRACE(record->GetClassName());
        Table actual;
        for (const RTTIProperty* property : record->GetProperties())
            actual.emplace_back(property->GetName(), property->GetFlags());
        EXPECT_EQ(actual, expected);
    }
}

TEST_F(UIElementPresetTest, TheFactoryMakesEachClassWithItsLabelAndDefaults)
{
    const std::pair<const char*, const char*> labels[] = {
        {"UIEventRecipe", "Do nothing"},
        {"UIEventRecipePreset", "Apply preset with customable time"},
        {"UIEventRecipeAnimation", "Apply animation"},
    };
    for (const auto& [className, label] : labels)
    {
        SCOPED_TRACE(className);
        std::unique_ptr<RTTIPolyBaseClass> made(ClassFactory::Create(className));
        ASSERT_NE(made, nullptr);
        // The factory returns the common base, so the cast also checks that each class derives
        // from UIEventRecipe.
        auto* eventRecipe = dynamic_cast<UIEventRecipe*>(made.get());
        ASSERT_NE(eventRecipe, nullptr);
        EXPECT_STREQ(eventRecipe->GetClassName(), className);
        // The label is the default text of m_action, set on construction.
        EXPECT_STREQ(eventRecipe->m_action.c_str(), label);
        EXPECT_FALSE(eventRecipe->Run(&element)) << "nothing to apply";
    }
    std::unique_ptr<RTTIPolyBaseClass> made(ClassFactory::Create("UIElementPreset"));
    const auto* preset = dynamic_cast<UIElementPreset*>(made.get());
    ASSERT_NE(preset, nullptr);
    ExpectVectorEq(preset->m_size, Vector(64, 64, 0, 0));
    ExpectVectorEq(preset->m_scale, Vector(1, 1, 1, 0));
    ExpectVectorEq(preset->m_position, Vector(0, 0, 0, 1));
    EXPECT_EQ(preset->m_color, HDRColor());
}

TEST_F(UIElementPresetTest, SoundResponsesAreLabelledWithTheirEventsName)
{
    // The label function is fetched from the class record and called with an untyped object
    // address, so it has to be paired with an object of that same class.
    const RTTIClass::DisplayTextFunction label =
        UIElementSoundReponse::GetStaticRTTIClass()->GetDisplayTextFunction();
    ASSERT_NE(label, nullptr);
    // 18 is the last id with a name, and 19, just past it, must give an empty string. The names
    // are compared letter for letter, spelling included.
    const std::pair<u32, const char*> cases[] = {
        {0, "OnShow"}, {6, "OnSelectedHightlight"}, {8, "OnUnpress"}, {18, "OnCustomEvent"}, {19, ""}};
    for (const auto& [id, name] : cases)
    {
        UIElementSoundReponse response;
        response.m_eventId = id;
        // Filled beforehand so that the empty result for 19 has to be written by the function; a
        // buffer left untouched would still read "stale".
        char buffer[64] = "stale";
        label(RTTIObjectAddress(&response), buffer, sizeof(buffer));
        EXPECT_STREQ(buffer, name) << id;
    }
}
} // namespace presettest
