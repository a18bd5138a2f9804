#include "game/story/sequences/SequenceActionCameraMoves.h"

#include "core/log/GameConsole.h"
#include "game/flow/DravonGameCamera.h"
#include "reflection/SerializationMode.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"

#include <algorithm>

namespace SequenceActionCameraMovesParts
{
const char* const kCurveNames[] = {"Linear", "Square", "Inverted Square", "HalfSine", "Follow target",
                                   "None",   nullptr};
// The cinematic move's zoom goes no further than this either way.
constexpr float kCinematicZoomMin = 0.0f;
constexpr float kCinematicZoomMax = 2.0f;

// The camera ignores zoom changes while a cutscene holds it; a move lifts
// the hold for its own zoom step only and puts it back at once.
void SetZoomThroughHold(DravonGameCamera& camera, float zoom)
{
    camera.SetBlocked(false);
    camera.SetZoom(zoom, true);
    camera.SetBlocked(true);
}

// The relative moves' shared state, one set for the program: the target the
// latest begun move heads for (valid while that move still exists and has
// not ended) and how many moves are running.
struct SharedMoveTarget
{
    Vector Position;
    float Zoom = 0.0f;
    SafePointer<SequenceActionMoveCamera> Owner;
    i32 RunningCount = 0;
};

// Never destroyed: a weak pointer left in it must not outlive the pool of
// weak links during the program's exit.
SharedMoveTarget& GetSharedMoveTarget()
{
    static SharedMoveTarget* const s_shared = new SharedMoveTarget();
    return *s_shared;
}
} // namespace SequenceActionCameraMovesParts

float EvaluateSequenceCameraCurve(u32 curve, float x)
{
    // The game camera's own easing: its curve numbers are these.
    return DravonGameCamera::ApplyCurve(static_cast<i32>(curve), x);
}

// ---- Cinematic move ----

void SequenceActionCinematicMoveCamera::RegisterRTTI(
    RTTIClassBuilder<SequenceActionCinematicMoveCamera>& builder)
{
    using T = SequenceActionCinematicMoveCamera;
    using namespace SequenceActionCameraMovesParts;
    builder.Add("Curve type", &T::m_curveType, kPropertyEnumerated, nullptr, kCurveNames);
    builder.Add("Target Entity Name", &T::m_targetEntityName);
    builder.Add("Start Entity Name (optional)", &T::m_startEntityName);
    builder.Add("Target Zoom", &T::m_targetZoom);
}

SequenceActionCinematicMoveCamera::SequenceActionCinematicMoveCamera() : RTTIReflected(false) {}

void SequenceActionCinematicMoveCamera::OnBegin(Sequence* sequence, bool skipping)
{
    (void)sequence;
    (void)skipping;
    m_moving = false;
    if (m_targetEntityName.IsEmpty())
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "[SequenceActionCinematicMoveCamera] No TargetEntityName");
        return;
    }
    DravonGameCamera& camera = GetDravonGameCamera();
    EntityManager& entities = GetEntityManager();
    const Entity* start =
        m_startEntityName.IsEmpty() ? nullptr : entities.FindEntityByName(m_startEntityName.c_str());
    m_startPosition = start != nullptr ? start->GetGlobalPosition() : camera.GetPosition();
    // Stored back, so that what the action plays is what it shows.
    m_targetZoom = std::clamp(m_targetZoom, SequenceActionCameraMovesParts::kCinematicZoomMin,
                              SequenceActionCameraMovesParts::kCinematicZoomMax);
    m_startZoom = camera.GetZoom();
    const Entity* target = entities.FindEntityByName(m_targetEntityName.c_str());
    if (target == nullptr)
    {
        GameConsole::PrintErrorMessage(
            kChannelEngine, "[SequenceActionCinematicMoveCamera] Entity not found, entity name: %s",
            m_targetEntityName.c_str());
        return;
    }
    camera.SetBlocked(true);
    m_targetPosition = target->GetGlobalPosition();
    m_moving = true;
}

i32 SequenceActionCinematicMoveCamera::OnUpdate(Sequence* sequence, float localTime, float fraction,
                                                bool skipping)
{
    (void)sequence;
    (void)localTime;
    (void)skipping;
    if (!m_moving)
        return kStatusByDuration;
    const float b = EvaluateSequenceCameraCurve(m_curveType, fraction);
    DravonGameCamera& camera = GetDravonGameCamera();
    camera.MoveTo(m_startPosition * (1.0f - b) + m_targetPosition * b, 0.0f, 0);
    SequenceActionCameraMovesParts::SetZoomThroughHold(camera,
                                                       m_startZoom + (m_targetZoom - m_startZoom) * b);
    return kStatusByDuration;
}

void SequenceActionCinematicMoveCamera::OnFinish(Sequence* sequence, bool skipping)
{
    (void)sequence;
    (void)skipping;
    if (!m_moving)
        return;
    m_moving = false;
    DravonGameCamera& camera = GetDravonGameCamera();
    camera.MoveTo(m_targetPosition, 0.0f, 0);
    // The zoom stays where the last update left it.
    camera.SetBlocked(false);
}

void SequenceActionCinematicMoveCamera::OnStop(Sequence* sequence)
{
    (void)sequence;
    if (!m_moving)
        return;
    m_moving = false;
    // Cut off: the camera stays where the flight had taken it, but must not
    // stay held, or the player could never zoom again.
    GetDravonGameCamera().SetBlocked(false);
}

// ---- Relative move ----

void SequenceActionMoveCamera::RegisterRTTI(RTTIClassBuilder<SequenceActionMoveCamera>& builder)
{
    using T = SequenceActionMoveCamera;
    using namespace SequenceActionCameraMovesParts;
    builder.Add("Curve type", &T::m_curveType, kPropertyEnumerated, nullptr, kCurveNames);
    builder.Add("Target entity name", &T::m_targetEntityName);
    builder.Add("Target zoom", &T::m_targetZoom);
}

SequenceActionMoveCamera::SequenceActionMoveCamera() : RTTIReflected(false) {}

i32 SequenceActionMoveCamera::GetRunningCount()
{
    return SequenceActionCameraMovesParts::GetSharedMoveTarget().RunningCount;
}

void SequenceActionMoveCamera::OnBegin(Sequence* sequence, bool skipping)
{
    (void)sequence;
    (void)skipping;
    m_moving = false;
    m_lastCurveValue = 0.0f;
    const Entity* target = m_targetEntityName.IsEmpty()
                               ? nullptr
                               : GetEntityManager().FindEntityByName(m_targetEntityName.c_str());
    if (target == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "[SequenceActionMoveCamera] Could not find entity with name %s.",
                                       m_targetEntityName.c_str());
        return;
    }
    SequenceActionCameraMovesParts::SharedMoveTarget& shared =
        SequenceActionCameraMovesParts::GetSharedMoveTarget();
    DravonGameCamera& camera = GetDravonGameCamera();
    // A move still under way hands on the place it is heading for, so that
    // overlapping moves chain rather than each starting from mid-flight.
    const bool chained = static_cast<bool>(shared.Owner);
    const Vector startPosition = chained ? shared.Position : camera.GetPosition();
    const float startZoom = chained ? shared.Zoom : camera.GetZoom();
    const Vector targetPosition = target->GetGlobalPosition();
    shared.Position = targetPosition;
    shared.Zoom = m_targetZoom;
    shared.Owner = this;
    m_moving = true;
    m_delta = targetPosition - startPosition;
    m_zoomDelta = m_targetZoom - startZoom;
    if (shared.RunningCount++ == 0)
        camera.SetBlocked(true);
}

i32 SequenceActionMoveCamera::OnUpdate(Sequence* sequence, float localTime, float fraction, bool skipping)
{
    (void)sequence;
    (void)localTime;
    (void)skipping;
    if (!m_moving)
        return kStatusByDuration;
    const float b = EvaluateSequenceCameraCurve(m_curveType, fraction);
    const float step = std::clamp(b - m_lastCurveValue, 0.0f, 1.0f);
    m_lastCurveValue = b;
    // Only the increment is applied, so moves that overlap add up.
    DravonGameCamera& camera = GetDravonGameCamera();
    camera.MoveTo(camera.GetPosition() + m_delta * step, 0.0f, 0);
    SequenceActionCameraMovesParts::SetZoomThroughHold(camera, camera.GetZoom() + m_zoomDelta * step);
    return kStatusByDuration;
}

void SequenceActionMoveCamera::OnFinish(Sequence* sequence, bool skipping)
{
    (void)sequence;
    (void)skipping;
    ReleaseHold();
}

void SequenceActionMoveCamera::OnStop(Sequence* sequence)
{
    (void)sequence;
    // Cut off mid-move: the camera stays where it is; the share of the hold
    // goes as at a normal end, and the target it never reached is no start
    // for the next move.
    ReleaseHold();
}

void SequenceActionMoveCamera::ReleaseHold()
{
    if (!m_moving)
        return;
    m_moving = false;
    SequenceActionCameraMovesParts::SharedMoveTarget& shared =
        SequenceActionCameraMovesParts::GetSharedMoveTarget();
    if (shared.Owner == this)
        shared.Owner.SetNull();
    if (shared.RunningCount > 0 && --shared.RunningCount == 0)
        GetDravonGameCamera().SetBlocked(false);
}
