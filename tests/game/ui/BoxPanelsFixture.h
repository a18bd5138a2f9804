#pragma once
#include "app/game/Game.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/panels/DravonUIMessageBox.h"
#include "game/ui/panels/DravonUIPanelFactory.h"
#include "game/ui/panels/DravonUIPanelInGameMenu.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "game/ui/panels/DravonUIPanelResult.h"
#include "game/ui/panels/PendingClose.h"
#include "rendercore/RenderTaskStream.h"
#include "support/BuiltDataFixture.h"
#include "support/SourcePaths.h"
#include "ui/UIElement.h"
#include "ui/UIScreenStack.h"

#include <set>
#include <vector>

// The in-game menu and the message boxes on a real panel screen over the
// sample's built recipes ("UI/SimpleButtonMenuUI", "UI/MenuElements",
// "UI/MessageBox", "UI/Info_Box"), made the game's overlay screen through a
// current state of the game's own delegate, with input the test scripts.
namespace boxpanels
{
constexpr u32 kGamepadMode = 0;
constexpr u32 kMouseMode = 1;
constexpr u32 kPadA = 0x1000;
constexpr u32 kPadB = 0x2000;
constexpr u32 kEscape = 1;

// Keys and pad buttons down this frame; a consumed button reads as up.
class BoxInput : public DravonDelegateInput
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
    float GetMouseWheel() const override { return 0.0f; }
    bool IsMouseButtonPressedForTheFirstTime(u32) const override { return false; }
    bool IsMouseButtonOrTapPressed(u32) const override { return false; }
    bool IsKeyPressedForTheFirstTime(u32 key) const override { return keysDown.count(key) != 0; }
    u32 GetNewTap() override { return 0; }

    void NextFrame()
    {
        padDown.clear();
        consumed.clear();
        keysDown.clear();
    }

    u32 mode = kMouseMode;
    std::set<u32> padDown;
    std::set<u32> consumed;
    std::set<u32> keysDown;
};

// Hands the delegate the test's panel screen as the running state's.
class BoxPanelsState : public DravonGameStateBase
{
public:
    BoxPanelsState() : DravonGameStateBase("BoxPanelsTest") {}
    void OnEnter() override {}
    void OnExit() override {}
    DravonUIScreenWithPanels* GetPanelScreen() const override { return screen.Get(); }
    SafePointer<DravonUIScreenWithPanels> screen;
};

// Where the delegate is left between tests; lives for the whole program.
inline BoxPanelsState& BoxPanelsParking()
{
    static auto* s_parking = new BoxPanelsState;
    return *s_parking;
}

// The completion target of the boxes the tests open: every result, in order.
class ResultRecorder : public SafePointerRoot
{
public:
    static void OnDone(SafePointerRoot* target, DravonUIPanelResult* result)
    {
        static_cast<ResultRecorder*>(target)->results.push_back(result->Result);
    }
    void Target(DravonUIPanelParams& params)
    {
        params.CompletionCallback = &OnDone;
        params.CompletionTarget = this;
    }
    std::vector<i64> results;
};

class BoxPanelsTest : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        SetGameSystemCallRecording(true);
        ClearGameSystemCalls();
        GetPendingClose().Clear();
        DravonGameDelegate& delegate = GetDravonGameDelegate();
        delegate.SetInput(&input);
        m_screen = new DravonUIScreenWithPanels();
        m_state.screen = m_screen;
        delegate.SetCurrentState(&m_state);
        m_screen->RegisterPanel(CreateDravonUIPanel<DravonUIPanelInGameMenu>(), "InGameMenu",
                                "UI/SimpleButtonMenuUI", nullptr);
        m_screen->RegisterPanel(CreateDravonUIPanel<DravonUIMessageBox>(), "MessageBox", "UI/MessageBox",
                                "FRAME");
        m_screen->RegisterPanel(CreateDravonUIPanel<DravonUIMessageBox>(), "InfoBox_Heritage", "UI/Info_Box",
                                "FRAME_ZK3");
    }
    void TearDown() override
    {
        DravonGameDelegate& delegate = GetDravonGameDelegate();
        delegate.SetCurrentState(&BoxPanelsParking());
        if (DravonUIScreenWithPanels* screen = m_screen.Get())
            screen->Release();
        RenderTaskStream::FlushTasks(true);
        delegate.SetInput(nullptr);
        GetPendingClose().Clear();
        GetGame().GetUIScreenStack().SetFocusedElement(nullptr);
        Game& game = GetGame();
        for (GameTimer* timer : {&game.GetGameTimer(), &game.GetGameplayTimer(), &game.GetSmoothGameTimer(),
                                 &game.GetSmoothGameplayTimer()})
            timer->Reset();
        ClearGameSystemCalls();
        BuiltDataFixture::TearDown();
    }

    DravonUIScreenWithPanels& Screen() { return *m_screen.Get(); }
    template <class Kind> Kind* Panel(const char* name)
    {
        return dynamic_cast<Kind*>(Screen().GetPanelController(name));
    }
    UIElement* Element(const char* panel, const char* name)
    {
        DravonUIPanelController* controller = Screen().GetPanelController(panel);
        UIElement* root = controller != nullptr ? controller->GetRootElement() : nullptr;
        return root != nullptr ? root->FindElementByName(name) : nullptr;
    }
    // One frame of the active panel: its input, then its update (which
    // carries out a due close: the panels close without delay).
    void Frame()
    {
        Screen().ProcessActivePanelInput();
        Screen().UpdateActivePanel();
        input.NextFrame();
    }
    void Click(UIElement* button)
    {
        ASSERT_NE(button, nullptr);
        Screen().SimulateClick(button);
        Screen().UpdateActivePanel();
    }

    BoxInput input;
    SafePointer<DravonUIScreenWithPanels> m_screen;
    BoxPanelsState m_state;
};
} // namespace boxpanels
