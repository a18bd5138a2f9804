#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"

class DravonGameEntity;
struct DravonDiaryEntry;
class DravonEmotionalMemoryData;

// The sentences a dweller's personal log and the end of a run show for a
// diary entry come in many variants in the string tables. These choose the
// candidate keys for one dweller and one entry and draw one that no dweller
// of the shelter has used yet. Candidate lists belong to the caller, who
// passes them empty; missing data only means fewer candidates.
//
// Main thread only.

// Appends the candidate keys of `entry` for `dweller`, by the entry's kind:
// a personal-history step, an ending, or any other entry. `logRecord` (the
// dweller's memory of the entry, or null) is read for history steps only:
// its TextID is the step's stage (-1 for every stage); without a record, and
// for the last stage (the ending) or beyond, a step has no candidates.
void SetDiaryEntryText(DravonGameEntity& dweller, const DravonDiaryEntry& entry,
                       DynarraySafe<NameString>& candidates, const DravonEmotionalMemoryData* logRecord);
void CollectHistoryTexts(DravonGameEntity& dweller, const DravonDiaryEntry& entry,
                         DynarraySafe<NameString>& candidates, const DravonEmotionalMemoryData* logRecord);
void CollectEndingTexts(DravonGameEntity& dweller, const DravonDiaryEntry& entry,
                        DynarraySafe<NameString>& candidates);
void CollectEntryTextVariants(DravonGameEntity& dweller, const DravonDiaryEntry& entry,
                              DynarraySafe<NameString>& candidates);

// Removes the keys some dweller of the running scene has already used, then
// returns the index of a random remaining key (the shared generator), or -1
// when none remains. `dweller` is not consulted.
i32 PickUnusedBioLogText(DravonGameEntity* dweller, DynarraySafe<NameString>& candidates);
// Removes every key that some dweller of the running scene has already used.
void RemoveUsedBioLogTexts(DynarraySafe<NameString>& candidates);
