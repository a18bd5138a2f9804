/*
 * Registers two globals that create tables with preallocated room, both reading their size through
 * one checked helper.
 */
#include "script/LuaTableCreation.h"

#include "script/ScriptIntegers.h"

#include <lua.hpp>
#include <tolua++.h>

namespace
{
constexpr i64 kMaxRoom = i64{1} << 24;

int CheckedRoom(lua_State* state, const char* errorText)
{
    tolua_Error error;
    // tolua_error raises a Lua error and does not return, so the conversion below sees only
    // accepted arguments.
    if (!tolua_isnumber(state, 1, 0, &error))
        tolua_error(state, errorText, &error);
    const i64 room = ScriptNumberToInt64(static_cast<double>(lua_tonumber(state, 1)));
    // -5 becomes 0 and 2^25 becomes 2^24, so the cast to int loses nothing.
    return static_cast<int>(room < 0 ? 0 : (room > kMaxRoom ? kMaxRoom : room));
}

int ArrayCreate(lua_State* state)
{
    lua_createtable(state, CheckedRoom(state, "#ferror in function 'acreate'."), 0);
    return 1;
}

int TableCreate(lua_State* state)
{
    lua_createtable(state, 0, CheckedRoom(state, "#ferror in function 'tcreate'."));
    return 1;
}
} // namespace

void RegisterTableCreation(lua_State* state)
{
    lua_register(state, "tcreate", TableCreate);
    lua_register(state, "acreate", ArrayCreate);
}
