/*
 * Keeps the graffiti found in this session and passes each find on to the logged-in profile, whose
 * own record then decides whether it counts as new.
 */
#include "game/flow/DravonFoundGraffiti.h"

#include "game/flow/DravonAchievementList.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/flow/profile/DravonGamerProfile.h"

namespace
{
DravonFoundGraffiti g_foundGraffiti;
} // namespace

DravonFoundGraffiti& GetDravonFoundGraffiti()
{
    return g_foundGraffiti;
}

// The session list is filled first, with or without a profile. A name new to the session but
// already in the profile's record therefore joins the list and still answers false.
bool DravonFoundGraffiti::Add(const NameString& name)
{
    RecordGameSystemCall("DravonFoundGraffiti::Add");
    bool newToSession = true;
    for (i32 i = 0; i < m_names.Size(); ++i)
    {
        if (m_names[i] == name)
            newToSession = false;
    }
    if (newToSession)
        m_names.Add(name);
    DravonGamerProfile* profile = GetLoggedInDravonProfile();
    if (profile == nullptr)
        return newToSession;
    // The profile's record is the player's collection: a picture unlocked
    // in an earlier session is no new find, whatever this session holds.
    const bool newToProfile = GetDravonAchievementList().AddUnlockedGraffiti(name.c_str());
    if (newToProfile)
        profile->GetAchievementProgress().m_newArdenhallGraffiti = true;
    return newToProfile;
}

void DravonFoundGraffiti::Store()
{
    RecordGameSystemCall("DravonFoundGraffiti::Store");
    // Counts requests: it goes up even when no profile is there to store.
    ++m_storeCount;
    if (DravonGamerProfile* profile = GetLoggedInDravonProfile())
        profile->StoreAchievements();
}
