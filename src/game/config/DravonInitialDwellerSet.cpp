/*
 * Binds a starting dweller set to its file keys; the dwellers are held as a list of template
 * names, not as dweller objects.
 */
#include "game/config/DravonInitialDwellerSet.h"

static const RTTIRegistration<DravonInitialDwellerSet> s_initialDwellerSetRegistration;

void DravonInitialDwellerSet::RegisterRTTI(RTTIClassBuilder<DravonInitialDwellerSet>& builder)
{
    builder.Add("Name", &DravonInitialDwellerSet::m_name);
    builder.Add("IntroLocalizedText", &DravonInitialDwellerSet::m_introLocalizedText);
    builder.Add("DwellerTemplates", &DravonInitialDwellerSet::m_dwellerTemplates);
}
