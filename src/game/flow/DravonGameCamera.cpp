/*
 * Sets up the top-down view and steers its field of view from tick to tick. Zoom requests and
 * timed animations are turned into a target field of view, which Update approaches smoothly
 * through the subcontroller. CanApplyFieldOfView is the common gate: it refuses changes during a
 * timed move, while blocked or without a scene box, and on a large change it also drives the view
 * away from visible scene edges. Setup has to run before anything reaches the screen, since
 * GetSubcontroller answers null until then.
 */
#include "game/flow/DravonGameCamera.h"

#include "app/camera/GameCameraController.h"
#include "app/game/Game.h"
#include "core/log/GameConsole.h"
#include "game/config/DravonMainParams.h"
#include "game/flow/DravonGameCameraScene.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/ui/DravonUIScreenWithPanels.h"

#include <algorithm>
#include <cmath>

namespace
{
DravonGameCamera g_gameCamera;

// Windows at least this much wider than high get the narrower widest view.
constexpr double kGameCameraWidescreenRatio = 2.322222222222222;
// A change of the field of view smaller than this never pushes the view.
constexpr float kGameCameraPushThresholdDegrees = 5.0f;
// The share of the gap to the target field of view that is left once elapsed time multiplied by
// the lerp speed reaches 1.
constexpr float kGameCameraSmoothingBase = 0.98f;
constexpr float kGameCameraListenerAltitude = 10.0f;
constexpr float kGameCameraPi = 3.14159265358979f;

// Whether the game stands still for the camera: the delegate's pause flag
// or the in-game menu open on the overlay screen.
bool GameCameraIsHeld()
{
    DravonGameDelegate& delegate = GetDravonGameDelegate();
    if (delegate.IsPauseFlagSet())
        return true;
    // Without an overlay screen no menu can be open, so the pause flag alone decides.
    const DravonUIScreenWithPanels* overlay = delegate.GetGameOverlayScreen();
    return overlay != nullptr && overlay->GetActivePanelName() == NameString("InGameMenu");
}
} // namespace

DravonGameCamera& GetDravonGameCamera()
{
    return g_gameCamera;
}

// The cached controller pointer is only compared, never followed, in this check. Once the game has
// another controller, the subcontroller made on the old one must not be used, and callers treat
// the null answer as having no view to drive.
VCRTSCameraSubcontroller* DravonGameCamera::GetSubcontroller() const
{
    if (m_subcontroller == nullptr || m_controller == nullptr ||
        GetGame().GetCameraController() != m_controller)
        return nullptr;
    return m_subcontroller;
}

float DravonGameCamera::GetMaxFieldOfView()
{
    const DravonMainParams& params = GetDravonMainParams();
    const Game& game = GetGame();
    // A window of no height has no ratio, so the normal limit applies instead of a division by
    // zero. As examples of the test below, 2560 by 1080 gives about 2.37 and takes the widescreen
    // limit, while 1920 by 1080 gives about 1.78 and does not.
    const u32 height = game.GetClientHeight();
    if (height == 0)
        return params.m_cameraMaxFOV;
    const double ratio =
        static_cast<double>(static_cast<float>(game.GetClientWidth()) / static_cast<float>(height));
    if (ratio >= kGameCameraWidescreenRatio)
    {
        if (!m_widescreenLogged)
        {
            m_widescreenLogged = true;
            GameConsole::PrintMessage(0, 0, "Limiting max FOV (max zoom out) for widescreen - ratio is %f",
                                      ratio);
        }
        return params.m_cameraMaxWidescreenFOV;
    }
    return params.m_cameraMaxFOV;
}

float DravonGameCamera::FieldOfViewForZoom(float zoom)
{
    const float widest = GetMaxFieldOfView();
    return GetDravonMainParams().m_cameraMinFOV * zoom + widest * (1.0f - zoom);
}

float DravonGameCamera::ZoomForFieldOfView(float fov)
{
    const float widest = GetMaxFieldOfView();
    const float range = widest - GetDravonMainParams().m_cameraMinFOV;
    // A range of no width has one field of view: call it the widest zoom
    // rather than divide by zero.
    if (range == 0.0f)
        return 0.0f;
    return (widest - fov) / range;
}

// Each call adds another subcontroller to the controller, so this belongs to initialisation;
// ResetZoom is the way back to the default zoom later.
void DravonGameCamera::Setup()
{
    const DravonMainParams& params = GetDravonMainParams();
    m_moving = false;
    m_blocked = false;
    m_zoom = ZoomForFieldOfView(params.m_cameraFOV);

    m_controller = GetGame().GetCameraController();
    m_subcontroller = nullptr;
    if (m_controller != nullptr)
    {
        GameCameraControllerCamera& camera = m_controller->GetCamera();
        Vector background = camera.GetBackgroundColor();
        background.w = 0.0f;
        camera.SetBackgroundColor(background);

        // The cast relies on the kind asked for here being the RTS one; the two must change
        // together.
        m_subcontroller = static_cast<VCRTSCameraSubcontroller*>(
            m_controller->AddNewSubcontroller(CAMERASUBCONTROLLER_RTS));
    }
    if (m_subcontroller != nullptr)
    {
        m_controller->SetCurrentSubcontroller(m_subcontroller, 0.0f, 0);
        m_subcontroller->SetRotation(90.0f, 0.0f, 0.0f);
        m_subcontroller->SetGlobalOffset(Vector(0.0f, params.m_cameraHeight, 0.0f, 0.0f));
        m_subcontroller->SetFOV(params.m_cameraFOV);
    }
    if (m_controller != nullptr)
        m_controller->SetClipPlanes(params.m_cameraNearPlane, params.m_cameraFarPlane);
    // Assigned directly, because CanApplyFieldOfView would refuse it while no scene box exists.
    m_targetFov = params.m_cameraFOV;
    // ScreenToWorld works from the controller's matrices, so they are refreshed once rotation,
    // height, field of view and clip planes are all in place.
    if (m_controller != nullptr)
        UpdateGameCameraMatrices(*m_controller);
    if (m_subcontroller != nullptr)
        m_subcontroller->SetDamping(params.m_cameraDamping);
    if (m_controller != nullptr)
        m_controller->SetSoundListenerAltitude(kGameCameraListenerAltitude);

    m_gamepadCameraUnlocked = false;
    m_zoomElapsed = 0.0f;
    m_verticalFocusOffset = 0.0f;
    m_zoomTarget = 1.0f;
    m_zoomCurve = kDravonZoomCurveNone;
    m_zoomDuration = 0.0f;
    m_zoomLerpSpeed = params.m_cameraZoomLerpSpeed;
}

void DravonGameCamera::Update()
{
    VCRTSCameraSubcontroller* subcontroller = GetSubcontroller();
    // Comes before the pause check, so that a timed move that has ended releases dragging, panning
    // and zooming even while the game is held.
    if (m_moving && (subcontroller == nullptr || subcontroller->GetDriveState() != kDriveTimed))
        m_moving = false;
    if (GameCameraIsHeld())
        return;
    const float dt = GetGame().GetGameTimer().GetElapsedGameTime();

    if (IsAnimating())
    {
        const bool blocked = m_blocked;
        m_blocked = false;
        // A zero duration is over at once.
        const float t = m_zoomDuration > 0.0f ? m_zoomElapsed / m_zoomDuration : 1.0f;
        const float eased = ApplyCurve(m_zoomCurve, t);
        // Progress runs from the zoom stored at the start of the animation to its target. From 0.2
        // to 0.8 with an eased progress of 0.5 this gives 0.6 * 0.5 + 0.2 = 0.5.
        const float zoom = (m_zoomTarget - m_zoomStart) * eased + m_zoomStart;
        const float fov = FieldOfViewForZoom(zoom);
        if (CanApplyFieldOfView(fov))
        {
            m_zoom = zoom;
            m_targetFov = fov;
            if (subcontroller != nullptr)
                subcontroller->SetFOV(fov);
        }
        m_blocked = blocked;
        m_zoomElapsed += dt;
        if (m_zoomElapsed >= m_zoomDuration)
            m_zoomCurve = kDravonZoomCurveNone;
    }

    if (subcontroller == nullptr)
        return;
    // The power makes the approach independent of the frame rate: for a fixed target, two ticks of
    // half the length leave the same gap as one full tick. When dt times the speed is 1, k is 0.98
    // and the view covers 2% of the gap.
    const float k = std::pow(kGameCameraSmoothingBase, dt * m_zoomLerpSpeed);
    subcontroller->SetFOV(k * subcontroller->GetFOV() + (1.0f - k) * m_targetFov);
    // Only for the push from the edges.
    (void)CanApplyFieldOfView(subcontroller->GetFOV());
}

// More than a query: it can change the edge push flag and the subcontroller's velocity. A running
// animation passes the first check even while moving or blocked. A refusal leaves the edge push
// flag as it was.
bool DravonGameCamera::CanApplyFieldOfView(float fov)
{
    if ((m_moving || m_blocked) && !IsAnimating())
        return false;
    const BoundingBox4* box = GetGameCameraSceneBox();
    if (box == nullptr)
        return false;
    if (std::fabs(fov - m_targetFov) < kGameCameraPushThresholdDegrees)
    {
        m_edgePush = false;
        return true;
    }
    VCRTSCameraSubcontroller* subcontroller = GetSubcontroller();
    if (subcontroller == nullptr)
    {
        m_edgePush = true;
        return true;
    }
    const DravonMainParams& params = GetDravonMainParams();
    const Vector camera = subcontroller->GetPosition();
    Vector v = subcontroller->GetVelocity();
    // Each visible edge drives the view back towards the inside of the box. If both edges of an
    // axis are visible, the maximum edge is tested last and its velocity stands.
    if (IsGameCameraPointVisible(Vector(camera.x, 0.0f, box->min.z, 1.0f)))
        subcontroller->SetVelocity(Vector(v.x, 0.0f, params.m_verticalCameraMoveSpeed, 1.0f));
    if (IsGameCameraPointVisible(Vector(camera.x, 0.0f, box->max.z, 1.0f)))
        subcontroller->SetVelocity(Vector(v.x, 0.0f, -params.m_verticalCameraMoveSpeed, 1.0f));
    // Read again so that the horizontal push keeps the vertical velocity just set.
    v = subcontroller->GetVelocity();
    if (IsGameCameraPointVisible(Vector(box->min.x, 0.0f, camera.z, 1.0f)))
        subcontroller->SetVelocity(Vector(params.m_horizontalCameraMoveSpeed, 0.0f, v.z, 1.0f));
    if (IsGameCameraPointVisible(Vector(box->max.x, 0.0f, camera.z, 1.0f)))
        subcontroller->SetVelocity(Vector(-params.m_horizontalCameraMoveSpeed, 0.0f, v.z, 1.0f));
    m_edgePush = true;
    return true;
}

// Only the stored zoom and the target change here; Update brings the view along. From 0.5 with a
// step of 0.1 the zoom becomes 0.6 while the target is the field of view for 0.5.
void DravonGameCamera::ZoomBy(float step)
{
    if (m_blocked)
        return;
    const float before = m_zoom;
    m_zoom = std::max(std::min(before + step, 1.0f), 0.1f);
    // The target follows one step behind the stored zoom.
    m_targetFov = FieldOfViewForZoom(before);
}

// Zoom and target change together or, on a refusal, not at all. Without applyNow, Update glides to
// the new target.
void DravonGameCamera::SetZoom(float zoom, bool applyNow)
{
    if (m_blocked)
        return;
    const float fov = FieldOfViewForZoom(zoom);
    if (!CanApplyFieldOfView(fov))
        return;
    m_zoom = zoom;
    m_targetFov = fov;
    if (applyNow)
        if (VCRTSCameraSubcontroller* subcontroller = GetSubcontroller())
            subcontroller->SetFOV(fov);
}

// Starting from the present zoom lets a new animation replace a running one without a jump. Update
// does the stepping.
void DravonGameCamera::StartZoomAnimation(float target, i32 curve, float duration)
{
    m_zoomStart = m_zoom;
    m_zoomTarget = target;
    m_zoomDuration = duration;
    m_zoomCurve = curve;
    m_zoomElapsed = 0.0f;
}

void DravonGameCamera::ResetZoom()
{
    const DravonMainParams& params = GetDravonMainParams();
    // Both flags are cleared first, since either could make CanApplyFieldOfView refuse the reset
    // below. Without a scene box it still refuses, and the old target field of view then stays.
    m_moving = false;
    m_blocked = false;
    m_zoom = ZoomForFieldOfView(params.m_cameraFOV);
    const float fov = FieldOfViewForZoom(m_zoom);
    if (CanApplyFieldOfView(fov))
    {
        m_targetFov = fov;
        if (VCRTSCameraSubcontroller* subcontroller = GetSubcontroller())
            subcontroller->SetFOV(fov);
    }
    m_zoomLerpSpeed = params.m_cameraZoomLerpSpeed;
    m_zoomElapsed = 0.0f;
    m_verticalFocusOffset = 0.0f;
    m_zoomTarget = 1.0f;
    m_zoomStart = 1.0f;
    m_zoomCurve = kDravonZoomCurveNone;
    m_zoomDuration = 0.0f;
}

void DravonGameCamera::ResetZoomLerpSpeed()
{
    m_zoomLerpSpeed = GetDravonMainParams().m_cameraZoomLerpSpeed;
}

// The curves keep 0 at 0 and 1 at 1 and differ in between: a progress of 0.25 gives 0.0625 for
// square, 0.5 for inverted square and about 0.146 for half sine. The follow-target value falls to
// the default and runs linearly.
float DravonGameCamera::ApplyCurve(i32 curve, float progress)
{
    switch (curve)
    {
    case kDravonZoomCurveSquare:
        return progress * progress;
    case kDravonZoomCurveInvertedSquare:
        return std::sqrt(std::max(progress, 0.0f));
    case kDravonZoomCurveHalfSine:
        return 0.5f - 0.5f * std::cos(kGameCameraPi * progress);
    default:
        return progress;
    }
}
