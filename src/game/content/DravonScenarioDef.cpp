#include "game/content/DravonScenarioDef.h"

static const RTTIRegistration<DravonScenarioDef> s_scenarioDefRegistration;

void DravonScenarioDef::RegisterRTTI(RTTIClassBuilder<DravonScenarioDef>& builder)
{
    using S = DravonScenarioDef;
    builder.SetVersion(kClassVersion);
    builder.Add("Name", &S::m_name);
    builder.Add("ComplicationTier", &S::m_complicationTier);
    builder.Add("DwellerSetName", &S::m_dwellerSetName);
    builder.Add("HomeSceneName", &S::m_homeSceneName).SinceVersion(2);
    builder.Add("LocationPackName", &S::m_locationPackName).SinceVersion(2);
    builder.Add("ShelterSetupName", &S::m_shelterSetupName);
    builder.Add("TimelineNames", &S::m_timelineNames);
    builder.AddGroup("Visuals", 3);
    builder.Add("TitleText", &S::m_titleText).SinceVersion(3);
    builder.Add("TextureName", &S::m_textureName);
    builder.Add("TextureTileData", &S::m_textureTileData);
}
