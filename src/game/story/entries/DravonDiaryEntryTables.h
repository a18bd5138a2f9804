#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"

struct DravonDiaryEntry;

// Value tables the entry kinds name their events by, and the name tests the
// kinds that keep further characters share.

inline constexpr u32 kDiaryMoraleEntityNameCount = 7;
inline constexpr u32 kDiaryVisitResultNameCount = 4;
inline constexpr u32 kDiaryStimulantNameCount = 4;

// By a character record's MoraleEntity: "Unknown" ... "MAX".
extern const char* const DiaryMoraleEntityNames[kDiaryMoraleEntityNameCount];
// By a visit result: "VisitSucceeded", "VisitFailed", "VisitCantMakeIt", "VisitIgnored".
extern const char* const DiaryVisitResultNames[kDiaryVisitResultNameCount];
// By a stimulant id: "INVALID", "COFFEE", "CIGARETTE", "BOOZE".
extern const char* const DiaryStimulantNames[kDiaryStimulantNameCount];

// The morale-entity name of `entity`; the empty text outside the table.
const char* GetDiaryMoraleEntityName(u32 entity);
// The group of a visit of `result`; "INVALID_TYPE" outside the table.
const char* GetDiaryVisitResultName(u32 result);
// The id of a shortage of stimulant `id`; "INVALID" outside the table.
const char* GetDiaryStimulantName(u32 id);

// Whether `name` is one of `names`.
bool DiaryNamesHold(const DynarraySafe<NameString>& names, const NameString& name);
// Whether a character record of one of `names` is a kid, respectively has a
// child.
bool DiaryNamesHoldKid(const DravonDiaryEntry& entry, const DynarraySafe<NameString>& names);
bool DiaryNamesHoldProtector(const DravonDiaryEntry& entry, const DynarraySafe<NameString>& names);
