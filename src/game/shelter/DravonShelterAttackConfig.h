#pragma once
#include "core/containers/Dynarray.h"
#include "game/shelter/DravonShelterAttackRuleSet.h"
#include "game/shelter/ShelterAttackLossData.h"
#include "reflection/RTTIRegistration.h"

// The shelter attacks of every scenario: whether they happen at all, the
// named rule sets a timeline chooses from and the loss table. Embedded in the
// scenarios configuration ("ShelterAttackConfig").
class DravonShelterAttackConfig : public RTTIReflected<DravonShelterAttackConfig, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonShelterAttackConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonShelterAttackConfig>& builder);

    virtual const char* GetClassName() const { return kRTTIClassName; }
    // Has every rule set order its rules' power rules (SortPowerRules).
    virtual void SortAllPowerRules();
    // Does nothing; holds the last place among the operations editors call.
    virtual void OnEdited() {}

    // Empties both lists; Enabled keeps its value.
    void ClearLists();

    // False: no run is given an attack rule set, so no attack ever happens.
    bool m_enabled = true;
    DynarraySafe<DravonShelterAttackRuleSet> m_attackRules;
    DynarraySafe<ShelterAttackLossData> m_lossRules;
};
