/*
 * Holds the switches between movement states and between kinds of locomotion, with the speed
 * belonging to each kind. Both setters ignore a change to the value already held, so the
 * remembered previous value always differs from the one it was replaced by. State and locomotion
 * are separate: changing one here does not directly set the other.
 */
#include "game/movement/DravonNewMovementComponent.h"

#include "game/characters/DravonWalkerConfig.h"
#include "game/config/DravonHeritageConfig.h"
#include "game/config/DravonHeritageRecords.h"
#include "game/entities/DravonComponentHost.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"

namespace
{
constexpr const char* kHeritageCarrierTag = "HeritageCarrier";
} // namespace

i32 DravonNewMovementComponent::SetMovementState(i32 state, bool keepSuffering)
{
    const i32 old = m_movementState;
    if (state == old)
        return old;
    // Both fields are written before StopMovement below, so a state change made from inside it
    // starts from the new state and does not enter the Suffer branch for the old one again.
    m_previousMovementState = old;
    m_movementState = state;
    if (old == DravonMovementState::Suffer)
    {
        if (!keepSuffering)
            StopMovement(false, false, false, true);
        if (m_sufferState == kSuffering)
            m_sufferState = kSufferNone;
    }
    // This is the state on entry, even if StopMovement has moved on to another one meanwhile.
    return old;
}

void DravonNewMovementComponent::SetLocomotion(i32 kind)
{
    const i32 old = m_locomotion;
    if (kind == old)
        return;
    DravonComponentHost* host = GetHost();
    if (old != DravonLocomotion::None)
    {
        // The old kind is closed before the new one opens: the footstep sound and the stop event
        // come while m_locomotion still holds the old kind. Going from Walk to Run therefore sends
        // a stop and then a start.
        StopFootstepSound();
        if (host != nullptr)
            host->SendGameEvent(DRAVON_EVENT_DWELLERSTOPSMOVE, nullptr, true);
    }
    m_previousLocomotion = old;
    m_locomotion = kind;
    if (kind != DravonLocomotion::None)
    {
        StartFootstepSound();
        if (host != nullptr)
            host->SendGameEvent(DRAVON_EVENT_DWELLERSTARTSMOVE, nullptr, true);
    }
}

float DravonNewMovementComponent::GetLocomotionSpeed(i32 kind) const
{
    const DravonWalkerConfig& config = GetWalkerConfig();
    switch (kind)
    {
    case DravonLocomotion::Walk:
    {
        float speed = m_walkSpeedMultiplier * config.m_walkSpeed;
        const DravonGameEntity* entity = GetEntity();
        if (entity != nullptr && entity->HasTag(kHeritageCarrierTag))
        {
            const NameString& timelineName = GetDravonGameDelegate().GetTimelineName();
            // With no timeline of that name the carrier walks at normal speed.
            if (const DravonHeritageTimeline* timeline = GetDravonHeritageConfig().FindTimeline(timelineName))
                speed *= timeline->m_walkingSpeedMultiplierWhenCarrying;
        }
        return speed;
    }
    case DravonLocomotion::SlowWalk:
        return m_slowWalkSpeedMultiplier * config.m_slowWalkSpeed;
    case DravonLocomotion::Run:
        return m_runSpeedMultiplier * config.m_runSpeed;
    default:
        return 0.0f;
    }
}
