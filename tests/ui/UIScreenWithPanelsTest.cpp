// A screen of named panels built from the sample menu's recipes: panels
// added hidden and renamed, one active panel shown at a time, the screen
// hidden without one, and button callbacks wired by panel and button name.
#include "ui/UIScreenWithPanels.h"
#include "ui/UIFlags.h"
#include "ui/UIProperties.h"
#include "ui/UIWidgetFixture.h"
#include "ui/actions/UIAction.h"
#include "ui/elements/UIList.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace uipanelscreentest
{
constexpr const char* kMenu = "UI/SampleMenu";

// Counts the show events of the elements it listens to and notes the user
// data of the last callback.
class ShowCounter : public SafePointerRoot
{
public:
    static void Count(SafePointerRoot* target, UIEventInfo* info)
    {
        auto* counter = static_cast<ShowCounter*>(target);
        ++counter->calls;
        counter->lastUserData = info->userData;
    }
    int calls = 0;
    u64 lastUserData = ~0ull;
};

// The controller of the sample menu: the main panel's "ListButton" opens
// the list panel, whose "BackButton" goes back, each hiding the other at
// once as scripts do.
class MenuController : public SafePointerRoot
{
public:
    explicit MenuController(UIScreenWithPanels& screen) : m_screen(screen) {}
    static void OpenList(SafePointerRoot* target, UIEventInfo*)
    {
        static_cast<MenuController*>(target)->m_screen.SetActivePanel("List", true);
    }
    static void GoBack(SafePointerRoot* target, UIEventInfo*)
    {
        static_cast<MenuController*>(target)->m_screen.SetActivePanel("Main", true);
    }

private:
    UIScreenWithPanels& m_screen;
};

// Closes the whole screen from a callback, as a controller that quits its
// menu does, and lets the render thread free it at once.
class ScreenCloser : public SafePointerRoot
{
public:
    static void Close(SafePointerRoot* target, UIEventInfo*)
    {
        auto* closer = static_cast<ScreenCloser*>(target);
        UIElement* screen = closer->screen.Get();
        if (screen == nullptr)
            return;
        ++closer->closed;
        screen->Release();
        RenderTaskStream::FlushTasks(true);
    }
    SafePointer<UIElement> screen;
    int closed = 0;
};

class UIScreenWithPanelsTest : public uiwidget::UIWidgetTest
{
protected:
    // Panels bind their texts to the global property bag, whose records
    // outlive the elements until the engine closes; empty it as that close
    // does, so no later test finds this test's records.
    void TearDown() override
    {
        uiwidget::UIWidgetTest::TearDown();
        GetUIProperties().Clear();
    }

    // A panel screen holding the sample menu's two panels as "Main" and
    // "List".
    UIScreenWithPanels* MakeMenu()
    {
        auto* screen = Keep(new UIScreenWithPanels());
        m_main = screen->AddPanel("Main", kMenu, "MainPanel");
        m_list = screen->AddPanel("List", kMenu, "ListPanel");
        return screen;
    }

    // The button's click as its release makes it.
    static void Click(UIElement* button) { button->DispatchStateEvent(UIEVENT_CLICK, 0, kUINoTap, kUINoTap); }

    static bool HiddenOnRenderSide(UIElement* element)
    {
        bool hidden = false;
        OnRenderThread([&] { hidden = (element->RenderState().flags & UIFLAG_HIDDEN) != 0; });
        return hidden;
    }

    // The actions queued on the element's render side (its animations).
    static int QueuedActions(UIElement* element)
    {
        int count = 0;
        OnRenderThread(
            [&]
            {
                for (UIAction* head : element->RenderState().actionHeads)
                    for (UIAction* action = head; action != nullptr; action = action->GetNext())
                        ++count;
            });
        return count;
    }

    UIElement* m_main = nullptr;
    UIElement* m_list = nullptr;
};

TEST_F(UIScreenWithPanelsTest, ANewScreenIsHiddenAndAddedPanelsStayHidden)
{
    auto* screen = Keep(new UIScreenWithPanels());
    EXPECT_TRUE(screen->IsUIScreenWithPanels());
    EXPECT_TRUE(screen->IsUIScreen());
    EXPECT_STREQ(screen->GetLuaClassName(), "UIScreenWithPanels");
    EXPECT_FALSE(screen->IsVisible());
    EXPECT_TRUE(HiddenOnRenderSide(screen));

    UIElement* main = screen->AddPanel("Main", kMenu, "MainPanel");
    UIElement* list = screen->AddPanel("List", kMenu, "ListPanel");
    ASSERT_NE(main, nullptr) << m_log.All();
    ASSERT_NE(list, nullptr) << m_log.All();
    EXPECT_FALSE(screen->IsVisible());
    for (UIElement* panel : {main, list})
    {
        EXPECT_EQ(panel->GetParent(), screen);
        EXPECT_FALSE(panel->IsVisibleFlag());
        EXPECT_TRUE(HiddenOnRenderSide(panel));
    }
    EXPECT_EQ(screen->GetFirstChild(), main);
    EXPECT_EQ(screen->GetLastChild(), list);
    EXPECT_EQ(screen->GetActivePanel(), nullptr);
    EXPECT_TRUE(screen->GetActivePanelName().IsEmpty());
}

TEST_F(UIScreenWithPanelsTest, APanelTakesItsNameAndTheFirstOfTwoNamesakesIsTheOneFound)
{
    auto* screen = Keep(new UIScreenWithPanels());
    UIElement* first = screen->AddPanel("Menu", kMenu, "MainPanel");
    ASSERT_NE(first, nullptr) << m_log.All();
    EXPECT_STREQ(first->GetName().c_str(), "Menu");
    EXPECT_EQ(screen->GetPanelByName("MainPanel"), nullptr);
    // The recipe's tree is there under the new name.
    EXPECT_NE(first->FindElementByName("StartButton"), nullptr);

    UIElement* second = screen->AddPanel("Menu", kMenu, "ListPanel");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(screen->GetPanelByName("Menu"), first);
    EXPECT_EQ(screen->SetActivePanel("Menu", true), first);
    EXPECT_FALSE(second->IsVisibleFlag());
    // Found only once the first has gone.
    first->Release();
    EXPECT_EQ(screen->GetPanelByName("Menu"), second);
}

TEST_F(UIScreenWithPanelsTest, APanelThatCannotBeMadeIsNotAdded)
{
    struct BadPanel
    {
        const char* what;
        const char* panelName;
        const char* recipe;
        const char* subRecipe;
        const char* logged;
    };
    const BadPanel cases[] = {
        {"unknown template", "Main", "UI/NoSuchMenu", "MainPanel", "Recipe [UI/NoSuchMenu] not found!"},
        {"unknown sub-recipe", "Main", kMenu, "NoSuchPanel", "Subrecipe [NoSuchPanel] not found"},
        {"null template", "Main", nullptr, "MainPanel", "Recipe [] not found!"},
        {"null panel name", nullptr, kMenu, "MainPanel", nullptr},
        {"empty panel name", "", kMenu, "MainPanel", nullptr},
    };
    auto* screen = Keep(new UIScreenWithPanels());
    for (const BadPanel& bad : cases)
    {
        SCOPED_TRACE(bad.what);
        m_log.Clear();
        EXPECT_EQ(screen->AddPanel(bad.panelName, bad.recipe, bad.subRecipe), nullptr);
        EXPECT_EQ(screen->GetFirstChild(), nullptr);
        if (bad.logged != nullptr)
        {
            EXPECT_TRUE(m_log.Contains(bad.logged)) << m_log.All();
        }
    }
    EXPECT_EQ(screen->GetPanelByName(nullptr), nullptr);
    EXPECT_EQ(screen->GetPanelByName(""), nullptr);
}

TEST_F(UIScreenWithPanelsTest, AKnownPanelShowsTheScreenAndItAnUnknownOneHidesTheScreen)
{
    UIScreenWithPanels* screen = MakeMenu();
    ASSERT_NE(m_list, nullptr) << m_log.All();

    EXPECT_EQ(screen->SetActivePanel("List", true), m_list);
    EXPECT_TRUE(screen->IsVisible());
    EXPECT_TRUE(m_list->IsVisible());
    EXPECT_FALSE(m_main->IsVisibleFlag());
    EXPECT_FALSE(HiddenOnRenderSide(screen));
    EXPECT_FALSE(HiddenOnRenderSide(m_list));
    EXPECT_STREQ(screen->GetActivePanelName().c_str(), "List");
    EXPECT_EQ(screen->GetActivePanel(), m_list);

    for (const char* unknown : {"Options", "", static_cast<const char*>(nullptr)})
    {
        SCOPED_TRACE(unknown != nullptr ? unknown : "(null)");
        screen->SetActivePanel("List", false);
        EXPECT_EQ(screen->SetActivePanel(unknown, false), nullptr);
        EXPECT_FALSE(screen->IsVisibleFlag());
        EXPECT_TRUE(HiddenOnRenderSide(screen));
        EXPECT_EQ(screen->GetActivePanel(), nullptr);
        EXPECT_TRUE(screen->GetActivePanelName().IsEmpty());
    }
    // A known name brings the screen back.
    EXPECT_EQ(screen->SetActivePanel("Main", true), m_main);
    EXPECT_TRUE(screen->IsVisible());
    EXPECT_TRUE(m_main->IsVisible());
}

TEST_F(UIScreenWithPanelsTest, ThePreviousPanelIsHiddenAtOnceOnlyWhenAsked)
{
    UIScreenWithPanels* screen = MakeMenu();
    ASSERT_NE(m_list, nullptr) << m_log.All();
    screen->SetActivePanel("Main", true);

    // Without hiding: the previous panel is left as it is.
    EXPECT_EQ(screen->SetActivePanel("List", false), m_list);
    EXPECT_TRUE(m_main->IsVisible());
    EXPECT_TRUE(m_list->IsVisible());

    // Hiding now: the active panel is hidden at once, not after a hide
    // animation; the one shown before it stays.
    EXPECT_EQ(screen->SetActivePanel("Main", true), m_main);
    EXPECT_FALSE(m_list->IsVisibleFlag());
    EXPECT_NE(m_list->GetFlags() & UIFLAG_HIDDEN, 0u);
    EXPECT_TRUE(HiddenOnRenderSide(m_list));
    EXPECT_TRUE(m_main->IsVisible());
}

TEST_F(UIScreenWithPanelsTest, ActivatingTheShownPanelDoesNotReplayItsShowAnimation)
{
    UIScreenWithPanels* screen = MakeMenu();
    ASSERT_NE(m_main, nullptr) << m_log.All();
    ShowCounter shows;
    m_main->AddEventCallback(&shows, &ShowCounter::Count, UIEVENT_ONSHOW, 0);

    screen->SetActivePanel("Main", false);
    EXPECT_EQ(shows.calls, 1);
    // The sample panel fades in when shown.
    const int fadeActions = QueuedActions(m_main);
    EXPECT_GT(fadeActions, 0);

    screen->SetActivePanel("Main", false);
    EXPECT_EQ(shows.calls, 1);
    EXPECT_EQ(QueuedActions(m_main), fadeActions);

    // Hidden at once first, the panel is shown (and fades in) again.
    screen->SetActivePanel("Main", true);
    EXPECT_EQ(shows.calls, 2);
    EXPECT_TRUE(m_main->IsVisible());
}

TEST_F(UIScreenWithPanelsTest, TheActivePanelNameIsEmptyOnceThePanelWasReleased)
{
    UIScreenWithPanels* screen = MakeMenu();
    ASSERT_NE(m_main, nullptr) << m_log.All();
    screen->SetActivePanel("Main", true);
    m_main->Release();
    EXPECT_EQ(screen->GetActivePanel(), nullptr);
    EXPECT_TRUE(screen->GetActivePanelName().IsEmpty());
    // Nothing is left to hide, and the other panel still activates.
    EXPECT_EQ(screen->SetActivePanel("List", true), m_list);
    EXPECT_EQ(screen->SetActivePanel("Main", true), nullptr);
}

TEST_F(UIScreenWithPanelsTest, TwoButtonsSwitchBetweenTheSampleMenusPanels)
{
    UIScreenWithPanels* screen = MakeMenu();
    ASSERT_NE(m_list, nullptr) << m_log.All();
    MenuController controller(*screen);
    UIElement* listButton = screen->AddButtonCallback("Main", "ListButton", &controller,
                                                      &MenuController::OpenList, UIEVENT_CLICK);
    UIElement* backButton =
        screen->AddButtonCallback("List", "BackButton", &controller, &MenuController::GoBack, UIEVENT_CLICK);
    ASSERT_NE(listButton, nullptr);
    ASSERT_NE(backButton, nullptr);
    EXPECT_TRUE(listButton->IsDescendantOf(m_main));
    EXPECT_TRUE(backButton->IsDescendantOf(m_list));
    // The list panel's list is empty in the game; code fills it from the
    // entry recipe it holds.
    auto* menuList = dynamic_cast<UIList*>(m_list->FindElementByName("MenuList"));
    ASSERT_NE(menuList, nullptr);
    EXPECT_EQ(menuList->GetEntryCount(), 0);
    UIElement* entry = menuList->AddListElement("MenuEntry", false, true);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->IsDescendantOf(menuList));
    EXPECT_TRUE(entry->IsUIButton());
    EXPECT_NE(dynamic_cast<UIText*>(entry->FindElementByName("MenuEntryLabel")), nullptr);

    screen->SetActivePanel("Main", true);
    Click(listButton);
    EXPECT_STREQ(screen->GetActivePanelName().c_str(), "List");
    EXPECT_FALSE(m_main->IsVisibleFlag());
    EXPECT_TRUE(m_list->IsVisible());
    Click(backButton);
    EXPECT_STREQ(screen->GetActivePanelName().c_str(), "Main");
    EXPECT_FALSE(m_list->IsVisibleFlag());

    // Unwired, the button no longer switches.
    EXPECT_EQ(screen->RemoveButtonCallback("Main", "ListButton", &controller, UIEVENT_CLICK), listButton);
    Click(listButton);
    EXPECT_STREQ(screen->GetActivePanelName().c_str(), "Main");
}

TEST_F(UIScreenWithPanelsTest, ButtonCallbacksAddToEarlierOnesWithUserDataZero)
{
    UIScreenWithPanels* screen = MakeMenu();
    ASSERT_NE(m_main, nullptr) << m_log.All();
    UIElement* start = m_main->FindElementByName("StartButton");
    ASSERT_NE(start, nullptr);
    ShowCounter earlier;
    ShowCounter wired;
    start->AddEventCallback(&earlier, &ShowCounter::Count, UIEVENT_CLICK, 7);

    EXPECT_EQ(screen->AddButtonCallback("Main", "StartButton", &wired, &ShowCounter::Count, UIEVENT_CLICK),
              start);
    EXPECT_EQ(start->GetEventCallbackCount(), 2);
    screen->SetActivePanel("Main", true);
    Click(start);
    EXPECT_EQ(earlier.calls, 1);
    EXPECT_EQ(earlier.lastUserData, 7u);
    EXPECT_EQ(wired.calls, 1);
    EXPECT_EQ(wired.lastUserData, 0u);

    // Removal takes the target's callback of that kind and keeps the other.
    EXPECT_EQ(screen->RemoveButtonCallback("Main", "StartButton", &wired, UIEVENT_CLICK), start);
    EXPECT_EQ(start->GetEventCallbackCount(), 1);
}

TEST_F(UIScreenWithPanelsTest, MissingPanelsOrButtonsAnswerNull)
{
    struct Missing
    {
        const char* what;
        const char* panel;
        const char* button;
    };
    const Missing cases[] = {
        {"unknown panel", "Options", "StartButton"}, {"button of another panel", "List", "StartButton"},
        {"unknown button", "Main", "NoSuchButton"},  {"not a button", "Main", "Title"},
        {"null panel", nullptr, "StartButton"},      {"null button", "Main", nullptr},
    };
    UIScreenWithPanels* screen = MakeMenu();
    ASSERT_NE(m_main, nullptr) << m_log.All();
    ShowCounter target;
    for (const Missing& missing : cases)
    {
        SCOPED_TRACE(missing.what);
        EXPECT_EQ(screen->AddButtonCallback(missing.panel, missing.button, &target, &ShowCounter::Count,
                                            UIEVENT_CLICK),
                  nullptr);
        EXPECT_EQ(screen->RemoveButtonCallback(missing.panel, missing.button, &target, UIEVENT_CLICK),
                  nullptr);
    }
    EXPECT_EQ(m_main->FindElementByName("StartButton")->GetEventCallbackCount(), 0);
}

TEST_F(UIScreenWithPanelsTest, AReleasedScreenLetsGoOfItsActivePanelOnTheMainThread)
{
    // Released by the test itself.
    auto* screen = new UIScreenWithPanels();
    UIElement* main = screen->AddPanel("Main", kMenu, "MainPanel");
    ASSERT_NE(main, nullptr) << m_log.All();
    ASSERT_EQ(screen->SetActivePanel("Main", true), main);
    SafePointer<UIElement> watcher(main);
    SafePointerLink* link = watcher.GetLinkBlock();
    ASSERT_NE(link, nullptr);

    screen->Release();
    // The panel went with the screen, and the screen dropped its hold on the
    // panel's link here: the render thread that frees the screen must not
    // count the link down while the game thread uses it.
    EXPECT_EQ(watcher.Get(), nullptr);
    EXPECT_EQ(link->References, 1);
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(link->References, 1);
}

// The screen is freed inside the callback: going on with it afterwards reads
// freed memory (the address-sanitizer build reports it).
TEST_F(UIScreenWithPanelsTest, ACallbackThatClosesTheScreenEndsTheActivation)
{
    struct Row
    {
        const char* what;
        // The element whose callback closes the screen, and on which event.
        std::function<UIElement*(UIScreenWithPanels&)> closing;
        u32 kind;
        // "Main" is shown first.
        bool mainShownFirst;
    };
    const std::vector<Row> rows = {
        {"the current panel's hide", [](UIScreenWithPanels& s) { return s.GetPanelByName("Main"); },
         UIEVENT_ONHIDE, true},
        {"the new panel's show", [](UIScreenWithPanels& s) { return s.GetPanelByName("List"); },
         UIEVENT_ONSHOW, true},
        {"the screen's show", [](UIScreenWithPanels& s) { return &s; }, UIEVENT_ONSHOW, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Released by the closing callback.
        auto* screen = new UIScreenWithPanels();
        ASSERT_NE(screen->AddPanel("Main", kMenu, "MainPanel"), nullptr) << m_log.All();
        ASSERT_NE(screen->AddPanel("List", kMenu, "ListPanel"), nullptr);
        if (row.mainShownFirst)
            screen->SetActivePanel("Main", true);
        ScreenCloser closer;
        closer.screen = screen;
        row.closing(*screen)->AddEventCallback(&closer, &ScreenCloser::Close, row.kind, 0);

        EXPECT_EQ(screen->SetActivePanel("List", true), nullptr);
        EXPECT_EQ(closer.closed, 1);
        EXPECT_EQ(closer.screen.Get(), nullptr);
    }
}
} // namespace uipanelscreentest
