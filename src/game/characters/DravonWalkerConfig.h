#pragma once
#include "game/characters/DravonWalkingConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

#include <limits>

// The speeds of a walking character, from which its movement component is
// made. Class version 2: files of version 1 lack
// "MinMoraleLevelToDisableRun", which then keeps its default (never stop
// running for morale).
class DravonWalkerConfig : public RTTIReflected<DravonWalkerConfig, DravonWalkingConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonWalkerConfig";
    static constexpr u32 kClassVersion = 2;
    static constexpr i32 kNeverDisableRun = std::numeric_limits<i32>::max();
    static void RegisterRTTI(RTTIClassBuilder<DravonWalkerConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonNewMovementComponent bound to this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    // Whether a walker of these settings may run at the "Morale" level
    // `moraleLevel`: not once the level reaches MinMoraleLevelToDisableRun,
    // nor at all when the run speed is not above 0.
    bool AllowsRunningAtMorale(i32 moraleLevel) const;

    float m_walkSpeed = 2.0f;
    float m_slowWalkSpeed = 1.2f;
    float m_runSpeed = 6.5f;
    float m_specialMovementMultiplier = 1.0f;
    float m_stairsWalkSpeedMultiplier = 1.0f;
    float m_stairsRunSpeedMultiplier = 1.0f;
    // The "Morale" level from which the walker no longer runs.
    i32 m_minMoraleLevelToDisableRun = kNeverDisableRun;
};
