#pragma once
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "platform/Types.h"

class DravonGameEntity;

// What a conversation with a non-player character (DravonNPCSpeechComponent,
// DravonNPCSpeechQuest) asks of the game around it: the light cutscene it
// holds while the lines are said (camera, HUD, game clock, scene
// transitions, the cutscene flags), the player's skip input, the selected
// dweller, the day and the scene's characters. The engine's implementation
// (DravonNPCDialogueEngineServices.cpp) goes to the delegate, the game
// camera, the in-game screen, the campaign state, the running scene and the
// input devices; tests install a spy with SetDravonNPCDialogueServices.
//
// Every operation is safe without a running game (the engine's then does
// nothing, answers false, 0 or null). Main thread only.
class DravonNPCDialogueServices
{
public:
    virtual ~DravonNPCDialogueServices() = default;

    // ---- The player ----
    // The dweller the player has selected; null when none.
    virtual DravonGameEntity* GetSelectedDweller() = 0;
    // The engine's input mode (0: gamepad).
    virtual u32 GetInputMode() = 0;
    // The left or the right mouse button went down this frame.
    virtual bool WasMouseClicked() = 0;
    // Some mouse button is held or a tap is active.
    virtual bool IsPointerHeld() = 0;
    // The gamepad's accept button went down this frame on some pad and no
    // one took it yet: it is taken (consumed) and the answer is true.
    virtual bool TakeGamepadAccept() = 0;

    // ---- The light cutscene ----
    // The cutscene input flag: in the gamepad input mode the pad no longer
    // drives the game.
    virtual void SetCutsceneInputFlag(bool on) = 0;
    // The cutscene flag (the HUD key does nothing, as in a cutscene).
    virtual void SetCutsceneFlag(bool on) = 0;
    virtual float GetCameraZoom() = 0;
    // Blends the camera's zoom to `zoom` (at once with `applyNow`).
    virtual void SetCameraZoom(float zoom, bool applyNow) = 0;
    // Moves the camera to `position` over `seconds`.
    virtual void MoveCamera(const Vector& position, float seconds) = 0;
    // The camera's dialogue lock: the player's own camera moves stop.
    virtual void SetCameraDialogueLock(bool locked) = 0;
    // The input controller's follow reset and a half-second recentring on
    // the selected dweller.
    virtual void RefocusCamera() = 0;
    virtual bool IsSceneTransitionBlocked() = 0;
    virtual void SetSceneTransitionBlocked(bool blocked) = 0;
    // The campaign state's GameClockPaused.
    virtual bool IsGameClockPaused() = 0;
    virtual void SetGameClockPaused(bool paused) = 0;
    // The in-game screen's HUD root, shown and hidden without a fade.
    virtual bool IsHudShown() = 0;
    virtual void ShowHud() = 0;
    virtual void HideHud() = 0;

    // ---- The game ----
    // The campaign's current day.
    virtual i32 GetCurrentDay() = 0;
    // Whether the game is in its scavenge state.
    virtual bool IsScavenge() = 0;
    // The running scene's first dweller; null without one.
    virtual DravonGameEntity* GetFirstDweller() = 0;
    // The running scene's character whose personal information carries
    // `name` (DravonScene::GetCharacterByName); null when none.
    virtual DravonGameEntity* FindCharacterByName(const NameString& name) = 0;
};

// The services conversations use: the engine's unless a test installed its
// own.
DravonNPCDialogueServices& GetDravonNPCDialogueServices();
// Installs `services` (not owned; null restores the engine's).
void SetDravonNPCDialogueServices(DravonNPCDialogueServices* services);
// The engine's implementation.
DravonNPCDialogueServices& GetEngineNPCDialogueServices();
