#pragma once
#include "game/entities/DravonComponentConfig.h"
#include "reflection/RTTIRegistration.h"

// How a character fights (DravonCombatComponent): the starting hit
// probabilities of its ranged shots and of its close combat, and the
// periodic fluctuation of the close-combat probability. Probabilities are
// fractions, the period is in seconds of gameplay time.
class DravonCombatComponentConfig : public RTTIReflected<DravonCombatComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCombatComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonCombatComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonCombatComponent bound to this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    // Where a ranged shot's hit probability starts; also the answer to
    // DRAVON_EVENT_GETCOMBATINFO.
    float m_baseHitProbability = 0.5f;
    // Where the close-combat hit probability starts; a fighter at or below
    // "Weak Close Combat Threshold" fights weakly.
    float m_baseCloseCombatHitProbability = 0.5f;
    // The close-combat probability swings in a triangle wave of this period
    // (a period of 0 or less keeps it still)...
    float m_closeCombatHitProbabilityFluctuationPeriod = 1.0f;
    // ... from -amplitude to +amplitude, as a share of the probability...
    float m_closeCombatHitProbabilityFluctuationAmplitude = 0.0f;
    // ... clipped to [-cutoff, cutoff]. Only files set it: by default (and
    // for a negative value) the swing is clipped to nothing, so a file that
    // gives an amplitude without a cutoff keeps the probability steady.
    float m_closeCombatHitProbabilityFluctuationAmplitudeCutoff = 0.0f;
};
