#pragma once
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// One scenario a new game can start from, as the scenarios configuration
// lists it ("Scenarios"). So far it carries what the player's profile
// consults: the scenario's name and the complication tier from which it is
// offered; the scenario set-up code brings the rest of its keys after these.
class DravonScenarioDef : public RTTIReflected<DravonScenarioDef, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonScenarioDef";
    static void RegisterRTTI(RTTIClassBuilder<DravonScenarioDef>& builder);

    NameString m_name;
    // The tier from which the scenario is available (0 = from the start).
    i32 m_complicationTier = 0;
};
