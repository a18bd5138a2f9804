#include "input/InputManager.h"
#include "FakeInputPorts.h"
#include "platform/window/WindowEvent.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{
using platform::MouseButton;
using platform::MouseButtonAction;
using platform::WindowEvent;
using platform::WindowEventKind;

Time g_now;
Time FakeNow()
{
    return g_now;
}

u8 g_held[SDL_NUM_SCANCODES];
const u8* FakeHeldKeys(i32& count)
{
    count = SDL_NUM_SCANCODES;
    return g_held;
}

constexpr i32 kWidth = 800;
constexpr i32 kHeight = 600;

WindowEvent Mouse(MouseButton button, MouseButtonAction action, i32 x, i32 y)
{
    WindowEvent event;
    event.kind = WindowEventKind::MouseButton;
    event.button = button;
    event.action = action;
    event.x = x;
    event.y = y;
    return event;
}

WindowEvent Move(i32 x, i32 y)
{
    WindowEvent event;
    event.kind = WindowEventKind::MouseMove;
    event.x = x;
    event.y = y;
    return event;
}

class RecordingTapHandler : public InputTapHandler
{
public:
    bool OnTapBegin(u32 id, i32, float, float) override
    {
        begins.push_back(id);
        return takeTaps;
    }
    bool OnTapEnd(u32 id, i32, float, float) override
    {
        ends.push_back(id);
        return false;
    }
    bool OnTapMove(u32 id, i32, float, float) override
    {
        moves.push_back(id);
        return false;
    }
    bool takeTaps = false;
    std::vector<u32> begins;
    std::vector<u32> ends;
    std::vector<u32> moves;
};

class InputManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_now = Time::FromSeconds(10.0);
        std::memset(g_held, 0, sizeof(g_held));
        SetTapMoveThreshold(0.0f);
        input.InitDirectInput();
        InputDevicePorts ports;
        ports.heldKeys = &FakeHeldKeys;
        ports.pads = &pads;
        ports.joystick = &joystick;
        input.CreateDevices(ports);
        input.SetTapHandler(&handler);
    }

    void Feed(const WindowEvent& event) { input.OnWindowEvent(event, kWidth, kHeight); }

    // One frame's input: passes until the mouse queue is empty, each one
    // recorded by `probe`.
    template <typename Probe> i32 RunPasses(Probe probe)
    {
        i32 passes = 0;
        do
        {
            g_now += Time::FromSeconds(0.001);
            input.Update(g_now);
            probe(passes);
            input.ClearEvents();
            ++passes;
        } while (input.HasQueuedMouseEvents());
        return passes;
    }

    FakeXInputPort pads;
    FakeJoystickPort joystick;
    RecordingTapHandler handler;
    InputManager input{&FakeNow};
};

TEST_F(InputManagerTest, PressAndReleaseInOneFrameAreSeenOnTwoPasses)
{
    input.SetMouseTapEmulation(false);
    Feed(Mouse(MouseButton::Left, MouseButtonAction::Down, 400, 300));
    Feed(Mouse(MouseButton::Left, MouseButtonAction::Up, 400, 300));
    std::vector<bool> pressed;
    std::vector<bool> released;
    const i32 passes = RunPasses(
        [&](i32)
        {
            pressed.push_back(input.IsKeyPressedForTheFirstTime(kMouseButtonLeft));
            released.push_back(input.IsKeyReleasedForTheFirstTime(kMouseButtonLeft));
        });
    ASSERT_EQ(passes, 2);
    EXPECT_EQ(pressed, (std::vector<bool>{true, false}));
    EXPECT_EQ(released, (std::vector<bool>{false, true}));
}

TEST_F(InputManagerTest, DoubleClickLastsOnePassAndStillPresses)
{
    input.SetMouseTapEmulation(false);
    Feed(Mouse(MouseButton::Left, MouseButtonAction::Down, 10, 10));
    Feed(Mouse(MouseButton::Left, MouseButtonAction::Up, 10, 10));
    Feed(Mouse(MouseButton::Left, MouseButtonAction::DoubleClick, 10, 10));
    Feed(Mouse(MouseButton::Left, MouseButtonAction::Up, 10, 10));
    std::vector<bool> doubleClick;
    std::vector<bool> firstPress;
    RunPasses(
        [&](i32)
        {
            doubleClick.push_back(input.IsKeyPressed(kMouseButtonLeftDoubleClick));
            firstPress.push_back(input.IsKeyPressedForTheFirstTime(kMouseButtonLeft));
        });
    EXPECT_EQ(doubleClick, (std::vector<bool>{false, false, true, false, false}));
    EXPECT_EQ(firstPress, (std::vector<bool>{true, false, false, true, false}));
}

TEST_F(InputManagerTest, MovesCoalesceAndAButtonAbsorbsTheWaitingMove)
{
    for (i32 i = 0; i < 50; ++i)
        Feed(Move(i, i));
    EXPECT_EQ(input.GetQueuedMouseEventCount(), 1);
    Feed(Mouse(MouseButton::Right, MouseButtonAction::Down, 400, 150));
    EXPECT_EQ(input.GetQueuedMouseEventCount(), 1);
    input.Update(g_now);
    EXPECT_TRUE(input.IsKeyPressed(kMouseButtonRight));
    EXPECT_FLOAT_EQ(input.GetCursorPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(input.GetCursorPosition().y, 0.25f);
}

TEST_F(InputManagerTest, KeyboardStateAndCodesOutsideTheKeySpace)
{
    g_held[SDL_SCANCODE_SPACE] = 1;
    input.Update(g_now);
    EXPECT_TRUE(input.IsKeyPressed(0x39));
    EXPECT_TRUE(input.IsKeyPressedForTheFirstTime(0x39));
    g_held[SDL_SCANCODE_SPACE] = 0;
    input.Update(g_now);
    EXPECT_TRUE(input.IsKeyReleasedForTheFirstTime(0x39));
    for (u32 code : {256u, 65535u, kMouseButtonMax, 70000u, 0xFFFFFFFFu})
    {
        EXPECT_FALSE(input.IsKeyPressed(code)) << code;
        EXPECT_FALSE(input.IsKeyPressedForTheFirstTime(code)) << code;
        EXPECT_FALSE(input.IsKeyReleasedForTheFirstTime(code)) << code;
    }
}

TEST_F(InputManagerTest, TapEmulationHoldsInsideTheThresholdThenTrailsTheMouse)
{
    SetTapMoveThreshold(0.05f);
    input.OnMouseButton(0.5f, 0.5f, 0);
    ASSERT_EQ(input.GetTaps().Size(), 1);
    const u32 id = input.GetTaps()[0].id;

    input.OnMouseMove(0.53f, 0.5f); // inside: the tap stays, the offset records the way
    Vector raw;
    Vector position = input.GetTap(id, nullptr, nullptr, nullptr, nullptr, &raw);
    EXPECT_FLOAT_EQ(position.x, 0.5f);
    EXPECT_NEAR(raw.x, 0.53f, 1e-6f);
    EXPECT_TRUE(handler.moves.empty());

    input.OnMouseMove(0.58f, 0.5f); // outside: 0.03 from the start towards the mouse
    position = input.GetTap(id, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NEAR(position.x, 0.53f, 1e-6f);
    EXPECT_NEAR(position.y, 0.5f, 1e-6f);
    ASSERT_EQ(handler.moves.size(), 1u);
    const InputEventRecord moved{kInputEventTapMoved, id};
    EXPECT_EQ(input.GetEvents()[input.GetEvents().Size() - 1], moved);

    input.OnMouseMove(0.68f, 0.5f); // follows at the threshold's distance
    position = input.GetTap(id, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NEAR(position.x, 0.63f, 1e-6f);
}

TEST_F(InputManagerTest, SecondButtonMakesAMirroredTap)
{
    input.OnMouseButton(0.2f, 0.3f, 0);
    input.OnMouseButton(0.2f, 0.3f, 3);
    ASSERT_EQ(input.GetTaps().Size(), 2);
    const InputTap second = input.GetTaps()[1];
    EXPECT_EQ(second.code, static_cast<i32>(kMouseButtonRight));
    EXPECT_FLOAT_EQ(second.start.x, 0.8f);
    EXPECT_FLOAT_EQ(second.start.y, 0.7f);

    input.OnMouseButton(0.2f, 0.3f, 4);
    const InputTap ended = input.GetTaps()[1];
    EXPECT_EQ(ended.state, static_cast<u32>(kTapEndedUnretrieved));
    EXPECT_FLOAT_EQ(ended.current.x, 0.8f);
    EXPECT_FLOAT_EQ(ended.current.y, 0.7f);
    EXPECT_EQ(ended.code, -1);
    EXPECT_TRUE(input.GetTaps()[0].IsLive());
}

TEST_F(InputManagerTest, EndedUnretrievedTapIsStillNewOnceThenReleasedThenGone)
{
    input.OnTapBegin(7, 0.1f, 0.1f);
    g_now += Time::FromSeconds(0.5);
    input.OnTapEnd(7, 0.2f, 0.1f);
    const std::vector<InputEventRecord> events(input.GetEvents().begin(), input.GetEvents().end());
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, static_cast<u32>(kInputEventTapBegan));
    EXPECT_EQ(events[1].kind, static_cast<u32>(kInputEventTapEnded));

    i32 code = 0;
    const u32 id = input.GetNewTap(&code);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(code, -1);
    EXPECT_EQ(input.GetTaps()[0].state, static_cast<u32>(kTapEndedRetrieved));
    EXPECT_EQ(input.GetNewTap(&code), 0u);
    EXPECT_EQ(code, 0);

    float distance = 0.0f;
    float duration = 0.0f;
    input.GetTap(id, nullptr, nullptr, &distance, &duration, nullptr);
    EXPECT_NEAR(distance, 0.1f, 1e-6f);
    EXPECT_NEAR(duration, 0.5f, 1e-4f);

    EXPECT_EQ(input.GetNextReleasedTap(), id);
    EXPECT_EQ(input.GetNextReleasedTap(), 0u);
    input.RemoveEndedTaps();
    EXPECT_EQ(input.GetNextTapId(0), 0u);
    duration = 9.0f;
    EXPECT_EQ(input.GetTap(id, &code, nullptr, nullptr, &duration, nullptr), Vector(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(duration, 0.0f);
}

TEST_F(InputManagerTest, TakenTapsAreActiveAndMakeNoEvent)
{
    handler.takeTaps = true;
    WindowEvent touch;
    touch.kind = WindowEventKind::TouchDown;
    touch.touchId = 3;
    touch.touchX = 200.0f;
    touch.touchY = 900.0f; // below the window: clamped
    Feed(touch);
    ASSERT_EQ(input.GetTaps().Size(), 1);
    EXPECT_EQ(input.GetTaps()[0].state, static_cast<u32>(kTapActive));
    EXPECT_FLOAT_EQ(input.GetTaps()[0].start.y, 1.0f);
    EXPECT_TRUE(input.GetEvents().IsEmpty());
    EXPECT_TRUE(input.IsTapActive(input.GetTaps()[0].id));
    EXPECT_TRUE(input.IsMouseButtonOrTapPressed(kMouseButtonLeft));
}

TEST_F(InputManagerTest, EndAllTapsEndsLiveTapsAndStopsThePads)
{
    pads.attached[0] = pads.attached[1] = true;
    input.OnTapBegin(1, 0.5f, 0.5f);
    input.OnTapBegin(2, 0.5f, 0.5f);
    input.OnTapEnd(2, 0.5f, 0.5f);
    input.MarkTapRetrieved(input.GetTaps()[0].id);
    input.ClearEvents();
    handler.ends.clear();
    input.SetControllerEnabled(false, 1);

    input.EndAllTaps();
    EXPECT_EQ(handler.ends.size(), 1u);
    ASSERT_EQ(input.GetEvents().Size(), 1);
    EXPECT_EQ(input.GetEvents()[0].kind, static_cast<u32>(kInputEventTapEnded));
    EXPECT_EQ(input.GetTaps()[0].state, static_cast<u32>(kTapEndedRetrieved));
    EXPECT_EQ(input.GetTaps()[0].current, Vector(0.0f, 0.0f, 0.0f, 0.0f));
    for (const InputTap& tap : input.GetTaps())
        EXPECT_EQ(tap.code, -1);
    EXPECT_EQ(pads.rumbles[0], 1);
    EXPECT_EQ(pads.rumbles[1], 0); // disabled pad left alone
}

TEST_F(InputManagerTest, ConsumingAPadButton)
{
    pads.attached[0] = true;
    pads.states[0].buttons = static_cast<u16>(kPadA);
    input.Update(g_now);
    ASSERT_TRUE(input.IsXControllerKeyPressedForTheFirstTime(kPadA, kControllerIndexAny));

    input.ConsumeXControllerKey(kPadA, kControllerIndexAny);
    EXPECT_FALSE(input.IsXControllerKeyPressed(kPadA, kControllerIndexAny));
    EXPECT_FALSE(input.IsXControllerKeyPressedForTheFirstTime(kPadA, kControllerIndexAny));
    EXPECT_TRUE(input.IsXControllerKeyPressed(kPadA, 0));
    EXPECT_TRUE(input.IsXControllerKeyConsumed(kPadA, kControllerIndexAny));
    EXPECT_FALSE(input.IsXControllerKeyConsumed(kPadA, 0));

    input.Update(g_now); // a new pass forgets it
    input.ConsumeXControllerKey(kPadA, 0);
    EXPECT_FALSE(input.IsXControllerKeyPressed(kPadA, 0));
    EXPECT_FALSE(input.IsXControllerKeyPressed(kPadA, kControllerIndexAny));
    EXPECT_FALSE(input.IsXControllerKeyPressed(kPadB, 0));
}

TEST_F(InputManagerTest, EnabledPadMaskAndPresence)
{
    pads.attached[0] = true;
    input.OnDeviceChange();
    input.Update(g_now);
    EXPECT_TRUE(input.IsXControllerPresent(kControllerIndexAny));
    input.SetControllerEnabled(false, kControllerIndexAny);
    EXPECT_FALSE(input.IsXControllerPresent(kControllerIndexAny));
    EXPECT_FALSE(input.IsXControllerPresent(0));
    input.SetControllerEnabled(true, 1);
    EXPECT_EQ(input.GetEnabledPadMask(), 2u);
    EXPECT_TRUE(input.IsXControllerPresent(0));
    EXPECT_FALSE(input.IsXControllerPresent(kControllerIndexAny));
    EXPECT_FALSE(input.IsXControllerPresent(1));
}

TEST_F(InputManagerTest, AnalogOfAnyPadIsTheMostDeflectedWithPadZeroOnTies)
{
    pads.attached[0] = pads.attached[1] = true;
    pads.states[0].thumbLX = 32767;
    pads.states[1].thumbLY = 32767;
    input.Update(g_now);
    EXPECT_EQ(input.GetXControllerAnalogInput(kControllerIndexAny), Vector(1.0f, 0.0f, 0.0f, 0.0f));
    pads.states[1].thumbRX = 32767;
    input.Update(g_now);
    EXPECT_EQ(input.GetXControllerAnalogInput(kControllerIndexAny), Vector(0.0f, 1.0f, 1.0f, 0.0f));
    input.SetControllerEnabled(false, 1);
    EXPECT_EQ(input.GetXControllerAnalogInput(kControllerIndexAny), Vector(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(input.GetXControllerAnalogInput(5), Vector(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(InputManagerTest, PadConnectionIsReportedByTheUpdate)
{
    EXPECT_FALSE(input.Update(g_now));
    pads.attached[1] = true;
    input.OnDeviceChange();
    EXPECT_TRUE(input.Update(g_now));
    EXPECT_FALSE(input.Update(g_now));
    joystick.attached = true;
    input.OnDeviceChange();
    EXPECT_TRUE(input.Update(g_now));
    EXPECT_TRUE(input.IsDIControllerPresent());
}
} // namespace
