#include "game/characters/DravonMoraleLevel.h"

const char* const kMoraleLevelNames[kMoraleLevelCount + 1] = {"Content",   "Neutral", "Sad",
                                                              "Depressed", "Broken",  nullptr};

const char* const kTextsFilterNames[kTextsFilterCount + 1] = {"None", "Only adults", "Only kids", nullptr};
