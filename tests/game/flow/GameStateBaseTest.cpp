/*
 * Drives DravonGameStateBase through a small derived state whose screen holds one spy panel, and
 * checks what the state passes on to it. OnEnter has to come first, since it makes the screen and
 * registers the panel that OpenPanelEx then opens by name. The spy and the input controller write
 * to one call log, which the tests clear just before the step under test and then compare by name
 * and order. The screen stack belongs to the game object and outlives each fixture, so it is
 * cleared before and after every test.
 */
#include "DelegateTestSupport.h"
#include "app/game/Game.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/RecordingPanelScreen.h"
#include "game/ui/input/DravonInputController.h"
#include "rendercore/RenderTaskStream.h"
#include "ui/UIScreen.h"
#include "ui/UIScreenStack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The state base: its panel screen for one stay, the forwarding of keys,
// updates and input to the active panel, and the pointer that waits while a
// shown screen captures input.
namespace
{
using delegatetest::CallsSince;

constexpr u32 kSpyHandledKey = 42;

// A panel controller that records its per-frame calls and handles one key.
class StateBaseSpyController : public DravonUIPanelController
{
public:
    StateBaseSpyController()
    {
        SetOpenSound("");
        SetCloseSound("");
    }
    // Records first and then runs the base update, so the panel still behaves as a normal one.
    // ProcessInput below records and does nothing else.
    void Update() override
    {
        RecordGameSystemCall("Spy::Update");
        DravonUIPanelController::Update();
    }
    void ProcessInput() override { RecordGameSystemCall("Spy::ProcessInput"); }
    // Takes exactly one key, so a test can tell a passed-on answer from a constant one: 42 gives
    // true, 43 gives false.
    bool ProcessKeyPressEvent(i32 key) override { return key == static_cast<i32>(kSpyHandledKey); }
    bool ProcessKeyCharEvent(i32 character) override { return character == 'k'; }
};

// A state whose screen holds one bare panel "Spy" with the spy controller.
class StateBaseScreenedState : public DravonGameStateBase
{
public:
    StateBaseScreenedState() : DravonGameStateBase("Screened") {}
    // The base has to run first, because it makes the screen that GetPanelScreen returns. With no
    // screen the panel is not registered.
    void OnEnter() override
    {
        DravonGameStateBase::OnEnter();
        if (DravonUIScreenWithPanels* screen = GetPanelScreen())
            screen->RegisterPanel(new StateBaseSpyController(), "Spy", nullptr, nullptr);
    }

protected:
    // The new screen is handed to the state, which releases it in OnExit; the tests don't delete
    // it.
    DravonUIScreenWithPanels* CreatePanelScreen() override { return new BarePanelScreen(); }
};

class GameStateBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Stack().Clear(false);
        ClearGameSystemCalls();
    }
    // Must bear being run repeatedly: the case-table test calls it after each row and gtest calls
    // it once more at the end. m_others keeps its old entries, so the loop relies on Get returning
    // null for screens already gone.
    void TearDown() override
    {
        m_state.OnExit();
        for (SafePointer<UIScreen>& other : m_others)
        {
            if (UIScreen* screen = other.Get())
                screen->Release();
        }
        RenderTaskStream::FlushTasks(true);
        Stack().Clear(false);
        ClearGameSystemCalls();
    }
    static UIScreenStack& Stack() { return GetGame().GetUIScreenStack(); }
    // A shown screen of the test's on top of the stack.
    UIScreen* AddShownScreen(bool capturesInput, bool blocksScene)
    {
        auto* screen = new UIScreen();
        screen->SetBlocksLowerScreens(capturesInput);
        screen->SetBlocksSceneRendering(blocksScene);
        Stack().AppendScreen(screen);
        // Remembered through a SafePointer so that TearDown can release the screen, or skip it if
        // it has gone by then.
        m_others.push_back(SafePointer<UIScreen>(screen));
        return screen;
    }

    StateBaseScreenedState m_state;
    std::vector<SafePointer<UIScreen>> m_others;
};
} // namespace

TEST_F(GameStateBase, EnteringPutsAHiddenCapturingScreenOnTheStackAndLeavingReleasesIt)
{
    EXPECT_EQ(m_state.GetPanelScreen(), nullptr);
    m_state.OnEnter();
    DravonUIScreenWithPanels* screen = m_state.GetPanelScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(Stack().GetScreenCount(), 1);
    EXPECT_EQ(Stack().GetScreen(0), static_cast<UIScreen*>(screen));
    EXPECT_FALSE(screen->IsVisible()) << "no panel is open yet";
    EXPECT_TRUE(screen->BlocksLowerScreens());
    EXPECT_TRUE(screen->PausesGameplay());
    EXPECT_EQ(screen->GetControllerCount(), 1);

    // The raw pointer can't tell that the screen was destroyed; this watch turns null when it is.
    // The panel is left open on purpose, so that OnExit also has to end the pause.
    SafePointer<DravonUIScreenWithPanels> watch(screen);
    ASSERT_NE(screen->OpenPanelEx("Spy", nullptr, true), nullptr);
    EXPECT_TRUE(GetGame().IsGameplayPaused()) << "an open panel pauses gameplay";
    m_state.OnExit();
    EXPECT_EQ(m_state.GetPanelScreen(), nullptr);
    EXPECT_EQ(watch.Get(), nullptr) << "released on leaving";
    EXPECT_FALSE(GetGame().IsGameplayPaused()) << "releasing closed the open panel";
}

TEST_F(GameStateBase, KeysUpdatesAndInputReachTheActivePanelAndSkipAGoneScreen)
{
    // Done before OnEnter to show that the input controller doesn't depend on a screen. The later
    // updates need this controller for their recorded calls.
    m_state.OnInputModeChanged(1);
    EXPECT_FALSE(m_state.ProcessKeyPressEvent(kSpyHandledKey)) << "no screen yet";
    m_state.OnEnter();
    DravonUIScreenWithPanels* screen = m_state.GetPanelScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(m_state.ProcessKeyPressEvent(kSpyHandledKey)) << "no active panel";

    screen->OpenPanelEx("Spy", nullptr, true);
    EXPECT_TRUE(m_state.ProcessKeyPressEvent(kSpyHandledKey));
    EXPECT_FALSE(m_state.ProcessKeyPressEvent(kSpyHandledKey + 1));
    EXPECT_TRUE(m_state.ProcessKeyCharEvent('k'));
    // Drops what opening the panel and the key checks recorded, so the exact list below covers one
    // Update and one ProcessInput.
    ClearGameSystemCalls();
    m_state.Update();
    m_state.ProcessInput();
    EXPECT_EQ(CallsSince(), (std::vector<std::string>{"DravonInputController::UpdateInput", "Spy::Update",
                                                      "Spy::ProcessInput"}))
        << "the open panel captures input: no pointer";

    // Someone else releases the screen: the state only forgets it.
    screen->Release();
    // Flushed before the state is asked, so that work queued by the release is done when the
    // checks run.
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(m_state.GetPanelScreen(), nullptr);
    EXPECT_FALSE(m_state.ProcessKeyPressEvent(kSpyHandledKey));
    EXPECT_FALSE(m_state.ProcessKeyCharEvent('k'));
    ClearGameSystemCalls();
    m_state.Update();
    m_state.ProcessInput();
    EXPECT_EQ(CallsSince(), (std::vector<std::string>{"DravonInputController::UpdateInput",
                                                      "DravonInputController::ProcessPointer"}));
}

TEST_F(GameStateBase, ThePointerWaitsWhileAShownScreenCapturesInputOrHidesTheScene)
{
    struct Case
    {
        const char* what;
        bool openPanel;
        bool otherScreen;
        bool otherCaptures;
        bool otherBlocksScene;
        bool hideOther;
        bool pointer;
    };
    // Both conditions count only for a shown screen: the last row sets capturing and scene
    // blocking together, yet expects the pointer step because the screen is hidden.
    const Case cases[] = {
        {"nothing shown", false, false, false, false, false, true},
        {"a panel open on the state's screen", true, false, false, false, false, false},
        {"another screen capturing input", false, true, true, false, false, false},
        {"another screen hiding the scene", false, true, false, true, false, false},
        {"a plain screen shown", false, true, false, false, false, true},
        {"a capturing screen that is hidden", false, true, true, true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_state.OnEnter();
        m_state.OnInputModeChanged(1);
        if (c.openPanel)
            m_state.GetPanelScreen()->OpenPanelEx("Spy", nullptr, true);
        if (c.otherScreen)
        {
            UIScreen* other = AddShownScreen(c.otherCaptures, c.otherBlocksScene);
            if (c.hideOther)
                other->SetVisible(false, true, true);
        }
        ClearGameSystemCalls();
        m_state.ProcessInput();
        const std::vector<std::string> calls = CallsSince("DravonInputController::ProcessPointer");
        EXPECT_EQ(calls.size(), c.pointer ? 1u : 0u);
        // Row two shows the difference: the open panel gets its input while the pointer step is
        // held back.
        EXPECT_EQ(CallsSince("Spy::ProcessInput").empty(), !c.openPanel) << "the panel's input runs first";
        // Called by hand so that the next row starts with an empty stack and a state that has been
        // left.
        TearDown();
    }
}

TEST_F(GameStateBase, AnInputModeChangeMakesThePlainControllerOnceThenResetsIt)
{
    EXPECT_EQ(m_state.GetInputController(), nullptr);
    m_state.OnInputModeChanged(0);
    DravonInputController* controller = m_state.GetInputController();
    ASSERT_NE(controller, nullptr);
    m_state.OnInputModeChanged(1);
    EXPECT_EQ(m_state.GetInputController(), controller);
    // The log isn't cleared between the two changes, so this one list covers both: mode 0 makes
    // the controller and initialises it, mode 1 keeps the same object and resets it.
    EXPECT_EQ(CallsSince(), (std::vector<std::string>{"DravonInputController::Init",
                                                      "DravonInputController::ResetInputMode"}));
}
