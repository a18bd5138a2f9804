#pragma once
#include "game/characters/DravonEmotionRecordFlags.h"
#include "platform/Types.h"

// How low a character's spirits are: the level of its "Morale" parameter,
// worst last. Saved with the game and written in the emotion data by number.
enum MoraleLevel : u32
{
    MORALE_LEVEL_CONTENT = 0,
    MORALE_LEVEL_NEUTRAL = 1,
    MORALE_LEVEL_SAD = 2,
    MORALE_LEVEL_DEPRESSED = 3,
    MORALE_LEVEL_BROKEN = 4,
};
inline constexpr u32 kMoraleLevelCount = 5;

// The name table of the morale levels ("Content" to "Broken"), null
// terminated, as editors and the readable data show them.
extern const char* const kMoraleLevelNames[kMoraleLevelCount + 1];

// Which characters an event's texts speak for.
enum TextsFilter : u32
{
    TEXTS_FILTER_NONE = 0,
    TEXTS_FILTER_ONLY_ADULTS = 1,
    TEXTS_FILTER_ONLY_KIDS = 2,
};
inline constexpr u32 kTextsFilterCount = 3;

// "None", "Only adults", "Only kids", null terminated.
extern const char* const kTextsFilterNames[kTextsFilterCount + 1];
