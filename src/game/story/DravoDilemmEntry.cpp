#include "game/story/DravoDilemmEntry.h"

static const RTTIRegistration<DravoDilemmEntry> s_dilemmEntryRegistration;

void DravoDilemmEntry::RegisterRTTI(RTTIClassBuilder<DravoDilemmEntry>& builder)
{
    builder.Add("Location", &DravoDilemmEntry::m_location);
}
