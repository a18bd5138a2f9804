#pragma once
#include "core/log/GameConsole.h"

// Whole-object assignment of a script value into one of the game's
// singletons (a script writing "gDravonDiary = other" and the like): the
// one place where such a write reaches the game. `source` is a live object
// of the singleton's class; `globalName` names the script global in the log.
// Answers whether the singleton took the value.
//
// The singleton classes cannot copy a whole object yet, so only the
// singleton itself is taken (the start's self-assignment: nothing changes);
// any other object is logged and ignored, leaving the singleton as it was.
template <typename T> bool AssignScriptSingleton(T& singleton, const T& source, const char* globalName)
{
    if (&source == &singleton)
        return true;
    GameConsole::PrintWarningMessage(kChannelScriptConsole,
                                     "Script assignment to %s ignored: another object cannot be copied "
                                     "into the game's own",
                                     globalName);
    return false;
}
