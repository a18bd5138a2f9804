// The Game rows (scripts reach the one instance as gGame). Most rows forward
// to the Game operation of the same name; the adapters below exist where the
// script form differs: defaults (controller 256, scene variant 255), rows that
// act on a pair of timers or read one timer's field, arguments the engine
// ignores, rows that do nothing on this platform, and in-out numbers.
//
// The class has no base, no constructor and no collector: the engine owns
// the object. Rows are registered in the order scripts have always seen.
#include "app/camera/GameCameraController.h"
#include "app/game/Game.h"
#include "bindings/core/CoreBindings.h"
#include "core/clock/GameTimer.h"
#include "core/math/Vector.h"
#include "core/time/Time.h"
#include "input/InputKeys.h"
#include "reflection/config/ConfigRecords.h"
#include "script/binding/LuaBinder.h"
#include "ui/UIScreen.h"
#include "ui/elements/UITextBase.h"

namespace
{
// Named apart: the other classes' rows have helpers of the same names.
namespace game_rows
{
// The answer is fixed, so script branches meant for other builds do not run. The object is taken
// although it is unused, because a method row receives the object it is called on as its first
// argument.
bool IsFinalBuild(const Game&)
{
    return true;
}

// Scripts set the variation through a row bound straight to the engine method, but read it through
// this adapter, because the engine's reader goes by another name. The u8 result has room for 255,
// the value that stands for no variant.
u8 GetSceneVariation(const Game& game)
{
    return game.GetSceneVariantInUse();
}

// Scripts hold no ready event to pass (the semaphore type has no script
// constructor), so the switch never waits on one.
void SwitchScene(Game& game, const char* sceneName, u8 flags, u8 variant)
{
    // Name, flags and variant pass through unchanged. A script that gives only the name arrives
    // here with flags 0 and variant 255, filled in from the defaults in BindGameClass.
    game.SwitchScene(sceneName, flags, variant, nullptr);
}

// Rows kept for old scripts; nothing on this platform backs them.
void DoNothing(Game&) {}

// The mode is accepted and dropped. The row needs a body of its own because DoNothing takes
// nothing besides the object.
void SetRenderMode(Game&, i32) {}

void EnablePhysicalEffectsFadeOutScalingMode(Game& game, bool)
{
    // The script's flag goes no further: passing false runs the same engine operation as passing
    // true.
    game.EnablePhysicalEffectsFadeOutScalingMode();
}

// The timers' readings. Times are read-only views into the timer: they
// follow it and live as long as the game.
const Time& GetGameTime(const Game& game)
{
    // The reference leads into the timer's own storage, so a script that keeps the result has no
    // snapshot. If it takes the time at 10 seconds and compares at 12, the kept value reads 12 as
    // well and the difference is 0, not 2. Measuring a span needs a copy of the value.
    return game.GetGameTimer().GetGameTimeStorage();
}
const Time& GetSmoothGameTime(const Game& game)
{
    // The smooth timer is a separate object with its own storage, so this view and the one from
    // GetGameTime need not agree at a given moment.
    return game.GetSmoothGameTimer().GetGameTimeStorage();
}
const Time& GetGameplayTime(const Game& game)
{
    return game.GetGameplayTimer().GetGameTimeStorage();
}
// Four timers stand behind these views: plain and smooth for the game, plain and smooth for
// gameplay. All four adapters have the same type, so the compiler cannot notice a row that is
// bound to the wrong one.
const Time& GetSmoothGameplayTime(const Game& game)
{
    return game.GetSmoothGameplayTimer().GetGameTimeStorage();
}

// Elapsed times are returned by value. Unlike the time views, a result that a script stores keeps
// its number when the timer moves on.
float GetElapsedGameTime(const Game& game)
{
    return game.GetGameTimer().GetElapsedGameTime();
}
float GetSmoothElapsedGameTime(const Game& game)
{
    return game.GetSmoothGameTimer().GetElapsedGameTime();
}
float GetElapsedGameplayTime(const Game& game)
{
    return game.GetGameplayTimer().GetElapsedGameTime();
}
float GetSmoothElapsedGameplayTime(const Game& game)
{
    return game.GetSmoothGameplayTimer().GetElapsedGameTime();
}

// Frame counts are read from the plain timers; the smooth timers have no frame rows on this class.
u32 GetNonPausedGameFrame(const Game& game)
{
    return game.GetGameTimer().GetNonPausedFrame();
}
u32 GetNonPausedGameplayFrame(const Game& game)
{
    return game.GetGameplayTimer().GetNonPausedFrame();
}
// This is the game timer's frame. For the gameplay timer's own, a script takes the timer from
// GetGameplayTimer and calls GetCurrentFrame on that.
u32 GetCurrentFrame(const Game& game)
{
    return game.GetGameTimer().GetCurrentFrame();
}

// Hands out the engine's timer itself by const reference, so its readings go on changing after the
// call. Setting its time goes through ResetGameplayTime, which asks for a Game that may be
// changed.
const GameTimer& GetGameplayTimer(const Game& game)
{
    return game.GetGameplayTimer();
}

// The time comes in by reference and may be a view of one of these timers. If a script keeps the
// view from GetGameTime, resets the game time to 0 and then passes the kept view to
// ResetSmoothGameTime, the smooth timer gets 0, not the earlier time.
void ResetGameTime(Game& game, const Time& time)
{
    game.GetGameTimer().ResetTime(time);
}
void ResetSmoothGameTime(Game& game, const Time& time)
{
    // Each reset touches one timer. A script that wants the plain and the smooth time to start
    // from the same value has to call both rows.
    game.GetSmoothGameTimer().ResetTime(time);
}
void ResetGameplayTime(Game& game, const Time& time)
{
    game.GetGameplayTimer().ResetTime(time);
}
void ResetSmoothGameplayTime(Game& game, const Time& time)
{
    game.GetSmoothGameplayTimer().ResetTime(time);
}

float GetScreenAspect(const Game& game)
{
    // Both sizes are converted before the division, so the fraction survives: 1920 by 1080 gives
    // about 1.78, where whole numbers would give 1. The size is read anew on each call, so a kept
    // result does not follow a change of the window.
    return static_cast<float>(game.GetClientWidth()) / static_cast<float>(game.GetClientHeight());
}

// There is one joystick: the controller number scripts pass is not needed.
bool IsDIControllerPresent(const Game& game, i32)
{
    return game.IsDIControllerPresent();
}
Vector GetDIControllerAnalogInput(const Game& game, i32)
{
    // The number is dropped here too, so every controller number gives the same reading.
    return game.GetDIControllerAnalogInput();
}
void AppendDIDeviceName(const Game& game, UITextBase* text, i32, bool clear)
{
    // The unused controller number sits between the text and the flag in the script form, so the
    // adapter closes the gap: (text, 0, true) reaches the engine as (text, true).
    game.AppendDIDeviceName(text, clear);
}
void AppendDIKeyName(const Game& game, UITextBase* text, u32 button, i32, bool clear)
{
    // Here the number to leave out is the third script argument: (text, 5, 0, false) becomes
    // (text, 5, false). The button and the controller number are both plain integers, so swapping
    // them in a call would go unnoticed.
    game.AppendDIKeyName(text, button, clear);
}

// The position, then the distance and duration the script passed in, as the
// tap query left them: an unknown tap keeps the distance and reports a
// duration of 0.
Vector GetTapPosition(const Game& game, u32 tap, Vector* start, float& distance, float& duration)
{
    // The two references give the engine the addresses it writes to, and their values after the
    // call are what the script gets back. For an unknown tap, a script that passed distance 12 and
    // duration 3 receives 12 and 0, so a distance that comes back unchanged is no proof that the
    // tap exists.
    return game.GetTapPosition(tap, start, &distance, &duration);
}

// The screen is kept for later; ShowLoadingScreen puts it up.
void SetLoadingUIScreen(Game& game, UIScreen* screen)
{
    // Scripts choose the screen and nothing else; the other three arguments are the same for every
    // call from a script.
    game.SetLoadingUIScreen(screen, false, 1, false);
}
} // namespace game_rows
} // namespace

// An unqualified name in the rows below is an adapter from game_rows, while Game:: marks an engine
// method bound directly. The strings are what scripts call, so they have to stay as they are,
// letter for letter, even when a C++ function is renamed. No string occurs twice, so this class
// has no overloads.
void BindGameClass(LuaModuleScope& module)
{
    using namespace game_rows;
    // One value, for the last argument of the rows that are given it: when a script leaves out the
    // controller, 256 takes its place.
    const luabind::Defaults<i32> anyController{{kControllerIndexAny}};
    // The last argument is the slot where GameTimer passes its collector. It is null here, so Lua
    // dropping its handle does not free the engine's object.
    LuaClassBinding<Game> game(module, "Game", nullptr, nullptr);

    game.Method<&IsFinalBuild>("IsFinalBuild");
    game.Method<&Game::SetSceneVariation>("SetSceneVariation");
    game.Method<&GetSceneVariation>("GetSceneVariation");
    game.Method<&Game::OnAppActivate>("OnAppActivate");
    game.Method<&Game::OnAppDeactivate>("OnAppDeactivate");
    game.Method<&Game::BeforeDeviceReset>("BeforeDeviceReset");
    game.Method<&Game::AfterDeviceReset>("AfterDeviceReset");
    game.Method<&Game::TurnLoadingScreenOff>("TurnLoadingScreenOff");
    // The two defaults belong to the last two arguments, flags and then variant, and must keep
    // that order. The scene name has no default. A call that gives a name and flags 1 runs with
    // variant 255.
    game.Method<&SwitchScene>("SwitchScene", luabind::Defaults<u8, u8>{{0, kNoSceneVariant}});
    game.Method<&Game::IsLastSwitchedSceneEqual>("IsLastSwitchedSceneEqual");
    game.Method<&Game::IsActive>("IsActive");
    game.Method<&Game::Quit>("Quit");
    game.Method<&Game::FlashWindow>("FlashWindow");
    game.Method<&Game::RestoreWindow>("RestoreWindow");
    game.Method<&Game::ResetPhysicalWorldDynamics>("ResetPhysicalWorldDynamics");
    // Nothing is stored by this row. That is why the two restore rows below have no saved state to
    // return to and run the same reset as ResetPhysicalWorldDynamics.
    game.Method<&DoNothing>("StorePhysicalWorldState");
    game.Method<&Game::ResetPhysicalWorldDynamics>("RestorePhysicalWorldToStoredState");
    game.Method<&Game::ResetPhysicalWorldDynamics>("RestorePhysicalWorldToInitialState");
    game.Method<&EnablePhysicalEffectsFadeOutScalingMode>("EnablePhysicalEffectsFadeOutScalingMode");
    game.Method<&Game::SetEnableUIRendering>("SetEnableUIRendering");
    game.Method<&SetRenderMode>("SetRenderMode");
    game.Method<&Game::TexMemLog>("TexMemLog");
    game.Method<&DoNothing>("FontMemLog");
    game.Method<&DoNothing>("GeoMemLog");
    game.Method<&Game::ToggleFSE>("ToggleFSE");
    game.Method<&Game::ToggleFXAA>("ToggleFXAA");
    game.Method<&Game::ToggleSSAO>("ToggleSSAO");
    game.Method<&Game::SetBlockRenderingMask>("SetBlockRenderingMask");
    game.Method<&Game::SetExtraFSEFlags>("SetExtraFSEFlags");
    game.Method<&Game::SetOutlineParams>("SetOutlineParams");
    game.Method<&Game::RevertToDefaultOutlineParams>("RevertToDefaultOutlineParams");
    game.Method<&Game::SetOutlineMask>("SetOutlineMask");
    game.Method<&Game::SetOutlineMaskStr>("SetOutlineMaskStr");
    game.Method<&Game::RequestScreenResoultionChange>("RequestScreenResoultionChange");
    game.Method<&Game::SetTimeMultiplier>("SetTimeMultiplier");
    game.Method<&Game::Pause>("Pause");
    // A second script name for the same engine method, so both act on the same pause.
    // PauseGameplay and PauseGameplay2 are paired in the same way.
    game.Method<&Game::Pause>("Pause2");
    game.Method<&Game::DisablePause>("DisablePause");
    game.Method<&Game::IsPaused>("IsPaused");
    // Binds the adapter, which returns a view into the timer, and not a method of Game.
    game.Method<&GetGameTime>("GetGameTime");
    game.Method<&GetSmoothGameTime>("GetSmoothGameTime");
    game.Method<&GetElapsedGameTime>("GetElapsedGameTime");
    game.Method<&GetSmoothElapsedGameTime>("GetSmoothElapsedGameTime");
    game.Method<&GetNonPausedGameFrame>("GetNonPausedGameFrame");
    game.Method<&GetNonPausedGameplayFrame>("GetNonPausedGameplayFrame");
    game.Method<&ResetGameTime>("ResetGameTime");
    game.Method<&ResetSmoothGameTime>("ResetSmoothGameTime");
    game.Method<&GetCurrentFrame>("GetCurrentFrame");
    game.Method<&Game::SetUserPause>("SetUserPause");
    game.Method<&Game::IsUserPaused>("IsUserPaused");
    game.Method<&Game::PauseGameplay>("PauseGameplay");
    game.Method<&Game::PauseGameplay>("PauseGameplay2");
    game.Method<&Game::IsGameplayPaused>("IsGameplayPaused");
    game.Method<&GetGameplayTime>("GetGameplayTime");
    game.Method<&GetSmoothGameplayTime>("GetSmoothGameplayTime");
    game.Method<&GetElapsedGameplayTime>("GetElapsedGameplayTime");
    game.Method<&GetSmoothElapsedGameplayTime>("GetSmoothElapsedGameplayTime");
    game.Method<&GetGameplayTimer>("GetGameplayTimer");
    game.Method<&ResetGameplayTime>("ResetGameplayTime");
    game.Method<&ResetSmoothGameplayTime>("ResetSmoothGameplayTime");
    game.Method<&Game::ScheduleScriptCall>("ScheduleScriptCall");
    game.Method<&Game::DeleteScriptCalls>("DeleteScriptCalls");
    game.Method<&Game::MarkCurrentSceneAsNonGameplay>("MarkCurrentSceneAsNonGameplay");
    game.Method<&Game::GetMouseWheel>("GetMouseWheel");
    game.Method<&Game::GetMouseDoubleClickTime>("GetMouseDoubleClickTime");
    game.Method<&Game::IsMouseButtonPressed>("IsMouseButtonPressed");
    game.Method<&Game::IsMouseButtonPressedForTheFirstTime>("IsMouseButtonPressedForTheFirstTime");
    game.Method<&Game::IsMouseButtonReleasedForTheFirstTime>("IsMouseButtonReleasedForTheFirstTime");
    game.Method<&Game::IsKeyPressed>("IsKeyPressed");
    game.Method<&Game::IsKeyPressedForTheFirstTime>("IsKeyPressedForTheFirstTime");
    game.Method<&Game::GetCursorPosition>("GetCursorPosition");
    game.Method<&Game::SetCursorPosition>("SetCursorPosition");
    game.Method<&Game::IsCursorOnGameWindow>("IsCursorOnGameWindow");
    // Calling the row without an argument turns the hardware cursor on; turning it off takes an
    // explicit false.
    game.Method<&Game::EnableHardwareCursor>("EnableHardwareCursor", luabind::Defaults<bool>{{true}});
    game.Method<&Game::IsHardwareCursorEnabled>("IsHardwareCursorEnabled");
    game.Method<&Game::SetHardwareCursor>("SetHardwareCursor");
    game.Method<&GetScreenAspect>("GetScreenAspect");
    game.Method<&Game::ScreenPointToWorld>("ScreenPointToWorld");
    game.Method<&Game::LoadScreenPointProjectedOnWorldPlane>("LoadScreenPointProjectedOnWorldPlane");
    game.Method<&Game::UIPointToScreenPoint>("UIPointToScreenPoint");
    game.Method<&Game::ScreenPointToUIPoint>("ScreenPointToUIPoint");
    game.Method<&Game::WorldPositionToUIPoint>("WorldPositionToUIPoint");
    game.Method<&Game::WorldPositionToScreenPoint>("WorldPositionToScreenPoint");
    game.Method<&Game::IsXControllerPresent>("IsXControllerPresent", anyController);
    game.Method<&Game::GetXControllerAnalogInput>("GetXControllerAnalogInput", anyController);
    game.Method<&Game::GetXControllerLeftTriggerInput>("GetXControllerLeftTriggerInput", anyController);
    game.Method<&Game::GetXControllerRightTriggerInput>("GetXControllerRightTriggerInput", anyController);
    game.Method<&Game::IsXControllerKeyPressed>("IsXControllerKeyPressed", anyController);
    game.Method<&Game::IsXControllerKeyPressedForTheFirstTime>("IsXControllerKeyPressedForTheFirstTime",
                                                               anyController);
    game.Method<&Game::EnableControllerInput>("EnableControllerInput", anyController);
    game.Method<&IsDIControllerPresent>("IsDIControllerPresent");
    game.Method<&AppendDIDeviceName>("AppendDIDeviceName");
    game.Method<&AppendDIKeyName>("AppendDIKeyName");
    // The default is filled in and then ignored by the adapter, so calls with and without a
    // controller number give the same result.
    game.Method<&GetDIControllerAnalogInput>("GetDIControllerAnalogInput", anyController);
    game.Method<&Game::SetTapMoveThreshold>("SetTapMoveThreshold");
    game.Method<&Game::GetNextTapId>("GetNextTapId");
    game.Method<&Game::GetNewTap>("GetNewTap");
    game.Method<&Game::GetNewTapForUIElement>("GetNewTapForUIElement");
    game.Method<&Game::IsTapWithinUIElement>("IsTapWithinUIElement");
    game.Method<&Game::GetNextReleasedTap>("GetNextReleasedTap");
    game.Method<&Game::IsTapStillActive>("IsTapStillActive");
    game.Method<&GetTapPosition>("GetTapPosition");
    game.Method<&Game::CancelTapAsClick>("CancelTapAsClick");
    game.Method<&Game::MarkTapRetrieved>("MarkTapRetrieved");
    game.Method<&Game::GetCameraController>("GetCameraController");
    game.Method<&Game::InitEnvLight>("InitEnvLight");
    game.Method<&Game::SetEnvLight>("SetEnvLight");
    game.Method<&Game::DeinitEnvLight>("DeinitEnvLight");
    game.Method<&Game::SetActiveUIScreen>("SetActiveUIScreen");
    game.Method<&Game::AppendUIScreen>("AppendUIScreen");
    game.Method<&Game::SetPreFSEUIScreen>("SetPreFSEUIScreen");
    game.Method<&Game::GetPreFSEUIScreen>("GetPreFSEUIScreen");
    // Goes through the adapter, since the engine method takes four arguments and scripts pass one.
    // The screen has to be set before ShowLoadingScreen for that call to put it up.
    game.Method<&SetLoadingUIScreen>("SetLoadingUIScreen");
    game.Method<&Game::ShowLoadingScreen>("ShowLoadingScreen");
    game.Method<&Game::EvictTemporaryLoadingScreenResources>("EvictTemporaryLoadingScreenResources");
    game.Method<&Game::IsStandaloneBuild>("IsStandaloneBuild");
    game.Method<&Game::IsGameConsoleActive>("IsGameConsoleActive");
    game.Method<&Game::AppendGameConsoleLine>("AppendGameConsoleLine");
    game.Method<&Game::BindKey>("BindKey");
    game.Method<&Game::RemoveAllKeyBinds>("RemoveAllKeyBinds");
    game.Method<&Game::IsLoadingScreenActive>("IsLoadingScreenActive");
    game.Method<&Game::GetBigFrameIndex>("GetBigFrameIndex");
    game.Method<&Game::EnableMouseTapEmulation>("EnableMouseTapEmulation");
    game.Method<&Game::IsMouseTapEmulationEnabled>("IsMouseTapEmulationEnabled");
    game.Method<&Game::EnableAppDeactivationOnBackPressed>("EnableAppDeactivationOnBackPressed");
    game.Method<&Game::OnMainMenuEntered>("OnMainMenuEntered");
    game.Method<&Game::OnMainMenuLeft>("OnMainMenuLeft");
    game.Method<&Game::OnAfterMainMenuSceneLoaded>("OnAfterMainMenuSceneLoaded");
    game.Method<&Game::OnBeforeMainMenuSceneUnloaded>("OnBeforeMainMenuSceneUnloaded");
}
