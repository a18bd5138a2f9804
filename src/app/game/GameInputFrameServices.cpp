/*
 * Connects the frame update to the game's own input manager, screen stack, camera controller and
 * entity blenders. The update first refreshes the devices, then reads the queued events by index
 * and clears them; the events stay in the input manager, and only copies are handed out.
 */
#include "app/game/GameInputFrameServices.h"

#include "app/camera/GameCameraController.h"
#include "app/game/Game.h"
#include "scene/EntityBlender.h"

bool GameInputFrameServices::UpdateInputDevices(Time engineTime)
{
    return m_game.GetInputManager().Update(engineTime);
}

i32 GameInputFrameServices::GetQueuedInputEventCount()
{
    return m_game.GetInputManager().GetEvents().Size();
}

InputEvent GameInputFrameServices::GetQueuedInputEvent(i32 index)
{
    const Dynarray<InputEventRecord>& events = m_game.GetInputManager().GetEvents();
    // An index out of range gives a default event with Kind 0 and Value 0.
    if (index < 0 || index >= events.Size())
        return {};
    InputEvent event;
    event.Kind = static_cast<i32>(events[index].kind);
    event.Value = events[index].value;
    return event;
}

void GameInputFrameServices::ClearInputEvents()
{
    m_game.GetInputManager().ClearEvents();
}

bool GameInputFrameServices::HasQueuedMouseEvents()
{
    return m_game.GetInputManager().HasQueuedMouseEvents();
}

void GameInputFrameServices::RemoveEndedTaps()
{
    m_game.GetInputManager().RemoveEndedTaps();
}

bool GameInputFrameServices::IsGameplayPausedByScreen()
{
    return m_game.GetUIScreenStack().IsGameplayPausedByScreen();
}

bool GameInputFrameServices::IsSceneHiddenByScreen()
{
    return m_game.GetUIScreenStack().IsSceneHiddenByScreen();
}

void GameInputFrameServices::UpdateHover()
{
    // Hover follows the cursor position held by the input manager, so the devices should be
    // updated before it.
    m_game.GetUIScreenStack().UpdateHover(m_game.GetInputManager().GetCursorPosition());
}

void GameInputFrameServices::UpdateGamepadFocus()
{
    // Focus can be moved from whichever controller is in use, not one fixed index.
    m_game.GetUIScreenStack().UpdateGamepadFocus(m_game.GetXControllerAnalogInput(kControllerIndexAny));
}

void GameInputFrameServices::UpdateCameraController()
{
    // The pointer is null once Close has deleted the controller.
    if (GameCameraController* controller = m_game.GetCameraController())
        controller->Update();
}

void GameInputFrameServices::UpdateEntityBlenders()
{
    EntityBlender::UpdateAll();
}
