#include "game/content/DravonCustomContentScenario.h"

static const RTTIRegistration<DravonCustomContentScenario> s_customContentScenarioRegistration;

void DravonCustomContentScenario::RegisterRTTI(RTTIClassBuilder<DravonCustomContentScenario>& builder)
{
    builder.Add("WarDurationInDays", &DravonCustomContentScenario::m_warDurationInDays);
    builder.Add("CustomDwellerGuids", &DravonCustomContentScenario::m_customDwellerGuids);
}

DravonCustomContentScenario& DravonCustomContentScenario::operator=(const DravonCustomContentScenario& other)
{
    if (this != &other)
    {
        DravonCustomContentBase::operator=(other);
        m_warDurationInDays = other.m_warDurationInDays;
        m_customDwellerGuids.Assign(other.m_customDwellerGuids);
    }
    return *this;
}
