/*
 * Exposes the close-combat and ranged settings to reflection under fixed names and creates the
 * combat component that uses them.
 */
#include "game/characters/DravonCombatComponentConfig.h"

#include "game/characters/DravonCombatComponent.h"

// Nothing refers to this object by name; constructing it during static initialisation is its whole
// purpose.
static const RTTIRegistration<DravonCombatComponentConfig> s_combatConfigRegistration;

// The strings are separate from the C++ names, so renaming a field must leave its string as it is.
void DravonCombatComponentConfig::RegisterRTTI(RTTIClassBuilder<DravonCombatComponentConfig>& builder)
{
    builder.Add("BaseHitProbability", &DravonCombatComponentConfig::m_baseHitProbability);
    builder.Add("BaseCloseCombatHitProbability",
                &DravonCombatComponentConfig::m_baseCloseCombatHitProbability);
    builder.Add("CloseCombatHitProbabilityFluctuationPeriod",
                &DravonCombatComponentConfig::m_closeCombatHitProbabilityFluctuationPeriod);
    builder.Add("CloseCombatHitProbabilityFluctuationAmplitude",
                &DravonCombatComponentConfig::m_closeCombatHitProbabilityFluctuationAmplitude);
    builder.Add("CloseCombatHitProbabilityFluctuationAmplitudeCutoff",
                &DravonCombatComponentConfig::m_closeCombatHitProbabilityFluctuationAmplitudeCutoff);
}

// Each call allocates a new component holding a pointer to this configuration; the variant makes
// no difference.
DravonComponent* DravonCombatComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonCombatComponent(this);
}
