#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// The level texts of the day log: plain records held by value in the diary
// configuration's lists.

// The text of a whole paragraph for one parameter level (the critical state
// reached, or a worst state eased).
class DravonDiaryDwellerCriticalStateConfigHelper
    : public RTTIReflected<DravonDiaryDwellerCriticalStateConfigHelper, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonDiaryDwellerCriticalStateConfigHelper";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryDwellerCriticalStateConfigHelper>& builder);

    u32 m_level = 0;
    NameString m_localizedText;
};

// The sentences of one dweller parameter at one level. "Persistent" texts
// apply every day the level holds, the others only on the day it was
// reached.
class DravonDiaryDwellerParamLevelConfig
    : public RTTIReflected<DravonDiaryDwellerParamLevelConfig, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonDiaryDwellerParamLevelConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryDwellerParamLevelConfig>& builder);

    // The debugging line " - <ParamName> : <Level> : Persistent|One Time",
    // cut to fit `size` (always terminated when `size` > 0).
    static void DebugPrint(const DravonDiaryDwellerParamLevelConfig& entry, char* buffer, u32 size);

    NameString m_paramName;
    u32 m_level = 0;
    NameString m_mainLocalizedText;
    // May contain the replacement "CharacterName".
    NameString m_appendingLocalizedText;
    bool m_persistent = false;
};
