// Event recipes and event sounds: animation sequences with their waits and
// durations, a preset event recipe reaching the subtree, the element's state
// hooks running them for animated changes, and the recipe's event sounds
// reaching the program's sound entry container (every entry of an id).
#include "ui/recipes/UIEventRecipe.h"
#include "UIQueuedActions.h"
#include "audio/SoundEngine.h"
#include "audio/SoundEntriesContainer.h"
#include "support/LogCapture.h"
#include "support/SoundCommandLog.h"
#include "ui/UIElement.h"
#include "ui/recipes/UIElementPreset.h"
#include "ui/recipes/UIElementRecipe.h"
#include "ui/recipes/UIElementSoundReponse.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace eventrecipetest
{
using uirecipetest::ActionsOn;
using uirecipetest::DropActions;
using uirecipetest::QueuedAction;

// Flags of the waits that event recipes queue. A wait queued by a test itself has flags 0, which
// tells the two apart in the expected lists.
constexpr u32 kClock = UIACTIONFLAG_SYSTEMTIME;
// Flags of the property actions. Such an action does not hold up the one behind it, so it runs
// alongside the wait queued after it, and that wait is what delays the next step.
constexpr u32 kSideBySide = kClock | UIACTIONFLAG_DONOTWAIT;

// The three values differ from one another, so an action on a queue can be traced back to the
// preset it came from.
const Vector kPositionA(10, 20, 0, 1);
const Vector kScaleB(3, 3, 1, 0);
const Vector kSizeC(50, 60, 0, 0);

// The value goes into position, scale and size alike, but only the property named by active is
// listed as active. An action for one of the other two would therefore mean that a preset applies
// more than its active properties.
UIElementPreset* MakePreset(const char* id, const char* active, const Vector& value)
{
    auto* preset = new UIElementPreset();
    preset->m_id.Set(id);
    preset->m_activeProperties.Add(NameString(active));
    preset->m_position = value;
    preset->m_scale = value;
    preset->m_size = value;
    return preset;
}

// Returns a raw pointer that the caller has to delete, as the state hook test does after each run.
UIEventRecipePreset* MakePresetEventRecipe(const char* presetName, float seconds)
{
    auto* eventRecipe = new UIEventRecipePreset();
    eventRecipe->m_presetName.Set(presetName);
    eventRecipe->m_time = seconds;
    return eventRecipe;
}

UIApplyPreset Step(const char* presetName, float seconds)
{
    UIApplyPreset step;
    step.m_presetName.Set(presetName);
    step.m_time = seconds;
    return step;
}

// An element built from a recipe with the presets "A" (moves), "B" (scales)
// and "C" (resizes).
class UIEventRecipeTest : public ::testing::Test
{
protected:
    // The presets are complete before the recipe is given to the element.
    UIEventRecipeTest()
    {
        recipe.m_presets.Add(MakePreset("A", "Position", kPositionA));
        recipe.m_presets.Add(MakePreset("B", "Scale", kScaleB));
        recipe.m_presets.Add(MakePreset("C", "Size", kSizeC));
        element.SetRecipe(&recipe, nullptr);
    }
    // Runs before the members are destroyed, so actions left over from a test are gone while the
    // element and its recipe still exist.
    ~UIEventRecipeTest() override { DropActions(element); }

    // Declared before the element on purpose: members are destroyed in reverse order, so the
    // recipe outlives the element that uses it.
    UIElementRecipe recipe;
    UIElement element;
};

TEST_F(UIEventRecipeTest, AnAnimationClearsChannelZeroThenPlaysItsStepsOneAfterAnother)
{
    for (const bool loop : {false, true})
    {
        SCOPED_TRACE(loop ? "looping" : "once");
        // The element is shared by both passes, so the looping one must not find the actions of
        // the first.
        DropActions(element);
        // Stands for something already queued on channel 0. It is missing from the expected list
        // below, which shows that Run() clears the channel before it adds its steps.
        element.Wait(5.0f, 0, 0);
        UIEventRecipeAnimation animation;
        animation.m_loop = loop;
        for (const UIApplyPreset& step : {Step("A", 0.2f), Step("", 0.1f), Step("B", 0.3f)})
            animation.m_presets.Add(step);

        EXPECT_TRUE(animation.Run(&element));

        const u32 repeat = loop ? UIACTIONFLAG_REPEAT : 0u;
        // A step gives two entries, the property action and a wait of the same length. The
        // nameless step in the middle gives none, not even a wait of 0.1. When looping, the repeat
        // flag is on all four entries.
        const std::vector<QueuedAction> expected = {
            {"move", 0.2f, kSideBySide | repeat, kPositionA},
            {"wait", 0.2f, kClock | repeat, {}},
            {"scale", 0.3f, kSideBySide | repeat, kScaleB},
            {"wait", 0.3f, kClock | repeat, {}},
        };
        EXPECT_EQ(ActionsOn(element, 0), expected);
        // Nameless steps count towards the duration.
        EXPECT_FLOAT_EQ(animation.GetDuration(), 0.6f);
    }
}

TEST_F(UIEventRecipeTest, EventRecipesWithNothingToApplyAnswerFalse)
{
    UIEventRecipeAnimation empty;
    UIEventRecipeAnimation unknownOnly;
    // A list that is not empty is not enough: neither an unknown name nor a missing one counts as
    // something applied.
    unknownOnly.m_presets.Add(Step("Missing", 0.2f));
    unknownOnly.m_presets.Add(Step("", 0.2f));
    UIEventRecipePreset nameless;
    nameless.m_time = 0.4f;
    UIEventRecipePreset unknown;
    unknown.m_presetName.Set("Missing");
    const std::pair<const char*, UIEventRecipe*> cases[] = {
        {"empty animation", &empty},
        {"animation of unknown presets", &unknownOnly},
        {"preset recipe without a name", &nameless},
        {"preset recipe of an unknown preset", &unknown},
    };
    for (const auto& [label, eventRecipe] : cases)
    {
        SCOPED_TRACE(label);
        EXPECT_FALSE(eventRecipe->Run(&element));
        // A null element gets the same answer as a preset that cannot be found.
        EXPECT_FALSE(eventRecipe->Run(nullptr));
    }
    EXPECT_TRUE(ActionsOn(element, 0).empty());
    // The duration is the recipe's own setting and is reported even though this recipe can never
    // run.
    EXPECT_FLOAT_EQ(nameless.GetDuration(), 0.4f);
    EXPECT_FLOAT_EQ(empty.GetDuration(), 0.0f);
}

TEST_F(UIEventRecipeTest, APresetEventRecipeReachesTheSubtreeAddingToWhatChannelZeroHolds)
{
    // The child's recipe has its own "A", which resizes; the grandchild has
    // no recipe but passes the preset on.
    UIElementRecipe childRecipe;
    // Same name as the preset of the parent but another active property. The name is looked up in
    // the recipe of the element it reaches, so "A" moves the parent and resizes the ones below.
    childRecipe.m_presets.Add(MakePreset("A", "Size", kSizeC));
    UIElement child;
    // Has no recipe and therefore no preset "A". It sits between the element and the grandchild to
    // show that the walk down does not stop there.
    UIElement plain;
    UIElement grandchild;
    child.SetRecipe(&childRecipe, nullptr);
    grandchild.SetRecipe(&childRecipe, nullptr);
    element.AddChild(&child);
    element.AddChild(&plain);
    plain.AddChild(&grandchild);
    // Here the wait must survive: unlike an animation, a preset event recipe appends to the
    // channel, so this entry comes first in the expected list.
    element.Wait(5.0f, 0, 0);

    UIEventRecipePreset eventRecipe;
    eventRecipe.m_presetName.Set("A");
    eventRecipe.m_time = 0.25f;
    EXPECT_TRUE(eventRecipe.Run(&element));

    const std::vector<QueuedAction> own = {
        {"wait", 5.0f, 0, {}}, {"move", 0.25f, kSideBySide, kPositionA}, {"wait", 0.25f, kClock, {}}};
    const std::vector<QueuedAction> below = {{"size", 0.25f, kSideBySide, kSizeC},
                                             {"wait", 0.25f, kClock, {}}};
    EXPECT_EQ(ActionsOn(element, 0), own);
    EXPECT_EQ(ActionsOn(child, 0), below);
    EXPECT_EQ(ActionsOn(grandchild, 0), below);
    EXPECT_FLOAT_EQ(eventRecipe.GetDuration(), 0.25f);
    for (UIElement* each : {&child, &plain, &grandchild})
        DropActions(*each);
    // The children are locals and are destroyed before the fixture's element. Taking the tree
    // apart first, from the bottom up, leaves no parent holding a pointer to a child that is gone.
    plain.RemoveChild(&grandchild);
    element.RemoveChild(&plain);
    element.RemoveChild(&child);
}

TEST_F(UIEventRecipeTest, StateHooksRunTheirEventRecipeOnlyForAnimatedChanges)
{
    struct Case
    {
        const char* label;
        // Index into the recipe's m_eventRecipes, where the event recipe for this change is
        // placed.
        u32 eventId;
        std::function<void(UIElement&, bool immediate)> change;
        const char* preset;
        // What channel 0 must hold after the animated change. After the immediate one it has to be
        // empty.
        std::vector<QueuedAction> animated;
    };
    const std::vector<Case> cases = {
        {"press",
         7,
         [](UIElement& e, bool immediate) { e.SetPress(true, immediate); },
         "A",
         {{"move", 0.25f, kSideBySide, kPositionA}, {"wait", 0.25f, kClock, {}}}},
        {"highlight",
         5,
         [](UIElement& e, bool immediate) { e.SetHighlight(true, immediate); },
         "B",
         {{"scale", 0.25f, kSideBySide, kScaleB}, {"wait", 0.25f, kClock, {}}}},
        {"focus",
         9,
         [](UIElement& e, bool immediate) { e.SetFocus(true, immediate); },
         "C",
         {{"size", 0.25f, kSideBySide, kSizeC}, {"wait", 0.25f, kClock, {}}}},
        // The animated hide lasts as long as the hide event recipe.
        {"hide",
         1,
         [](UIElement& e, bool immediate) { e.SetVisible(false, immediate); },
         "A",
         {{"move", 0.25f, kSideBySide, kPositionA},
          {"wait", 0.25f, kClock, {}},
          {"hide at end", 0.25f, 0, {}}}},
    };
    for (const Case& each : cases)
    {
        for (const bool immediate : {true, false})
        {
            SCOPED_TRACE(std::string(each.label) + (immediate ? " at once" : " animated"));
            recipe.m_eventRecipes[each.eventId] = MakePresetEventRecipe(each.preset, 0.25f);
            // A new element per run, so that the state set by one change cannot turn the next into
            // no change at all.
            UIElement changed;
            changed.SetRecipe(&recipe, nullptr);

            each.change(changed, immediate);

            EXPECT_EQ(ActionsOn(changed, 0), immediate ? std::vector<QueuedAction>{} : each.animated);
            // The actions go first, then the event recipe. The slot is a raw pointer and is set
            // back to null, or the shared recipe would keep pointing at a deleted object in the
            // next run.
            DropActions(changed);
            delete recipe.m_eventRecipes[each.eventId];
            recipe.m_eventRecipes[each.eventId] = nullptr;
        }
    }
}

// The recipe's event sounds as the program's sound entry container plays
// them (the sound engine's worker does not run: the plays stay in its ring).
class UIEventSoundTest : public UIEventRecipeTest
{
protected:
    // The base fixture has already prepared the recipe and the element. The recipe's sounds are
    // added in mixed order, with a nameless one for id 7 and one for id 9 whose entry was never
    // added to the container.
    UIEventSoundTest()
    {
        Reset();
        AddEntry("UI_Click", "click.ogg", 0.5f);
        AddEntry("UI_Clack", "clack.ogg", 1.0f);
        AddEntry("UI_Show", "show.ogg", 1.0f);
        AddEntry("UI_Custom", "custom.ogg", 1.0f);
        for (const auto& [id, name] : std::initializer_list<std::pair<u32, const char*>>{{7, "UI_Click"},
                                                                                         {0, "UI_Show"},
                                                                                         {7, "UI_Clack"},
                                                                                         {7, ""},
                                                                                         {18, "UI_Custom"},
                                                                                         {9, "UI_Missing"}})
        {
            UIElementSoundReponse response;
            response.m_eventId = id;
            response.m_sound.Set(name);
            recipe.m_eventSounds.Add(response);
        }
        // Leaves an empty log, so that the tests see only the commands they cause.
        commands.Clear();
    }
    ~UIEventSoundTest() override { Reset(); }

    // The container is static and shared by the whole program. It is reset before and after each
    // test, so neither leftovers from elsewhere nor the entries made here can influence another
    // test.
    static void Reset()
    {
        SoundEntriesContainer::RemoveAllSoundEntries();
        SoundEntriesContainer::SetSoundEntriesNameSuffix(nullptr);
        SoundEntriesContainer::EnableSoundsPlay(true);
    }
    // A 2D entry (it needs no entity) of one sound file.
    static void AddEntry(const char* name, const char* file, float volume)
    {
        SoundEntryParams params;
        params.Attenuate = true;
        params.Volume = volume;
        params.AddSound(file);
        // A fatal check in a helper only leaves the helper, which is possible because it returns
        // void; the fixture goes on being set up.
        ASSERT_TRUE(SoundEntriesContainer::AddSoundEntry(name, params));
    }

    SoundCommandLog commands;
};

TEST_F(UIEventSoundTest, EveryEventSoundOfTheIdReachesTheSoundEntryContainer)
{
    struct Case
    {
        const char* label;
        std::function<void(UIElement&)> trigger;
        // File names in the order of the plays. They follow the order in which the sounds were
        // added to the recipe: for id 7 click comes before clack, and the nameless third one adds
        // nothing.
        std::vector<std::string> played;
    };
    const std::vector<Case> cases = {
        {"direct, two entries of one id",
         [&](UIElement&) { recipe.PlayEventSound(7); },
         {"click.ogg", "clack.ogg"}},
        {"animated press", [](UIElement& e) { e.SetPress(true, false); }, {"click.ogg", "clack.ogg"}},
        {"immediate press plays nothing", [](UIElement& e) { e.SetPress(true, true); }, {}},
        {"immediate show plays the show sounds",
         [](UIElement& e) { e.SetVisible(true, true, true); },
         {"show.ogg"}},
        {"fading in plays the show sounds", [](UIElement& e) { e.ShowAndBlendIn(0.2f); }, {"show.ogg"}},
        {"the custom event plays whenever it happens",
         [](UIElement& e) { e.OnCustomEvent(true); },
         {"custom.ogg"}},
        {"an id without entries", [&](UIElement&) { recipe.PlayEventSound(12); }, {}},
    };
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.label);
        UIElement target;
        target.SetRecipe(&recipe, nullptr);
        // Cleared after the recipe is attached, so that only the trigger's own plays are counted.
        commands.Clear();

        each.trigger(target);

        std::vector<std::string> played;
        for (const QueuedSoundCommand& play : commands.Of(kSoundCommandPlay))
            played.push_back(play.Name);
        EXPECT_EQ(played, each.played);
        // Animated triggers may leave actions on this local element, which ends with the
        // iteration.
        DropActions(target);
    }
}

TEST_F(UIEventSoundTest, SoundsPlayAtTheEntrysOwnVolumeAndUnknownEntriesAreLeftToTheContainer)
{
    LogCapture log;
    recipe.PlayEventSound(7);
    const std::vector<QueuedSoundCommand> plays = commands.Of(kSoundCommandPlay);
    // Fatal, since both plays are read by index below.
    ASSERT_EQ(plays.size(), 2u);
    // 0.5 and 1.0 are the volumes given to AddEntry(); the recipe's sound has only an id and a
    // name here, so the volume has to come from the entry.
    EXPECT_FLOAT_EQ(plays[0].Params.Volume, 0.5f);
    EXPECT_FLOAT_EQ(plays[1].Params.Volume, 1.0f);

    commands.Clear();
    recipe.PlayEventSound(9);
    EXPECT_EQ(commands.Count(kSoundCommandPlay), 0u);
    // The warning shows that the name did reach the container, which then found no entry for it.
    // Without this check, a recipe that silently dropped the sound would pass as well.
    EXPECT_TRUE(log.Contains("nonexistent sound entry UI_Missing"));
}
} // namespace eventrecipetest
