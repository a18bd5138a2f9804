#pragma once
#include "platform/Types.h"

// The old-save rule: saved games written before 14 November 2018 stored some
// versioned levels with properties whose since-version was later renumbered.
// While both switches are on, versioned levels skip the listed (name,
// since-version) pairs. Main thread only.

// Turned on by the saved-game loader around its reads of a saved game.
void SetOldSaveLoading(bool on);
bool IsOldSaveLoading();
// Set by the profile-file reader from each save file's modification date: on
// when dated on or before 13 November 2018 (local time).
void SetOldSaveFileDated(bool on);
bool IsOldSaveRuleActive();
// True when (exact, case-sensitive name; since-version) is one of the pairs.
bool IsOldSaveSkippedProperty(const char* name, u32 sinceVersion);
