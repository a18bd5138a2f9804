// The "Ending" state on the game's own delegate over the sample's built
// "UI/EndingUI": the black card under the end panels, the screen stack of a
// stay and a second stay built afresh.
#include "ParkedState.h"
#include "app/game/Game.h"
#include "core/weak/SafePointer.h"
#include "game/config/DravonMainParams.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameStateEnding.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/menus/DravonUIPanelTheEnd.h"
#include "game/ui/panels/DravonUIMessageBox.h"
#include "game/ui/panels/PendingClose.h"
#include "rendercore/RenderTaskStream.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIProperties.h"
#include "ui/UIScreenStack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Holds one ending state as the current state of the global delegate. The tests then drive its
// stay by calling OnStart, OnStop, OnExit and OnEnter themselves.
class EndingState : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        GetGame().GetUIScreenStack().Clear(false);
        GetPendingClose().Clear();
        m_savedMenuScene = GetDravonMainParams().m_menuSceneName;
        m_ending = new DravonGameStateEnding("Ending");
        // Once this returns, the screen, the card and the input controller exist: the tests read
        // them without entering the state themselves. The built data has to be mounted by then.
        GetDravonGameDelegate().SetCurrentState(m_ending);
    }
    void TearDown() override
    {
        // The parked state takes over first, so the delegate no longer has the ending state as its
        // current one when that is deleted.
        GetDravonGameDelegate().SetCurrentState(&flowtest::TestParking());
        delete m_ending;
        RenderTaskStream::FlushTasks(true);
        GetGame().GetUIScreenStack().Clear(false);
        GetPendingClose().Clear();
        // The parameters are global, so the menu scene goes back to what SetUp found.
        GetDravonMainParams().m_menuSceneName = m_savedMenuScene;
        GetUIProperties().Clear();
        BuiltDataFixture::TearDown();
    }
    // Dereferences without a check, so it may be used only while the state has a panel screen.
    DravonUIScreenWithPanels& Screen() const { return *m_ending->GetPanelScreen(); }
    std::vector<std::string> ChildNames() const
    {
        std::vector<std::string> names;
        // Follows the sibling links, so the names come in tree order and a comparison checks the
        // order as well as the set.
        for (UIElement* child = Screen().GetFirstChild(); child != nullptr; child = child->GetNextSibling())
            names.emplace_back(child->GetName().c_str());
        return names;
    }
    DravonGameStateEnding* m_ending = nullptr;
    NameString m_savedMenuScene;
};
} // namespace

TEST_F(EndingState, AStayShowsOnlyItsScreenWithTheEndOverTheBlackCard)
{
    ASSERT_NE(m_ending->GetPanelScreen(), nullptr);
    // The card first, then the panels the sample has: its recipe holds the
    // closing panel, the end log and the heritage log, then the message box.
    ASSERT_NE(m_ending->GetBlackBackground(), nullptr);
    EXPECT_EQ(Screen().GetFirstChild(), m_ending->GetBlackBackground());
    EXPECT_EQ(ChildNames(),
              (std::vector<std::string>{"BLACK", "TheEnd", "EndLog", "HeritageLog", "MessageBox"}));
    // Five children but four controllers: the card is a bare element, not a panel.
    EXPECT_EQ(Screen().GetControllerCount(), 4);
    // The cast also gives null for a missing controller, so this checks presence and concrete
    // class at once.
    EXPECT_NE(dynamic_cast<DravonUIPanelTheEnd*>(Screen().GetPanelController("TheEnd")), nullptr);
    EXPECT_NE(dynamic_cast<DravonUIMessageBox*>(Screen().GetPanelController("MessageBox")), nullptr);
    EXPECT_NE(m_ending->GetInputController(), nullptr);

    // Some other screen was up: the stay's start replaces the whole stack.
    UIScreenStack& stack = GetGame().GetUIScreenStack();
    // A safe pointer reads null once its object is destroyed, which lets the end of the test see
    // whether the screen still needs releasing.
    SafePointer<UIScreen> other = new UIScreen();
    stack.AppendScreen(other.Get());
    m_ending->OnStart();
    ASSERT_EQ(stack.GetScreenCount(), 1);
    EXPECT_EQ(stack.GetScreen(0), static_cast<UIScreen*>(m_ending->GetPanelScreen()));
    EXPECT_STREQ(Screen().GetActivePanelName().c_str(), "TheEnd");
    EXPECT_TRUE(Screen().GetPanelController("TheEnd")->GetRootElement()->IsVisible());

    m_ending->OnStop();
    // The stack ends up empty: the screen that was replaced is not put back.
    EXPECT_EQ(stack.GetScreenCount(), 0);
    if (other.Get() != nullptr)
        other->Release();
}

TEST_F(EndingState, EachStayBuildsItsOwnCardAndPanelsAndLeavesNothingBehind)
{
    // Safe pointers again, since the checks after the exit ask whether the first card and screen
    // were destroyed.
    SafePointer<UIElement> firstBlack = m_ending->GetBlackBackground();
    SafePointer<DravonUIScreenWithPanels> firstScreen = m_ending->GetPanelScreen();
    m_ending->OnStart();
    m_ending->OnStop();
    m_ending->OnExit();
    // The pointers are checked after the queued render tasks have run.
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(firstBlack.Get(), nullptr);
    EXPECT_EQ(firstScreen.Get(), nullptr);
    EXPECT_EQ(m_ending->GetBlackBackground(), nullptr);
    EXPECT_EQ(m_ending->GetInputController(), nullptr);

    // The same state object is entered a second time, so what the first stay left in its members
    // would show up here.
    m_ending->OnEnter();
    ASSERT_NE(m_ending->GetBlackBackground(), nullptr);
    EXPECT_EQ(ChildNames(),
              (std::vector<std::string>{"BLACK", "TheEnd", "EndLog", "HeritageLog", "MessageBox"}));
    m_ending->OnStart();
    EXPECT_STREQ(Screen().GetActivePanelName().c_str(), "TheEnd");
}
