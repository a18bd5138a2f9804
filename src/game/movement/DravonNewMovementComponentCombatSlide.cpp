#include "game/movement/DravonNewMovementComponent.h"

#include "game/entities/DravonGameEntity.h"
#include "game/movement/DravonBodyForwardAxis.h"
#include "game/movement/DravonWalkablePathQuery.h"
#include "game/movement/DravonWalkingGraphRecords.h"
#include "scene/MeshEntity.h"
#include "scene/animation/AnimationParams.h"

#include <algorithm>
#include <cmath>

// Slides of a fight: the animation's root motion moves the character, and
// the movement only measures how far along x it went, so that the body stops
// where the walking graph says the ground ends.

namespace CombatSlides
{
// The flat direction (x, 0, z) normalised; +x when it has no length.
Vector FlatDirection(float x, float z)
{
    const float length = std::sqrt(x * x + z * z);
    if (!(length > 1e-6f) || !std::isfinite(length))
        return Vector(1.0f, 0.0f, 0.0f, 0.0f);
    return Vector(x / length, 0.0f, z / length, 0.0f);
}
} // namespace CombatSlides

Vector DravonNewMovementComponent::GetBackwardSlideDirection() const
{
    const MeshEntity* mesh = GetMesh();
    if (mesh == nullptr)
        return Vector(-1.0f, 0.0f, 0.0f, 0.0f);
    const Vector f = BodyForwardAxis(*mesh);
    return CombatSlides::FlatDirection(-f.x, f.z);
}

Vector DravonNewMovementComponent::GetForwardSlideDirection() const
{
    const MeshEntity* mesh = GetMesh();
    if (mesh == nullptr)
        return Vector(1.0f, 0.0f, 0.0f, 0.0f);
    const Vector f = BodyForwardAxis(*mesh);
    return CombatSlides::FlatDirection(f.x, f.z);
}

bool DravonNewMovementComponent::SetUpSlide(i32 steps, const Vector& direction, AnimationParams& params,
                                            const DravonWalkablePathQuery* opponent)
{
    DravonWalkingNode reached;
    i32 done = 0;
    CountWalkableSteps(steps, direction, &reached, &done, nullptr, nullptr);
    if (done < 1 || (opponent != nullptr && opponent->StepsDone < 1))
    {
        m_sliding = false;
        return false;
    }
    const Vector own = GetOwnPosition();
    float distance = std::fabs(reached.Position[0] - own.x);
    // Both bodies move together: the slide is as long as the shorter way.
    if (opponent != nullptr)
        distance = std::min(distance, opponent->Distance);
    params.Flags |= ANIMFLAG_POSITIONDRIVE;
    m_slideLastPosition = own;
    m_slideRemaining = distance;
    m_sliding = true;
    return true;
}

bool DravonNewMovementComponent::PlaySlidingAnimation(const char* name, AnimationParams& params)
{
    if (PlayAnimation(name, params, false, nullptr, nullptr))
        return true;
    // Nothing plays that would move the body: an armed slide would wait
    // for ever (and hold up what waits for its end, as a dying fall does).
    m_sliding = false;
    return false;
}

void DravonNewMovementComponent::StepSlide()
{
    if (!m_sliding)
        return;
    const Vector own = GetOwnPosition();
    m_slideRemaining -= std::fabs(own.x - m_slideLastPosition.x);
    if (m_slideRemaining > 0.0f)
    {
        m_slideLastPosition = own;
        return;
    }
    ReleaseRootAnimations(true);
    m_sliding = false;
    if (m_movementState == DravonMovementState::ShotPushback)
        m_hitReactionActive = false;
}

void DravonNewMovementComponent::StepDirectedSlide()
{
    if (!m_sliding)
        return;
    const Vector own = GetOwnPosition();
    const float moved = own.x - m_slideLastPosition.x;
    // A move against the slide's direction gives the way back.
    const bool along = (moved >= 0.0f) == (m_slideDirection.x >= 0.0f);
    m_slideRemaining -= along ? std::fabs(moved) : -std::fabs(moved);
    if (m_slideRemaining > 0.0f)
    {
        m_slideLastPosition = own;
        return;
    }
    // The rotation stays with the animation: only its root motion ends.
    ReleaseRootAnimations(false);
    m_sliding = false;
    m_shotReactionKind = 0;
}
