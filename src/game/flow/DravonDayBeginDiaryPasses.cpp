#include "game/flow/DravonDayBeginDiaryPasses.h"

// Least form until the morning merges the night's entries: nothing is
// combined yet.
void GroupNightEvents(u32, const DravonTime&) {}
void GroupDwellerConditions(u32, const DravonTime&) {}
