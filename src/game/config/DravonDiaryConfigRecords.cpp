/*
 * Registers the two level-text records of the day log with the reflection system and supplies the
 * one-line summary shown for a parameter level.
 */
#include "game/config/DravonDiaryConfigRecords.h"

#include <cstdio>

static const RTTIRegistration<DravonDiaryDwellerCriticalStateConfigHelper> s_diaryCriticalStateRegistration;
static const RTTIRegistration<DravonDiaryDwellerParamLevelConfig> s_diaryParamLevelRegistration;

void DravonDiaryDwellerCriticalStateConfigHelper::RegisterRTTI(
    RTTIClassBuilder<DravonDiaryDwellerCriticalStateConfigHelper>& builder)
{
    builder.Add("Level", &DravonDiaryDwellerCriticalStateConfigHelper::m_level);
    builder.Add("LocalizedText", &DravonDiaryDwellerCriticalStateConfigHelper::m_localizedText);
}

void DravonDiaryDwellerParamLevelConfig::RegisterRTTI(RTTIClassBuilder<DravonDiaryDwellerParamLevelConfig>& builder)
{
    using P = DravonDiaryDwellerParamLevelConfig;
    // The printer is bound at compile time as a template argument, so its signature has to keep
    // the form entry, buffer, size.
    builder.SetDisplayText<&P::DebugPrint>();
    builder.Add("ParamName", &P::m_paramName);
    builder.Add("Level", &P::m_level);
    builder.Add("MainLocalizedText", &P::m_mainLocalizedText);
    builder.Add("AppendingLocalizedText", &P::m_appendingLocalizedText);
    builder.Add("Persistent", &P::m_persistent);
}

// "Hunger" at level 2 with the flag set prints " - Hunger : 2 : Persistent"; with a `size` of 8
// just " - Hung" and the terminator fit.
void DravonDiaryDwellerParamLevelConfig::DebugPrint(const DravonDiaryDwellerParamLevelConfig& entry, char* buffer,
                                                    u32 size)
{
    // Nothing is written in this case, not even a terminator.
    if (buffer == nullptr || size == 0)
    {
        return;
    }
    std::snprintf(buffer, size, " - %s : %u : %s", entry.m_paramName.c_str(), entry.m_level,
                  entry.m_persistent ? "Persistent" : "One Time");
}
