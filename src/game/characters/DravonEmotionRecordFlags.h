#pragma once
#include "platform/Types.h"

// Property flags the emotion records share: the naming field of an array
// element, a list of embedded records, and a list of polymorphic records (also
// an embedded single record).
inline constexpr u32 kEmotionKeyFieldFlags = 0x10;
inline constexpr u32 kEmotionRecordListFlags = 0x100000;
inline constexpr u32 kEmotionPolymorphicListFlags = 0x500000;
