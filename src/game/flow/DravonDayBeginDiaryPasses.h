#pragma once
#include "game/flow/DravonTime.h"
#include "platform/Types.h"

// The morning's two passes over the diary entries written since the end of
// the previous day (later than `day` at `time`): they only add combined
// entries and set flags on existing ones, never delete anything.
//
// Main thread only.

// The first pass: the night's killings and thefts merged into combined
// entries.
void GroupNightEvents(u32 day, const DravonTime& time);
// The second pass: comments about the dead muted, and the hunger, wound and
// sickness entries that several dwellers share merged into one per
// condition.
void GroupDwellerConditions(u32 day, const DravonTime& time);
