#pragma once
#include "platform/Types.h"

// The logged-in player's game history, as the game's rules ask about it.

// True, with the number of games the logged-in profile's game history holds
// ("GameInfoHistory"), when a game profile is logged in; false,
// `gamesPlayed` untouched, when none is.
bool GetLoggedInProfileGamesPlayed(u32& gamesPlayed);
