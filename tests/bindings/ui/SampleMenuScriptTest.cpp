// The project's main script, as built into the sample data, shows the
// sample menu once the game is initialised: its buttons reach the script
// through the event agent, Start logs and updates the status line bound to
// gUIProperties, and List and Back switch the panels.
#include "bindings/ScriptConsoleLines.h"
#include "bindings/ui/UIWidgetRowsFixture.h"

#include "bindings/support/MainScriptDelegate.h"
#include "rendercore/RenderTaskStream.h"
#include "ui/UIScreen.h"
#include "ui/elements/UIList.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>

#include <string>

namespace samplemenuscript
{
// Runs the shipped main script against the fixture's game and clicks through the menu it builds,
// watching both the script's console lines and the text on the render side.
class SampleMenuScriptTest : public uiwidgetrows::UIWidgetRowsTest
{
protected:
    // The screens must leave the stack while the base fixture, which its `TearDown` takes apart,
    // is still whole.
    void TearDown() override
    {
        m_game.GetUIScreenStack().Clear(true);
        uiwidgetrows::UIWidgetRowsTest::TearDown();
    }

    // The text the render side shows.
    static std::string Shown(UIElement* element)
    {
        // A null element or one that is no text gives a marker string, so a wrong lookup shows up
        // as a readable mismatch instead of a crash.
        auto* text = dynamic_cast<UIText*>(element);
        if (!text)
            return "<no text>";
        // Text changes travel to the render side as tasks; without the flush the string read next
        // could be the previous one.
        RenderTaskStream::FlushTasks(true);
        return std::string(text->_GetRenderText().begin(), text->_GetRenderText().end());
    }
};

TEST_F(SampleMenuScriptTest, TheMainScriptShowsTheSampleMenuWhoseButtonsWork)
{
    // Has to exist before the script loads, or the lines logged during start-up would be missed.
    ScriptConsoleLines console;
    MainScriptDelegate delegate;
    // The order matters: loading publishes the delegate to Lua and defines the script's methods,
    // which the two init hooks then call.
    delegate.SetGameObject(&m_game);
    delegate.LoadMainScript();
    delegate.OnInit();
    delegate.OnAfterInit();
    EXPECT_EQ(console.Count("Main.lua: showing UI/SampleMenu"), 1) << m_log.All();

    UIScreenStack& stack = m_game.GetUIScreenStack();
    ASSERT_EQ(stack.GetScreenCount(), 1) << m_log.All();
    UIScreen* screen = stack.GetScreen(0);
    UIElement* main = screen->FindElementByName("MainPanel");
    UIElement* list = screen->FindElementByName("ListPanel");
    ASSERT_NE(main, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(main->IsVisible());
    EXPECT_FALSE(list->IsVisible());
    UIElement* status = main->FindElementByName("Status");
    EXPECT_EQ(Shown(status), "Press Start");

    // The rows form one sequence and can't be reordered: the second Start counts on from the
    // first, and Back needs the list to be showing. The status text stays at "Started 2 times"
    // while the panels switch.
    const struct
    {
        const char* button;
        const char* logged;
        bool mainShown;
        const char* statusShown;
    } clicks[] = {
        {"StartButton", "Main.lua: Start pressed (1)", true, "Started 1 time"},
        {"StartButton", "Main.lua: Start pressed (2)", true, "Started 2 times"},
        {"ListButton", "Main.lua: showing the list", false, "Started 2 times"},
        {"BackButton", "Main.lua: back to the main panel", true, "Started 2 times"},
    };
    for (const auto& click : clicks)
    {
        SCOPED_TRACE(click.button);
        UIElement* button = screen->FindElementByName(click.button);
        ASSERT_NE(button, nullptr);
        screen->SimulateClick(button);
        // The console collects over the whole test, so a count of 1 works only because each row's
        // message is different.
        EXPECT_EQ(console.Count(click.logged), 1);
        EXPECT_EQ(main->IsVisible(), click.mainShown);
        EXPECT_EQ(list->IsVisible(), !click.mainShown);
        EXPECT_EQ(Shown(status), click.statusShown);
    }

    // The list panel's entries, labelled by the script.
    auto* entries = dynamic_cast<UIList*>(list->FindElementByName("MenuList"));
    ASSERT_NE(entries, nullptr);
    ASSERT_EQ(entries->GetEntryCount(), 3);
    // Entries are indexed from 0 but labelled from 1, so index 2 is "Entry 3".
    EXPECT_EQ(Shown(entries->GetEntry(2)->FindElementByName("MenuEntryLabel")), "Entry 3");
    for (const ScriptConsoleLines::Line& line : console.Get())
    {
        if (line.text.starts_with("Main.lua: "))
        {
            EXPECT_EQ(line.severity, kLogInfo) << line.text;
        }
    }
}
} // namespace samplemenuscript
