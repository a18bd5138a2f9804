// The sample's page group ("Tabs": a radio container of two pages, each
// with its tab button and its content panel; the first panel holds the
// radio container "Choices") under a real screen: pointer presses and
// releases go through the screen's climb to the element that takes them,
// over hit areas the test lays out on the render thread.
#include "ui/UIEventTestElements.h"
#include "ui/UIScreen.h"
#include "ui/UIWidgetFixture.h"
#include "ui/elements/UIButton.h"
#include "ui/elements/UIPage.h"
#include "ui/elements/UIPanel.h"
#include "ui/elements/UIRadioContainer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace uipagegroup
{
constexpr i32 kMouseKey = 65536;
constexpr u64 kSelectionChanged = UIEVENT_ONSELECTIONCHANGED;

// One sample group and the elements the tests reach.
struct Group
{
    UIRadioContainer* tabs = nullptr;
    UIPage* pageOne = nullptr;
    UIPage* pageTwo = nullptr;
    UIButton* tabOne = nullptr;
    UIButton* tabTwo = nullptr;
    UIElement* iconOne = nullptr;
    UIPanel* panelOne = nullptr;
    UIPanel* panelTwo = nullptr;
    UIRadioContainer* choices = nullptr;
    UIButton* choiceA = nullptr;
    UIButton* choiceB = nullptr;
    UIButton* confirm = nullptr;
};

class UIPageGroupTest : public uiwidget::UIWidgetTest
{
protected:
    void SetUp() override
    {
        UIWidgetTest::SetUp();
        screen = Keep(new UIScreen);
        g = Build();
        ASSERT_NE(g.confirm, nullptr) << m_log.All();
        // Tabs along the top, the choices and the confirm button below.
        Area(g.tabOne, 0.0f, 0.0f);
        Area(g.tabTwo, 0.1f, 0.0f);
        Area(g.choiceA, 0.0f, 0.2f);
        Area(g.choiceB, 0.1f, 0.2f);
        Area(g.confirm, 0.3f, 0.2f);
        Draw();
        g.tabs->AddEventCallback(&tabsListener, &uitest::EventListener::Fire, UIEVENT_ONSELECTIONCHANGED,
                                 kSelectionChanged, UIEVENTFLAG_ONALL);
        g.choices->AddEventCallback(&choicesListener, &uitest::EventListener::Fire,
                                    UIEVENT_ONSELECTIONCHANGED, kSelectionChanged, UIEVENTFLAG_ONALL);
    }

    // A new sample group on the screen (the screen releases it).
    Group Build()
    {
        Group group;
        UIElement* root = UIElement::CreateFromRecipe("UI/Sample", "Tabs", nullptr);
        if (root == nullptr)
            return group;
        screen->AddChild(root);
        RenderTaskStream::FlushTasks(true);
        group.tabs = dynamic_cast<UIRadioContainer*>(root);
        group.pageOne = Find<UIPage>(root, "PageOne");
        group.pageTwo = Find<UIPage>(root, "PageTwo");
        group.tabOne = Find<UIButton>(root, "TabOne");
        group.tabTwo = Find<UIButton>(root, "TabTwo");
        group.iconOne = Find<UIElement>(root, "TabOneIcon");
        group.panelOne = Find<UIPanel>(root, "PanelOne");
        group.panelTwo = Find<UIPanel>(root, "PanelTwo");
        group.choices = Find<UIRadioContainer>(root, "Choices");
        group.choiceA = Find<UIButton>(root, "ChoiceA");
        group.choiceB = Find<UIButton>(root, "ChoiceB");
        group.confirm = Find<UIButton>(root, "Confirm");
        return group;
    }

    // The element's hit area: a tenth of the window wide and high from
    // (left, top) in window units.
    void Area(UIElement* element, float left, float top)
    {
        UIHitArea area;
        area.corners[0] = Device(left, top);
        area.corners[1] = Device(left + 0.1f, top);
        area.corners[2] = Device(left + 0.1f, top + 0.1f);
        area.corners[3] = Device(left, top + 0.1f);
        area.elementId = static_cast<i32>(element->GetId());
        area.flags = element->GetFlags();
        m_areas.push_back(area);
        m_centres.push_back({element, Vector(left + 0.05f, top + 0.05f, 0.0f, 1.0f)});
    }
    void Draw()
    {
        OnRenderThread(
            [this]
            {
                screen->_BeginHitAreaGathering();
                for (const UIHitArea& area : m_areas)
                    screen->_AddHitArea(area.corners, area.elementId, area.flags);
                screen->_EndHitAreaGathering();
            });
        screen->UpdatePointedElement(Vector(-1.0f, -1.0f, 0.0f, 1.0f));
    }
    // The pointer pressed and released over the element's area.
    void Click(UIElement* element)
    {
        for (const auto& [each, centre] : m_centres)
        {
            if (each != element)
                continue;
            ++m_tap;
            screen->OnPointerDown(centre, m_tap, kMouseKey);
            screen->OnPointerUp(centre, m_tap, kMouseKey);
            return;
        }
        ADD_FAILURE() << "no area for " << element->GetName().c_str();
    }
    static Vector Device(float x, float y) { return Vector(x * 2.0f - 1.0f, 1.0f - y * 2.0f, 0.5f, 1.0f); }

    // Which page of the group shows: its tab selected and its panel shown,
    // the other page's tab unselected and panel hidden. "" for none.
    static std::string ShownPage(const Group& group)
    {
        const bool one = group.tabOne->IsSelectedFlag() && group.panelOne->IsVisibleFlag();
        const bool two = group.tabTwo->IsSelectedFlag() && group.panelTwo->IsVisibleFlag();
        const bool anyOne = group.tabOne->IsSelectedFlag() || group.panelOne->IsVisibleFlag();
        const bool anyTwo = group.tabTwo->IsSelectedFlag() || group.panelTwo->IsVisibleFlag();
        if (one && !anyTwo)
            return "PageOne";
        if (two && !anyOne)
            return "PageTwo";
        if (!anyOne && !anyTwo)
            return "";
        return "mixed";
    }
    static std::string Name(const UIElement* element) { return element ? element->GetName().c_str() : ""; }
    // The callbacks a container ran for its selection changes so far.
    i32 Changes(const std::string& listener) const
    {
        i32 count = 0;
        for (const std::string& entry : log)
            count += entry == listener + ":" + std::to_string(kSelectionChanged) ? 1 : 0;
        return count;
    }

    UIScreen* screen = nullptr;
    Group g;
    uitest::EventLog log;
    uitest::EventListener tabsListener{"Tabs", log};
    uitest::EventListener choicesListener{"Choices", log};

private:
    std::vector<UIHitArea> m_areas;
    std::vector<std::pair<UIElement*, Vector>> m_centres;
    u32 m_tap = 0;
};

TEST_F(UIPageGroupTest, ClickingATabShowsItsPageAndHidesTheOther)
{
    EXPECT_EQ(ShownPage(g), "");
    EXPECT_FALSE(g.panelOne->IsVisibleFlag());
    struct Step
    {
        UIElement* tab;
        const char* shown;
        i32 changes;
    };
    // The second click on the current tab keeps its page.
    const std::vector<Step> steps = {{g.tabOne, "PageOne", 1},
                                     {g.tabTwo, "PageTwo", 2},
                                     {g.tabTwo, "PageTwo", 2},
                                     {g.tabOne, "PageOne", 3}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(Name(step.tab) + " to " + step.shown);
        Click(step.tab);
        EXPECT_EQ(ShownPage(g), step.shown);
        EXPECT_EQ(Name(g.tabs->GetSelected()), step.shown);
        EXPECT_EQ(g.pageOne->IsSelectedFlag(), std::string(step.shown) == "PageOne");
        EXPECT_EQ(g.pageTwo->IsSelectedFlag(), std::string(step.shown) == "PageTwo");
        EXPECT_EQ(Changes("Tabs"), step.changes);
        // The pages took the presses; no tab or page stays pressed.
        for (UIElement* element :
             {(UIElement*)g.tabOne, (UIElement*)g.tabTwo, (UIElement*)g.pageOne, (UIElement*)g.pageTwo})
            EXPECT_FALSE(element->IsPressedFlag()) << Name(element);
        EXPECT_EQ(screen->GetPressedElement(), nullptr);
    }
}

TEST_F(UIPageGroupTest, APressOnADirectChildPressesThePageAndTheChildHearsNothing)
{
    struct Row
    {
        const char* name;
        std::function<UIElement*(const Group&)> target;
        bool pagePressed;
        bool handled;
    };
    const std::vector<Row> rows = {
        {"tab (a direct child)", [](const Group& group) { return group.tabOne; }, true, false},
        // A panel keeps its presses from the page's filter.
        {"panel (a direct child)", [](const Group& group) { return group.panelOne; }, false, false},
        {"tab icon (a grandchild)", [](const Group& group) { return group.iconOne; }, false, false},
        {"choice (a grandchild in the panel)", [](const Group& group) { return group.choiceA; }, false, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const Group group = Build();
        ASSERT_NE(group.confirm, nullptr);
        UIElement* target = row.target(group);
        uitest::EventLog heard;
        uitest::EventListener listener("target", heard);
        for (u32 kind : {UIEVENT_MOUSEDOWN, UIEVENT_MOUSEUP})
            target->AddEventCallback(&listener, &uitest::EventListener::Fire, kind, kind,
                                     UIEVENTFLAG_ONALL | UIEVENTFLAG_NOCONSUME);

        EXPECT_EQ(target->ConsumeMouseDown(0, 1), row.handled);
        EXPECT_EQ(group.pageOne->IsPressedFlag(), row.pagePressed);
        EXPECT_EQ(group.pageOne->IsSelectedFlag(), row.pagePressed);
        EXPECT_EQ(ShownPage(group), row.pagePressed ? "PageOne" : "");
        EXPECT_EQ(target->ConsumeMouseUp(0, 1), row.handled);
        // The direct button child was consumed in both directions.
        EXPECT_EQ(heard.empty(), row.pagePressed);
        EXPECT_FALSE(group.tabOne->IsPressedFlag());
    }
}

TEST_F(UIPageGroupTest, InheritedStatesStopAtAPanel)
{
    struct Row
    {
        const char* name;
        std::function<void(UIElement&)> set;
        std::function<bool(const UIElement&)> ask;
        // The icon's answer before the page's bit is set (its tab is
        // tri-state itself).
        bool iconBefore;
    };
    // The page's state reaches the tab's icon but not the choices below the
    // panel.
    const std::vector<Row> rows = {
        {"highlighted", [](UIElement& e) { e.SetHighlight(true); },
         [](const UIElement& e) { return e.IsHighlighted(); }, false},
        {"pressed", [](UIElement& e) { e.SetPress(true); }, [](const UIElement& e) { return e.IsPressed(); },
         false},
        {"selected", [](UIElement& e) { e.SetSelect(true); },
         [](const UIElement& e) { return e.IsSelected(); }, false},
        {"tri-state", [](UIElement&) {}, [](const UIElement& e) { return e.IsTriState(); }, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const Group group = Build();
        ASSERT_NE(group.confirm, nullptr);
        EXPECT_EQ(row.ask(*group.iconOne), row.iconBefore);
        row.set(*group.pageOne);
        EXPECT_TRUE(row.ask(*group.iconOne));
        EXPECT_FALSE(row.ask(*group.panelOne));
        EXPECT_FALSE(row.ask(*group.choices));
    }
    // The panel's own bit does reach its subtree.
    g.panelOne->SetHighlight(true);
    EXPECT_TRUE(g.panelOne->IsHighlighted());
    EXPECT_TRUE(g.choices->IsHighlighted());
}

TEST_F(UIPageGroupTest, AClickMovesTheChoiceExceptOnTheCurrentOrADisabledElement)
{
    Click(g.tabOne);
    ASSERT_EQ(ShownPage(g), "PageOne");
    struct Step
    {
        const char* name;
        std::function<void()> before;
        UIButton* clicked;
        UIButton* chosen;
        i32 changes;
    };
    const std::vector<Step> steps = {
        {"first choice", [] {}, g.choiceA, g.choiceA, 1},
        {"another choice", [] {}, g.choiceB, g.choiceB, 2},
        // Its own press unselected it; the container selects it again.
        {"the current choice, highlighted", [this] { g.choiceB->SetHighlight(true); }, g.choiceB, g.choiceB,
         2},
        {"a disabled element", [this] { g.choiceA->SetEnable(false); }, g.choiceA, g.choiceB, 2},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.before();
        Click(step.clicked);
        EXPECT_EQ(g.choices->GetSelected(), step.chosen);
        EXPECT_EQ(g.choices->GetClicked(), step.chosen);
        EXPECT_TRUE(step.chosen->IsSelectedFlag());
        EXPECT_FALSE(step.chosen->IsHighlightedFlag());
        EXPECT_FALSE(step.chosen->IsPressedFlag());
        if (step.chosen != g.choiceA && g.choiceA->IsEnabledFlag())
        {
            EXPECT_FALSE(g.choiceA->IsSelectedFlag());
        }
        EXPECT_EQ(Changes("Choices"), step.changes);
    }
    // The panel kept the choices' releases from the outer container.
    EXPECT_EQ(g.tabs->GetClicked(), g.pageOne);
    EXPECT_EQ(Changes("Tabs"), 1);
    EXPECT_EQ(ShownPage(g), "PageOne");
}

TEST_F(UIPageGroupTest, AReleaseBubblesOnUnlessItsContainerBlocksEvents)
{
    struct Row
    {
        const char* name;
        UIRadioContainer* container;
        bool blocks;
        UIElement* clicked;
        UIElement* above;
    };
    // "Choices" blocks events in the sample, "Tabs" does not.
    ASSERT_TRUE(g.choices->BlocksEvents());
    ASSERT_FALSE(g.tabs->BlocksEvents());
    const std::vector<Row> rows = {
        {"choices blocking", g.choices, true, g.choiceA, g.panelOne},
        {"choices not blocking", g.choices, false, g.choiceB, g.panelOne},
        {"tabs not blocking", g.tabs, false, g.tabTwo, screen},
        {"tabs blocking", g.tabs, true, g.tabOne, screen},
    };
    i32 changes = 0;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        row.container->SetBlockEvents(row.blocks);
        uitest::EventLog heard;
        uitest::EventListener listener("above", heard);
        row.above->AddEventCallback(&listener, &uitest::EventListener::Fire, UIEVENT_MOUSEUP, 0,
                                    UIEVENTFLAG_ONALL | UIEVENTFLAG_NOCONSUME);
        Click(row.clicked);
        // The selection moved either way.
        EXPECT_EQ(row.container->GetSelected(),
                  row.container == g.choices ? row.clicked : row.clicked->GetParent());
        EXPECT_EQ(Changes("Tabs") + Changes("Choices"), ++changes);
        EXPECT_EQ(heard.size(), row.blocks ? 0u : 1u);
        row.above->RemoveEventCallback(&listener, UIEVENT_MOUSEUP);
    }
}

TEST_F(UIPageGroupTest, SelectByNameChoosesFromCode)
{
    struct Step
    {
        const char* name;
        std::function<void()> action;
        const char* shown;
        const char* chosen;
        i32 changes;
    };
    // The first page chosen by name is the container's first choice: no
    // change is reported for it.
    const std::vector<Step> steps = {
        {"a page", [this] { g.tabs->SelectByName("PageTwo", true); }, "PageTwo", "PageTwo", 0},
        {"the same page again", [this] { g.tabs->SelectByName("PageTwo", true); }, "PageTwo", "PageTwo", 0},
        {"another page", [this] { g.tabs->SelectByName("PageOne", true); }, "PageOne", "PageOne", 1},
        // The page chosen by name gives way to a click on the other tab.
        {"a click after", [this] { Click(g.tabTwo); }, "PageTwo", "PageTwo", 2},
        {"an unknown name", [this] { g.tabs->SelectByName("Nowhere", true); }, "PageTwo", "PageTwo", 2},
        {"an empty name", [this] { g.tabs->SelectByName("", true); }, "PageTwo", "PageTwo", 2},
        {"a null name", [this] { g.tabs->SelectByName(static_cast<const char*>(nullptr), true); }, "PageTwo",
         "PageTwo", 2},
        {"back by name", [this] { g.tabs->SelectByName("PageOne", false); }, "PageOne", "PageOne", 3},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.action();
        EXPECT_EQ(ShownPage(g), step.shown);
        EXPECT_EQ(Name(g.tabs->GetSelected()), step.chosen);
        EXPECT_EQ(Name(g.tabs->GetClicked()), step.chosen);
        EXPECT_EQ(Changes("Tabs"), step.changes);
    }

    // An element that is no page is selected itself.
    g.choices->SelectByName("ChoiceB", true);
    EXPECT_EQ(g.choices->GetSelected(), g.choiceB);
    EXPECT_TRUE(g.choiceB->IsSelectedFlag());
    EXPECT_EQ(Changes("Choices"), 1);
    g.choices->SelectByName("ChoiceA", true);
    EXPECT_TRUE(g.choiceA->IsSelectedFlag());
    EXPECT_FALSE(g.choiceB->IsSelectedFlag());
    EXPECT_EQ(Changes("Choices"), 2);
}

TEST_F(UIPageGroupTest, AReleasedChoiceLeavesNoChoiceBehind)
{
    Click(g.choiceA);
    ASSERT_EQ(g.choices->GetSelected(), g.choiceA);
    g.choiceA->Release();
    EXPECT_EQ(g.choices->GetSelected(), nullptr);
    EXPECT_EQ(g.choices->GetClicked(), nullptr);
    // The next click behaves as the first one.
    Click(g.choiceB);
    EXPECT_EQ(g.choices->GetSelected(), g.choiceB);
    EXPECT_TRUE(g.choiceB->IsSelectedFlag());
    EXPECT_EQ(Changes("Choices"), 2);
}

TEST_F(UIPageGroupTest, APageOutsideARadioContainerTogglesWithEachPress)
{
    UIElement* page = FromSample("UI/Sample", "PageOne");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsUIPage());
    UIElement* tab = Find<UIElement>(page, "TabOne");
    UIElement* panel = Find<UIElement>(page, "PanelOne");
    for (bool selected : {true, false, true})
    {
        SCOPED_TRACE(selected);
        EXPECT_FALSE(tab->ConsumeMouseDown(kUINoTap, kUINoTap));
        EXPECT_TRUE(page->IsPressedFlag());
        // The release reaches the page itself, which lets go of the press.
        EXPECT_TRUE(page->ConsumeMouseUp(kUINoTap, kUINoTap));
        EXPECT_FALSE(page->IsPressedFlag());
        EXPECT_EQ(page->IsSelectedFlag(), selected);
        EXPECT_EQ(tab->IsSelectedFlag(), selected);
        EXPECT_EQ(panel->IsVisibleFlag(), selected);
    }
}
} // namespace uipagegroup
