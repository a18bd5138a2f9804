// The panel controller base on a bare panel screen and a scripted input:
// gamepad navigation per input mode, the back and confirm keys, the mouse
// wheel over scroll targets, the delayed close on the game clock, focus and
// gameplay-clock pausing, and parameter objects that are gone once Open
// returns.
#include "PanelSpies.h"

#include "app/delegate/GameDelegate.h"
#include "app/game/Game.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "game/ui/panels/PendingClose.h"
#include "rendercore/RenderTaskStream.h"
#include "ui/UIRenderSideHelpers.h"
#include "ui/UIScreenStack.h"
#include "ui/elements/UIScrollPane.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace panelcontrollertest
{
using panelspies::Events;
using panelspies::SpyOpener;
using panelspies::SpyPanel;

constexpr u32 kGamepad = 0;
constexpr u32 kMouse = 1;
constexpr u32 kKeyboard = 2;
constexpr u32 kPadA = 4096;
constexpr u32 kPadB = 8192;

// Keys and pad buttons that went down this frame; a consumed pad button
// reads as not pressed.
class FrameInput : public DravonDelegateInput
{
public:
    u32 GetInputMode() const override { return mode; }
    void SetInputMode(u32 value) override { mode = value; }
    void EnableHardwareCursor(bool, bool) override {}
    bool IsPadButtonPressedForTheFirstTime(u32 button, i32 pad) const override
    {
        return pad == kAnyPad && padDown.count(button) != 0 && consumed.count(button) == 0;
    }
    void ConsumePadButton(u32 button, i32 pad) override
    {
        if (pad == kAnyPad)
            consumed.insert(button);
    }
    Vector GetPadStick(i32) const override { return Vector(); }
    float GetMouseWheel() const override { return wheel; }
    bool IsMouseButtonPressedForTheFirstTime(u32) const override { return false; }
    bool IsMouseButtonOrTapPressed(u32) const override { return false; }
    bool IsKeyPressedForTheFirstTime(u32 key) const override { return keysDown.count(key) != 0; }
    u32 GetNewTap() override { return 0; }
    Vector GetCursorPosition() const override { return cursor; }

    void NextFrame()
    {
        padDown.clear();
        consumed.clear();
        keysDown.clear();
        wheel = 0.0f;
    }

    u32 mode = kMouse;
    std::set<u32> padDown;
    std::set<u32> consumed;
    std::set<u32> keysDown;
    float wheel = 0.0f;
    Vector cursor{0.5f, 0.5f, 0.0f, 1.0f};
};

// Notes the elements a gamepad button clicks.
class ClickScreen : public BarePanelScreen
{
public:
    void SimulateClick(UIElement* element) override { clicked.push_back(element->GetName().c_str()); }
    std::vector<std::string> clicked;
};

// Notes the wheel movements it is given.
class WheelPane : public UIScrollPane
{
public:
    bool OnMouseWheel(float delta) override
    {
        wheels.push_back(delta);
        return true;
    }
    std::vector<float> wheels;
};

// Refuses every scene switch, noting the scene asked for: nothing stays
// pending in the game object.
class VetoingGameDelegate : public GameDelegate
{
public:
    bool CanSwitchScene(const char* sceneName) override
    {
        asked.push_back(sceneName != nullptr ? sceneName : "");
        return false;
    }
    std::vector<std::string> asked;
};

class PanelController : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetDravonGameDelegate().SetInput(&m_input);
        GetPendingClose().Clear();
        m_screen = new ClickScreen();
        m_watch = m_screen;
        for (const char* name : {"A", "B"})
        {
            auto* spy = new SpyPanel(name, m_events);
            m_spies.push_back(spy);
            m_screen->RegisterPanel(spy, name, nullptr, nullptr);
        }
        m_events.clear();
    }
    void TearDown() override
    {
        if (DravonUIScreenWithPanels* screen = m_watch.Get())
            screen->Release();
        RenderTaskStream::FlushTasks(true);
        GetGame().GetUIScreenStack().SetFocusedElement(nullptr);
        GetPendingClose().Clear();
        GetDravonGameDelegate().SetInput(nullptr);
    }

    // A child element of panel `panel` named `name`.
    UIElement* Child(const char* panel, const char* name)
    {
        auto* element = new UIElement();
        element->SetName(name);
        m_screen->GetPanelByName(panel)->AddChild(element);
        return element;
    }
    // Ticks the game clock by `seconds`, then the active panel's Update.
    void Tick(float seconds)
    {
        GetGame().GetGameTimer().Tick(seconds);
        m_screen->UpdateActivePanel();
    }
    SpyPanel& A() { return *m_spies[0]; }
    SpyPanel& B() { return *m_spies[1]; }

    FrameInput m_input;
    ClickScreen* m_screen = nullptr;
    SafePointer<DravonUIScreenWithPanels> m_watch;
    Events m_events;
    std::vector<SpyPanel*> m_spies;
};

TEST_F(PanelController, NavigationButtonsClickOnlyInGamepadModeAndTheFirstRegistrationWins)
{
    m_screen->OpenPanel("A", nullptr);
    A().RegisterNavigationButton(GAMEPAD_ACTION_ACCEPT, Child("A", "First"));
    A().RegisterNavigationButton(GAMEPAD_ACTION_SECOND_ACCEPT, Child("A", "Second"));
    A().RegisterNavigationButton(GAMEPAD_ACTION_BACK, Child("A", "Old"));
    // Re-registering replaces the element; null keeps an entry that never
    // fires.
    A().RegisterNavigationButton(GAMEPAD_ACTION_BACK, Child("A", "Back"));
    A().RegisterNavigationButton(GAMEPAD_ACTION_Y, nullptr);
    ASSERT_EQ(A().GetNavigationButtons().Size(), 4);

    struct Case
    {
        u32 mode;
        std::set<u32> buttons;
        std::vector<std::string> clicked;
    };
    const Case cases[] = {
        {kGamepad, {kPadA}, {"First"}},
        {kGamepad, {kPadA, kPadB}, {"First", "Back"}},
        {kGamepad, {GetGamepadActionButton(GAMEPAD_ACTION_Y)}, {}},
        {kMouse, {kPadA, kPadB}, {}},
        {kKeyboard, {kPadA}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << ", " << c.buttons.size() << " buttons");
        m_input.NextFrame();
        m_input.mode = c.mode;
        m_input.padDown = c.buttons;
        m_screen->clicked.clear();
        m_screen->ProcessActivePanelInput();
        EXPECT_EQ(m_screen->clicked, c.clicked);
        // What a navigation button handled is consumed for the frame.
        EXPECT_EQ(m_input.consumed.size(), c.clicked.size());
    }
}

TEST_F(PanelController, EscapeGoesBackAndSpaceAndEnterConfirmInEveryMode)
{
    static int s_confirms = 0;
    static int s_backs = 0;
    s_confirms = 0;
    s_backs = 0;
    m_screen->OpenPanel("A", nullptr);
    for (u32 mode : {kGamepad, kMouse, kKeyboard})
    {
        SCOPED_TRACE(mode);
        m_input.mode = mode;
        GetPendingClose().Clear();
        // The default back callback is the panel's own Close.
        A().SetConfirmCallback(nullptr);
        A().SetBackCallback(nullptr);
        A().SetBackCallback([](DravonUIPanelController* panel, void* pointer) { panel->Close(pointer); });
        m_input.NextFrame();
        m_input.keysDown = {DravonUIPanelController::kBackKey};
        m_screen->ProcessActivePanelInput();
        EXPECT_TRUE(GetPendingClose().Pending);

        A().SetBackCallback([](DravonUIPanelController*, void*) { ++s_backs; });
        A().SetConfirmCallback([](DravonUIPanelController*, void*) { ++s_confirms; });
        s_confirms = 0;
        s_backs = 0;
        m_input.keysDown = {DravonUIPanelController::kConfirmKeySpace, DravonUIPanelController::kConfirmKeyEnter};
        m_screen->ProcessActivePanelInput();
        EXPECT_EQ(s_confirms, 2);
        m_input.keysDown = {DravonUIPanelController::kConfirmKeyEnter, DravonUIPanelController::kBackKey};
        m_screen->ProcessActivePanelInput();
        EXPECT_EQ(s_confirms, 3);
        EXPECT_EQ(s_backs, 1);
    }
}

TEST_F(PanelController, TheDefaultBackCallbackClosesThePanel)
{
    auto* fresh = new SpyPanel("Fresh", m_events);
    m_screen->RegisterPanel(fresh, "Fresh", nullptr, nullptr);
    m_screen->OpenPanel("Fresh", nullptr);
    m_input.keysDown = {DravonUIPanelController::kBackKey};
    m_screen->ProcessActivePanelInput();
    ASSERT_TRUE(GetPendingClose().Pending);
    m_input.NextFrame();
    Tick(0.0f);
    EXPECT_EQ(m_screen->GetActiveController(), nullptr);
}

TEST_F(PanelController, TheWheelScrollsEveryLiveTargetUnderTheCursor)
{
    m_screen->OpenPanel("A", nullptr);
    auto* under = new WheelPane();
    auto* alsoUnder = new WheelPane();
    auto* elsewhere = new WheelPane();
    auto* gone = new WheelPane();
    for (UIElement* pane : {static_cast<UIElement*>(under), static_cast<UIElement*>(alsoUnder),
                            static_cast<UIElement*>(elsewhere), static_cast<UIElement*>(gone)})
    {
        m_screen->GetPanelByName("A")->AddChild(pane);
        A().AddScrollTarget(pane);
    }
    // The drawn areas, in device units: the first two under the cursor at
    // the window's middle, the third in a corner.
    uitest::RunOnRenderThread(
        [&]
        {
            m_screen->_BeginHitAreaGathering();
            const Vector middle[4] = {Vector(-0.5f, 0.5f, 0.5f, 1.0f), Vector(0.5f, 0.5f, 0.5f, 1.0f),
                                      Vector(0.5f, -0.5f, 0.5f, 1.0f), Vector(-0.5f, -0.5f, 0.5f, 1.0f)};
            const Vector corner[4] = {Vector(0.8f, 1.0f, 0.5f, 1.0f), Vector(1.0f, 1.0f, 0.5f, 1.0f),
                                      Vector(1.0f, 0.8f, 0.5f, 1.0f), Vector(0.8f, 0.8f, 0.5f, 1.0f)};
            m_screen->_AddHitArea(middle, static_cast<i32>(under->GetId()), 0);
            m_screen->_AddHitArea(middle, static_cast<i32>(alsoUnder->GetId()), 0);
            m_screen->_AddHitArea(corner, static_cast<i32>(elsewhere->GetId()), 0);
            m_screen->_AddHitArea(middle, static_cast<i32>(gone->GetId()), 0);
            m_screen->_EndHitAreaGathering();
        });
    m_screen->UpdatePointedElement(m_input.cursor);
    gone->Release();

    m_screen->ProcessActivePanelInput();
    EXPECT_TRUE(under->wheels.empty());
    m_input.wheel = -2.0f;
    m_screen->ProcessActivePanelInput();
    EXPECT_EQ(under->wheels, (std::vector<float>{-2.0f}));
    EXPECT_EQ(alsoUnder->wheels, (std::vector<float>{-2.0f}));
    EXPECT_TRUE(elsewhere->wheels.empty());
}

TEST_F(PanelController, ADelayedClosePopsOnALaterUpdateOnceItsDelayHasPassed)
{
    struct Case
    {
        const char* label;
        float delay;
        std::vector<float> ticks;
        bool openOtherPanel;
        const char* activeAfter;
    };
    const Case cases[] = {
        {"no delay: the next update", 0.0f, {0.0f}, false, "A"},
        {"one second: not before it", 1.0f, {0.5f}, false, "B"},
        {"one second: once it passed", 1.0f, {0.5f, 0.5f}, false, "A"},
        {"cancelled by an opening", 1.0f, {0.5f, 0.6f}, true, "A"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        while (!m_screen->GetReturnStack().IsEmpty())
            m_screen->ClosePanel(true);
        m_screen->OpenPanel("A", nullptr);
        m_screen->OpenPanel("B", nullptr);
        B().SetCloseDelay(c.delay);
        B().Close(nullptr);
        // Never inside Close.
        EXPECT_EQ(m_screen->GetActivePanelName(), NameString("B"));
        EXPECT_TRUE(GetPendingClose().Pending);
        if (c.openOtherPanel)
        {
            // A's own opening over B cancels B's close; A is then closed
            // back to B by hand.
            m_screen->OpenPanel("A", nullptr);
            EXPECT_FALSE(GetPendingClose().Pending);
            m_screen->ClosePanel(true);
        }
        for (float seconds : c.ticks)
            Tick(seconds);
        const char* expected = c.openOtherPanel ? "B" : c.activeAfter;
        EXPECT_EQ(m_screen->GetActivePanelName(), NameString(expected));
    }
}

TEST_F(PanelController, CloseAndSwitchScenePopsThenAsksForTheSceneEvenWhenRefused)
{
    VetoingGameDelegate veto;
    GameDelegate* previous = GetGame().GetDelegate();
    GetGame().SetDelegate(&veto);
    m_screen->OpenPanel("A", nullptr);
    {
        std::string scene = "Bunker";
        A().CloseAndSwitchScene(scene.c_str());
        // The name is the panel's copy, not the caller's text.
        scene = "Elsewhere";
    }
    Tick(0.0f);
    GetGame().SetDelegate(previous);
    EXPECT_EQ(veto.asked, (std::vector<std::string>{"Bunker"}));
    EXPECT_EQ(m_screen->GetActiveController(), nullptr);
    EXPECT_FALSE(GetPendingClose().Pending);
    EXPECT_FALSE(GetPendingClose().SwitchScene);
}

TEST_F(PanelController, AnActivePanelPausesTheGameplayClocksAndRestoresItsFocus)
{
    GameTimer& gameplay = GetGame().GetGameplayTimer();
    GameTimer& smooth = GetGame().GetSmoothGameplayTimer();
    ASSERT_FALSE(gameplay.IsPaused());
    m_screen->OpenPanel("A", nullptr);
    EXPECT_TRUE(gameplay.IsPaused());
    EXPECT_TRUE(smooth.IsPaused());
    // One panel over another: still paused once, resumed when both close.
    m_screen->OpenPanel("B", nullptr);
    m_screen->ClosePanel(true);
    EXPECT_TRUE(gameplay.IsPaused());
    m_screen->ClosePanel(true);
    EXPECT_FALSE(gameplay.IsPaused());
    EXPECT_FALSE(smooth.IsPaused());

    // Gamepad mode: the focused element inside the panel is remembered
    // when it is left and focused again when it comes back.
    UIScreenStack& stack = GetGame().GetUIScreenStack();
    UIElement* inside = Child("A", "Inside");
    UIElement* outside = Child("B", "Outside");
    m_input.mode = kGamepad;
    m_screen->OpenPanel("A", nullptr);
    stack.SetFocusedElement(inside);
    m_screen->OpenPanel("B", nullptr);
    EXPECT_EQ(A().GetFocusToRestore(), inside);
    EXPECT_EQ(stack.GetFocusedElement(), nullptr);
    m_screen->ClosePanel(true);
    EXPECT_EQ(stack.GetFocusedElement(), inside);

    // Mouse mode keeps what was remembered; gamepad mode with the focus
    // outside the panel clears it.
    m_input.mode = kMouse;
    stack.SetFocusedElement(outside);
    m_screen->OpenPanel("B", nullptr);
    EXPECT_EQ(A().GetFocusToRestore(), inside);
    m_screen->ClosePanel(true);
    m_input.mode = kGamepad;
    stack.SetFocusedElement(outside);
    m_screen->OpenPanel("B", nullptr);
    EXPECT_EQ(A().GetFocusToRestore(), nullptr);
}

TEST_F(PanelController, AParameterObjectGoneAfterOpenStillGetsItsCallbackRun)
{
    SpyOpener opener(m_events);
    auto* params = new DravonUIMessageBoxParams();
    params->CompletionCallback = &SpyOpener::OnDone;
    params->CompletionTarget = &opener;
    B().result = 4;
    m_screen->OpenPanel("B", params);
    // As a script's collector does with a script-made object.
    delete params;
    B().CloseNow();
    EXPECT_EQ(m_events, (Events{"B:OnActivated", "B:OnBecameActive", "B:Open", "done B 4", "B:OnHidden"}));
}

TEST_F(PanelController, TheDefaultsAndTheActionTable)
{
    DravonUIPanelController plain;
    EXPECT_EQ(plain.GetOpenSound(), NameString("UI_WindowPop"));
    EXPECT_EQ(plain.GetCloseSound(), NameString("UI_Exit"));
    EXPECT_EQ(plain.GetResult(), 0);
    EXPECT_EQ(plain.GetGamepadFocusOrigin(), Vector(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(plain.OpenPanel("A", nullptr), nullptr);

    const std::pair<u32, u32> buttons[] = {{0, 4096},   {1, 8192},   {2, 4096},   {11, 0},     {12, 65538},
                                           {18, 65537}, {22, 65538}, {23, 32768}, {24, 16384}, {34, 65539},
                                           {35, 0},     {36, 4096},  {37, 0}};
    for (const auto& [action, button] : buttons)
        EXPECT_EQ(GetGamepadActionButton(action), button) << action;
}
} // namespace panelcontrollertest
