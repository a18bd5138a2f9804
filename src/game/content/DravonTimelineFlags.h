#pragma once
#include "platform/Types.h"

// Editor hints the timeline's records carry on their keys; none of them
// changes the stored forms.

// A run-time mark (IsUsed, WasUsed, Active): set on a running game's copies
// only, saved with the game.
inline constexpr u32 kTimelineRunTimeMarkFlags = 0x2;
// An embedded event reference.
inline constexpr u32 kTimelineEventReferenceFlags = 0x400000;
// An embedded event reference or date the editor shows folded.
inline constexpr u32 kTimelineFoldedRecordFlags = 0x500000;
