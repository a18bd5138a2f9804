#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/shelter/ShelterAttackRule.h"
#include "reflection/RTTIRegistration.h"

// A named set of shelter-attack rules. The scenarios configuration lists the
// sets ("Attack Rules" of its attack configuration), a timeline names the one
// it uses, and a game set-up holds a copy for its run.
//
// Main thread only.
class DravonShelterAttackRuleSet : public RTTIReflected<DravonShelterAttackRuleSet, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonShelterAttackRuleSet";
    static void RegisterRTTI(RTTIClassBuilder<DravonShelterAttackRuleSet>& builder);

    // Orders the power rules of every rule, strongest first.
    virtual void SortPowerRules();

    NameString m_name;
    DynarraySafe<ShelterAttackRule> m_rules;
};
