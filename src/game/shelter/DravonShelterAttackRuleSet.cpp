/*
 * Makes the rule set's name and its list of rules known to the reflection system, and sorts power
 * rules by handing the work to each rule in turn.
 */
#include "game/shelter/DravonShelterAttackRuleSet.h"

#include "reflection/SerializationMode.h"

static const RTTIRegistration<DravonShelterAttackRuleSet> s_shelterAttackRuleSetRegistration;

void DravonShelterAttackRuleSet::RegisterRTTI(RTTIClassBuilder<DravonShelterAttackRuleSet>& builder)
{
    builder.Add("Name", &DravonShelterAttackRuleSet::m_name);
    builder.Add("Rules", &DravonShelterAttackRuleSet::m_rules, kPropertyHintList);
}

void DravonShelterAttackRuleSet::SortPowerRules()
{
    for (ShelterAttackRule& rule : m_rules)
        rule.SortPowerRules();
}
