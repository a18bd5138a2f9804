#include "../GameFakes.h"
#include "app/game/Game.h"
#include "app/game/GameInputFrameServices.h"
#include "core/clock/EngineClock.h"
#include "core/clock/SimulationClock.h"
#include "core/profiler/Profiler.h"
#include "platform/window/WindowEvent.h"
#include "scene/entities/TriggerCheckQueue.h"

#include <gtest/gtest.h>

namespace
{
using fakes::SteppedClock;

class BarrierScreen : public UIScreen
{
public:
    BarrierScreen()
    {
        SetProcessesInput(true);
        SetBlocksLowerScreens(true);
    }
};

// The whole path: window events into the game object's input manager, the
// frame update's input passes, the delegate's hooks.
class GameInputFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SteppedClock::Ticks = 0;
        engine.Reset(Time(0));
        game.SetDelegate(&delegate);
        game.SetFrameServices(&services);
        game.GetInputManager().InitDirectInput();
    }

    void Frame()
    {
        SteppedClock::AdvanceSeconds(1.0 / 60.0);
        game.Update(true);
    }

    void Feed(platform::WindowEventKind kind,
              platform::MouseButtonAction action = platform::MouseButtonAction::Down)
    {
        platform::WindowEvent event;
        event.kind = kind;
        event.action = action;
        event.x = 100;
        event.y = 100;
        event.touchX = 100.0f;
        event.touchY = 100.0f;
        event.touchId = 4;
        game.OnInputWindowEvent(event, 200, 200);
    }

    fakes::RecordingDelegate delegate;
    EngineClock engine;
    SimulationClock network;
    Profiler profiler{&SteppedClock::Now};
    TriggerCheckQueue triggers;
    Game game{Game::Collaborators{&SteppedClock::Now, &engine, &network, &profiler, &triggers}};
    GameInputFrameServices services{game};
};

TEST_F(GameInputFrameTest, PressAndReleaseInOneFrameGetAPassEach)
{
    Frame();
    game.GetInputManager().SetMouseTapEmulation(false);
    Feed(platform::WindowEventKind::MouseButton, platform::MouseButtonAction::Down);
    Feed(platform::WindowEventKind::MouseButton, platform::MouseButtonAction::Up);
    delegate.Clear();
    Frame();
    EXPECT_EQ(delegate.Count("OnTickInput"), 2);
    EXPECT_FALSE(game.GetInputManager().HasQueuedMouseEvents());
}

TEST_F(GameInputFrameTest, TapsBecomeEventsUnlessAScreenTakesThem)
{
    Frame();
    Feed(platform::WindowEventKind::TouchDown);
    delegate.Clear();
    Frame();
    EXPECT_EQ(delegate.Count("OnInputEvent2:1"), 1);

    BarrierScreen barrier;
    game.AppendUIScreen(&barrier);
    Feed(platform::WindowEventKind::TouchUp);
    delegate.Clear();
    Frame();
    EXPECT_EQ(delegate.Count("OnInputEvent3:1"), 0);         // swallowed by the barrier
    EXPECT_TRUE(game.GetInputManager().GetTaps().IsEmpty()); // ended taps go at the frame's end
    EXPECT_FLOAT_EQ(game.GetCursorPosition().x, 0.5f);
}
TEST_F(GameInputFrameTest, CharactersGoToTheScreensAndBecomeEventsAnyway)
{
    class TypingScreen : public UIScreen
    {
    public:
        bool OnChar(u32 character) override
        {
            typed = character;
            return true;
        }
        u32 typed = 0;
    } screen;
    screen.SetProcessesInput(true);
    game.AppendUIScreen(&screen);
    Frame();
    platform::WindowEvent key;
    key.kind = platform::WindowEventKind::KeyDown;
    key.virtualKey = 0x41;
    game.OnInputWindowEvent(key, 200, 200);
    platform::WindowEvent character;
    character.kind = platform::WindowEventKind::Char;
    character.character = u'a';
    game.OnInputWindowEvent(character, 200, 200);
    character.character = 8; // backspace comes as the key alone
    game.OnInputWindowEvent(character, 200, 200);
    delegate.Clear();
    Frame();
    EXPECT_EQ(screen.typed, static_cast<u32>('a'));
    EXPECT_EQ(delegate.Count("OnInputEvent0:65"), 1);
    EXPECT_EQ(delegate.Count("OnInputEvent1:97"), 1);
    EXPECT_EQ(delegate.Count("OnInputEvent1:8"), 0);
}
} // namespace
