/*
 * Answers camera queries from the running scene and the game's controller, with null or false when
 * that source is absent, and refreshes a controller's camera.
 */
#include "game/flow/DravonGameCameraScene.h"

#include "app/camera/GameCameraController.h"
#include "app/game/Game.h"
#include "game/shelter/DravonScene.h"

const BoundingBox4* GetGameCameraSceneBox()
{
    const DravonScene* scene = GetRunningDravonScene();
    return scene != nullptr ? &scene->GetCameraLimitBox() : nullptr;
}

bool IsGameCameraPointVisible(const Vector& point)
{
    const GameCameraController* controller = GetGame().GetCameraController();
    return controller != nullptr && controller->IsPointInsideFrustum(point);
}

void UpdateGameCameraMatrices(GameCameraController& controller)
{
    // Update comes first because the matrices are computed from the view it takes.
    controller.Update();
    controller.GetCamera().UpdateMatrices(true);
}
