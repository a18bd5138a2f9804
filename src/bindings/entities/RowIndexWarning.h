#pragma once
#include "core/log/GameConsole.h"
#include "platform/Types.h"

// Index rows answer their neutral value (nil, 0, an identity) for an index
// outside their list; this warns, naming the row, the index and the list
// size, so that a script reading past a list learns why. True when the index
// lies inside 0..count-1. Rows that take the index as a script number pass
// it through ScriptNumberToInt64, so that no huge value wraps into the list.
inline bool CheckRowIndex(const char* row, i64 index, i32 count)
{
    if (index >= 0 && index < count)
        return true;
    GameConsole::PrintWarningMessage(kChannelScriptConsole, "[%s] index %lld is outside the list of %d", row,
                                     static_cast<long long>(index), count);
    return false;
}
