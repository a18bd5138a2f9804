// Buttons built from the sample layout: the look (recipe preset) each state
// change gives them, timed and applied as the render thread sees it, the
// event recipe that takes a state's place, and the pointer events a button
// answers. The presets of "TabOne" each carry a colour of their own, so the
// colour the render side ends with names the last preset applied.
#include "core/time/Time.h"
#include "ui/UIEventTestElements.h"
#include "ui/UIWidgetFixture.h"
#include "ui/actions/UIActionClocks.h"
#include "ui/elements/UIButton.h"
#include "ui/elements/UIPage.h"
#include "ui/recipes/UIElementPreset.h"
#include "ui/recipes/UIElementRecipe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace uibuttonlooks
{
// Every button look runs on the hardware clock: only that clock moves here.
constexpr double kStart = 10.0;
constexpr double kLookSeconds = 0.1;

class UIButtonLooksTest : public uiwidget::UIWidgetTest
{
protected:
    void SetUp() override
    {
        UIWidgetTest::SetUp();
        tabs = FromSample("UI/Sample", "Tabs");
        ASSERT_NE(tabs, nullptr) << m_log.All();
        pageOne = Find<UIPage>(tabs, "PageOne");
        tabOne = Find<UIButton>(tabs, "TabOne");
        icon = Find<UIElement>(tabs, "TabOneIcon");
        ASSERT_NE(pageOne, nullptr);
        ASSERT_NE(tabOne, nullptr);
        ASSERT_NE(icon, nullptr);
    }

    // One frame at `hardwareSeconds` on the hardware clock (the game clocks
    // stay at 0): the queued actions of `root`'s render subtree are stepped
    // once.
    static void StepActions(UIElement* root, double hardwareSeconds)
    {
        OnRenderThread(
            [root, hardwareSeconds]
            {
                UIActionClocks::_SetFrameClocks(Time::FromSeconds(0.0), Time::FromSeconds(0.0),
                                                Time::FromSeconds(hardwareSeconds));
                StepSubtree(root);
            });
    }
    static void StepSubtree(UIElement* element)
    {
        element->_UpdateActions();
        for (UIElement* child = element->RenderState().firstChild; child;
             child = child->RenderState().nextSibling)
            StepSubtree(child);
    }
    static UIElementRenderState RenderCopy(UIElement* element)
    {
        UIElementRenderState copy;
        OnRenderThread(
            [&]
            {
                const UIElementRenderState& state = element->RenderState();
                copy.color = state.color;
                copy.scale = state.scale;
                copy.size = state.size;
                copy.position = state.position;
                copy.actionHeads[0] = state.actionHeads[0];
            });
        return copy;
    }
    // The linear colour the element's preset `name` gives.
    static Vector PresetColor(UIElement* element, const char* name)
    {
        Vector linear(0.0f, 0.0f, 0.0f, 0.0f);
        const UIElementPreset* preset = element->GetRecipe()->FindPreset(name);
        EXPECT_NE(preset, nullptr) << name;
        if (preset != nullptr)
            preset->m_color.ToLinearVector(linear);
        return linear;
    }
    static bool Near(const Vector& a, const Vector& b)
    {
        return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f && std::fabs(a.z - b.z) < 1e-4f &&
               std::fabs(a.w - b.w) < 1e-4f;
    }

    UIElement* tabs = nullptr;
    UIPage* pageOne = nullptr;
    UIButton* tabOne = nullptr;
    UIElement* icon = nullptr;
};

std::string Text(const Vector& v)
{
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ", " +
           std::to_string(v.w) + ")";
}

struct LookCase
{
    const char* name;
    bool disabledSubtree;
    // Brought about at once before the measured change.
    std::function<void(UIButton&)> before;
    // The measured change, animated.
    std::function<void(UIButton&)> change;
    const char* expectedPreset;
    // The change applies a new look (else the look of `before` stays).
    bool newLook;
};

TEST_F(UIButtonLooksTest, EachStateChangeBlendsToItsPresetInATenthOfASecondOnTheHardwareClock)
{
    const auto none = [](UIButton&) {};
    const auto select = [](UIButton& b) { b.SetSelect(true, true); };
    const auto press = [](UIButton& b) { b.SetPress(true, true); };
    const auto highlight = [](UIButton& b) { b.SetHighlight(true, true); };
    const std::vector<LookCase> cases = {
        {"highlight", false, none, [](UIButton& b) { b.SetHighlight(true, false); }, "HIGHLIGHTED", true},
        {"select", false, none, [](UIButton& b) { b.SetSelect(true, false); }, "SELECTED", true},
        {"unselect", false, select, [](UIButton& b) { b.SetSelect(false, false); }, "UNSELECTED", true},
        {"highlight when selected", false, select, [](UIButton& b) { b.SetHighlight(true, false); },
         "SHIGHLIGHTED", true},
        {"select when highlighted", false, highlight, [](UIButton& b) { b.SetSelect(true, false); },
         "SHIGHLIGHTED", true},
        // A tri-state button's press selects it first; the press look wins.
        {"press", false, none, [](UIButton& b) { b.SetPress(true, false); }, "PRESSED", true},
        {"release", false, press, [](UIButton& b) { b.SetPress(false, false); }, "UNPRESSED", true},
        {"focus", false, highlight, [](UIButton& b) { b.SetFocus(true, false); }, "HIGHLIGHTED", false},
        {"disabled highlight", true, none, [](UIButton& b) { b.SetHighlight(true, false); }, "DHIGHLIGHTED",
         true},
        {"disabled select", true, none, [](UIButton& b) { b.SetSelect(true, false); }, "DSELECTED", true},
        {"disabled unselect", true, select, [](UIButton& b) { b.SetSelect(false, false); }, "DUNSELECTED",
         true},
        {"disabled highlight when selected", true, select, [](UIButton& b) { b.SetHighlight(true, false); },
         "DSHIGHLIGHTED", true},
        {"disabled press", true, none, [](UIButton& b) { b.SetPress(true, false); }, "DPRESSED", true},
        {"disabled release", true, press, [](UIButton& b) { b.SetPress(false, false); }, "DUNPRESSED", true},
        {"disabled focus", true, none, [](UIButton& b) { b.SetFocus(true, false); }, "DISABLED", false},
    };
    double clock = kStart;
    for (const LookCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        UIElement* tree = FromSample("UI/Sample", "Tabs");
        ASSERT_NE(tree, nullptr);
        auto* button = Find<UIButton>(tree, "TabOne");
        ASSERT_NE(button, nullptr);
        if (c.disabledSubtree)
            Find<UIElement>(tree, "PageOne")->SetEnable(false, true);
        c.before(*button);
        const Vector target = PresetColor(button, c.expectedPreset);

        c.change(*button);
        StepActions(tree, clock);
        StepActions(tree, clock + kLookSeconds / 2);
        const Vector halfway = RenderCopy(button).color;
        EXPECT_EQ(Near(halfway, target), !c.newLook) << Text(halfway) << " against " << Text(target);
        StepActions(tree, clock + kLookSeconds);
        const Vector reached = RenderCopy(button).color;
        EXPECT_TRUE(Near(reached, target)) << Text(reached) << " against " << Text(target);
        clock += 1.0;
    }
}

struct AllPropertiesCase
{
    const char* name;
    bool disabledSubtree;
    std::function<void(UIButton&)> change;
    bool immediate;
    // Every value the preset stores is applied (its size among them), not
    // only its active ones.
    bool allProperties;
};

TEST_F(UIButtonLooksTest, ImmediateChangesAndHighlightsSetEveryValueThePresetStores)
{
    // The presets store the recipe's size but never list it as active: the
    // size a test sets before the change stays unless every value applies.
    const std::vector<AllPropertiesCase> cases = {
        {"select at once", false, [](UIButton& b) { b.SetSelect(true, true); }, true, true},
        {"select animated", false, [](UIButton& b) { b.SetSelect(true, false); }, false, false},
        {"press at once", false, [](UIButton& b) { b.SetPress(true, true); }, true, true},
        {"press animated", false, [](UIButton& b) { b.SetPress(true, false); }, false, false},
        {"highlight animated", false, [](UIButton& b) { b.SetHighlight(true, false); }, false, true},
        {"disabled highlight animated", true, [](UIButton& b) { b.SetHighlight(true, false); }, false, true},
        {"disabled select at once", true, [](UIButton& b) { b.SetSelect(true, true); }, true, true},
        {"disabled select animated", true, [](UIButton& b) { b.SetSelect(true, false); }, false, false},
    };
    const Vector recipeSize(120.0f, 40.0f, 0.0f, 0.0f);
    const Vector stretched(300.0f, 90.0f, 0.0f, 0.0f);
    double clock = kStart;
    for (const AllPropertiesCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        UIElement* tree = FromSample("UI/Sample", "Tabs");
        ASSERT_NE(tree, nullptr);
        auto* button = Find<UIButton>(tree, "TabOne");
        ASSERT_NE(button, nullptr);
        if (c.disabledSubtree)
            Find<UIElement>(tree, "PageOne")->SetEnable(false, true);
        button->SetSize(stretched);
        c.change(*button);
        if (c.immediate)
        {
            // Set at once: nothing waits on the channel.
            const UIElementRenderState now = RenderCopy(button);
            EXPECT_EQ(now.actionHeads[0], nullptr);
            EXPECT_EQ(now.size, c.allProperties ? recipeSize : stretched);
            continue;
        }
        StepActions(tree, clock);
        StepActions(tree, clock + kLookSeconds);
        EXPECT_EQ(RenderCopy(button).size, c.allProperties ? recipeSize : stretched);
        clock += 1.0;
    }
}

TEST_F(UIButtonLooksTest, ALookReachesTheButtonsSubtreeButNotAButtonBelowAnotherElement)
{
    // The tab's look reaches its icon.
    tabOne->SetSelect(true, true);
    EXPECT_TRUE(Near(RenderCopy(icon).color, PresetColor(icon, "SELECTED")));
    tabOne->SetSelect(false, true);
    EXPECT_TRUE(Near(RenderCopy(icon).color, PresetColor(icon, "UNSELECTED")));

    // A preset applied to the page's subtree stops at the tab, which shows
    // its own looks.
    const Vector before = RenderCopy(tabOne).color;
    EXPECT_FALSE(pageOne->ApplyRecipePreset("SELECTED", true));
    EXPECT_TRUE(Near(RenderCopy(tabOne).color, before));
    EXPECT_TRUE(Near(RenderCopy(icon).color, PresetColor(icon, "UNSELECTED")));
}

TEST_F(UIButtonLooksTest, AStatesEventRecipeTakesThePlaceOfItsPresetUnlessTheChangeIsImmediate)
{
    // "OkButton" presses through its event recipe, which leaves what runs on
    // its channel alone: the pressed look waits for a running move. The tab
    // has no event recipe; its own pressed look replaces the move. (The tab
    // is pressed directly: a pointer press on it would press its page.)
    UIElement* ok = FromSample("UI/Sample", "OkButton");
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(ok->GetRecipe()->GetEventRecipe(7), nullptr);
    ASSERT_EQ(tabOne->GetRecipe()->GetEventRecipe(7), nullptr);
    struct Row
    {
        UIElement* button;
        std::function<void()> press;
        bool keepsTheMove;
    };
    const std::vector<Row> rows = {
        {ok, [ok] { EXPECT_TRUE(ok->ConsumeMouseDown(kUINoTap, kUINoTap)); }, true},
        {tabOne, [this] { tabOne->SetPress(true, false); }, false},
    };
    double clock = kStart;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.button->GetName().c_str());
        UIElement* button = row.button;
        const Vector start = RenderCopy(button).position;
        const Vector goal = start + Vector(100.0f, 0.0f, 0.0f, 0.0f);
        button->Move(1.0f, goal, UIACTIONFLAG_SYSTEMTIME, 0);
        StepActions(button, clock);
        row.press();
        EXPECT_TRUE(button->IsPressedFlag());
        StepActions(button, clock + 0.5);
        const UIElementRenderState half = RenderCopy(button);
        if (row.keepsTheMove)
        {
            EXPECT_FLOAT_EQ(half.position.x, start.x + 50.0f);
            EXPECT_FLOAT_EQ(half.scale.x, 1.0f);
            StepActions(button, clock + 1.0);
            StepActions(button, clock + 1.2);
            EXPECT_FLOAT_EQ(RenderCopy(button).position.x, goal.x);
        }
        else
        {
            // Dropped before it moved; the pressed look started in its place.
            EXPECT_FLOAT_EQ(half.position.x, start.x);
            StepActions(button, clock + 0.7);
        }
        EXPECT_FLOAT_EQ(RenderCopy(button).scale.x, 0.95f);
        button->SetPress(false, true);
        clock += 10.0;
    }

    // An immediate press skips the event recipe: the preset applies at once.
    ok->SetScale(2.0f);
    ok->SetPress(true, true);
    const UIElementRenderState now = RenderCopy(ok);
    EXPECT_FLOAT_EQ(now.scale.x, 0.95f);
    EXPECT_EQ(now.actionHeads[0], nullptr);
}

TEST_F(UIButtonLooksTest, PointerEventsAreHandledWithOrWithoutCallbacks)
{
    UIElement* ok = FromSample("UI/Sample", "OkButton");
    ASSERT_NE(ok, nullptr);
    uitest::EventLog log;
    uitest::EventListener listener("ok", log);
    for (u32 kind : {UIEVENT_ONPRESS, UIEVENT_ONUNPRESS, UIEVENT_ONHIGHLIGHT, UIEVENT_ONUNHIGHLIGHT})
        ok->AddEventCallback(&listener, &uitest::EventListener::Fire, kind, kind,
                             UIEVENTFLAG_ONALL | UIEVENTFLAG_NOCONSUME);

    struct Row
    {
        u32 kind;
        bool handled;
        bool pressed;
        bool highlighted;
        // The state event the button raised, with the event's tap fields.
        const char* stateEvent;
    };
    const std::string onPress = "ok:" + std::to_string(UIEVENT_ONPRESS);
    const std::string onUnpress = "ok:" + std::to_string(UIEVENT_ONUNPRESS);
    const std::string onHighlight = "ok:" + std::to_string(UIEVENT_ONHIGHLIGHT);
    const std::string onUnhighlight = "ok:" + std::to_string(UIEVENT_ONUNHIGHLIGHT);
    const std::vector<Row> rows = {
        {UIEVENT_MOUSEOVERBEGIN, true, false, true, onHighlight.c_str()},
        {UIEVENT_MOUSEDOWN, true, true, true, onPress.c_str()},
        {UIEVENT_CLICK, true, true, true, nullptr},
        {UIEVENT_MOUSEUP, true, false, true, onUnpress.c_str()},
        {UIEVENT_MOUSEOVEREND, true, false, false, onUnhighlight.c_str()},
        {UIEVENT_DOUBLECLICK, false, false, false, nullptr},
        {UIEVENT_KEY, false, false, false, nullptr},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.kind);
        log.clear();
        listener.lastInfo = UIEventInfo();
        EXPECT_EQ(ok->DispatchStateEvent(row.kind, 0, 5, 9), row.handled);
        EXPECT_EQ(ok->IsPressedFlag(), row.pressed);
        EXPECT_EQ(ok->IsHighlightedFlag(), row.highlighted);
        if (row.stateEvent == nullptr)
        {
            EXPECT_TRUE(log.empty());
            continue;
        }
        ASSERT_EQ(log, uitest::EventLog{row.stateEvent});
        EXPECT_EQ(listener.lastInfo.tapSource, row.kind == UIEVENT_MOUSEOVEREND ? kUINoTap : 5u);
        const bool carriesTapId = row.kind == UIEVENT_MOUSEDOWN || row.kind == UIEVENT_MOUSEUP;
        EXPECT_EQ(listener.lastInfo.tapId, carriesTapId ? 9u : kUINoTap);
    }
}
} // namespace uibuttonlooks
