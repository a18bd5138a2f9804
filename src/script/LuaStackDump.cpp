#include "script/LuaStackDump.h"

#include "script/LuaClassTable.h"

#include <cstdio>
#include <lua.hpp>

namespace
{
constexpr size_t kLineSize = 4096;
constexpr const char* kUnsupported = "<unsupported yet>";

// The type name shown for the value on top: the class name for objects of a
// script class, "class " and the name for class tables.
const char* DescribeType(lua_State* state, char* buffer, size_t size)
{
    bool isClassTable = false;
    const char* className = ScriptClassNameOf(state, -1, &isClassTable);
    if (!className)
        return lua_typename(state, lua_type(state, -1));
    if (!isClassTable)
        return className;
    std::snprintf(buffer, size, "class %s", className);
    return buffer;
}

const char* DescribeValue(lua_State* state, char* buffer, size_t size)
{
    switch (lua_type(state, -1))
    {
    case LUA_TSTRING:
        return lua_tostring(state, -1);
    case LUA_TNUMBER:
        // Formatted here: lua_tostring would convert the value in place,
        // which allocates.
        std::snprintf(buffer, size, "%.14g", static_cast<double>(lua_tonumber(state, -1)));
        return buffer;
    case LUA_TBOOLEAN:
        return lua_toboolean(state, -1) ? "true" : "false";
    default:
        return kUnsupported;
    }
}
} // namespace

void DumpLuaStack(lua_State* state, LuaStackLineSink sink, void* context)
{
    if (!state || !sink)
        return;
    char line[kLineSize];
    lua_Debug frame;
    for (int level = 0; lua_getstack(state, level, &frame); ++level)
    {
        if (!lua_getinfo(state, "nSl", &frame))
            break;
        std::snprintf(line, sizeof(line), "(%d) %s: %s:%s %s [line: %d] [defined: %d]\n", level, frame.what,
                      frame.namewhat, frame.short_src, frame.name ? frame.name : "?", frame.currentline,
                      frame.linedefined);
        sink(context, line);

        for (int local = 1;; ++local)
        {
            const char* name = lua_getlocal(state, &frame, local);
            if (!name)
                break;
            char typeBuffer[256];
            char valueBuffer[64];
            const char* type = DescribeType(state, typeBuffer, sizeof(typeBuffer));
            const char* value = DescribeValue(state, valueBuffer, sizeof(valueBuffer));
            std::snprintf(line, sizeof(line), "\t(%d) %s - type %s - value %s\n", local, name, type, value);
            sink(context, line);
            lua_pop(state, 1);
        }
    }
}
