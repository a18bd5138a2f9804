#pragma once
#include "platform/Types.h"

// The states of a heritage item, as the heritage system holds them and
// scripts see them (HERITAGE_STATE_*). The values are fixed: saved games and
// scripts carry them.
inline constexpr u32 kHeritageStateDefault = 0;
inline constexpr u32 kHeritageStateSecuringPrep = 1;
inline constexpr u32 kHeritageStateSecuring = 2;
inline constexpr u32 kHeritageStateSecure = 3;
inline constexpr u32 kHeritageStateEvacuatingPrep = 4;
inline constexpr u32 kHeritageStateEvacuating = 5;
inline constexpr u32 kHeritageStateEvacuated = 6;
inline constexpr u32 kHeritageStateSentToMuseum = 7;
inline constexpr u32 kHeritageStateBurnt = 8;
inline constexpr u32 kHeritageStateStolen = 9;
inline constexpr u32 kHeritageStateDestroyed = 10;
inline constexpr u32 kHeritageStateUnknown = 11;
inline constexpr u32 kHeritageStateBurningPrep = 12;
inline constexpr u32 kHeritageStateCount = 13;

// The state's script name ("HERITAGE_STATE_SECURE"), the text of the state
// in log lines; "???" for any other number.
const char* GetHeritageStateName(u32 state);
