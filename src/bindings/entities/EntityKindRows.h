#pragma once
#include "bindings/entities/RowIndexWarning.h"
#include "core/log/GameConsole.h"
#include "platform/Types.h"
#include "scene/entities/Entity.h"
#include "script/binding/LuaConversions.h"
#include "script/binding/LuaNilOr.h"

// Shared pieces of the entity kinds' rows.

// A list index from a script, for an engine call that takes a 32-bit index:
// the index itself inside 0..count-1, otherwise -1 (after CheckRowIndex's
// warning), which every engine list answers with its neutral value. Rows take
// the script number as i64 so that a huge value does not wrap into the list.
inline i32 ListIndexOrNone(const char* row, i64 index, i32 count)
{
    return CheckRowIndex(row, index, count) ? static_cast<i32>(index) : -1;
}
