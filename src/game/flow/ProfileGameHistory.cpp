#include "game/flow/ProfileGameHistory.h"

bool GetLoggedInProfileGamesPlayed(u32& gamesPlayed)
{
    // No profile module yet: no profile is ever logged in.
    (void)gamesPlayed;
    return false;
}
