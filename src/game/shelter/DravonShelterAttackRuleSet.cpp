#include "game/shelter/DravonShelterAttackRuleSet.h"

#include "game/flow/GameSystemCallLog.h"
#include "reflection/SerializationMode.h"

static const RTTIRegistration<DravonShelterAttackRuleSet> s_shelterAttackRuleSetRegistration;

namespace
{
DravonShelterAttackRuleSet g_shelterAttackRuleSet;
} // namespace

DravonShelterAttackRuleSet& GetDravonShelterAttackRuleSet()
{
    return g_shelterAttackRuleSet;
}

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

void DravonShelterAttackRuleSet::Clear()
{
    RecordGameSystemCall("DravonShelterAttackRuleSet::Clear");
    m_name = NameString();
    m_rules.Free();
}
