#pragma once
#include "core/math/BoundingBox4.h"

class GameCameraController;

// What the game camera reads of the running scene and of the camera
// controller's view. Main thread only.

// The running scene's camera-limit box, whose x and z extents bound the
// game camera; null while no scene runs.
const BoundingBox4* GetGameCameraSceneBox();
// Whether `point` lies inside the game's camera controller's view frustum as
// its last matrix update left it; false without a controller.
bool IsGameCameraPointVisible(const Vector& point);
// The controller takes its current subcontroller's view and recomputes its
// camera's matrices, which the renderer receives.
void UpdateGameCameraMatrices(GameCameraController& controller);
