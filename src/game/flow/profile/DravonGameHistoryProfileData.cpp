#include "game/flow/profile/DravonGameHistoryProfileData.h"

#include "game/flow/profile/DravonGameLogProfileData.h"

static const RTTIRegistration<DravonGameHistoryProfileData> s_gameHistoryProfileDataRegistration;

void DravonGameHistoryProfileData::RegisterRTTI(RTTIClassBuilder<DravonGameHistoryProfileData>& builder)
{
    builder.Add("RelevantGamesCount", &DravonGameHistoryProfileData::m_relevantGamesCount);
    builder.Add("GameInfoHistory", &DravonGameHistoryProfileData::m_gameInfoHistory);
    builder.Add("AnniversaryInfo", &DravonGameHistoryProfileData::m_anniversaryInfo).SinceVersion(2);
    builder.Add("SeenSequelPanel", &DravonGameHistoryProfileData::m_seenSequelPanel);
    builder.SetVersion(2);
}

void DravonGameHistoryProfileData::ResetAfterFailedRead()
{
    m_relevantGamesCount = 0;
    m_relevantDayPending = false;
    m_gameInfoHistory.Free();
}

void DravonGameHistoryProfileData::OnSaveBeforeDay(u32 day)
{
    (void)day;
}

void DravonGameHistoryProfileData::RaiseRelevantGamesFromLog(const DravonGameLogProfileData& gameLog)
{
    (void)gameLog;
}

i32 DravonGameHistoryProfileData::GetComplicationTier() const
{
    return 0;
}

void DravonGameHistoryProfileData::Print() const
{
}
