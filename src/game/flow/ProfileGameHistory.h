#pragma once
#include "platform/Types.h"

// The logged-in player's game history, as the game's rules ask about it.
//
// Least stand-in until the player profile exists: there is never a
// logged-in profile yet, so every query answers "no profile". The profile's
// own work replaces the body with the real lookup.

// True, with the number of games the logged-in profile's history holds,
// when a profile is logged in; false, `gamesPlayed` untouched, when none is.
bool GetLoggedInProfileGamesPlayed(u32& gamesPlayed);
