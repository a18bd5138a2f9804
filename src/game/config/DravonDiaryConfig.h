#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonConfigBase.h"
#include "game/config/DravonDiaryConfigRecords.h"
#include "game/config/DravonKeyValueNameStringInt.h"

// The texts and numbers with which the diary writes the day log (a title
// and a paragraph per dweller each morning) and picks the end log (the
// entries shown when a game ends). Readers take the fields directly. Its
// file only overwrites what it holds.
class DravonDiaryConfig : public RTTIReflected<DravonDiaryConfig, DravonConfigBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonDiaryConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static constexpr u32 kClassVersion = 4;
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryConfig>& builder);
    // Adds the keys a file of `classVersion` holds, in file order.
    static void RegisterKeys(RTTIClassBuilder<DravonDiaryConfig>& builder, u32 classVersion);

    const char* GetFileName() const override { return "DiaryConfig"; }
    const char* GetDisplayName() const override { return "Day/End Log Config"; }
    // Empties the five day-log titles, "DayLogTitles", "SignificantParamNames"
    // and the three lists of level texts; the numbers and the per-timeline
    // end-log speeds keep their values.
    void Reset() override;

    // Day log.
    NameString m_dayLogFirstDayTitle;
    NameString m_dayLogCalmNightDescription;
    NameString m_dayLogLateScavengerTitle;
    NameString m_dayLogMemoryHoleTitle;
    NameString m_dayLogNewInformationTitle;
    // Indexed by the day's severity grade (0 = calm); a grade beyond the
    // list gives no title.
    DynarraySafe<NameString> m_dayLogTitles;
    // In priority order.
    DynarraySafe<NameString> m_significantParamNames;
    u32 m_minUniqueParamsForCriticalState = 0;
    DynarraySafe<DravonDiaryDwellerCriticalStateConfigHelper> m_criticalStateSpecialTexts;
    DynarraySafe<DravonDiaryDwellerCriticalStateConfigHelper> m_paramsLevelClearedTexts;
    DynarraySafe<DravonDiaryDwellerParamLevelConfig> m_dwellerParamLevels;

    // End log.
    // Scrolling speed, used truncated to a whole number.
    float m_endLogVelocity = 70.0f;
    u32 m_endLogMinEntries = 0;
    u32 m_endLogMaxEntries = 0;
    float m_endLogEntriesFactorExp = 0.0f;
    float m_endLogEntriesFactorMul = 0.0f;
    float m_endLogEntriesFactorAdd = 0.0f;
    float m_minPositiveEntriesPercentage = 0.3f;
    float m_maxPositiveEntriesPercentage = 0.7f;
    float m_positiveEntriesCountWeight = 1.5f;
    float m_positiveEventsSpan = 0.0f;
    float m_negativeEventsSpan = 0.0f;
    // Kept so that files keep their layout; nothing reads it.
    float m_endLogDaysToChildEventsRatio = 0.2f;
    // Per story timeline ("Key"), a speed that replaces m_endLogVelocity.
    DynarraySafe<DravonKeyValueNameStringInt> m_endLogVelocityPerTimeline;
};

// The game's one DravonDiaryConfig, built before main and destroyed at exit.
DravonDiaryConfig& GetDravonDiaryConfig();
