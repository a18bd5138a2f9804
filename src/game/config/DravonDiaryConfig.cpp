/*
 * Describes the diary configuration to the reflection system and owns its single instance. The key
 * list is built for a given class version, so the same function describes the current layout and
 * older ones. Resetting and loading work as a pair: the reset empties texts and most lists, and a
 * file then overwrites just the keys it holds.
 */
#include "game/config/DravonDiaryConfig.h"

#include "game/config/VersionedKeyList.h"

static const RTTIRegistration<DravonDiaryConfig> s_diaryConfigRegistration;

namespace
{
DravonDiaryConfig g_diaryConfig;
} // namespace

void DravonDiaryConfig::RegisterRTTI(RTTIClassBuilder<DravonDiaryConfig>& builder)
{
    builder.SetVersion(kClassVersion);
    RegisterKeys(builder, kClassVersion);
}

// The trailing number of a key is the class version that introduced it; keys without one belong to
// every version. For `classVersion` 3 the late scavenger title (2) and memory hole title (3) are
// part of the layout, while the new information title and the per-timeline speeds (both 4) are
// not. A new key needs a raised kClassVersion and that number here.
void DravonDiaryConfig::RegisterKeys(RTTIClassBuilder<DravonDiaryConfig>& builder, u32 classVersion)
{
    using D = DravonDiaryConfig;
    VersionedKeyList<D> keys(builder, classVersion);
    keys.Group("Day Log Config", 0);
    keys.Key("DayLogFirstDayTitle", &D::m_dayLogFirstDayTitle);
    keys.Key("DayLogCalmNightDescription", &D::m_dayLogCalmNightDescription);
    keys.Key("DayLogLateScavengerTitle", &D::m_dayLogLateScavengerTitle, 2);
    keys.Key("DayLogMemoryHoleTitle", &D::m_dayLogMemoryHoleTitle, 3);
    keys.Key("DayLogNewInformationTitle", &D::m_dayLogNewInformationTitle, 4);
    keys.Key("DayLogTitles", &D::m_dayLogTitles);
    keys.Key("SignificantParamNames", &D::m_significantParamNames);
    // "(inclusive)" is part of the key's text, not a remark, so it has to stay as spelled.
    keys.Key("MinUniqueParamsForCriticalState (inclusive)", &D::m_minUniqueParamsForCriticalState);
    keys.Key("CriticalStateSpecialTexts", &D::m_criticalStateSpecialTexts);
    keys.Key("ParamsLevelClearedTexts", &D::m_paramsLevelClearedTexts);
    keys.Key("DwellerParamLevels", &D::m_dwellerParamLevels);
    keys.Group("End Log Config", 0);
    keys.Key("EndLogVelocity", &D::m_endLogVelocity);
    keys.Key("EndLogMinEntries", &D::m_endLogMinEntries);
    keys.Key("EndLogMaxEntries", &D::m_endLogMaxEntries);
    keys.Key("EndLogEntriesFactorExp", &D::m_endLogEntriesFactorExp);
    keys.Key("EndLogEntriesFactorMul", &D::m_endLogEntriesFactorMul);
    keys.Key("EndLogEntriesFactorAdd", &D::m_endLogEntriesFactorAdd);
    keys.Key("MinPositiveEntriesPercentage", &D::m_minPositiveEntriesPercentage);
    keys.Key("MaxPositiveEntriesPercentage", &D::m_maxPositiveEntriesPercentage);
    keys.Key("PositiveEntriesCountWeight", &D::m_positiveEntriesCountWeight);
    keys.Key("PositiveEventsSpan", &D::m_positiveEventsSpan);
    keys.Key("NegativeEventsSpan", &D::m_negativeEventsSpan);
    keys.Key("EndLogDaysToChildEventsRatio", &D::m_endLogDaysToChildEventsRatio, 2);
    keys.Key("EndLogVelocityPerTimeline", &D::m_endLogVelocityPerTimeline, 4);
}

// Numbers survive this call: if the end-log speed was 90 and the next file has no
// "EndLogVelocity", it stays 90 and does not return to the default 70.
void DravonDiaryConfig::Reset()
{
    m_dayLogFirstDayTitle.Clear();
    m_dayLogCalmNightDescription.Clear();
    m_dayLogLateScavengerTitle.Clear();
    m_dayLogMemoryHoleTitle.Clear();
    m_dayLogNewInformationTitle.Clear();
    m_dayLogTitles.Free();
    m_significantParamNames.Free();
    m_criticalStateSpecialTexts.Free();
    m_paramsLevelClearedTexts.Free();
    m_dwellerParamLevels.Free();
}

DravonDiaryConfig& GetDravonDiaryConfig()
{
    return g_diaryConfig;
}
