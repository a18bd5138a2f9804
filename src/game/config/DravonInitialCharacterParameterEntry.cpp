/*
 * Ties the two members of an initial character parameter to the keys "ParameterName" and
 * "ParameterLevel"; an entry that is given no level keeps 0.
 */
#include "game/config/DravonInitialCharacterParameterEntry.h"

static const RTTIRegistration<DravonInitialCharacterParameterEntry> s_initialCharacterParameterRegistration;

void DravonInitialCharacterParameterEntry::RegisterRTTI(
    RTTIClassBuilder<DravonInitialCharacterParameterEntry>& builder)
{
    builder.Add("ParameterName", &DravonInitialCharacterParameterEntry::m_parameterName);
    builder.Add("ParameterLevel", &DravonInitialCharacterParameterEntry::m_parameterLevel);
}
