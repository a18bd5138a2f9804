#pragma once
#include "platform/Types.h"

// Property flag of the equipment records' values that belong to a running
// game rather than to its data (a component's state, a conversation line
// already spoken): saved games store them, editors leave them alone. The
// forms treat the bit as any other stored flag, so it folds into the layout
// check value and a changed flag shows as a changed layout.
inline constexpr u32 kPropertySavedInGame = 0x2;
