#include "game/movement/DravonNewMovementComponent.h"

#include "game/characters/DravonWalkerConfig.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/movement/DravonMovementOccupancy.h"
#include "game/movement/VCDravonWalkingLinkEvaluator.h"
#include "scene/animation/AnimationParams.h"

#include <algorithm>
#include <cmath>

// Walking the route: the walking states and the walk along the curve of
// each plain link.

namespace
{
namespace WalkState = DravonMovementState;

// Closer than this to its route point the character has reached it.
constexpr float kRoutePointReach = 0.009f;
// Outside the walk a flagged point counts as passed when the character
// faces away from it by more than this (dot product).
constexpr float kPassedPointDot = -0.1f;
// Facing the direction of travel at least this well (dot product) lets a
// run start play; facing it less than kTurnDot asks for a turn.
constexpr float kRunStartDot = 0.95f;
constexpr float kTurnDot = -0.1f;
// Links walked ahead along the direction of travel, and the steps needed
// for room to start a run.
constexpr i32 kRoomProbeLinks = 3;
constexpr i32 kRoomForRunStart = 2;
// A run start needs the next ladder this far away in x; the saved run
// comes back when the next ladder is farther than kRunRestoreLadderDistance.
constexpr float kRunStartLadderDistance = 2.0f;
constexpr float kRunRestoreLadderDistance = 1.0f;
// Seconds over which the speed ramps: from a moving start, and running
// from a standstill (a walk from a standstill takes its speed at once).
constexpr float kMovingRampTime = 2.0f;
constexpr float kStandingRunRampTime = 1.0f;
// The run stop's window while walking: farther than the first, not
// farther than the second from the stop point.
constexpr float kWalkRunStopMinimum = 0.5f;
constexpr float kWalkRunStopMaximum = 1.0f;
// After a ladder, a direction with less x than this looks past the next
// point.
constexpr float kSteepDirectionX = 0.01f;
// A tangent shorter than this in x and y has no direction.
constexpr float kNoTangent = 0.001f;

bool IsTurnAnimationEvent(u32 id)
{
    return id == DravonNewMovementComponent::kAnimTurnFirst ||
           id == DravonNewMovementComponent::kAnimTurnSecond;
}

// The walk's curve: Catmull-Rom through the four points in x and y (the
// uniform spline from the second point at 0 to the third at 1), the height
// linear from the second point to the third. Kept as its polynomials, so
// that the many samples of one measure cost a few multiplications each.
struct WalkCurve
{
    explicit WalkCurve(const Vector (&p)[4])
    {
        Coefficients(p[0].x, p[1].x, p[2].x, p[3].x, x);
        Coefficients(p[0].y, p[1].y, p[2].y, p[3].y, y);
        z[0] = p[1].z;
        z[1] = p[2].z - p[1].z;
    }

    Vector PointAt(float t) const { return Vector(Evaluate(x, t), Evaluate(y, t), z[0] + z[1] * t, 0.0f); }
    // The derivative in x and y (the height's is left out: it only turns
    // the yaw).
    Vector TangentAt(float t) const { return Vector(Derive(x, t), Derive(y, t), 0.0f, 0.0f); }

    float x[4];
    float y[4];
    float z[2];

private:
    static void Coefficients(float p0, float p1, float p2, float p3, float (&c)[4])
    {
        c[0] = p1;
        c[1] = 0.5f * (p2 - p0);
        c[2] = 0.5f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3);
        c[3] = 0.5f * (3.0f * p1 - p0 - 3.0f * p2 + p3);
    }
    static float Evaluate(const float (&c)[4], float t) { return c[0] + t * (c[1] + t * (c[2] + t * c[3])); }
    static float Derive(const float (&c)[4], float t) { return c[1] + t * (2.0f * c[2] + t * 3.0f * c[3]); }
};

// The chord between two samples of the curve.
float WalkChord(const Vector& a, const Vector& b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float dz = b.z - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
} // namespace

float DravonNewMovementComponent::ExecuteWalkingState(float slice)
{
    switch (m_movementState)
    {
    case WalkState::RouteStart:
        StartNextRouteLink(true);
        // Still starting: the slice is used up; else the new state has it.
        return m_movementState == WalkState::RouteStart ? 0.0f : slice;
    case WalkState::Walk:
        return ExecuteWalk(slice);
    case WalkState::TurnInPlace:
        if (!m_yawInterpolator.IsActive())
            StartNextRouteLink(false);
        return 0.0f;
    case WalkState::WaitForLink:
    {
        const bool valid = m_routeIndex >= 0 && m_routeIndex < m_route.Size();
        if (!valid || !DravonMovementOccupancy::IsLinkOccupied(m_route[m_routeIndex].LinkIndex))
            StartNextRouteLink(false);
        return 0.0f;
    }
    case WalkState::RunStart:
    case WalkState::RunStartTurn:
    case WalkState::RunStartAlt:
        return ExecuteRunStart(slice);
    case WalkState::RunStop:
        return ExecuteRunStopBegin(slice);
    case WalkState::RunStopSlide:
        return ExecuteRunStopSlide(slice);
    default:
        return 0.0f;
    }
}

bool DravonNewMovementComponent::IsRoutePointReached()
{
    if (m_routeIndex < 0 || m_routeIndex >= m_route.Size())
        return false;
    const Vector toPoint = (m_route[m_routeIndex].Position - GetOwnPosition()).XYZ0();
    const float distanceSquared = toPoint.LengthSquared3();
    if (distanceSquared < kRoutePointReach * kRoutePointReach)
        return true;
    // Outside the walk a flagged next point lets a point the character has
    // passed count as reached.
    if (m_movementState == WalkState::Walk || m_routeIndex + 1 >= m_route.Size() ||
        (m_route[m_routeIndex + 1].Flags & kRoutePointLeadsToAction) == 0)
        return false;
    const DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return false;
    const Vector forward = entity->GetGlobalLocationMatrix()[0].XYZ0();
    return Vector::Dot3(toPoint * (1.0f / std::sqrt(distanceSquared)), forward) < kPassedPointDot;
}

Vector DravonNewMovementComponent::GetHorizontalForward() const
{
    const DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return Vector(1.0f, 0.0f, 0.0f, 0.0f);
    const Vector& axis = entity->GetGlobalLocationMatrix()[0];
    Vector forward(axis.x, axis.y, 0.0f, 0.0f);
    const float length = forward.Length3();
    if (!(length > 1e-6f) || !std::isfinite(length))
        return Vector(1.0f, 0.0f, 0.0f, 0.0f);
    return forward * (1.0f / length);
}

bool DravonNewMovementComponent::IsRouteLinkRefused(i32 routeIndex)
{
    const DravonLinkEvaluatorSet* evaluators = GetLinkEvaluators(routeIndex);
    if (evaluators == nullptr)
        return false;
    DravonGameEntity* entity = GetEntity();
    for (const SafePointer<VCDravonWalkingLinkEvaluator>& evaluator : evaluators->Evaluators)
    {
        VCDravonWalkingLinkEvaluator* live = evaluator.Get();
        if (live != nullptr && !live->Evaluate(entity, false))
            return true;
    }
    return false;
}

void DravonNewMovementComponent::SetSpeedRampAtOnce(float speed)
{
    m_speedInterpolator.SetCurrentValue(speed);
}

void DravonNewMovementComponent::LowerRunToWalkAtOnce()
{
    m_goToMode = DravonGoToMode::WALK;
    m_locomotion = DravonLocomotion::Walk;
    SetSpeedRampAtOnce(GetLocomotionSpeed(DravonLocomotion::Walk));
}

void DravonNewMovementComponent::BuildWalkCurve()
{
    // P1 is where the character stood when the link started.
    Vector& p0 = m_curvePoints[0];
    Vector& p1 = m_curvePoints[1];
    Vector& p2 = m_curvePoints[2];
    Vector& p3 = m_curvePoints[3];
    p1 = p1.XYZ0();
    p2 = m_route[m_routeIndex].Position.XYZ0();
    p0 = m_routeIndex > 1 ? m_route[m_routeIndex - 2].Position.XYZ0() : p1 * 2.0f - p2;
    if (m_routeIndex + 1 < m_route.Size())
        p3 = m_route[m_routeIndex + 1].Position.XYZ0();
    else
    {
        p3 = p2;
        p0 = p0 + (p2 - p1);
    }
}

float DravonNewMovementComponent::AdvanceWalkCurve(float distance, float speed)
{
    float leftover = 0.0f;
    const WalkCurve curve(m_curvePoints);
    const DravonGameEntity* entity = GetEntity();
    const bool controlled =
        entity != nullptr && GetDravonGameDelegate().GetFocusData().GetFocusedDweller() == entity;
    if (controlled)
    {
        // Chord by chord from where the character stands: the last sample
        // whose arc length stays within the distance.
        constexpr float step = 1.0f / static_cast<float>(kControlledCurveChords);
        const float start = std::clamp(m_curveParameter, 0.0f, 1.0f);
        Vector previous = curve.PointAt(start);
        float walked = 0.0f;
        i32 k = static_cast<i32>(std::floor(start * static_cast<float>(kControlledCurveChords))) + 1;
        float reached = start;
        bool ended = true;
        for (; k <= kControlledCurveChords; ++k)
        {
            const float t = static_cast<float>(k) * step;
            const Vector sample = curve.PointAt(t);
            const float chord = WalkChord(previous, sample);
            if (walked + chord > distance)
            {
                ended = false;
                break;
            }
            walked += chord;
            reached = t;
            previous = sample;
        }
        if (ended)
        {
            reached = 1.0f;
            leftover = speed > 0.0f ? (distance - walked) / speed : 0.0f;
        }
        m_curveParameter = reached;
    }
    else
    {
        constexpr float step = 1.0f / static_cast<float>(kOtherCurveChords);
        Vector previous = curve.PointAt(0.0f);
        float length = 0.0f;
        for (i32 k = 1; k <= kOtherCurveChords; ++k)
        {
            const Vector sample = curve.PointAt(static_cast<float>(k) * step);
            length += WalkChord(previous, sample);
            previous = sample;
        }
        if (length > 1e-6f)
            m_curveParameter += distance / length;
        else
            // A curve of no length is walked at once.
            m_curveParameter = 1.0f + (speed > 0.0f ? distance : 0.0f);
        if (m_curveParameter > 1.0f)
        {
            const float over = length > 1e-6f ? (m_curveParameter - 1.0f) * length : distance;
            leftover = speed > 0.0f ? over / speed : 0.0f;
            m_curveParameter = 1.0f;
        }
    }
    if (!std::isfinite(m_curveParameter))
        m_curveParameter = 1.0f;
    m_curveParameter = std::clamp(m_curveParameter, 0.0f, 1.0f);
    return std::isfinite(leftover) ? std::max(0.0f, leftover) : 0.0f;
}

void DravonNewMovementComponent::PlaceOnWalkCurve()
{
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return;
    const WalkCurve curve(m_curvePoints);
    const Vector point = curve.PointAt(m_curveParameter);
    const Vector tangent = curve.TangentAt(m_curveParameter);
    if (!m_turnAnimationActive)
    {
        // Without a direction the yaw goes back to facing +x (the nearest
        // whole turn): TurnToDirection gives 0 and takes the short way.
        const bool noDirection = std::fabs(tangent.x) < kNoTangent && std::fabs(tangent.y) < kNoTangent;
        TurnToDirection(noDirection ? Vector(0.0f, 0.0f, 0.0f, 0.0f) : tangent, GetPathTurnTimePer180(),
                        INTERPOLATION_LINEAR, false, false);
    }
    // A tangent straight into the depth keeps the side the character faces.
    if (tangent.x > 0.0f)
        m_facingSign = 1;
    else if (tangent.x < 0.0f)
        m_facingSign = -1;
    if (std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z))
        entity->SetGlobalPosition(Vector(point.x, point.y, point.z, 1.0f));
}

float DravonNewMovementComponent::ExecuteWalk(float slice)
{
    // 1. Past the route: the walk ends here.
    if (m_routeIndex < 0 || m_routeIndex >= m_route.Size())
    {
        StopMovement(true, false, false, true);
        return 0.0f;
    }
    // 2. The point reached: on to the next link (or another state).
    if (IsRoutePointReached())
        StartNextRouteLink(true);
    // 3. Only a walked link moves the character along the curve.
    if (m_routeIndex < 0 || m_routeIndex >= m_route.Size() || m_movementState == WalkState::WaitForLink ||
        m_locomotion == DravonLocomotion::None)
        return m_movementState == WalkState::Walk ? 0.0f : slice;
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return 0.0f;
    const Time now(static_cast<i64>(GetGameplayTicks()));

    UpdateLookAhead();
    BuildWalkCurve();

    const Vector position = GetOwnPosition();
    const bool hasNext = m_routeIndex + 1 < m_route.Size();
    Vector direction = (m_curvePoints[2] - position).XYZ0();
    direction = direction * (1.0f / std::max(direction.Length3(), kRoutePointReach));

    // After a ladder the saved mode comes back, and the last two points are
    // walked.
    if (m_climbTurnPending && !m_runStartPlayed)
    {
        if (m_savedGoToMode > 0)
            SetGoToMode(m_savedGoToMode);
        m_savedGoToMode = -1;
        if (m_routeIndex >= m_route.Size() - 2)
            LowerRunToWalkAtOnce();
        if (std::fabs(direction.x) < kSteepDirectionX && hasNext)
        {
            Vector toNext = (m_route[m_routeIndex + 1].Position - position).XYZ0();
            const float length = toNext.Length3();
            if (length > 1e-6f)
                direction = toNext * (1.0f / length);
        }
    }

    i32 stepsAhead = 0;
    CountWalkableSteps(kRoomProbeLinks, direction, nullptr, &stepsAhead, nullptr, nullptr);
    const bool enoughRoom = stepsAhead >= kRoomForRunStart;
    const float alignment = Vector::Dot3(entity->GetGlobalLocationMatrix()[0].XYZ0(), direction);
    const bool yawTurning = m_yawInterpolator.IsActive();

    if (yawTurning && m_aheadLinkType == DRAVON_LINKKIND_STAIRS)
        SetSpeedRampAtOnce(GetLocomotionSpeed(DravonLocomotion::Run) * 0.5f);

    // The speed ramp towards the locomotion's speed.
    const float targetSpeed = GetLocomotionSpeed(m_locomotion);
    if (!m_speedInterpolator.IsActive())
    {
        float rampTime = kMovingRampTime;
        if (m_standingStart)
            rampTime = m_locomotion == DravonLocomotion::Run ? kStandingRunRampTime : 0.0f;
        if (m_gamepadRequest)
            rampTime *= GetDravonMainParams().m_gamepadRotationTimeMultiplier;
        if (rampTime > 0.0f)
            m_speedInterpolator.Start(now, targetSpeed, rampTime, INTERPOLATION_LINEAR);
        else
            m_speedInterpolator.SetCurrentValue(targetSpeed);
    }
    m_currentSpeed = std::max(0.0f, std::min(m_speedInterpolator.GetValue(now), targetSpeed));

    // Facing the way: a run may start. Facing away: the character turns
    // round; a turn that takes over its rotation ends the slice.
    if (m_rotationSetExternally || m_turnAnimationActive || alignment >= kTurnDot ||
        m_previousMovementState == WalkState::ActionExitStart)
    {
        const bool laddersFar = GetOffsetToLinkType(DRAVON_LINKKIND_LADDER).x > kRunStartLadderDistance ||
                                GetOffsetToLinkType(DRAVON_LINKKIND_LADDERLONG).x > kRunStartLadderDistance;
        if (alignment > kRunStartDot && enoughRoom && !yawTurning && laddersFar && !TryRunStart())
            return 0.0f;
    }
    else if (BeginTurn(direction, false))
    {
        return 0.0f;
    }

    // One run stop a run: a stop whose animation did not carry the
    // character close enough walks on to the point, and a second stop there
    // would end just as short, for ever.
    const bool afterRunStop =
        m_previousMovementState == WalkState::RunStop || m_previousMovementState == WalkState::RunStopSlide;
    if (m_goToMode == DravonGoToMode::RUN && m_currentSpeed > 0.0f && !m_turnAnimationActive &&
        !afterRunStop && !CheckRunStop(kWalkRunStopMinimum, kWalkRunStopMaximum, false))
        return 0.0f;

    if (!m_runStartPlayed && m_savedGoToMode > 0 && !m_turnAnimationActive && !m_rotationSetExternally &&
        GetOffsetToLinkType(DRAVON_LINKKIND_LADDER).x > kRunRestoreLadderDistance)
    {
        SetGoToMode(m_savedGoToMode);
        m_savedGoToMode = -1;
    }
    if (IsTurnAnimationEvent(m_animationEvents.GetLastEvent()))
        m_turnAnimationEvent = 0;
    if (!(m_rotationSetExternally || m_turnAnimationActive) || m_turnAnimationEvent == 0)
    {
        m_currentSpeed = StartPlainLink();
        // The link's set-up began a run stop: that state has the character.
        if (m_movementState != WalkState::Walk)
            return 0.0f;
    }
    if (m_aheadLinkType == DRAVON_LINKKIND_STAIRS)
    {
        const DravonWalkerConfig& config = GetWalkerConfig();
        m_currentSpeed *= m_locomotion == DravonLocomotion::Run ? config.m_stairsRunSpeedMultiplier
                                                                : config.m_stairsWalkSpeedMultiplier;
    }

    if (m_rotationSetExternally)
        return 0.0f;
    const float leftover = AdvanceWalkCurve(slice * m_currentSpeed, m_currentSpeed);
    PlaceOnWalkCurve();
    return leftover;
}
