/*
 * Runs both pad classes against fake ports whose fields the tests set directly. A test changes the
 * port, calls Update with a chosen time and reads back keys, triggers and the analog vector.
 * Because the time is an argument, a reconnect delay of seconds passes at once. First-time press
 * and release queries depend on the update before, so the order of the updates matters.
 */
#include "FakeInputPorts.h"
#include "input/devices/DIController.h"
#include "input/devices/XController.h"
#include "support/ConsoleCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace
{
Time Seconds(double s)
{
    return Time::FromSeconds(s);
}

TEST(XControllerTest, StickDeadZonesAndRange)
{
    struct Case
    {
        i16 raw;
        float deadZone;
        float expected;
    };
    // -32768 / 32767 is about -1.00003, further from -1 than the 1e-6 tolerance, so that row needs
    // the result held to the range. A raw value equal to the dead zone, such as 7849, still reads
    // zero.
    const Case cases[] = {
        {7849, XController::kLeftThumbDeadZone, 0.0f},   {-7849, XController::kLeftThumbDeadZone, 0.0f},
        {32767, XController::kLeftThumbDeadZone, 1.0f},  {-32768, XController::kLeftThumbDeadZone, -1.0f},
        {8689, XController::kRightThumbDeadZone, 0.0f},  {8000, XController::kRightThumbDeadZone, 0.0f},
        {32767, XController::kRightThumbDeadZone, 1.0f}, {0, XController::kLeftThumbDeadZone, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(XController::ApplyDeadZone(XController::ThumbToUnit(c.raw), c.deadZone), c.expected,
                    1e-6f)
            << c.raw;
    // Half-way between the dead zone and full deflection reads one half.
    const float half = (7849.0f + 32767.0f) / 2.0f;
    // (20308 - 7849) / (32767 - 7849) = 12459 / 24918 = 0.5: the travel outside the dead zone is
    // stretched to 0..1, so the output does not jump at its edge.
    EXPECT_NEAR(XController::ApplyDeadZone(half / 32767.0f, XController::kLeftThumbDeadZone), 0.5f, 1e-5f);
}

TEST(XControllerTest, PolledStateGoesThroughTheDeadZonesAndTriggers)
{
    FakeXInputPort port;
    port.attached[1] = true;
    port.states[1].thumbLX = 32767;
    port.states[1].thumbLY = -32768;
    // x and y come from the left stick and z from the right one; 8689 lies on the right stick's
    // dead zone, so z stays zero.
    port.states[1].thumbRX = 8689;
    port.states[1].rightTrigger = 255;
    XController pad(1, &port);
    EXPECT_TRUE(pad.IsConnected());
    pad.Update(Seconds(1.0));
    EXPECT_FLOAT_EQ(pad.GetAnalogInput().x, 1.0f);
    EXPECT_FLOAT_EQ(pad.GetAnalogInput().y, -1.0f);
    EXPECT_FLOAT_EQ(pad.GetAnalogInput().z, 0.0f);
    EXPECT_FLOAT_EQ(pad.GetRightTrigger(), 1.0f);
    EXPECT_TRUE(pad.HasInput());
}

TEST(XControllerTest, TriggerThresholdPressAndRelease)
{
    FakeXInputPort port;
    port.attached[0] = true;
    XController pad(0, &port);
    Time now = Seconds(1.0);
    // One call is one frame: the time moves on 16 ms and a single Update follows, so an edge check
    // compares the last two values polled.
    auto poll = [&](u8 left)
    {
        port.states[0].leftTrigger = left;
        now += Seconds(0.016);
        pad.Update(now);
    };
    // The threshold is exclusive: 30 is no press, 31 is.
    poll(30);
    EXPECT_FALSE(pad.IsKeyPressed(kPadLeftTrigger));
    EXPECT_FALSE(pad.IsKeyPressedForTheFirstTime(kPadLeftTrigger));
    poll(31);
    EXPECT_TRUE(pad.IsKeyPressed(kPadLeftTrigger));
    EXPECT_TRUE(pad.IsKeyPressedForTheFirstTime(kPadLeftTrigger));
    EXPECT_FALSE(pad.IsKeyPressed(kPadRightTrigger));
    poll(31);
    EXPECT_FALSE(pad.IsKeyPressedForTheFirstTime(kPadLeftTrigger));
    poll(29);
    EXPECT_TRUE(pad.IsKeyReleasedForTheFirstTime(kPadLeftTrigger));
    // Resting exactly on the threshold is neither pressed nor released.
    poll(30);
    EXPECT_FALSE(pad.IsKeyPressed(kPadLeftTrigger));
    EXPECT_FALSE(pad.IsKeyReleasedForTheFirstTime(kPadLeftTrigger));
}

TEST(XControllerTest, ButtonEdges)
{
    FakeXInputPort port;
    port.attached[0] = true;
    XController pad(0, &port);
    port.states[0].buttons = 0x1000;
    pad.Update(Seconds(1.0));
    EXPECT_TRUE(pad.IsKeyPressed(0x1000));
    EXPECT_TRUE(pad.IsKeyPressedForTheFirstTime(0x1000));
    EXPECT_FALSE(pad.IsKeyPressed(0x2000));
    pad.Update(Seconds(1.1));
    EXPECT_FALSE(pad.IsKeyPressedForTheFirstTime(0x1000));
    port.states[0].buttons = 0;
    pad.Update(Seconds(1.2));
    EXPECT_TRUE(pad.IsKeyReleasedForTheFirstTime(0x1000));
    EXPECT_FALSE(pad.IsKeyPressed(0x1000));
}

TEST(XControllerTest, VibrationRequestsDoubleIntoMotorSpeeds)
{
    FakeXInputPort port;
    port.attached[0] = true;
    XController pad(0, &port);
    // Requests are doubled, limited to 0..1 and scaled by 65535: 0.5 gives 1.0 and 65535, 0.25
    // gives 0.5 and 32767.5, cut to 32767. A request of -1 ends at 0 and one of 3 at 65535.
    pad.SetVibration(0.5f, 0.25f);
    EXPECT_EQ(port.left[0], 65535);
    EXPECT_EQ(port.right[0], 32767);
    pad.SetVibration(-1.0f, 3.0f);
    EXPECT_EQ(port.left[0], 0);
    EXPECT_EQ(port.right[0], 65535);
}

TEST(XControllerTest, DisconnectAndReconnectAfterTheRandomDelay)
{
    testsupport::TempHome home;
    testsupport::ConsoleCapture log(home.Path());
    FakeXInputPort port;
    port.attached[0] = true;
    port.states[0].thumbLX = 32767;
    port.states[0].leftTrigger = 200;
    XController pad(0, &port);
    EXPECT_FALSE(pad.Update(Seconds(1.0))); // connected at construction: no change

    port.attached[0] = false;
    EXPECT_TRUE(pad.Update(Seconds(2.0)));
    EXPECT_FALSE(pad.IsConnected());
    // A lost pad must not leave its last input behind: the stick was at full deflection and the
    // trigger at 200.
    EXPECT_EQ(pad.GetAnalogInput(), Vector(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(pad.GetLeftTrigger(), 0.0f);
    const float delay = Time::ToSeconds(pad.GetNextPollTime() - Seconds(2.0));
    // The wait is random between 2 and 4.5 seconds, so the test reads the chosen delay back
    // instead of assuming one.
    EXPECT_GE(delay, 2.0f);
    EXPECT_LE(delay, 4.5f);

    // Plugged in again: not asked before the delay has passed.
    port.attached[0] = true;
    // Counting the port's polls shows that the early Update did not ask the port at all, rather
    // than asking and ignoring the answer.
    const int polls = port.polls[0];
    EXPECT_FALSE(pad.Update(Seconds(2.0 + delay - 0.01)));
    EXPECT_EQ(port.polls[0], polls);
    EXPECT_TRUE(pad.Update(Seconds(2.0 + delay + 0.01)));
    EXPECT_TRUE(pad.IsConnected());

    EXPECT_TRUE(log.Contains("XBox controller #0 disconnected"));
    EXPECT_TRUE(log.Contains("XBox controller #0 connected"));
}

TEST(XControllerTest, ResetPollTimerPollsAnAbsentPadAtOnce)
{
    FakeXInputPort port;
    XController pad(1, &port);
    // This poll finds no pad and starts the wait, so the pad attached next goes unnoticed at 5.1
    // until ResetPollTimer ends the wait.
    EXPECT_FALSE(pad.Update(Seconds(5.0)));
    port.attached[1] = true;
    EXPECT_FALSE(pad.Update(Seconds(5.1)));
    pad.ResetPollTimer();
    EXPECT_TRUE(pad.Update(Seconds(5.2)));
}

TEST(DIControllerTest, AxesScaleWithTheDeadZoneAndPointUp)
{
    // The dead zone is 200 of 1000: -600 gives (600 - 200) / (1000 - 200) = 0.5 with the sign put
    // back. Values past 1000 are limited to 1.
    EXPECT_FLOAT_EQ(DIController::AxisToUnit(1000), 1.0f);
    EXPECT_FLOAT_EQ(DIController::AxisToUnit(200), 0.0f);
    EXPECT_FLOAT_EQ(DIController::AxisToUnit(-600), -0.5f);
    EXPECT_FLOAT_EQ(DIController::AxisToUnit(5000), 1.0f);

    FakeJoystickPort port;
    port.attached = true;
    port.state.axisY = 1000; // pushed down
    // Rz is negated like Y, so -1000 reads as w = 1.
    port.state.axisRz = -1000;
    DIController controller;
    ASSERT_TRUE(controller.Init(&port));
    controller.Update(Seconds(1.0));
    EXPECT_FLOAT_EQ(controller.GetAnalogInput().y, -1.0f);
    EXPECT_FLOAT_EQ(controller.GetAnalogInput().w, 1.0f);
}

TEST(DIControllerTest, ButtonsCountFromOneAndNamesFromZero)
{
    FakeJoystickPort port;
    port.attached = true;
    port.state.buttons[0] = 0x80;
    port.state.buttons[31] = 0x80;
    DIController controller;
    controller.Init(&port);
    controller.Update(Seconds(1.0));
    EXPECT_TRUE(controller.IsButtonPressed(1));
    EXPECT_TRUE(controller.IsButtonPressedForTheFirstTime(1));
    // Button n reads buttons[n - 1], so 32 is the last slot; 0 and 33 fall outside that range and
    // read as not pressed.
    EXPECT_TRUE(controller.IsButtonPressed(32));
    EXPECT_FALSE(controller.IsButtonPressed(0));
    EXPECT_FALSE(controller.IsButtonPressed(33));
    EXPECT_FALSE(controller.IsButtonPressed(2));
    controller.Update(Seconds(1.1));
    EXPECT_FALSE(controller.IsButtonPressedForTheFirstTime(1));

    char name[32];
    controller.GetButtonName(name, sizeof(name), 0);
    EXPECT_STREQ(name, "Fire 0");
}

TEST(DIControllerTest, ConnectionIsReportedOnceAndLossLogs)
{
    testsupport::TempHome home;
    testsupport::ConsoleCapture log(home.Path());
    FakeJoystickPort port;
    DIController controller;
    EXPECT_FALSE(controller.Init(&port));
    EXPECT_FALSE(controller.Update(Seconds(1.0)));

    port.attached = true;
    EXPECT_TRUE(controller.Connect());
    EXPECT_FALSE(controller.Connect()); // one already connected
    // Connect has already made the connection, yet the next Update still reports it as a change,
    // once.
    EXPECT_TRUE(controller.Update(Seconds(1.1)));
    EXPECT_FALSE(controller.Update(Seconds(1.2)));

    port.attached = false;
    EXPECT_TRUE(controller.Update(Seconds(1.3)));
    EXPECT_FALSE(controller.IsPresent());
    EXPECT_TRUE(log.Contains("DInput controller doesn't have FF"));
    EXPECT_TRUE(log.Contains("DInput controller connected"));
    EXPECT_TRUE(log.Contains("DInput controller disconnected"));
}
} // namespace
