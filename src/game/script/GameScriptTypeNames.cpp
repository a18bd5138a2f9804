/*
 * Declares the listed names in array order, one call per name.
 */
#include "game/script/GameScriptTypeNames.h"

#include "script/binding/LuaObjectRuntime.h"

void DeclareGameScriptTypeNames(lua_State* state)
{
    for (const char* name : kGameScriptTypeNames)
        DeclareLuaType(state, name);
}
