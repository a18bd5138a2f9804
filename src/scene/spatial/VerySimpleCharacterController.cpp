#include "scene/spatial/VerySimpleCharacterController.h"

#include "scene/animation/AnimationClocks.h"
#include "scene/entities/Entity.h"
#include "scene/spatial/SphereSlideSweep.h"
#include "scene/spatial/TilePathFinder.h"

#include <cmath>

namespace
{
// Long moves are cut into sub-steps of this share of the radius so that a
// sweep, which only looks one world unit ahead, never skips a thin wall.
constexpr float kSubStepShareOfRadius = 0.3f;
constexpr i32 kMaxSubSteps = 4096;

float SmoothGameStep()
{
    return AnimationClocks::GetStep(AnimationClock::SmoothGame);
}

BoundingBox4 BoxAround(const Vector& centre, const Vector& extent)
{
    return BoundingBox4{centre - extent, centre + extent};
}

BoundingBox4 CubeAround(const Vector& centre, float halfSize)
{
    return BoxAround(centre, Vector(halfSize, halfSize, halfSize, 0.0f));
}
} // namespace

VerySimpleCharacterController::VerySimpleCharacterController(Entity* entity, float radius)
    : m_offset(0.0f, radius, 0.0f, 0.0f), m_radius(radius), m_entity(entity)
{
    if (entity)
        m_position = entity->GetGlobalPosition() + m_offset;
}

VerySimpleCharacterController::~VerySimpleCharacterController()
{
    delete m_pathFinder;
    m_pathFinder = nullptr;
}

Entity* VerySimpleCharacterController::GetEntity() const
{
    return m_entity.Get();
}

// By value: `p` may be a view of this controller's own position.
void VerySimpleCharacterController::SetPosition(Vector p)
{
    Stop(true);
    m_position = p + m_offset;
    ApplyFrozenHeight();
    if (Entity* entity = m_entity.Get())
        entity->SetGlobalPosition(p);
}

// By value: `velocity` may be a view of the segment direction, which
// stopping zeroes.
void VerySimpleCharacterController::Move(Vector velocity)
{
    Stop(true);
    Entity* entity = m_entity.Get();
    // Scripts may keep a controller past its entity; there is nothing left
    // to move then.
    if (!entity)
        return;
    // A velocity that is not a number, or beyond any float, moves nowhere.
    const float lengthSquared = velocity.LengthSquared3();
    if (!(lengthSquared >= 1e-6f) || !std::isfinite(lengthSquared))
        return;

    const float step = SmoothGameStep();
    const float distance = velocity.Length3() * step;
    i32 triangleCount = 0;
    if (!entity->IsGhostMode())
    {
        BoundingBox4 query = CubeAround(m_position, distance * 1.1f + m_radius + 0.1f);
        RaiseByStepHeight(query);
        triangleCount = _GatherTriangles(query, nullptr);
    }

    if (triangleCount != 0)
    {
        const Vector direction = Vector::Normalized3(velocity);
        // A tiny radius would ask for more sweeps than a frame can afford (and
        // more than the count holds): the sweeps then grow instead.
        float subStep = kSubStepShareOfRadius * m_radius;
        if (subStep > 0.0f && distance / subStep > static_cast<float>(kMaxSubSteps))
            subStep = distance / static_cast<float>(kMaxSubSteps);
        float covered = 0.0f;
        if (subStep > 0.0f)
        {
            const i32 count = static_cast<i32>(distance / subStep);
            for (i32 i = 0; i < count; ++i)
                _SweepMove(direction, subStep, false);
            covered = static_cast<float>(count) * subStep;
        }
        _SweepMove(direction, distance - covered, false);
    }
    else
    {
        m_position = m_position + velocity.XYZ0() * step;
    }

    _Settle(false);
    ApplyFrozenHeight();
    WriteEntityPosition();
}

void VerySimpleCharacterController::MoveAwayFromMySphere(const Vector& centre, const Vector& direction,
                                                         float radius, Entity* ignored)
{
    if (!m_entity.Get())
        return;
    const float combined = radius + m_radius;
    const Vector fromCentre = (m_position - centre).XYZ0();
    if (fromCentre.LengthSquared3() >= combined * combined)
        return;
    if (direction.XYZ0().LengthSquared3() <= 0.0f)
        return;

    const Vector horizontal = fromCentre - m_up * Vector::Dot3(fromCentre, m_up);
    const Vector along = Vector::Normalized3(direction);
    const float ahead = Vector::Dot3(along, horizontal);
    // The lateral offset; a direction along `up` has no side, so the whole
    // cylinder radius is pushed through.
    const Vector sideAxis = Vector::Cross3(along, m_up);
    const float side =
        sideAxis.LengthSquared3() > 0.0f ? Vector::Dot3(horizontal, Vector::Normalized3(sideAxis)) : 0.0f;

    const float push = std::sqrt(std::fmax(combined * combined - side * side, 0.0f)) - std::fabs(ahead);
    if (push <= kSweepContactGap)
        return;
    const Vector pushDirection = ahead < 0.0f ? -along : along;

    BoundingBox4 query = CubeAround(m_position, push * 1.1f + m_radius + 0.1f);
    RaiseByStepHeight(query);
    if (_GatherTriangles(query, ignored) != 0)
        _SweepMove(pushDirection, push, false);
    else
        m_position = m_position + pushDirection * push;

    _Settle(true);
    WriteEntityPosition();
}

void VerySimpleCharacterController::FreezeYPosition(bool freeze)
{
    const u8 value = freeze ? 1 : 0;
    if (value == m_freezeHeight)
        return;
    m_freezeHeight = value;
    if (freeze)
        m_frozenHeight = m_position.y;
}

void VerySimpleCharacterController::SetMoveConstraints(const Matrix& box)
{
    const Vector& centre = box.rows[3];
    Vector corners[8];
    for (u32 i = 0; i < 8; ++i)
    {
        corners[i] = centre;
        for (u32 axis = 0; axis < 3; ++axis)
        {
            const Vector extent = box.rows[axis].XYZ0();
            corners[i] = (i & (1u << axis)) != 0 ? corners[i] + extent : corners[i] - extent;
        }
    }

    // The outward winding of a box, read backwards; a left-handed matrix
    // turns it inside out, which the centre test below undoes.
    static constexpr u8 kFaces[12][3] = {{0, 1, 3}, {0, 3, 2}, {1, 5, 7}, {1, 7, 3}, {4, 7, 5}, {4, 6, 7},
                                         {0, 2, 4}, {2, 6, 4}, {2, 3, 7}, {2, 7, 6}, {0, 4, 1}, {4, 5, 1}};
    m_moveConstraints.Clear();
    if (!m_moveConstraints.SetCapacity(12))
        return;
    for (const auto& face : kFaces)
    {
        CollisionTriangle triangle =
            CollisionTriangle::FromCorners(corners[face[0]], corners[face[1]], corners[face[2]]);
        if (Vector::Dot3(triangle.plane, centre) + triangle.plane.w < 0.0f)
            triangle = CollisionTriangle::FromCorners(corners[face[0]], corners[face[2]], corners[face[1]]);
        m_moveConstraints.Add(triangle);
    }
}

void VerySimpleCharacterController::ResetMoveConstaints()
{
    m_moveConstraints.Free();
}

void VerySimpleCharacterController::_SweepMove(const Vector& direction, float distance, bool step)
{
    SweepSphereWithSlide(m_triangles, m_radius, m_up, direction, distance, step, m_position);
    ApplyFrozenHeight();
}

void VerySimpleCharacterController::_Settle(bool gravity)
{
    float drop = m_stepHeight;
    if (gravity)
        drop += SmoothGameStep() * m_fallSpeed;
    if (drop <= 1e-6f)
        return;
    const Vector reach = Vector(m_radius, m_radius, m_radius, 0.0f) + m_up * (drop * 1.1f + 0.1f);
    const BoundingBox4 query = BoxAround(m_position, reach);
    if (_GatherTriangles(query, nullptr) != 0)
        _SweepMove(-m_up, drop, true);
    else
        m_position = m_position - m_up * drop;
    ApplyFrozenHeight();
}

void VerySimpleCharacterController::RaiseByStepHeight(BoundingBox4& query)
{
    if (m_stepHeight <= 0.0f)
        return;
    const Vector raise = m_up * m_stepHeight;
    m_position = m_position + raise;
    ApplyFrozenHeight();
    query.max = query.max + raise;
}

void VerySimpleCharacterController::ApplyFrozenHeight()
{
    if (m_freezeHeight != 0)
        m_position.y = m_frozenHeight;
}

void VerySimpleCharacterController::WriteEntityPosition()
{
    if (Entity* entity = m_entity.Get())
        entity->SetGlobalPosition(m_position - m_offset);
}
