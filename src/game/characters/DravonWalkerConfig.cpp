/*
 * Registers the speed settings of a walker for reading and editing, creates the movement component
 * bound to them, and answers whether the walker may run at a given morale level.
 */
#include "game/characters/DravonWalkerConfig.h"

#include "game/movement/DravonNewMovementComponent.h"

static const RTTIRegistration<DravonWalkerConfig> s_walkerConfigRegistration;

namespace
{
// The editor's heading over the speeds: every property of the class.
constexpr i32 kWalkerSpeedGroupSize = 7;
} // namespace

void DravonWalkerConfig::RegisterRTTI(RTTIClassBuilder<DravonWalkerConfig>& builder)
{
    using C = DravonWalkerConfig;
    builder.SetVersion(kClassVersion);
    // The group size has to match the number of properties added below, so a new speed needs the
    // constant raised as well.
    builder.AddGroup("Movement speed", kWalkerSpeedGroupSize);
    builder.Add("Walk speed", &C::m_walkSpeed);
    builder.Add("Slow walk speed", &C::m_slowWalkSpeed);
    builder.Add("Run speed", &C::m_runSpeed);
    builder.Add("Special movement multiplier", &C::m_specialMovementMultiplier);
    builder.Add("Stairs movement speed multiplier (WALK)", &C::m_stairsWalkSpeedMultiplier);
    builder.Add("Stairs movement speed multiplier (RUN)", &C::m_stairsRunSpeedMultiplier);
    builder.Add("MinMoraleLevelToDisableRun", &C::m_minMoraleLevelToDisableRun).SinceVersion(2);
}

DravonComponent* DravonWalkerConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonNewMovementComponent(this);
}

bool DravonWalkerConfig::AllowsRunningAtMorale(i32 moraleLevel) const
{
    // The threshold itself already forbids running: with a threshold of 3 and a run speed of 6.5,
    // level 2 runs and level 3 does not.
    return m_runSpeed > 0.0f && moraleLevel < m_minMoraleLevelToDisableRun;
}
