/*
 * Answers with the current length of the history list, which trimming and compaction can shorten,
 * so it is no lifetime total.
 */
#include "game/flow/ProfileGameHistory.h"

#include "game/flow/profile/DravonGamerProfile.h"

bool GetLoggedInProfileGamesPlayed(u32& gamesPlayed)
{
    const DravonGamerProfile* profile = GetLoggedInDravonProfile();
    if (profile == nullptr)
    {
        return false;
    }
    gamesPlayed = static_cast<u32>(profile->GetGameHistory().m_gameInfoHistory.Size());
    return true;
}
