/*
 * Formats the Lua call stack as text lines for a caller's sink. For each frame, every local is
 * pushed in turn, described by type and value from the top of the stack, sent to the sink and
 * popped again. The helpers share that convention: they read index -1 and leave the stack height
 * unchanged.
 */
#include "script/LuaStackDump.h"

#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "script/binding/LuaObjectRuntime.h"

#include <cstdio>
#include <lua.hpp>

namespace
{
constexpr size_t kLineSize = 4096;
constexpr const char* kUnsupported = "<unsupported yet>";

// The type name shown for the value on top: the bound class name for engine
// objects, "class " and the name for class tables.
const char* DescribeType(lua_State* state, char* buffer, size_t size)
{
    bool isClassTable = false;
    const char* className = LuaClassNameOf(state, -1, &isClassTable);
    // Values without a bound class show their plain Lua type, such as "table"; the class table of
    // Vector shows "class Vector", an object of it just "Vector".
    if (!className)
        return lua_typename(state, lua_type(state, -1));
    if (!isClassTable)
        return className;
    std::snprintf(buffer, size, "class %s", className);
    return buffer;
}

// Whether the engine object on top is of the class `name` (or derives from
// it); its address is then in `address`. Released objects are not.
bool IsObjectOf(lua_State* state, const char* name, const void** address)
{
    // Light userdata is ruled out first, since it has no block holding an object pointer. When
    // there is no metatable nothing is pushed, so this return needs no pop.
    if (lua_type(state, -1) != LUA_TUSERDATA || !lua_getmetatable(state, -1))
        return false;
    const bool matches = LuaClassDerivesFrom(state, -1, name);
    // The metatable covered the object; popping it puts the object back at -1 for the read of its
    // pointer, which is null once released.
    lua_pop(state, 1);
    *address = matches ? *static_cast<void* const*>(lua_touserdata(state, -1)) : nullptr;
    return *address != nullptr;
}

const char* DescribeObject(lua_State* state, char* buffer, size_t size)
{
    const void* address = nullptr;
    if (IsObjectOf(state, "Vector", &address))
    {
        const Vector& v = *static_cast<const Vector*>(address);
        std::snprintf(buffer, size, "[%f %f %f %f]", v.x, v.y, v.z, v.w);
        return buffer;
    }
    if (IsObjectOf(state, "Matrix", &address))
    {
        const Matrix& m = *static_cast<const Matrix*>(address);
        std::snprintf(buffer, size, "[%f %f %f %f],[%f %f %f %f],[%f %f %f %f],[%f %f %f %f]", m.rows[0].x,
                      m.rows[0].y, m.rows[0].z, m.rows[0].w, m.rows[1].x, m.rows[1].y, m.rows[1].z,
                      m.rows[1].w, m.rows[2].x, m.rows[2].y, m.rows[2].z, m.rows[2].w, m.rows[3].x,
                      m.rows[3].y, m.rows[3].z, m.rows[3].w);
        return buffer;
    }
    // Entities, and every other object, are not described.
    return kUnsupported;
}

const char* DescribeValue(lua_State* state, char* buffer, size_t size)
{
    switch (lua_type(state, -1))
    {
    case LUA_TUSERDATA:
        return DescribeObject(state, buffer, size);
    case LUA_TSTRING:
        // For a real string this returns the interpreter's own characters without converting,
        // valid while the value stays on the stack.
        return lua_tostring(state, -1);
    case LUA_TNUMBER:
        // Formatted here: lua_tostring would convert the value in place,
        // which allocates.
        std::snprintf(buffer, size, "%.14g", static_cast<double>(lua_tonumber(state, -1)));
        return buffer;
    case LUA_TBOOLEAN:
        return lua_toboolean(state, -1) ? "true" : "false";
    // Nil, tables, functions, threads and light userdata end up here.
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
    // lua_getstack returns 0 past the outermost frame, which ends the walk.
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
            // Pushes the local's value, or returns null and pushes nothing after the last one.
            const char* name = lua_getlocal(state, &frame, local);
            if (!name)
                break;
            char typeBuffer[256];
            char valueBuffer[1024];
            const char* type = DescribeType(state, typeBuffer, sizeof(typeBuffer));
            const char* value = DescribeValue(state, valueBuffer, sizeof(valueBuffer));
            std::snprintf(line, sizeof(line), "\t(%d) %s - type %s - value %s\n", local, name, type, value);
            sink(context, line);
            // Popped only after the sink has run, because the text may point into the value.
            lua_pop(state, 1);
        }
    }
}
