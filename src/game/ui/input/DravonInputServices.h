#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"

class DravonGameEntity;
class Entity;
class UIElement;
struct DravonRoutePoint;

// One item entity whose context icon the game input controller keeps up to
// date: the icon group, where the item stands, and whether it is active at
// any distance (in use by an action, or tagged "ForceActiveContextMenu").
struct DravonItemIconEntry
{
    UIElement* icon = nullptr;
    // The item's position plus the icon's tracking offset.
    Vector position;
    bool alwaysActive = false;
    // The state the controller chose: 1 active, 2 inactive, 3 hidden.
    u32 state = 1;
};

// What the input controllers read of the devices and the game and what
// they drive: taps, keys, the cursor, the wheel and the right stick; the
// game clocks; the game camera and the ground under a screen point; the
// running scene's walking graph, dweller pick and item icons; the day
// flow's answers about keys; the in-game screen's HUD; pause and panels.
// The engine's implementation (DravonEngineInputServices.cpp) asks the
// game object, the game camera, the running scene and the delegate; tests
// install a scripted one with SetDravonInputServices.
//
// Positions of screen points are normalised over the window (0..1); the
// devices give them with y down.
//
// Main thread only.
class DravonInputServices
{
public:
    virtual ~DravonInputServices() = default;

    // ---- Devices ----
    // The next tap the world has not seen yet (0: none), marked seen;
    // `code` receives its touch id or its mouse button code (65536 + button).
    virtual u32 GetNewTap(i32& code) = 0;
    // The tap's current position (y down); `duration` receives the seconds
    // the source reports for it and `moved` how far it has gone from its
    // start beyond the source's dead zone (0 for a tap that stayed put).
    virtual Vector GetTapPosition(u32 id, float& duration, float& moved) const = 0;
    virtual bool IsTapStillActive(u32 id) const = 0;
    // A keyboard key (DirectInput scan code) went down this frame.
    virtual bool IsKeyPressedForTheFirstTime(u32 key) const = 0;
    // The cursor, y down.
    virtual Vector GetCursorPosition() const = 0;
    virtual bool IsCursorOnWindow() const = 0;
    // Puts the cursor position the input manager records in the middle of
    // the window, where it scrolls nothing until the pointer moves.
    virtual void ResetCursorPosition() = 0;
    virtual float GetMouseWheel() const = 0;
    // The right stick of any pad (x right, y up); zero without pads.
    virtual Vector GetRightStick() const = 0;
    // Whether the program runs with "-devconsole" and the developer cheats
    // switched on.
    virtual bool AreDeveloperCheatsOn() const = 0;

    // ---- Clocks ----
    // The gameplay clock, in seconds.
    virtual double GetGameplaySeconds() const = 0;
    // The game clock's last step, in seconds.
    virtual float GetGameStep() const = 0;
    virtual bool IsGameplayPaused() const = 0;

    // ---- Camera ----
    // DravonGameCamera::ZoomBy.
    virtual void ZoomCamera(float delta) = 0;
    // DravonGameCamera::Drag.
    virtual void PanCamera(const Vector& offset) = 0;
    // One edge-scroll step: `x` -1 left, +1 right, 0 none; `z` +1 up
    // (the screen's top), -1 down, 0 none.
    virtual void StepCamera(i32 x, i32 z) = 0;
    virtual Vector GetCameraPosition() const = 0;
    // DravonGameCamera::FollowEntity.
    virtual void CenterCameraOn(Entity* entity, const Vector& offset, float blendSeconds, bool forced) = 0;
    // Where the ray through the screen point (y UP: 1 - the device's y)
    // meets the ground plane; false when it does not.
    virtual bool ScreenToGround(const Vector& screen, Vector& out) const = 0;

    // ---- Scene ----
    virtual bool HasWalkingGraph() const = 0;
    // Whether the walking graph has a node near the ground point (x, z).
    virtual bool HasNodeAt(const Vector& point) const = 0;
    // The dweller the scene's pick finds under the ground point; null none.
    virtual DravonGameEntity* PickDweller(const Vector& point) const = 0;
    // The walking-graph path from `from` to `to`, appended to `route`.
    virtual void FindPath(const Vector& from, const Vector& to, Dynarray<DravonRoutePoint>& route) const = 0;
    // Whether any visible UI screen keeps the world from the pointer.
    virtual bool IsWorldBlockedByScreen() const = 0;
    // Every item entity of the running scene that has a context icon, in
    // a list the services keep and refill on every call; the controller
    // writes the entries' states and hands the list to ApplyItemIconStates.
    virtual Dynarray<DravonItemIconEntry>& CollectItemIcons() = 0;
    // Gives each icon its entry's state (the in-game screen's
    // SetActionButtonState); whether any icon changed.
    virtual bool ApplyItemIconStates(const Dynarray<DravonItemIconEntry>& icons) = 0;

    // ---- Day flow and game ----
    virtual bool IsScavenge() const = 0;
    virtual bool IsGamepadInputMode() const = 0;
    virtual bool CanTogglePause(u32 key) const = 0;
    virtual bool CanOpenInGameMenu(u32 key) const = 0;
    // Whether the HUD key may toggle the HUD now (no interactive prologue,
    // no cutscene holding the game clock).
    virtual bool CanToggleHud() const = 0;
    virtual void TogglePause() = 0;
    virtual void ToggleFastForward() = 0;
    // Opens the panel with no parameters, the panel below hidden.
    virtual void OpenPanel(const char* panelName) = 0;

    // ---- HUD ----
    virtual void ShowHud(float seconds) = 0;
    virtual void HideHud(float seconds) = 0;
    // Whether the HUD's last hit test took the pointer.
    virtual bool HasHudTakenPointer() const = 0;

    // ---- Gamepad ----
    // Pad buttons by XInput code (the triggers 65537 and 65538) on any
    // enabled pad: held, gone down this frame (false once something took the
    // button) and come up this frame. All false while the pads are off or
    // blocked.
    virtual bool IsPadButtonHeld(u32 code) const = 0;
    virtual bool IsPadButtonPressedForTheFirstTime(u32 code) const = 0;
    virtual bool IsPadButtonReleasedForTheFirstTime(u32 code) const = 0;
    // Whether something took the button for the rest of this frame.
    virtual bool IsPadButtonConsumed(u32 code) const = 0;
    // The left stick of any pad (x right, y up); zero without pads.
    virtual Vector GetLeftStick() const = 0;
    // The game's gamepad block (set by a behaviour tree or a cutscene).
    virtual bool IsGamepadInputBlocked() const = 0;
    // Both motors of every pad (0..1); nothing unless the settings allow
    // vibration.
    virtual void SetPadVibration(float left, float right) = 0;
    // The gameplay clock's last step, in seconds (0 while it is paused).
    virtual float GetGameplayStep() const = 0;
    virtual float GetTimeMultiplier() const = 0;
    // How far the day has run, 0 to 1; 0 without a running scene.
    virtual float GetDayProgress() const = 0;
    // Whether the in-game HUD screen shows.
    virtual bool IsInGameScreenShown() const = 0;
    // Clicks the HUD element of that name as a tap would, only when it is a
    // button; whether it did.
    virtual bool ClickHudButton(const char* name) = 0;
    // Plays a sound entry without a position.
    virtual void PlayUISound(const char* entryName) = 0;
    // Appends the live entities in any of `groups` whose position lies
    // within `radius` of `centre` on x and z.
    virtual void GatherEntitiesNear(const Vector& centre, float radius, u32 groups,
                                    Dynarray<Entity*>& out) = 0;
    // The index among the running scene's rooms of the first room whose box
    // holds the point; -1 when none does.
    virtual i32 FindRoomIndexAt(const Vector& point) const = 0;
    // The world position projected on the window (0..1, y down); false
    // when there is no camera.
    virtual bool WorldToScreen(const Vector& world, Vector& out) const = 0;
    // Where the element was last drawn: the centre of its hit area on the
    // window (0..1, y down); false when it was not drawn.
    virtual bool GetElementScreenPosition(const UIElement* element, Vector& out) const = 0;
    // ---- End of gamepad ----
    // ---- Item placement ----
    // The pad button (XInput code, GamepadActionButtons) went down this
    // frame on any pad and nothing took it yet: takes it, so that nothing
    // else this frame sees it go down. False while the pads are off.
    virtual bool TakePadButtonPress(u32 code) = 0;
    // DravonGameCamera::MoveTo (the camera's present height kept).
    virtual void MoveCameraTo(const Vector& position, float seconds) = 0;
    // ---- End of item placement ----
    // ---- Scene indicators ----
    // Whether the running scene keeps its dweller and item indicators
    // hidden (DravonScene::SetIndicatorsVisible); false without a scene.
    virtual bool AreSceneIndicatorsHidden() const = 0;
    // ---- End of scene indicators ----
};

// The services the controllers use: the engine's unless a test installed
// its own.
DravonInputServices& GetDravonInputServices();
// Installs `services` (not owned; null restores the engine's).
void SetDravonInputServices(DravonInputServices* services);
// The engine's implementation.
DravonInputServices& GetEngineInputServices();
