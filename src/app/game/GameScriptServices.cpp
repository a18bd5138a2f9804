// The game object's services for scripts: input wrappers with the switches
// that silence whole groups of inputs, the UI screens, conversions between
// the screen, the UI and the world, the user pause and delayed script calls.
#include "app/camera/GameCameraController.h"
#include "app/camera/ScreenProjection.h"
#include "app/game/Game.h"
#include "audio/SoundEngine.h"
#include "core/clock/EngineClock.h"
#include "core/system/ShellOpen.h"
#include "input/ControllerSettings.h"
#include "platform/window/WindowEvent.h"
#include "renderer/VornexRenderer.h"
#include "ui/UIScreen.h"
#include "ui/elements/UITextBase.h"

#include <algorithm>

namespace
{
// The desktop's double-click time is not exposed here; this is the usual one.
constexpr float kDoubleClickSeconds = 0.5f;
const Vector kZero(0.0f, 0.0f, 0.0f, 0.0f);

// One hit area of a UI screen as the input manager's tap area.
class ScreenHitArea final : public TapArea
{
public:
    // Holds a reference to the screen, so it must not outlive it. GetNewTapForUIElement makes one
    // as a temporary for a single query.
    ScreenHitArea(const UIScreen& screen, i32 hitArea) : m_screen(screen), m_hitArea(hitArea) {}
    bool ContainsPoint(const Vector& viewPoint) const override
    {
        return m_screen.HitAreaContainsPoint(m_hitArea, viewPoint);
    }

private:
    const UIScreen& m_screen;
    i32 m_hitArea;
};

void AppendInputName(UITextBase* text, const char* name, bool clear)
{
    // The old text goes even when the new name is empty, so a device or button without a name
    // leaves the text blank. Without clear, the name is added behind what is there.
    if (clear)
        text->SetTextUnicharPtr(nullptr);
    if (name[0])
        text->AppendText(name);
}

bool ControllerEnabled()
{
    // Read from the settings at each call, so the input wrappers below need no notice when the
    // switch changes.
    return GetControllerSettings().enableController;
}
} // namespace

// The camera controller's view of the game object's clocks and pads.
class GameCameraClocks final : public GameCameraContext
{
public:
    explicit GameCameraClocks(Game& game) : m_game(game) {}

    Time GetClockTime(i32 flags) const override
    {
        // The mask keeps two bits, 16 and 32, so other flags do not disturb the choice. A value
        // that names neither the gameplay nor the system clock falls to the game clock.
        switch (flags & 48)
        {
        case GCCF_GAMEPLAYTIME:
            return m_game.m_smoothGameplayTimer.GetGameTime();
        case GCCF_SYSTEMTIME:
            // SetUserPause stops the smooth timers but not the engine clock, so a camera on system
            // time can keep moving while the game is paused.
            return m_game.m_engineClock->GetTime();
        default:
            return m_game.m_smoothGameTimer.GetGameTime();
        }
    }
    float GetSystemStepSeconds() const override { return m_game.m_engineClock->GetStepLength(); }
    float GetSmoothGameStepSeconds() const override { return m_game.m_smoothGameTimer.GetElapsedGameTime(); }
    float GetTimeMultiplier() const override { return m_game.m_timeMultiplier.GetCurrentValue(); }
    u32 GetSubStepIndex() const override { return m_game.m_subStepIndex; }
    bool IsGameplayPaused() const override { return m_game.IsGameplayPaused(); }
    void SetGamepadVibration(float left, float right) override
    {
        // Goes through the game object and not straight to the input manager, so that the
        // vibration setting is honoured here too.
        m_game.SetGamepadVibration(left, right, kControllerIndexAny);
    }

private:
    Game& m_game;
};

bool ActivateExternalBrowser(const char* address)
{
    return address && ShellOpen(address);
}

// Replaces the controller, so pointers to the earlier one and to its camera are dead afterwards.
// Without a context the game's own clocks serve; they are made once and kept for later
// controllers. A context passed in stays the caller's and is not deleted here.
GameCameraController* Game::CreateCameraController(u32 screenWidth, u32 screenHeight,
                                                   GameCameraContext* context)
{
    delete m_cameraController;
    m_cameraController = nullptr;
    if (!context)
    {
        if (!m_ownCameraContext)
            m_ownCameraContext = new GameCameraClocks(*this);
        context = m_ownCameraContext;
    }
    if (context)
        m_cameraController = new GameCameraController(context, screenWidth, screenHeight);
    return m_cameraController;
}

void Game::DestroyCameraController()
{
    delete m_cameraController;
    m_cameraController = nullptr;
}

void Game::CloseScriptServices()
{
    // The controller was given the context when it was created, so it goes first; the other order
    // could leave it with a dangling pointer.
    DestroyCameraController();
    delete m_ownCameraContext;
    m_ownCameraContext = nullptr;
    m_screenStack.Clear(false);
}

// A size of 0 is stored like any other, but the sound engine then keeps its last aspect ratio,
// which also avoids a division by 0. A client area of 1920 by 1080 gives about 1.78.
void Game::SetClientSize(u32 width, u32 height)
{
    m_clientWidth = width;
    m_clientHeight = height;
    // Scene sounds are placed by the screen's shape.
    if (width != 0 && height != 0)
        GetSoundEngine().SetScreenAspectRatio(static_cast<float>(width) / static_cast<float>(height));
}

bool Game::ScreenStackInput::IsHardwareCursorEnabled() const
{
    return m_game.m_hardwareCursorEnabled;
}

bool Game::ScreenStackInput::IsActivatePressedForTheFirstTime() const
{
    // Asks through the game's wrapper, so the controller setting and the gamepad block also keep a
    // pad from activating UI elements.
    return m_game.IsXControllerKeyPressedForTheFirstTime(kPadA, kControllerIndexAny);
}

void Game::ScreenStackInput::ConsumeActivate()
{
    // Names the same key and pads as the query above, so that the press reported there is the one
    // used up.
    m_game.m_inputManager.ConsumeXControllerKey(kPadA, kControllerIndexAny);
}

bool Game::TapRouter::OnTapBegin(u32 tapId, i32 code, float x, float y)
{
    // The cursor is held to the range 0 to 1 while the screens get the position as it came: a tap
    // at x = 1.2 puts the cursor at 1, and the stack still sees 1.2. The cursor moves first, so
    // that a screen reading it during the call finds it at the tap.
    m_game.m_inputManager.SetCursorPosition(std::clamp(x, 0.0f, 1.0f), std::clamp(y, 0.0f, 1.0f));
    return m_game.m_screenStack.OnTapBegin(tapId, code, x, y);
}

bool Game::TapRouter::OnTapEnd(u32 tapId, i32 code, float x, float y)
{
    // The cursor is not moved here; it stays where the last begin or move put it.
    return m_game.m_screenStack.OnTapEnd(tapId, code, x, y);
}

bool Game::TapRouter::OnTapMove(u32 tapId, i32 code, float x, float y)
{
    m_game.m_inputManager.SetCursorPosition(std::clamp(x, 0.0f, 1.0f), std::clamp(y, 0.0f, 1.0f));
    return m_game.m_screenStack.OnTapMove(tapId, code, x, y);
}

void Game::OnInputWindowEvent(const platform::WindowEvent& event, i32 clientWidth, i32 clientHeight)
{
    // Key-down and character events go to the game's own handlers and do not reach the input
    // manager from here; other kinds are passed on to it.
    switch (event.kind)
    {
    case platform::WindowEventKind::KeyDown:
        OnKeyDown(event.virtualKey);
        break;
    case platform::WindowEventKind::Char:
        // Backspace arrives as a key; as a character it would act twice.
        if (event.character != 8)
            OnChar(event.character);
        break;
    default:
        m_inputManager.OnWindowEvent(event, clientWidth, clientHeight);
        break;
    }
}

// Keyboard and mouse.

bool Game::IsKeyPressed(u32 code) const
{
    // While the console is open, typing is meant for it, so keys read as not pressed.
    return !IsGameConsoleActive() && m_inputManager.IsKeyPressed(code);
}

bool Game::IsKeyPressedForTheFirstTime(u32 code) const
{
    return !IsGameConsoleActive() && m_inputManager.IsKeyPressedForTheFirstTime(code);
}

bool Game::IsKeyReleasedForTheFirstTime(u32 code) const
{
    // The console does not silence releases: a key held down as it opens still reports coming up,
    // so code waiting for the release is not left hanging.
    return m_inputManager.IsKeyReleasedForTheFirstTime(code);
}

bool Game::IsMouseButtonPressed(u32 code) const
{
    // The input manager answers for keys and mouse buttons through the same query, so the range
    // test keeps a keyboard code from passing as a button. kMouseButtonMax itself is already
    // outside the range.
    return !m_mouseInputBlocked && code >= kMouseButtonMin && code < kMouseButtonMax &&
           m_inputManager.IsKeyPressed(code);
}

bool Game::IsMouseButtonPressedForTheFirstTime(u32 code) const
{
    return !m_mouseInputBlocked && code >= kMouseButtonMin && code < kMouseButtonMax &&
           m_inputManager.IsKeyPressedForTheFirstTime(code);
}

bool Game::IsMouseButtonReleasedForTheFirstTime(u32 code) const
{
    // Unlike a key's release under the console, a button's release is silenced by the block too.
    // Code that tracks a held button has to allow for a release it never hears of.
    return !m_mouseInputBlocked && code >= kMouseButtonMin && code < kMouseButtonMax &&
           m_inputManager.IsKeyReleasedForTheFirstTime(code);
}

bool Game::IsMouseButtonOrTapPressed(u32 code) const
{
    // Asks the input manager directly; the mouse block and the range test of the button queries
    // above do not apply.
    return m_inputManager.IsMouseButtonOrTapPressed(code);
}

Vector Game::GetCursorPosition() const
{
    return m_inputManager.GetCursorPosition();
}

bool Game::IsCursorOnGameWindow() const
{
    return m_inputManager.IsCursorOnWindow();
}

float Game::GetMouseWheel() const
{
    return m_inputManager.GetMouseWheel();
}

float Game::GetMouseDoubleClickTime() const
{
    return kDoubleClickSeconds;
}

void Game::GetKeyName(char* buffer, u32 size, u32 code) const
{
    m_inputManager.GetKeyName(buffer, size, code);
}

void Game::EnableMouseTapEmulation(bool on)
{
    m_inputManager.SetMouseTapEmulation(on);
}

bool Game::IsMouseTapEmulationEnabled() const
{
    return m_inputManager.IsMouseTapEmulationEnabled();
}

void Game::SetTapMoveThreshold(float threshold)
{
    ::SetTapMoveThreshold(threshold);
}

// Pads and the joystick.

bool Game::IsXControllerPresent(i32 pad) const
{
    // A blocked pad still counts as present: the block silences its input, while only the setting
    // hides the pad itself.
    return ControllerEnabled() && m_inputManager.IsXControllerPresent(pad);
}

bool Game::IsXControllerKeyPressed(u32 key, i32 pad) const
{
    return ControllerEnabled() && !m_gamepadInputBlocked && m_inputManager.IsXControllerKeyPressed(key, pad);
}

bool Game::IsXControllerKeyPressedForTheFirstTime(u32 key, i32 pad) const
{
    return ControllerEnabled() && !m_gamepadInputBlocked &&
           m_inputManager.IsXControllerKeyPressedForTheFirstTime(key, pad);
}

bool Game::IsXControllerKeyReleasedForTheFirstTime(u32 key, i32 pad) const
{
    return ControllerEnabled() && !m_gamepadInputBlocked &&
           m_inputManager.IsXControllerKeyReleasedForTheFirstTime(key, pad);
}

Vector Game::GetXControllerAnalogInput(i32 pad) const
{
    if (!ControllerEnabled() || m_gamepadInputBlocked)
        return kZero;
    // An analog input set on the game object takes the place of the pads' own, whichever pad is
    // asked for. With (0, 0.5, 0) set, pad 1 and pad 2 both give that vector; with x, y and z all
    // 0 the pad itself is read. The fourth component does not count in the test.
    if (m_analogInput.x != 0.0f || m_analogInput.y != 0.0f || m_analogInput.z != 0.0f)
        return m_analogInput;
    return m_inputManager.GetXControllerAnalogInput(pad);
}

float Game::GetXControllerLeftTriggerInput(i32 pad) const
{
    return ControllerEnabled() && !m_gamepadInputBlocked ? m_inputManager.GetXControllerLeftTriggerInput(pad)
                                                         : 0.0f;
}

float Game::GetXControllerRightTriggerInput(i32 pad) const
{
    return ControllerEnabled() && !m_gamepadInputBlocked ? m_inputManager.GetXControllerRightTriggerInput(pad)
                                                         : 0.0f;
}

void Game::EnableControllerInput(bool enable, i32 pad)
{
    // This is the input manager's own switch for the pad. The controller setting and
    // m_gamepadInputBlocked are separate from it and still silence a pad that is enabled here.
    m_inputManager.SetControllerEnabled(enable, pad);
}

void Game::SetGamepadVibration(float left, float right, i32 pad)
{
    if (GetControllerSettings().AllowsVibration())
        m_inputManager.SetVibration(left, right, pad);
}

bool Game::IsDIControllerPresent() const
{
    // The joystick queries follow the controller setting alone; m_gamepadInputBlocked is tested
    // for the pads only.
    return ControllerEnabled() && m_inputManager.IsDIControllerPresent();
}

bool Game::IsDIControllerButtonPressed(i32 button) const
{
    return ControllerEnabled() && m_inputManager.IsDIButtonPressed(button);
}

bool Game::IsDIControllerButtonPressedForTheFirstTime(i32 button) const
{
    return ControllerEnabled() && m_inputManager.IsDIButtonPressedForTheFirstTime(button);
}

Vector Game::GetDIControllerAnalogInput() const
{
    return ControllerEnabled() ? m_inputManager.GetDIControllerAnalogInput() : kZero;
}

void Game::AppendDIDeviceName(UITextBase* text, bool clear) const
{
    if (!text)
        return;
    char name[260];
    m_inputManager.GetDIDeviceName(name, sizeof(name));
    AppendInputName(text, name, clear);
}

void Game::AppendDIKeyName(UITextBase* text, u32 button, bool clear) const
{
    if (!text)
        return;
    char name[260];
    m_inputManager.GetDIButtonName(name, sizeof(name), button);
    AppendInputName(text, name, clear);
}

// Taps.

u32 Game::GetNewTap()
{
    return m_inputManager.GetNewTap(nullptr);
}

u32 Game::GetNewTapForUIElement(const UIScreen* screen, u32 elementId)
{
    // A null screen and an element without a hit area both end up as a negative index. The answer
    // is then 0, and the input manager is not asked at all.
    const i32 hitArea = screen ? screen->FindHitAreaByElementId(elementId) : -1;
    if (hitArea < 0)
        return 0;
    return m_inputManager.GetNewTapWithin(ScreenHitArea(*screen, hitArea), nullptr);
}

u32 Game::GetNextReleasedTap()
{
    return m_inputManager.GetNextReleasedTap();
}

u32 Game::GetNextTapId(u32 id) const
{
    return m_inputManager.GetNextTapId(id);
}

Vector Game::GetTapPosition(u32 id, Vector* start, float* distance, float* duration) const
{
    return m_inputManager.GetTap(id, nullptr, start, distance, duration, nullptr);
}

bool Game::IsTapStillActive(u32 id) const
{
    return m_inputManager.IsTapActive(id);
}

bool Game::IsTapWithinUIElement(u32 id, const UIScreen* screen, u32 elementId) const
{
    if (!screen)
        return false;
    const i32 hitArea = screen->FindHitAreaByElementId(elementId);
    if (hitArea < 0)
        return false;
    // An unknown tap is tested at the origin, as the tap query answers it.
    return screen->HitAreaContainsPoint(
        hitArea, m_inputManager.GetTap(id, nullptr, nullptr, nullptr, nullptr, nullptr));
}

void Game::CancelTapAsClick(u32 id)
{
    m_inputManager.CancelTapAsClick(id);
}

void Game::MarkTapRetrieved(u32 id)
{
    m_inputManager.MarkTapRetrieved(id);
}

// UI screens.

void Game::SetActiveUIScreen(UIScreen* screen)
{
    // The stack is cleared before the screen is added, whereas AppendUIScreen leaves the screens
    // already there in place.
    m_screenStack.Clear(false);
    m_screenStack.AppendScreen(screen);
}

void Game::AppendUIScreen(UIScreen* screen)
{
    m_screenStack.AppendScreen(screen);
}

void Game::SetLoadingUIScreen(UIScreen* screen, bool showNow, i32 rendererArgument, bool blending)
{
    // Stored even when the screen stays the same, because TakeLoadingScreenDown reads it later to
    // decide whether to fade and sleep. Without showNow the renderer is told nothing.
    m_loadingScreenBlending = blending;
    if (screen != m_loadingScreen.Get())
    {
        m_loadingScreen = screen;
        // Its pictures must be loaded before it is shown: every element of
        // its tree keeps its resources.
        for (UIElement* element = screen; element;)
        {
            element->SetResourcesRequired(32);
            // Walks the tree depth first without recursion. For a screen A with children B and C,
            // and D under B, the order is A, B, D, C. A null screen skips the loop altogether.
            if (UIElement* child = element->GetFirstChild())
            {
                element = child;
                continue;
            }
            // From a leaf, climbs until an element has a next sibling. Stopping at the screen
            // itself keeps the walk inside its own tree, even if the screen has siblings.
            while (element != screen && !element->GetNextSibling())
                element = element->GetParent();
            element = element == screen ? nullptr : element->GetNextSibling();
        }
    }
    if (showNow)
    {
        // A blending screen fades in when the renderer shows it.
        if (m_loadingScreen.Get() != nullptr)
            m_loadingScreen.Get()->SetBlendingWhenUsedAsLoadingScreen(blending);
        // Only the low 8 bits of the argument arrive: 257 is passed as 1.
        GetVornexRenderer().SetLoadingScreen(m_loadingScreen.Get(), static_cast<u8>(rendererArgument),
                                             blending ? 1 : 0);
    }
}

// Coordinates.

void Game::ScreenPointToWorld(const Vector& point, Vector& origin, Vector& direction) const
{
    // Without a camera controller the helper is given a null camera, and the result is then its
    // choice. The other projections of this group do the same.
    ScreenPointToWorldRay(m_cameraController ? &m_cameraController->GetCamera() : nullptr, point, origin,
                          direction);
}

bool Game::LoadScreenPointProjectedOnWorldPlane(const Vector& point, const Vector& plane, Vector& out) const
{
    return ScreenPointOnWorldPlane(m_cameraController ? &m_cameraController->GetCamera() : nullptr, point,
                                   plane, out);
}

void Game::WorldPositionToScreenPoint(const Vector& position, Vector& out) const
{
    ::WorldPositionToScreenPoint(m_cameraController ? &m_cameraController->GetCamera() : nullptr, position,
                                 out);
}

bool Game::WorldPositionToUIPoint(const Vector& position, Vector& out) const
{
    // The screen at index 0 supplies the canvas. Without a screen or a camera the answer is false
    // and out is left as it was, so callers must test the result before using it.
    const UIScreen* screen = m_screenStack.GetScreen(0);
    if (!screen || !m_cameraController)
        return false;
    const BaseCamera& camera = m_cameraController->GetCamera();
    return screen->WorldToCanvas(position, m_clientWidth, m_clientHeight, camera.GetViewMatrix(),
                                 camera.GetProjectionMatrix(), out);
}

bool Game::ScreenPointToUIPoint(const Vector& point, Vector& out) const
{
    // Needs a screen but no camera, since both points are flat.
    const UIScreen* screen = m_screenStack.GetScreen(0);
    if (!screen)
        return false;
    screen->ScreenToCanvas(point, m_clientWidth, m_clientHeight, out);
    return true;
}

bool Game::UIPointToScreenPoint(const Vector& point, Vector& out) const
{
    // Uses the same screen and client size as ScreenPointToUIPoint. A point taken there and back
    // fits only while neither has changed in between.
    const UIScreen* screen = m_screenStack.GetScreen(0);
    if (!screen)
        return false;
    screen->CanvasToScreen(point, m_clientWidth, m_clientHeight, out);
    return true;
}

// Pause and delayed script calls.

void Game::SetUserPause(bool on)
{
    // A call that changes nothing ends here, so each change reaches the timers just once. All four
    // timers stop together, while the engine clock is not touched.
    if (on == m_userPause)
        return;
    m_userPause = on;
    m_gameTimer.Pause(on);
    m_smoothGameTimer.Pause(on);
    m_gameplayTimer.Pause(on);
    m_smoothGameplayTimer.Pause(on);
}

void Game::Pause(bool on)
{
    // The plain and the smooth timer are switched as a pair, so that game time does not stand
    // still in one and run on in the other. Gameplay time and m_userPause are left alone.
    m_gameTimer.Pause(on);
    m_smoothGameTimer.Pause(on);
}

void Game::PauseGameplay(bool on)
{
    m_gameplayTimer.Pause(on);
    m_smoothGameplayTimer.Pause(on);
}

void Game::DisablePause(bool disabled)
{
    for (GameTimer* timer : {&m_gameTimer, &m_gameplayTimer, &m_smoothGameTimer, &m_smoothGameplayTimer})
        timer->DisablePause(disabled);
}

void Game::ResetPausedTimers()
{
    for (GameTimer* timer : {&m_gameTimer, &m_gameplayTimer, &m_smoothGameTimer, &m_smoothGameplayTimer})
    {
        // A running timer keeps its time; only those paused at this moment start over.
        if (timer->IsPaused())
            timer->Reset();
    }
}

void Game::ScheduleScriptCall(const char* script, float delay, u32 flags)
{
    // The bits 4 and 8 pick the clock, and values that name neither gameplay nor system time mean
    // game time. Each scheduler is handed the time of its own clock, because times of different
    // clocks cannot be compared: gameplay time stands still in a gameplay pause while system time
    // goes on.
    switch (flags & 12)
    {
    case SCRIPTCALL_GAMEPLAYTIME:
        m_gameplayScheduler.ScheduleScript(nullptr, script, m_gameplayTimer.GetGameTime(), delay, flags);
        break;
    case SCRIPTCALL_SYSTEMTIME:
        // The system scheduler is held by pointer and can be absent; the call is then dropped
        // without a message.
        if (m_systemScheduler)
            m_systemScheduler->ScheduleScript(nullptr, script, m_engineClock->GetTime(), delay, flags);
        break;
    default:
        m_gameScheduler.ScheduleScript(nullptr, script, m_gameTimer.GetGameTime(), delay, flags);
        break;
    }
}

void Game::DeleteScriptCalls(const char* script)
{
    if (m_systemScheduler)
        m_systemScheduler->DeleteScripts(nullptr, script);
    m_gameScheduler.DeleteScripts(nullptr, script);
}
