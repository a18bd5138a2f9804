#pragma once
#include "core/math/Vector.h"
#include "platform/Types.h"

class Entity;
class GameCameraController;
class VCRTSCameraSubcontroller;

// Easing curves of the zoom animations (the values of the behaviour-tree
// task's "Curve type").
enum DravonCameraZoomCurve : i32
{
    kDravonZoomCurveLinear = 0,
    kDravonZoomCurveSquare = 1,
    kDravonZoomCurveInvertedSquare = 2,
    kDravonZoomCurveHalfSine = 3,
    kDravonZoomCurveFollowTarget = 4,
    // No animation runs.
    kDravonZoomCurveNone = 5,
};

// The game's one camera. It drives the game's camera controller
// (GetGame().GetCameraController()) through one top-down subcontroller made
// by Setup, and adds the game's rules: a zoom of 0 (widest) to 1 (closest)
// mapped onto the field-of-view range of the main parameters, whose wide end
// is narrowed on very wide windows; a smoothed approach to the target field
// of view; timed zoom animations; drag and edge panning that stop at the
// running scene's camera box; a push away from that box's edges when zooming
// out would show what lies beyond; and the gamepad's following of a
// character.
//
// The camera looks down onto the plane y = 0: x is the screen's horizontal
// direction, z its vertical one and y the camera's height. The scene bounds
// are the x and z extents of the running scene's camera-limit box
// (DravonScene::GetCameraLimitBox).
//
// Every operation is safe before Setup and without a camera controller: it
// then changes the camera's own values only. Main thread only.
class DravonGameCamera
{
public:
    // Once, when the delegate initialises the game: makes the subcontroller
    // current and sets the view from the main parameters.
    void Setup();
    // Every tick: ends a finished timed move, then (unless the game is paused
    // or the in-game menu is open) steps the zoom animation, approaches the
    // target field of view and pushes the view from the scene edges.
    void Update();

    // The widest field of view: "CameraMaxWidescreenFOV" when the game
    // window's width over height is 2.322222222222222 or more (logged once
    // per camera, that is once per run for the game's one camera), else
    // "CameraMaxFOV". Read from the window on every call.
    float GetMaxFieldOfView();
    // Zoom z to field of view and back over [CameraMinFOV, GetMaxFieldOfView].
    // A range of no width answers zoom 0.
    float FieldOfViewForZoom(float zoom);
    float ZoomForFieldOfView(float fov);
    // Whether the field of view `fov` may be applied now; a change of 5
    // degrees or more from the target pushes the view away from the scene
    // edges it would show (and sets the edge push flag).
    bool CanApplyFieldOfView(float fov);

    void ResetZoom();
    void SetZoom(float zoom, bool applyNow);
    // Adds `step` to the zoom (at most 1, then at least 0.1); the target
    // field of view becomes that of the zoom before the step.
    void ZoomBy(float step);
    void StartZoomAnimation(float target, i32 curve, float duration);
    void ResetZoomLerpSpeed();
    // The eased progress of `curve` at `progress`; curves other than square,
    // inverted square and half sine give the progress unchanged.
    static float ApplyCurve(i32 curve, float progress);

    // Moves to `position` at the camera's present height, over `duration`
    // seconds with the interpolation `kind` (at once for 0). Acts also while
    // blocked.
    void MoveTo(const Vector& position, float duration, i32 kind);
    // Puts the subcontroller at `position` at once; acts also while blocked.
    void SetPosition(const Vector& position);
    // The subcontroller's position; the origin before Setup.
    Vector GetPosition() const;
    // Drives to `entity`'s ground point moved by the gamepad offset and the
    // look vector, kept so that the view stays inside the scene box where it
    // can (the minimum edge wins when the view is wider than the box).
    void FollowEntity(const Entity* entity, const Vector& look, float duration, bool force);
    // Drags the view by `displacement`, stopping at the scene box's edges;
    // a displacement longer than 10 (a pointer jump) is ignored.
    void Drag(const Vector& displacement);
    // Screen-edge scrolling.
    void PanUp();
    void PanDown();
    void PanLeft();
    void PanRight();
    void SetVerticalFocusOffset(float offset) { m_verticalFocusOffset = offset; }

    // The point where the view ray through the normalised screen position
    // `screen` (x and y in 0..1; z and w ignored) meets the plane y =
    // `planeY`, w 1, from the camera controller's last matrix update. The
    // distance along the ray is taken as positive, so a plane above the
    // camera gives the point ahead at the same distance; a ray parallel to
    // the plane answers the camera position. The origin without a controller.
    static Vector ScreenToWorld(const Vector& screen, float planeY);

    void SetBlocked(bool blocked) { m_blocked = blocked; }
    bool IsBlocked() const { return m_blocked; }
    void SetGamepadCameraUnlocked(bool unlocked) { m_gamepadCameraUnlocked = unlocked; }
    bool IsGamepadCameraUnlocked() const { return m_gamepadCameraUnlocked; }
    bool IsMoving() const { return m_moving; }
    bool IsEdgePushed() const { return m_edgePush; }
    float GetZoom() const { return m_zoom; }
    float GetTargetFieldOfView() const { return m_targetFov; }
    float GetZoomLerpSpeed() const { return m_zoomLerpSpeed; }
    float GetVerticalFocusOffset() const { return m_verticalFocusOffset; }
    i32 GetZoomCurve() const { return m_zoomCurve; }
    float GetZoomDuration() const { return m_zoomDuration; }
    float GetZoomElapsed() const { return m_zoomElapsed; }
    float GetZoomTarget() const { return m_zoomTarget; }
    float GetZoomStart() const { return m_zoomStart; }
    // The subcontroller Setup made, while the controller it belongs to is
    // still the game's; null otherwise.
    VCRTSCameraSubcontroller* GetSubcontroller() const;

private:
    bool IsAnimating() const { return m_zoomCurve != kDravonZoomCurveNone; }
    // Sets the velocity (stopping any drive), unless moving or blocked or
    // `edgeInView`.
    void Pan(bool edgeInView, const Vector& velocity);

    VCRTSCameraSubcontroller* m_subcontroller = nullptr;
    float m_zoom = 0.0f;
    float m_targetFov = 0.0f;
    float m_zoomLerpSpeed = 0.0f;
    bool m_moving = false;
    bool m_blocked = false;
    bool m_gamepadCameraUnlocked = false;
    bool m_edgePush = false;
    float m_verticalFocusOffset = 0.0f;
    i32 m_zoomCurve = kDravonZoomCurveNone;
    float m_zoomDuration = 0.0f;
    float m_zoomElapsed = 0.0f;
    float m_zoomTarget = 1.0f;
    float m_zoomStart = 1.0f;
    // The controller that owns m_subcontroller.
    GameCameraController* m_controller = nullptr;
    bool m_widescreenLogged = false;
};

// The game's one game camera, built before main and destroyed at exit.
DravonGameCamera& GetDravonGameCamera();
