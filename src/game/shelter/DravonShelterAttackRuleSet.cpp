#include "game/shelter/DravonShelterAttackRuleSet.h"

#include "game/flow/GameSystemCallLog.h"

namespace
{
DravonShelterAttackRuleSet g_shelterAttackRuleSet;
} // namespace

DravonShelterAttackRuleSet& GetDravonShelterAttackRuleSet()
{
    return g_shelterAttackRuleSet;
}

void DravonShelterAttackRuleSet::Clear()
{
    RecordGameSystemCall("DravonShelterAttackRuleSet::Clear");
}
