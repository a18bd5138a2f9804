#pragma once
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// The five names that identify a game's set-up: its scenario, timeline,
// location pack, initial shelter set-up and initial dweller set. The
// scenario name is run-time only: it is not stored, so a copy written and
// read back has it empty.
class DravonGameSetupInfo : public RTTIReflected<DravonGameSetupInfo, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonGameSetupInfo";
    static void RegisterRTTI(RTTIClassBuilder<DravonGameSetupInfo>& builder);

    // True when all five names are empty.
    bool IsEmpty() const
    {
        return m_scenarioName.IsEmpty() && m_timelineName.IsEmpty() && m_locationPackName.IsEmpty() &&
               m_initialShelterSetupName.IsEmpty() && m_initialDwellerSetName.IsEmpty();
    }

    NameString m_scenarioName;
    NameString m_timelineName;
    NameString m_locationPackName;
    NameString m_initialShelterSetupName;
    NameString m_initialDwellerSetName;
};
