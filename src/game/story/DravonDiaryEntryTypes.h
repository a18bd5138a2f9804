#pragma once
#include "platform/Types.h"

// The kinds of diary entries by their type id, and the names the diary
// files them under (an entry's event group).
inline constexpr u32 kDravonDiaryEntryTypeCount = 49;

// The name of entry type `type` ("PlainText" for 0 ... "SpecialEnding" for
// 48); "INVALID_TYPE" for an id outside the table.
const char* GetDravonDiaryEntryTypeName(u32 type);
