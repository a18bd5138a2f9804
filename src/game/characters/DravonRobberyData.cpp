#include "game/characters/DravonRobberyData.h"

static const RTTIRegistration<DravonRobberyData> s_robberyDataRegistration;

void DravonRobberyData::RegisterRTTI(RTTIClassBuilder<DravonRobberyData>& builder)
{
    builder.Add("MaxLoad", &DravonRobberyData::m_maxLoad);
    builder.Add("MaxValue", &DravonRobberyData::m_maxValue);
    builder.Add("ExcludedItems", &DravonRobberyData::m_excludedItems);
}

void DravonRobberyData::RestoreDefaults()
{
    m_maxLoad = -1;
    m_maxValue = -1.0f;
    m_excludedItems.Free();
}
