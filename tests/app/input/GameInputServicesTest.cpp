#include "app/camera/GameCameraController.h"
#include "app/game/Game.h"
#include "app/game/GameConsoleScreen.h"
#include "input/ControllerSettings.h"
#include "input/FakeInputPorts.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

namespace
{
// Remembers the resource flags it was asked to keep.
class ResourceRecordingElement : public UIElement
{
public:
    void SetResourcesRequired(u32 resourceFlags) override { required |= resourceFlags; }
    u32 required = 0;
};

// A console that stays open and takes nothing.
class OpenConsole : public GameConsoleScreen
{
public:
    bool IsOpen() const override { return true; }
    void Toggle() override {}
    bool ConsumeKey(u32) override { return false; }
    void ConsumeChar(u32) override {}
    const char* TakePendingLine() override { return nullptr; }
    void AppendLine(const char*, const Colour&) override {}
    void Draw(u32, u32) override {}
};

u8 g_held[SDL_NUM_SCANCODES];
const u8* FakeHeldKeys(i32& count)
{
    count = SDL_NUM_SCANCODES;
    return g_held;
}

class GameInputServicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::memset(g_held, 0, sizeof(g_held));
        saved = GetControllerSettings();
        InputDevicePorts ports;
        ports.heldKeys = &FakeHeldKeys;
        ports.pads = &pads;
        ports.joystick = &joystick;
        pads.attached[0] = true;
        pads.states[0].buttons = static_cast<u16>(kPadA);
        pads.states[0].thumbLX = 32767;
        pads.states[0].leftTrigger = 255;
        joystick.attached = true;
        input().InitDirectInput();
        input().CreateDevices(ports);
        input().Update(Time::FromSeconds(1.0));
    }
    void TearDown() override { SetControllerSettings(saved); }

    InputManager& input() { return game.GetInputManager(); }
    void EnableController(bool on, bool vibrations = true)
    {
        ControllerSettings settings;
        settings.enableController = on;
        settings.xControllerVibrations = vibrations;
        SetControllerSettings(settings);
    }

    ControllerSettings saved;
    FakeXInputPort pads;
    FakeJoystickPort joystick;
    Game game;
};

TEST_F(GameInputServicesTest, EnableControllerOffSilencesEveryPadQuery)
{
    EnableController(false);
    game.SetAnalogInput(Vector(0.0f, 0.5f, 0.0f, 0.0f));
    EXPECT_FALSE(game.IsXControllerPresent(0));
    EXPECT_FALSE(game.IsXControllerKeyPressed(kPadA, 0));
    EXPECT_FALSE(game.IsXControllerKeyPressedForTheFirstTime(kPadA, kControllerIndexAny));
    EXPECT_EQ(game.GetXControllerAnalogInput(0), Vector(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(game.GetXControllerLeftTriggerInput(0), 0.0f);
    EXPECT_FALSE(game.IsDIControllerPresent());
    EXPECT_EQ(game.GetDIControllerAnalogInput(), Vector(0.0f, 0.0f, 0.0f, 0.0f));
    // The mask still changes.
    game.EnableControllerInput(false, 0);
    EXPECT_EQ(input().GetEnabledPadMask(), 0xFFFFFFFEu);
    // And nothing vibrates.
    game.SetGamepadVibration(1.0f, 1.0f, 0);
    EXPECT_EQ(pads.rumbles[0], 0);
}

TEST_F(GameInputServicesTest, EnableControllerOnForwardsAndTheOverrideWins)
{
    EnableController(true);
    EXPECT_TRUE(game.IsXControllerPresent(0));
    EXPECT_TRUE(game.IsXControllerKeyPressedForTheFirstTime(kPadA, kControllerIndexAny));
    EXPECT_FLOAT_EQ(game.GetXControllerLeftTriggerInput(kControllerIndexAny), 1.0f);
    EXPECT_EQ(game.GetXControllerAnalogInput(0), Vector(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(game.IsDIControllerPresent());
    game.SetAnalogInput(Vector(0.0f, 0.5f, 0.0f, 0.0f));
    EXPECT_EQ(game.GetXControllerAnalogInput(1), Vector(0.0f, 0.5f, 0.0f, 0.0f)); // pad 1 is absent
    game.SetAnalogInput(Vector(0.0f, 0.0f, 0.0f, 0.7f));                          // only x, y, z count
    EXPECT_EQ(game.GetXControllerAnalogInput(0), Vector(1.0f, 0.0f, 0.0f, 0.0f));

    game.SetGamepadVibration(0.5f, 0.0f, 0);
    EXPECT_EQ(pads.left[0], 65535);
    EnableController(true, false); // the user switched vibration off
    game.SetGamepadVibration(0.25f, 0.25f, 0);
    EXPECT_EQ(pads.rumbles[0], 1);
}

TEST_F(GameInputServicesTest, TheGamepadBlockSilencesThePadsWhileTheyStayPresent)
{
    EnableController(true);
    game.SetGamepadInputBlocked(true);
    EXPECT_TRUE(game.IsXControllerPresent(0));
    EXPECT_FALSE(game.IsXControllerKeyPressed(kPadA, kControllerIndexAny));
    EXPECT_FALSE(game.IsXControllerKeyPressedForTheFirstTime(kPadA, kControllerIndexAny));
    EXPECT_FLOAT_EQ(game.GetXControllerLeftTriggerInput(kControllerIndexAny), 0.0f);
    game.SetAnalogInput(Vector(0.0f, 0.5f, 0.0f, 0.0f));
    EXPECT_EQ(game.GetXControllerAnalogInput(0), Vector(0.0f, 0.0f, 0.0f, 0.0f));
    game.SetGamepadInputBlocked(false);
    EXPECT_TRUE(game.IsXControllerKeyPressedForTheFirstTime(kPadA, kControllerIndexAny));
    EXPECT_FLOAT_EQ(game.GetXControllerLeftTriggerInput(kControllerIndexAny), 1.0f);
}

TEST_F(GameInputServicesTest, TheGamepadFocusAsksThroughTheSwitch)
{
    UIScreen screen;
    UIElement button;
    screen.AddChild(&button);
    button.SetClickableWithGamepad(true);
    game.AppendUIScreen(&screen);
    game.GetUIScreenStack().SetFocusedElement(&button);

    EnableController(false);
    game.GetUIScreenStack().UpdateGamepadFocus(Vector(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(input().IsXControllerKeyConsumed(kPadA, kControllerIndexAny));
    EnableController(true);
    game.GetUIScreenStack().UpdateGamepadFocus(Vector(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(input().IsXControllerKeyConsumed(kPadA, kControllerIndexAny));
    EXPECT_FALSE(game.IsXControllerKeyPressed(kPadA, kControllerIndexAny));
}

TEST_F(GameInputServicesTest, ConsoleAndMouseBlockSilenceTheirInputs)
{
    g_held[SDL_SCANCODE_A] = 1;
    input().OnMouseButton(0.5f, 0.5f, 0);
    input().Update(Time::FromSeconds(2.0));
    EXPECT_TRUE(game.IsKeyPressed(0x1E));
    EXPECT_TRUE(game.IsMouseButtonPressed(kMouseButtonLeft));
    EXPECT_FALSE(game.IsMouseButtonPressed(0x1E)); // not a mouse code

    game.SetConsoleScreen(new OpenConsole()); // the game frees it
    game.SetMouseInputBlocked(true);
    EXPECT_FALSE(game.IsKeyPressed(0x1E));
    EXPECT_FALSE(game.IsKeyPressedForTheFirstTime(0x1E));
    EXPECT_FALSE(game.IsMouseButtonPressed(kMouseButtonLeft));
    EXPECT_FALSE(game.IsMouseButtonPressedForTheFirstTime(kMouseButtonLeft));
    g_held[SDL_SCANCODE_A] = 0;
    input().Update(Time::FromSeconds(3.0));
    EXPECT_TRUE(game.IsKeyReleasedForTheFirstTime(0x1E)); // no console test
}

TEST_F(GameInputServicesTest, UserPauseCountsOnce)
{
    game.SetUserPause(true);
    game.SetUserPause(true);
    EXPECT_TRUE(game.IsPaused());
    EXPECT_TRUE(game.IsGameplayPaused());
    game.SetUserPause(false);
    EXPECT_FALSE(game.IsPaused());
    EXPECT_FALSE(game.IsGameplayPaused());
    EXPECT_FALSE(game.GetSmoothGameTimer().IsPaused());
    EXPECT_FALSE(game.GetSmoothGameplayTimer().IsPaused());
}

TEST_F(GameInputServicesTest, ScheduledCallsPickTheirClock)
{
    game.ScheduleScriptCall("a()", 1.0f, SCRIPTCALL_GAMEPLAYTIME | SCRIPTCALL_SYSTEMTIME); // 12: game clock
    EXPECT_EQ(game.GetGameScheduler().GetCount(), 1);
    game.ScheduleScriptCall("b()", 1.0f, SCRIPTCALL_GAMEPLAYTIME);
    EXPECT_EQ(game.GetGameplayScheduler().GetCount(), 1);
    game.ScheduleScriptCall("c()", 1.0f, SCRIPTCALL_SYSTEMTIME); // no system scheduler yet
    ScriptSchedulerHelper system;
    game.SetSystemScheduler(&system);
    game.ScheduleScriptCall("c()", 1.0f, SCRIPTCALL_SYSTEMTIME);
    EXPECT_EQ(system.GetCount(), 1);
    EXPECT_EQ(game.GetGameScheduler().GetCount(), 1);

    // Deleting empties the matching texts (the entries end unnoticed when due).
    game.ScheduleScriptCall("c()", 2.0f, SCRIPTCALL_GAMETIME);
    game.ScheduleScriptCall("c()", 2.0f, SCRIPTCALL_GAMEPLAYTIME);
    game.DeleteScriptCalls("c()");
    EXPECT_EQ(system.GetCall(0).Text, nullptr);
    EXPECT_STREQ(game.GetGameScheduler().GetCall(0).Text, "a()");
    EXPECT_EQ(game.GetGameScheduler().GetCall(1).Text, nullptr);
    EXPECT_STREQ(game.GetGameplayScheduler().GetCall(1).Text, "c()"); // not searched
    game.SetSystemScheduler(nullptr);
}

TEST_F(GameInputServicesTest, UIConversionsUseTheBottomScreen)
{
    Vector out;
    EXPECT_FALSE(game.ScreenPointToUIPoint(Vector(0.5f, 0.5f, 0.0f, 0.0f), out));
    // A window wider than the canvas: the fitting screen pillarboxes, the
    // other stretches, so the two convert a point apart.
    game.SetClientSize(2560, 1080);
    UIScreen lower;
    UIScreen upper;
    upper.SetFitsAspectRatio(false);
    const Vector point(0.1f, 0.25f, 0.0f, 1.0f);
    Vector fitted;
    Vector stretched;
    lower.ScreenToCanvas(point, 2560, 1080, fitted);
    upper.ScreenToCanvas(point, 2560, 1080, stretched);
    ASSERT_NE(fitted.x, stretched.x);

    game.AppendUIScreen(&lower);
    game.AppendUIScreen(&upper);
    ASSERT_TRUE(game.ScreenPointToUIPoint(point, out));
    EXPECT_EQ(out, fitted);
    ASSERT_TRUE(game.UIPointToScreenPoint(fitted, out));
    EXPECT_NEAR(out.x, point.x, 1e-5f);
    EXPECT_NEAR(out.y, point.y, 1e-5f);
    EXPECT_FALSE(game.WorldPositionToUIPoint(Vector(0.0f, 0.0f, 0.0f, 1.0f), out)); // no camera controller
    game.SetActiveUIScreen(&upper);
    ASSERT_TRUE(game.ScreenPointToUIPoint(point, out));
    EXPECT_EQ(out, stretched);
}

TEST_F(GameInputServicesTest, ScreenCentreToWorldFollowsTheCamera)
{
    Vector origin;
    Vector direction;
    game.ScreenPointToWorld(Vector(0.5f, 0.5f, 0.0f, 0.0f), origin, direction);
    EXPECT_EQ(origin, Vector(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(direction, Vector(0.0f, 0.0f, 1.0f, 0.0f));

    GameCameraController* controller = game.CreateCameraController(1280, 720, nullptr);
    ASSERT_NE(controller, nullptr);
    VCBaseCameraSubcontroller* view = controller->AddNewSubcontroller(CAMERASUBCONTROLLER_BASE);
    view->SetPosition(Vector(0.0f, 30.0f, 0.0f, 1.0f));
    view->SetRotation(90.0f, 0.0f, 0.0f); // straight down
    controller->SetCurrentSubcontroller(view, 0.0f, 0);
    controller->Update();
    ASSERT_TRUE(controller->GetCamera().Activate(false));

    game.ScreenPointToWorld(Vector(0.5f, 0.5f, 0.0f, 0.0f), origin, direction);
    EXPECT_NEAR(origin.y, 30.0f, 1e-3f);
    EXPECT_NEAR(direction.x, 0.0f, 1e-4f);
    EXPECT_NEAR(direction.y, -1.0f, 1e-4f);
    EXPECT_NEAR(direction.z, 0.0f, 1e-4f);
    Vector ground;
    ASSERT_TRUE(game.LoadScreenPointProjectedOnWorldPlane(Vector(0.5f, 0.5f, 0.0f, 0.0f),
                                                          Vector(0.0f, 1.0f, 0.0f, 0.0f), ground));
    EXPECT_NEAR(ground.x, 0.0f, 1e-3f);
    EXPECT_NEAR(ground.y, 0.0f, 1e-3f);
    Vector screen;
    game.WorldPositionToScreenPoint(Vector(0.0f, 0.0f, 0.0f, 1.0f), screen);
    EXPECT_NEAR(screen.x, 0.5f, 1e-4f);
    EXPECT_NEAR(screen.y, 0.5f, 1e-4f);
}

TEST_F(GameInputServicesTest, LoadingScreenNeedsItsResources)
{
    UIScreen loading;
    ResourceRecordingElement picture;
    loading.AddChild(&picture);
    game.SetLoadingUIScreen(&loading, false, 1, false);
    EXPECT_EQ(game.GetLoadingUIScreen(), &loading);
    EXPECT_EQ(picture.required, 32u);
}

TEST_F(GameInputServicesTest, CloseReleasesEveryDeviceAndLetsGoOfThePorts)
{
    ASSERT_TRUE(joystick.open);
    game.Close();
    EXPECT_FALSE(joystick.open);
    EXPECT_FALSE(input().AreDevicesCreated());
    EXPECT_FALSE(game.IsDIControllerPresent());
    EXPECT_FALSE(game.IsXControllerPresent(0));
    // A device re-creation after the close opens nothing again.
    input().ReconnectDIController();
    input().OnDeviceChange();
    EXPECT_FALSE(joystick.open);
}

// exit() outside the normal close: the machine's ports are static objects the
// exit handlers may destroy before the game, so the game's destructor must
// leave every port alone.
TEST(GameInputDestruction, TheGameDestructorCallsNoInputPort)
{
    FakeXInputPort pads;
    FakeJoystickPort joystick;
    joystick.attached = true;
    pads.attached[0] = true;
    auto game = std::make_unique<Game>();
    InputDevicePorts ports;
    ports.heldKeys = &FakeHeldKeys;
    ports.pads = &pads;
    ports.joystick = &joystick;
    game->GetInputManager().InitDirectInput();
    game->GetInputManager().CreateDevices(ports);
    ASSERT_TRUE(joystick.open);
    const int padPolls = pads.polls[0];
    const int rumbles = pads.rumbles[0];

    game.reset();
    EXPECT_TRUE(joystick.open) << "the destructor closed the joystick through its port";
    EXPECT_EQ(pads.polls[0], padPolls);
    EXPECT_EQ(pads.rumbles[0], rumbles);
}

TEST(ExternalBrowserTest, OnlyWebAddressesAreOpened)
{
    EXPECT_FALSE(ActivateExternalBrowser(nullptr));
    EXPECT_FALSE(ActivateExternalBrowser("file:///etc/passwd"));
    EXPECT_FALSE(ActivateExternalBrowser("--help"));
    EXPECT_FALSE(ActivateExternalBrowser(""));
}
} // namespace
