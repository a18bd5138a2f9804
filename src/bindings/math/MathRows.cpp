/*
 * Turns a script argument into a checked 0-based index for the math rows, or raises a script error
 * that names the calling row.
 */
#include "bindings/math/MathBindings.h"

#include "script/ScriptIntegers.h"
#include "script/binding/LuaConversions.h"

#include <lua.hpp>

int RequireMathIndex(lua_State* state, int index, int count)
{
    // The type is compared strictly, so a numeric string such as "3" is refused too. luaL_error
    // does not return.
    if (lua_type(state, index) != LUA_TNUMBER)
        luaL_error(state, "error in function '%s'.\n     index is '%s'; 'number' expected.\n",
                   luabind::FunctionName(state), luaL_typename(state, index));
    const double number = static_cast<double>(lua_tonumber(state, index));
    const i64 value = ScriptNumberToInt64(number);
    // The range is tested in 64 bits, before narrowing, so large values cannot wrap into it. With
    // a count of 8, -0.5 truncates to 0 and passes.
    if (value < 0 || value >= count)
        luaL_error(state, "error in function '%s'.\n     index %f is out of range (0 to %d).\n",
                   luabind::FunctionName(state), number, count - 1);
    return static_cast<int>(value);
}
