#pragma once
#include "core/math/BoundingBox4.h"
#include "core/math/Vector.h"

class DravonScene;
class GameCameraController;

// The one game camera: the delegate sets it up at start and updates it every tick.
//
// Least stand-in until the game runs this system: each operation only
// records its call in the game-system call log (GameSystemCallLog.h),
// except that the update keeps the view inside the running scene's
// camera-limit box (DravonScene::GetCameraLimitBox).
//
// Main thread only.
class DravonGameCamera
{
public:
    // Sets the camera up for the game (its subcontrollers, clip planes, listener).
    void SetUp();
    // The per-tick update: KeepViewInsideScene with the game's camera
    // controller and the running scene, when both are there.
    void Update();
    // Points the camera at `position` (a world point). Least form: the call
    // is recorded.
    void LookAt(const Vector& position);

    // When `scene` has a camera-limit box, the controller's current
    // subcontroller is moved, if it must be, to the nearest place from
    // which its view (its field of view as the camera's projection widens
    // it for the viewport) stays inside the box (LimitSideViewPosition, in
    // the characters' depth plane, the main configuration's
    // "DepthOfMovement"). A view inside the box is not touched, so a moving
    // camera's drive goes on. The camera is the game's side view: it looks
    // along -y with z up.
    static void KeepViewInsideScene(GameCameraController& controller, const DravonScene& scene);

    // The camera position nearest to `position` from which a side view
    // (looking along -y, z up) of vertical field of view `fovDegrees` and
    // width-to-height `aspect` sees, in the plane y = `planeY`, nothing
    // outside the x and z extents of `box`. On an axis where the view is
    // wider than the box it is centred on the box. The distance to the
    // plane (y) never changes; a camera not in front of the plane, a field
    // of view outside (0, 180) degrees, a non-positive aspect or an invalid
    // box leave the position as it is.
    static Vector LimitSideViewPosition(const Vector& position, float fovDegrees, float aspect, float planeY,
                                        const BoundingBox4& box);
};

// The game's one game camera, built before main and destroyed at exit.
DravonGameCamera& GetDravonGameCamera();
