/*
 * Registers the comfort class record with RTTI and maps its name and its cap to two unversioned
 * keys.
 */
#include "game/shelter/DravonComfortClassEntry.h"

static const RTTIRegistration<DravonComfortClassEntry> s_comfortClassEntryRegistration;

void DravonComfortClassEntry::RegisterRTTI(RTTIClassBuilder<DravonComfortClassEntry>& builder)
{
    builder.Add("ClassName", &DravonComfortClassEntry::m_className);
    builder.Add("MaxComfort", &DravonComfortClassEntry::m_maxComfort);
}
