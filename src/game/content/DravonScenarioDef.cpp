#include "game/content/DravonScenarioDef.h"

static const RTTIRegistration<DravonScenarioDef> s_scenarioDefRegistration;

void DravonScenarioDef::RegisterRTTI(RTTIClassBuilder<DravonScenarioDef>& builder)
{
    builder.SetVersion(3);
    builder.Add("Name", &DravonScenarioDef::m_name);
    builder.Add("ComplicationTier", &DravonScenarioDef::m_complicationTier);
}
