#pragma once
#include "platform/Types.h"

// What a character does at night. The night setup, the shelter and the
// dweller controller use the same numbers (they are saved with the game).
enum DravonDwellerState : i32
{
    DRAVON_DWELLER_STATE_SLEEP = 0,        // sleeps on a floor place
    DRAVON_DWELLER_STATE_SLEEP_IN_BED = 1, // sleeps in one of the shelter's beds
    DRAVON_DWELLER_STATE_GUARD = 2,
    DRAVON_DWELLER_STATE_WEAPON_GUARD = 3,
    DRAVON_DWELLER_STATE_SCAVENGE = 4,
    DRAVON_DWELLER_STATE_NONE = 5, // awake, no night task
};

// The name of a state in the game's state name table ("Sleep", "SleepInBed",
// "Guard", "WeaponGuard", "Scavenge", "None"); "" outside the table.
inline const char* GetDravonDwellerStateName(i32 state)
{
    static const char* const kNames[] = {"Sleep", "SleepInBed", "Guard", "WeaponGuard", "Scavenge", "None"};
    return state >= 0 && state <= DRAVON_DWELLER_STATE_NONE ? kNames[state] : "";
}
