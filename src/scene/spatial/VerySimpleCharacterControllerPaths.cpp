#include "scene/spatial/VerySimpleCharacterController.h"

#include "core/clock/GameTimer.h"
#include "reflection/config/EngineConfig.h"
#include "renderer/PathDebugGeometry.h"
#include "scene/animation/AnimationClocks.h"
#include "scene/entities/Entity.h"
#include "scene/entities/EntityServices.h"
#include "scene/spatial/TilePathFinder.h"

#include <algorithm>
#include <cmath>

// Route planning and following. A route is planned in slices over frames,
// smoothed once, then walked at the path velocity. Following moves the sphere
// directly, with no horizontal collision test (the route comes from the walk
// map; smoothing may round its corners a little into closed tiles), and only
// settles it onto the ground, so a route never slides along walls as Move
// does.

namespace
{
// Expansions per frame are this + 1: a long search spreads over frames.
constexpr u32 kExpansionsPerTick = 2048;
// While a new route is planned, the old one is still walked if the
// controller made progress this recently, so re-planning does not stop it.
constexpr float kPlanningOverlapSeconds = 0.3f;
// Segments and budgets shorter than this count as done.
constexpr float kMinStep = 0.01f;
constexpr float kDegreesPerRadian = 57.29578f;

// Gaussian weights (standard deviation 3.2 points, 1 at the centre before
// normalisation) of a point and its nine neighbour pairs.
constexpr i32 kSmoothingReach = 10;
constexpr float kSmoothingWeights[kSmoothingReach] = {
    0.12466946f,  0.11872831f,  0.1025503f,   0.080335595f, 0.05707784f,
    0.036780316f, 0.021495711f, 0.011394011f, 0.005477594f, 0.0023883146f,
};
// A neighbour pair whose turn at the point is sharper than this (dot product
// of the two legs) would pull the route back on itself and is left out.
constexpr float kBackBendLimit = -0.3f;

WalkMap* SceneWalkMap()
{
    EntityServices* services = EntityServices::GetInstalled();
    return services != nullptr ? services->GetSceneWalkMap() : nullptr;
}

// The engine configuration's "Render pathfinder debug", read live so the
// switch takes effect at once; off when no engine configuration is attached.
bool IsPathDebugEnabled()
{
    const auto* config = dynamic_cast<const EngineConfig*>(CoreConfig::GetCoreConfig());
    return config != nullptr && config->m_renderPathfinderDebug;
}

bool IsGameplayPaused()
{
    const GameTimer* gameplay = AnimationClocks::GetTimer(AnimationClock::Gameplay);
    return gameplay != nullptr && gameplay->IsPaused();
}

Time SmoothGameplayTime()
{
    return AnimationClocks::GetTime(AnimationClock::SmoothGameplay);
}

Vector PointOf(const TilePathPoint& point)
{
    return Vector(point.x, point.y, point.z, 1.0f);
}
} // namespace

void VerySimpleCharacterController::InitPathfinder()
{
    if (m_pathFinder == nullptr)
        m_pathFinder = new TilePathFinder();
}

void VerySimpleCharacterController::MoveToPoint(const Vector& target, float costLimit)
{
    if (m_pathFinder == nullptr)
        return;
    // The current route stays in place: it is walked while the new one is
    // planned.
    if (m_pathFinder->Begin(SceneWalkMap(), m_position - m_offset, target, 0, costLimit))
        m_pathState = kPathPlanning;
    else if (!IsIdle())
        StopInternal(true);
}

void VerySimpleCharacterController::TestReachability(const Vector& target, float costLimit)
{
    if (!IsIdle())
        StopInternal(true);
    if (m_pathFinder == nullptr)
        return;
    if (m_pathFinder->Begin(SceneWalkMap(), m_position, target, 0, costLimit))
    {
        m_pathState = kPathTestingReachability;
        return;
    }
    m_reachabilityResult = 0;
    ClearDebugPath();
}

void VerySimpleCharacterController::MoveToLastReachablePoint()
{
    if (m_reachabilityResult != 0 && IsIdle())
    {
        m_pathState = kPathFollowing;
        m_reachabilityResult = 0;
    }
    else if (!IsIdle())
    {
        StopInternal(true);
    }
}

void VerySimpleCharacterController::Stop(bool release)
{
    if (!IsIdle())
        StopInternal(release);
}

void VerySimpleCharacterController::Tick()
{
    // A scene change replaces the walk map while scripts may keep the
    // controller: a search still running over the old map, which is gone,
    // is dropped and answers as a failed one.
    const bool searching = m_pathState == kPathPlanning || m_pathState == kPathTestingReachability;
    if (searching && m_pathFinder->GetWalkMap() != SceneWalkMap())
    {
        if (m_pathState == kPathTestingReachability)
            m_reachabilityResult = 0;
        StopInternal(true);
        return;
    }
    switch (m_pathState)
    {
    case kPathPlanning:
    {
        if (!IsGameplayPaused() &&
            Time::ToSeconds(SmoothGameplayTime() - m_lastProgressTime) < kPlanningOverlapSeconds)
            _FollowPath();
        if (m_pathFinder->Run(kExpansionsPerTick))
            return;
        StopInternal(false);
        if (m_pathFinder->BuildPath(m_path))
        {
            SmoothPath();
            m_pathState = kPathFollowing;
        }
        PostDebugPath();
        return;
    }
    case kPathFollowing:
        if (IsGameplayPaused())
        {
            m_lastProgressTime = SmoothGameplayTime();
            return;
        }
        if (_FollowPath())
            m_lastProgressTime = SmoothGameplayTime();
        else
            StopInternal(true);
        return;
    case kPathTestingReachability:
    {
        if (m_pathFinder->Run(kExpansionsPerTick))
            return;
        const bool reached = m_pathFinder->BuildPath(m_path) && m_path.Size() > 0;
        m_reachabilityResult = reached ? 1 : 0;
        if (reached)
        {
            SmoothPath();
            m_reachablePoint = PointOf(m_path.Last());
        }
        m_pathState = kPathIdle;
        PostDebugPath();
        return;
    }
    default:
        return;
    }
}

bool VerySimpleCharacterController::HasBeenFollowingPathRecently(float seconds) const
{
    return Time::ToSeconds(SmoothGameplayTime() - m_lastProgressTime) <= seconds;
}

bool VerySimpleCharacterController::_FollowPath()
{
    bool following = true;
    float budget = AnimationClocks::GetStep(AnimationClock::SmoothGame) * m_pathVelocity;
    while (budget > kMinStep)
    {
        if (m_segmentRemaining >= kMinStep)
        {
            const float step = std::min(m_segmentRemaining, budget);
            m_position += m_segmentDirection * step;
            m_segmentRemaining -= step;
            budget -= step;
            continue;
        }
        // The first point is where planning started, so it is never a target.
        ++m_pathIndex;
        if (m_pathIndex >= m_path.Size())
        {
            following = false;
            break;
        }
        const Vector toPoint = PointOf(m_path[m_pathIndex]) - (m_position - m_offset);
        m_segmentDirection = toPoint;
        const float length = toPoint.Length3();
        if (length > kMinStep)
        {
            m_segmentRemaining = length;
            m_segmentDirection = toPoint * (1.0f / length);
        }
    }

    // Done every frame, even on an empty or just finished route, so the
    // controller keeps standing on whatever is below it.
    BoundingBox4 unusedQuery{m_position, m_position};
    RaiseByStepHeight(unusedQuery);
    _Settle(false);
    ApplyFrozenHeight();
    WriteEntityPosition();

    Entity* entity = GetEntity();
    if (following && entity != nullptr)
    {
        const float yaw = std::atan2(m_segmentDirection.x, m_segmentDirection.z) * kDegreesPerRadian;
        entity->SetGlobalRotation(Vector(0.0f, yaw, 0.0f, 0.0f));
    }
    return following;
}

void VerySimpleCharacterController::SmoothPath()
{
    const i32 count = m_path.Size();
    if (count <= 2)
        return;
    // Every point is averaged from the unsmoothed route.
    Dynarray<Vector> original;
    if (!original.SetSize(count))
        return;
    for (i32 i = 0; i < count; ++i)
        original[i] = PointOf(m_path[i]);

    for (i32 i = 0; i < count; ++i)
    {
        const i32 reach = std::min({i + 1, count - i, kSmoothingReach});
        if (reach < 2)
            continue;
        const Vector& centre = original[i];
        Vector sum = centre * kSmoothingWeights[0];
        float weight = kSmoothingWeights[0];
        for (i32 k = 1; k < reach; ++k)
        {
            const Vector& before = original[i - k];
            const Vector& after = original[i + k];
            if (Vector::Dot3(after - centre, centre - before) <= kBackBendLimit)
                continue;
            sum += (before + after) * kSmoothingWeights[k];
            weight += 2.0f * kSmoothingWeights[k];
        }
        m_path[i].x = sum.x / weight;
        m_path[i].y = sum.y / weight;
        m_path[i].z = sum.z / weight;
    }
}

void VerySimpleCharacterController::StopInternal(bool resetPathFinder)
{
    m_pathState = kPathIdle;
    m_path.Clear();
    if (resetPathFinder && m_pathFinder != nullptr)
        m_pathFinder->Reset(SceneWalkMap());
    m_segmentRemaining = 0.0f;
    m_pathIndex = 0;
    m_segmentDirection = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    ClearDebugPath();
}

void VerySimpleCharacterController::PostDebugPath() const
{
    if (!IsPathDebugEnabled())
        return;
    Dynarray<Vector> points;
    if (!points.SetSize(m_path.Size()))
        return;
    for (i32 i = 0; i < m_path.Size(); ++i)
        points[i] = PointOf(m_path[i]);
    PathDebugGeometry::SetPath(points.begin(), points.Size());
}

// Cleared whatever the switch says, so a route shown before the switch went
// off does not stay on screen.
void VerySimpleCharacterController::ClearDebugPath() const
{
    PathDebugGeometry::ClearPath();
}
