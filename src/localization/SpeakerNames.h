#pragma once
#include "platform/Types.h"

// The speakers a string's description may name, by its "Speaker" value:
// index 0 is "none" (no speaker); the rest are the voices of the game's
// dialogue. The order is stored in data and must not change.
inline constexpr u32 kSpeakerNameCount = 27;

// Null-terminated list of the kSpeakerNameCount names (the enumeration's
// value names).
extern const char* const kSpeakerNames[kSpeakerNameCount + 1];

// The name at `speaker`, or null outside the table.
const char* GetSpeakerName(u32 speaker);
