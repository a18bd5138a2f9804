/*
 * Reacts to markers reached by animations, moving the suffering and simple animation states on
 * when their parts end. A marker counts only in the states it belongs to, and each one acted on
 * ends with the root animations released. The idle marker hands over to the chain state, whose
 * update waits for the animation to finish, while the exit marker decides between the next route
 * link, a pending state, a stop and a way back.
 */
#include "game/movement/DravonNewMovementComponent.h"

#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"

#include <cmath>

namespace
{
// How close to the walking depth a character must stand for the end of a
// simple animation to stop it there rather than walk it back.
constexpr float kMarkerDepthTolerance = 0.1f;
} // namespace

void DravonNewMovementComponent::OnAnimationMarker(u32 marker)
{
    const i32 state = m_movementState;
    bool handled = false;
    switch (marker)
    {
    case kAnimSufferEnd:
        if (state == DravonMovementState::SufferTimed || state == DravonMovementState::Suffer)
        {
            EndSuffering();
            handled = true;
        }
        break;
    case kAnimSimpleIdle:
        if (state == DravonMovementState::SimpleAnimation)
        {
            SetMovementState(DravonMovementState::SimpleAnimationChain);
            m_simpleAnimationEnding = true;
            handled = true;
        }
        break;
    case kAnimSimpleExit:
    {
        const bool inSimpleAnimation = state == DravonMovementState::SimpleAnimation ||
                                       state == DravonMovementState::SimpleAnimationChain;
        const bool hasRoute = m_routeIndex >= 0;
        // A timer still above zero keeps the exit marker from ending the animation; with a route,
        // the marker then only gives up the external rotation.
        if (m_simpleAnimationTimer <= 0.0f && inSimpleAnimation)
        {
            // Without a route the character stands at once, outside the
            // state change rule.
            if (!hasRoute)
                m_movementState = DravonMovementState::Idle;
            PlayIdleAnimation(true, true);
            // A route takes precedence over a pending state, and only with neither does the depth
            // decide.
            if (hasRoute)
                StartNextRouteLink(false);
            else if (m_pendingMovementState == DravonMovementState::None)
            {
                const DravonGameEntity* entity = GetEntity();
                const float depth = entity != nullptr ? entity->GetGlobalPosition().y : 0.0f;
                const bool atWalkingDepth =
                    std::fabs(depth - GetDravonMainParams().m_depthOfMovement) <= kMarkerDepthTolerance;
                // A character 0.08 off the walking depth stops here; at 0.2 off it returns to its
                // own transform, unless m_simpleAnimationStopsRoute is set.
                if (m_simpleAnimationStopsRoute || atWalkingDepth)
                    StopMovement(true, false, false, true);
                else
                    ReturnToOwnTransform();
            }
            else
                SetMovementState(DravonMovementState::RouteStart);
            m_simpleAnimationTimer = -1.0f;
            m_rotationSetExternally = false;
            handled = true;
        }
        else if (hasRoute)
        {
            m_rotationSetExternally = false;
            handled = true;
        }
        break;
    }
    default:
        break;
    }
    if (handled)
        ReleaseRootAnimations(true);
}
