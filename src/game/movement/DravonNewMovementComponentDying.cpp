#include "game/movement/DravonNewMovementComponent.h"

#include "core/clock/InterpolatedFloat.h"
#include "core/random/RandomMWC.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonDeathRequest.h"
#include "game/entities/DravonGameEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonBodyForwardAxis.h"
#include "game/movement/DravonFieldOfVision.h"
#include "scene/MeshEntity.h"
#include "scene/animation/AnimationParams.h"

#include <cfloat>
#include <cmath>

// A character's death: the floor it falls to, its death animation, and how
// a body that does not fall comes to lie along the x axis.

namespace DeathRules
{
// The probes start this far above the feet, so that the floor the body
// stands on is found, and reach this far below them.
constexpr float kProbeLift = 0.1f;
constexpr float kProbeDepth = 1000.0f;
// Each probe slants this far to one side.
constexpr float kProbeSpread = 0.15f;
// A floor closer than this to the probes' start is the one the body lies
// on: it does not fall.
constexpr float kShortestFall = 0.1f;
// The fall's height rate (units per second) and the depth the body reaches
// when it lands.
constexpr float kFallSpeed = 9.0f;
constexpr float kLandingDepth = 1.0f;

bool IsFromBehind(i32 kind)
{
    return kind == DravonDeathRequest::kKilledByBackstab || kind == DravonDeathRequest::kKilledFromBehind;
}

// One entry of `names` chosen with one MWC draw; empty, without a draw, for
// an empty list.
NameString DrawDeathAnimation(const DynarraySafe<NameString>& names)
{
    if (names.IsEmpty())
        return NameString();
    const u32 index = RandomMWC() % static_cast<u32>(names.Size());
    return names[static_cast<i32>(index)];
}
} // namespace DeathRules

float DravonNewMovementComponent::FindDeathFloorHeight(const Vector& position, i32 kind) const
{
    using namespace DeathRules;
    const float start = position.z + kProbeLift;
    if (IsFromBehind(kind))
        return start;
    const Vector from(position.x, position.y, start, 1.0f);
    const DravonFieldOfVision& vision = GetDravonFieldOfVision();
    bool blocked = false;
    float lowest = FLT_MAX;
    for (const float side : {kProbeSpread, -kProbeSpread})
    {
        const Vector to(position.x + side, position.y, position.z - kProbeDepth, 1.0f);
        Vector hit = to;
        if (vision.IsClearOfFallOccluders(from, to, &hit))
            continue;
        blocked = true;
        lowest = std::fmin(lowest, hit.z);
    }
    return blocked ? lowest : start;
}

NameString DravonNewMovementComponent::ChooseDeathAnimation(i32 kind)
{
    switch (kind)
    {
    case DravonDeathRequest::kKilledByBackstab:
        return NameString("battle-behind-die-backstab");
    case DravonDeathRequest::kKilledFromBehind:
        return NameString("battle-behind-die");
    case DravonDeathRequest::kKilledInCloseCombat:
        return DeathRules::DrawDeathAnimation(GetDravonMainParams().m_dieInCloseCombatAnimations);
    default:
        return DeathRules::DrawDeathAnimation(GetDravonMainParams().m_dieAnimations);
    }
}

void DravonNewMovementComponent::Die(i32 kind, bool keepYaw, float yaw)
{
    using namespace DeathRules;
    if (VCDravonItemAction* action = m_currentAction.Get())
        action->Interrupt();
    StopMovement(false, false, false, true);
    ReserveLink(-1);
    ReleaseRootAnimations(true);
    m_deathFallRate = 0.0f;

    const Vector position = GetOwnPosition();
    const float probeStart = position.z + kProbeLift;
    m_floorHeight = FindDeathFloorHeight(position, kind);
    DropDeadDwellerItems(m_floorHeight);

    AnimationParams params;
    LoadFreshAnimationParams(params);
    params.Id = static_cast<i32>(kAnimDieFall);
    const float fallHeight = std::fabs(m_floorHeight - probeStart);
    const bool falls = fallHeight >= kShortestFall;
    if (falls)
    {
        // The depth reaches the landing depth as the height reaches the
        // floor.
        m_deathFallRate = kFallSpeed * (position.y - kLandingDepth) / fallHeight;
        // A slide left over from a push would hold the body in the air: the
        // update drops only a body that does not slide.
        m_sliding = false;
    }
    else
    {
        // The animation lays the body down where it stands.
        params.Flags |= ANIMFLAG_POSITIONDRIVE;
    }

    // Along the body's forward axis in the x/z plane.
    Vector slideDirection(1.0f, 0.0f, 0.0f, 0.0f);
    if (const MeshEntity* body = GetMesh())
    {
        const Vector axis = BodyForwardAxis(*body);
        const Vector planar(axis.x, 0.0f, axis.z, 0.0f);
        const float length = planar.Length3();
        slideDirection = length > 1e-6f && std::isfinite(length) ? planar * (1.0f / length)
                                                                 : Vector(0.0f, 0.0f, 0.0f, 0.0f);
    }

    DravonGameEntity* entity = GetEntity();
    if (!falls && entity != nullptr)
    {
        // The body falls facing along x: a turn about the height axis only.
        const float bodyYaw =
            keepYaw && std::isfinite(yaw) ? yaw : SnapYawAlongX(entity->GetGlobalRotation().z);
        entity->SetGlobalRotation(Vector(0.0f, 0.0f, bodyYaw, 0.0f));
        m_yawInterpolator.Set(false, bodyYaw, bodyYaw, bodyYaw, Time(static_cast<i64>(GetGameplayTicks())),
                              0.0f, 0.0f, INTERPOLATION_LINEAR);
    }

    const NameString animation = ChooseDeathAnimation(kind);
    if (!animation.IsEmpty())
        PlayAnimation(animation.c_str(), params, false, nullptr, nullptr);
    // Killed from behind, the body falls forwards; every other falls back.
    if (!IsFromBehind(kind))
        slideDirection.x = -slideDirection.x;

    if (!falls && GetEntity() != nullptr)
        SettleDeadBody(slideDirection);

    SetMovementState(DravonMovementState::Dying);
}

void DravonNewMovementComponent::SettleDeadBody(const Vector& slideDirection)
{
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return;
    // From wherever the yaw stands (an explicit one included) to the nearest
    // of 0 and 180, the short way.
    TurnToYaw(SnapYawAlongX(entity->GetGlobalRotation().z), 180.0f / kDeathTurnDegreesPerSecond,
              INTERPOLATION_SINE, false, false);

    DravonWalkingNode reached;
    i32 steps = 0;
    CountWalkableSteps(kDeathSlideSteps, slideDirection, &reached, &steps, nullptr, nullptr);
    if (steps >= 1)
    {
        const Vector position = GetOwnPosition();
        m_slideLastPosition = position;
        m_slideRemaining = std::fabs(reached.Position[0] - position.x);
        m_sliding = true;
        return;
    }
    ReleaseRootAnimations(true);
    m_sliding = false;
}
