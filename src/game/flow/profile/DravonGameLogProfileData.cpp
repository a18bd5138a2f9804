#include "game/flow/profile/DravonGameLogProfileData.h"

static const RTTIRegistration<DravonPlaythroughInfo> s_playthroughInfoRegistration;
static const RTTIRegistration<DravonGameLogProfileData> s_gameLogProfileDataRegistration;

void DravonPlaythroughInfo::RegisterRTTI(RTTIClassBuilder<DravonPlaythroughInfo>& builder)
{
    builder.Add("ScenarioName", &DravonPlaythroughInfo::m_scenarioName);
    builder.Add("LocationPackName", &DravonPlaythroughInfo::m_locationPackName);
    builder.Add("DaysSurvived", &DravonPlaythroughInfo::m_daysSurvived);
    builder.Add("SurvivedTheWar", &DravonPlaythroughInfo::m_survivedTheWar);
    builder.Add("Finished", &DravonPlaythroughInfo::m_finished);
    builder.Add("AdditionalData", &DravonPlaythroughInfo::m_additionalData);
}

void DravonGameLogProfileData::RegisterRTTI(RTTIClassBuilder<DravonGameLogProfileData>& builder)
{
    builder.Add("Playthroughs", &DravonGameLogProfileData::m_playthroughs);
}

void DravonGameLogProfileData::ResetAfterFailedRead()
{
    m_playthroughs.Free();
}

void DravonGameLogProfileData::StartNewPlaythrough()
{
}

void DravonGameLogProfileData::SetDaysSurvived(u32 day)
{
    (void)day;
}

void DravonGameLogProfileData::SetFinished(bool victory)
{
    (void)victory;
}
