#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// The counters and name lists behind the achievements whose conditions span
// several days or runs. Stored as the profile blob "achievements".
//
// Main thread only.
class DravonAchievementProfileData : public RTTIReflected<DravonAchievementProfileData, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonAchievementProfileData";
    static void RegisterRTTI(RTTIClassBuilder<DravonAchievementProfileData>& builder);

    // Every key back to its default (at construction and after a failed
    // read of the blob).
    void Reset();

    bool m_winterStarted = false;
    u32 m_firstDayOfWinter = 0;
    u32 m_radioUsageCounter = 0;
    DynarraySafe<NameString> m_storyItems;
    DynarraySafe<NameString> m_brokenCandidates;
    DynarraySafe<NameString> m_woundedCandidates;
    DynarraySafe<NameString> m_illCandidates;
    DynarraySafe<NameString> m_dwellersWarmMeal;
    DynarraySafe<NameString> m_initDwellersNames;
    DynarraySafe<NameString> m_dwellersCoffeStimulants;
    DynarraySafe<NameString> m_dwellersCigaretteStimulants;
    DynarraySafe<NameString> m_visitedLocationNames;
    bool m_newArdenhallGraffiti = true;
    DynarraySafe<NameString> m_unlockedArdenhallGraffiti;
    i32 m_cigaretteCount = 0;
    i32 m_dillemaLiarCount = 0;
    i32 m_dillemaTruthCount = 0;
    i32 m_broadcastCount = 0;
};
