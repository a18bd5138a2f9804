/*
 * Binds the achievement counters and name lists to their stored keys and restores their defaults.
 * RegisterRTTI gives each key the data version it belongs to, and Reset replaces the whole object
 * with a fresh one.
 */
#include "game/flow/profile/DravonAchievementProfileData.h"

static const RTTIRegistration<DravonAchievementProfileData> s_achievementProfileDataRegistration;

void DravonAchievementProfileData::RegisterRTTI(RTTIClassBuilder<DravonAchievementProfileData>& builder)
{
    using Data = DravonAchievementProfileData;
    // Key text and member name are separate: renaming a member leaves the stored key as it is,
    // while editing the text changes the stored format.
    builder.Add("WinterStarted", &Data::m_winterStarted).SinceVersion(1);
    builder.Add("FirstDayOfWinter", &Data::m_firstDayOfWinter).SinceVersion(1);
    builder.Add("RadioUsageCounter", &Data::m_radioUsageCounter).SinceVersion(1);
    builder.Add("StoryItems", &Data::m_storyItems).SinceVersion(1);
    builder.Add("BrokenCandidates", &Data::m_brokenCandidates).SinceVersion(1);
    builder.Add("WoundedCandidates", &Data::m_woundedCandidates).SinceVersion(1);
    builder.Add("IllCandidates", &Data::m_illCandidates).SinceVersion(1);
    builder.Add("DwellersWarmMeal", &Data::m_dwellersWarmMeal).SinceVersion(1);
    builder.Add("InitDwellersNames", &Data::m_initDwellersNames).SinceVersion(1);
    builder.Add("DwellersCoffeStimulants", &Data::m_dwellersCoffeStimulants).SinceVersion(1);
    builder.Add("DwellersCigaretteStimulants", &Data::m_dwellersCigaretteStimulants).SinceVersion(1);
    builder.Add("VisitedLocationNames", &Data::m_visitedLocationNames).SinceVersion(1);
    builder.Add("NewArdenhallGraffiti", &Data::m_newArdenhallGraffiti).SinceVersion(2);
    builder.Add("UnlockedArdenhallGraffiti", &Data::m_unlockedArdenhallGraffiti).SinceVersion(2);
    builder.Add("CigaretteCount", &Data::m_cigaretteCount).SinceVersion(3);
    builder.Add("DillemaLiarCount", &Data::m_dillemaLiarCount).SinceVersion(3);
    builder.Add("DillemaTruthCount", &Data::m_dillemaTruthCount).SinceVersion(3);
    builder.Add("BroadcastCount", &Data::m_broadcastCount).SinceVersion(3);
    // Equals the highest SinceVersion above, so a key introduced with a later version has to raise
    // this number too.
    builder.SetVersion(3);
}

// Assigning a new object applies the initialisers in the class, so m_newArdenhallGraffiti goes
// back to true and not to false, and the lists become empty. A member added with an initialiser is
// covered without a change here.
void DravonAchievementProfileData::Reset()
{
    *this = DravonAchievementProfileData();
}
