// Cutscene mode: while a story scene plays, the player's controls, the run's
// scene transitions, the game clock and the HUD stand aside and the camera
// is taken to the scene's entity and held there.
#include "game/flow/DravonGameDelegate.h"

#include "app/game/Game.h"
#include "game/flow/DravonGameCamera.h"
#include "game/flow/DravonGameFlowController.h"
#include "game/shelter/DravonGlobalState.h"
#include "input/InputKeys.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"

namespace
{
// The interpolation of the camera's move to the cutscene's entity.
constexpr i32 kCutsceneCameraMoveKind = 1;
} // namespace

void DravonGameDelegate::EnterCutsceneMode(const char* entityName)
{
    const bool gamepad = GetInputMode() == static_cast<u32>(kInputModeGamepad);
    if (gamepad)
        GetGame().SetGamepadInputBlocked(true);

    DravonGameCamera& camera = GetDravonGameCamera();
    m_savedCameraZoom = camera.GetZoom();
    camera.SetZoom(kCutsceneZoom, false);

    if (DravonGameFlowController* controller = GetInGameFlowController())
        controller->SetSceneTransitionBlocked(true);
    PauseGameClock(true);

    Entity* entity = entityName != nullptr && entityName[0] != 0
                         ? GetEntityManager().FindEntityByName(entityName)
                         : nullptr;
    if (entity != nullptr)
        camera.MoveTo(entity->GetGlobalPosition(), kCutsceneCameraMoveSeconds, kCutsceneCameraMoveKind);
    camera.SetBlocked(true);

    m_cutsceneMode = true;
    ShowHUD(false);
}

void DravonGameDelegate::ExitCutsceneMode()
{
    DravonGameCamera& camera = GetDravonGameCamera();
    camera.SetBlocked(false);
    if (GetInputMode() == static_cast<u32>(kInputModeGamepad))
        GetGame().SetGamepadInputBlocked(false);
    if (DravonGameFlowController* controller = GetInGameFlowController())
        controller->SetSceneTransitionBlocked(false);
    PauseGameClock(false);
    camera.SetZoom(m_savedCameraZoom, false);
    m_cutsceneMode = false;
    ShowHUD(true);
}
