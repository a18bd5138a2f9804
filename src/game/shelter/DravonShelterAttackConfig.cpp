/*
 * Exposes the shelter attack settings to reflection and handles their two lists as a whole,
 * sorting the power rules or freeing the entries.
 */
#include "game/shelter/DravonShelterAttackConfig.h"

#include "reflection/SerializationMode.h"

static const RTTIRegistration<DravonShelterAttackConfig> s_shelterAttackConfigRegistration;

void DravonShelterAttackConfig::RegisterRTTI(RTTIClassBuilder<DravonShelterAttackConfig>& builder)
{
    using C = DravonShelterAttackConfig;
    builder.Add("Enabled", &C::m_enabled);
    builder.Add("Attack Rules", &C::m_attackRules, kPropertyHintList);
    builder.Add("Loss Rules", &C::m_lossRules, kPropertyHintList);
}

void DravonShelterAttackConfig::SortAllPowerRules()
{
    // By reference, so the stored rule sets are sorted and not copies of them.
    for (DravonShelterAttackRuleSet& ruleSet : m_attackRules)
        ruleSet.SortPowerRules();
}

void DravonShelterAttackConfig::ClearLists()
{
    m_attackRules.Free();
    m_lossRules.Free();
}
