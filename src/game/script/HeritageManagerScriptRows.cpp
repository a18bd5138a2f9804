/*
 * Provides a registration function that binds no rows and leaves the module untouched.
 */
#include "game/script/HeritageManagerScriptRows.h"

#include "script/binding/LuaBinder.h"

void RegisterHeritageManagerScriptRows(LuaModuleScope& module)
{
    (void)module;
}
