/*
 * Registers DravonGameSetupInfo and four of its five names for reflection; a name without a line
 * in RegisterRTTI, such as m_scenarioName, stays out of the stored form.
 */
#include "game/content/DravonGameSetupInfo.h"

static const RTTIRegistration<DravonGameSetupInfo> s_gameSetupInfoRegistration;

void DravonGameSetupInfo::RegisterRTTI(RTTIClassBuilder<DravonGameSetupInfo>& builder)
{
    builder.Add("TimelineName", &DravonGameSetupInfo::m_timelineName);
    builder.Add("LocationPackName", &DravonGameSetupInfo::m_locationPackName);
    builder.Add("InitialShelterSetupName", &DravonGameSetupInfo::m_initialShelterSetupName);
    builder.Add("InitialDwellerSetName", &DravonGameSetupInfo::m_initialDwellerSetName);
}
