#pragma once
#include "app/game/GameFrameServices.h"

class Game;

// The frame update's input, UI-screen and camera hooks, served by the game
// object's own input manager, screen stack and camera controller, and the
// scene's entity blenders (one process-wide list). The program's frame
// services derive from this and add the other subsystems' hooks. Main thread.
class GameInputFrameServices : public GameFrameServices
{
public:
    explicit GameInputFrameServices(Game& game) : m_game(game) {}

    bool UpdateInputDevices(Time engineTime) override;
    i32 GetQueuedInputEventCount() override;
    InputEvent GetQueuedInputEvent(i32 index) override;
    void ClearInputEvents() override;
    bool HasQueuedMouseEvents() override;
    void RemoveEndedTaps() override;

    bool IsGameplayPausedByScreen() override;
    bool IsSceneHiddenByScreen() override;
    // Hover under the input manager's cursor.
    void UpdateHover() override;
    // The focus follows the game object's analog input of any pad (zero while
    // "Enable controller" is off).
    void UpdateGamepadFocus() override;
    void UpdateCameraController() override;
    // Every linked entity blender, on the game clock.
    void UpdateEntityBlenders() override;

private:
    Game& m_game;
};
