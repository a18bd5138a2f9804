#include "game/flow/DravonGameCamera.h"

#include "app/camera/GameCameraController.h"
#include "app/game/Game.h"
#include "game/config/DravonMainParams.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonScene.h"
#include "ui/UIReferenceSize.h"

#include <cmath>

namespace
{
DravonGameCamera g_gameCamera;

constexpr float kCameraDegreesToRadians = 3.14159265358979f / 180.0f;

// The centre `at` moved so that [at - half, at + half] lies inside
// [low, high], or the middle of the range when it cannot.
float LimitAxis(float at, float half, float low, float high)
{
    if (high - low <= 2.0f * half)
        return 0.5f * (low + high);
    if (at - half < low)
        return low + half;
    if (at + half > high)
        return high - half;
    return at;
}
} // namespace

DravonGameCamera& GetDravonGameCamera()
{
    return g_gameCamera;
}

void DravonGameCamera::SetUp()
{
    RecordGameSystemCall("DravonGameCamera::SetUp");
}

void DravonGameCamera::LookAt(const Vector& position)
{
    (void)position;
    RecordGameSystemCall("DravonGameCamera::LookAt");
}

void DravonGameCamera::Update()
{
    RecordGameSystemCall("DravonGameCamera::Update");
    const DravonScene* scene = GetRunningDravonScene();
    GameCameraController* controller = GetGame().GetCameraController();
    if (scene != nullptr && controller != nullptr)
        KeepViewInsideScene(*controller, *scene);
}

void DravonGameCamera::KeepViewInsideScene(GameCameraController& controller, const DravonScene& scene)
{
    if (!scene.HasCameraLimitBox())
        return;
    VCBaseCameraSubcontroller* current = controller.GetCurrentSubcontroller();
    if (current == nullptr)
        return;
    const float aspect = controller.GetCamera().GetAspect();
    const float referenceAspect =
        UIReferenceSize::Height > 0.0f ? UIReferenceSize::Width / UIReferenceSize::Height : aspect;
    const float fov = GameCameraControllerCamera::EffectiveFov(current->GetFOV(), aspect, referenceAspect);
    // The camera stands where its position and its offset put it.
    const Vector offset = current->GetGlobalOffset();
    const Vector seen = current->GetPosition() + offset;
    const Vector limited = LimitSideViewPosition(seen, fov, aspect, GetDravonMainParams().m_depthOfMovement,
                                                 scene.GetCameraLimitBox());
    if (limited.x != seen.x || limited.z != seen.z)
        current->SetPosition(limited - offset);
}

Vector DravonGameCamera::LimitSideViewPosition(const Vector& position, float fovDegrees, float aspect,
                                               float planeY, const BoundingBox4& box)
{
    const float distance = position.y - planeY;
    // Written so that NaNs keep the position too.
    if (!(distance > 0.0f) || !(fovDegrees > 0.0f && fovDegrees < 180.0f) || !(aspect > 0.0f) ||
        !box.IsValid())
        return position;
    const float halfHeight = distance * std::tan(0.5f * fovDegrees * kCameraDegreesToRadians);
    const float halfWidth = halfHeight * aspect;
    Vector limited = position;
    limited.x = LimitAxis(position.x, halfWidth, box.min.x, box.max.x);
    limited.z = LimitAxis(position.z, halfHeight, box.min.z, box.max.z);
    return limited;
}
