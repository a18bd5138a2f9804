#include "script/LuaClassTable.h"

#include <cstring>
#include <lua.hpp>

namespace
{
// Registry key of the pointer -> userdata cache. The cache holds its values
// strongly: declared classes have no collector, so an object keeps its script
// fields until the engine releases it.
const char kObjectCacheKey = 0;

// Guards the walks up a class hierarchy against a cycle a script made with
// setmetatable.
constexpr int kMaxClassDepth = 64;

int AbsoluteIndex(lua_State* state, int index)
{
    return index > 0 || index <= LUA_REGISTRYINDEX ? index : lua_gettop(state) + index + 1;
}

// Reads key (at 2) of receiver (at 1): an object's own fields first, then its
// class and that class's bases. Raw reads only, so it never raises.
int IndexEvent(lua_State* state)
{
    if (lua_type(state, 1) == LUA_TUSERDATA)
    {
        lua_getfenv(state, 1);
        if (lua_istable(state, -1))
        {
            lua_pushvalue(state, 2);
            lua_rawget(state, -2);
            if (!lua_isnil(state, -1))
                return 1;
            lua_pop(state, 1);
        }
        lua_pop(state, 1);
    }
    if (!lua_getmetatable(state, 1))
        return 0;
    for (int depth = 0; depth < kMaxClassDepth; ++depth)
    {
        lua_pushvalue(state, 2);
        lua_rawget(state, -2);
        if (!lua_isnil(state, -1))
            return 1;
        lua_pop(state, 1);
        if (!lua_getmetatable(state, -1))
            break;
        lua_remove(state, -2);
    }
    lua_pushnil(state);
    return 1;
}

// Writes go to an object's own fields, or straight into a class table.
int NewIndexEvent(lua_State* state)
{
    if (lua_type(state, 1) == LUA_TUSERDATA)
    {
        lua_getfenv(state, 1);
        if (!lua_istable(state, -1))
            return 0;
        lua_replace(state, 1);
    }
    if (lua_istable(state, 1))
        lua_rawset(state, 1);
    return 0;
}

// Whether the class table at `derived` is, or inherits from, the one at `base`.
bool DerivesFrom(lua_State* state, int derived, int base)
{
    derived = AbsoluteIndex(state, derived);
    base = AbsoluteIndex(state, base);
    lua_pushvalue(state, derived);
    for (int depth = 0; depth < kMaxClassDepth; ++depth)
    {
        if (lua_rawequal(state, -1, base))
        {
            lua_pop(state, 1);
            return true;
        }
        if (!lua_getmetatable(state, -1))
            break;
        lua_remove(state, -2);
    }
    lua_pop(state, 1);
    return false;
}

void PushObjectCache(lua_State* state)
{
    lua_pushlightuserdata(state, const_cast<char*>(&kObjectCacheKey));
    lua_rawget(state, LUA_REGISTRYINDEX);
    if (lua_istable(state, -1))
        return;
    lua_pop(state, 1);
    lua_newtable(state);
    lua_pushlightuserdata(state, const_cast<char*>(&kObjectCacheKey));
    lua_pushvalue(state, -2);
    lua_rawset(state, LUA_REGISTRYINDEX);
}
} // namespace

void DefineScriptClass(lua_State* state, const char* name, const char* baseName)
{
    lua_newtable(state);
    const int classTable = lua_gettop(state);
    lua_pushcfunction(state, IndexEvent);
    lua_setfield(state, classTable, "__index");
    lua_pushcfunction(state, NewIndexEvent);
    lua_setfield(state, classTable, "__newindex");

    lua_pushvalue(state, classTable);
    lua_setfield(state, LUA_REGISTRYINDEX, name);
    lua_pushvalue(state, classTable);
    lua_pushstring(state, name);
    lua_rawset(state, LUA_REGISTRYINDEX);

    if (baseName && *baseName && std::strcmp(baseName, name) != 0)
    {
        lua_getfield(state, LUA_REGISTRYINDEX, baseName);
        if (!lua_istable(state, -1))
        {
            lua_pop(state, 1);
            DefineScriptClass(state, baseName, nullptr);
            lua_getfield(state, LUA_REGISTRYINDEX, baseName);
        }
        lua_setmetatable(state, classTable);
    }

    lua_pushstring(state, name);
    lua_pushvalue(state, classTable);
    lua_rawset(state, LUA_GLOBALSINDEX);
    lua_pop(state, 1);
}

bool PushScriptObject(lua_State* state, void* object, const char* className)
{
    if (!object || !className)
    {
        lua_pushnil(state);
        return false;
    }
    lua_getfield(state, LUA_REGISTRYINDEX, className);
    if (!lua_istable(state, -1))
    {
        lua_pop(state, 1);
        lua_pushnil(state);
        return false;
    }
    const int classTable = lua_gettop(state);
    PushObjectCache(state);
    const int cache = lua_gettop(state);

    lua_pushlightuserdata(state, object);
    lua_rawget(state, cache);
    if (lua_isuserdata(state, -1))
    {
        // Pushed before: keep the more specific of the two classes, so that a
        // base-class push does not hide the methods of the object's own class.
        if (lua_getmetatable(state, -1))
        {
            const bool keep = lua_rawequal(state, -1, classTable) || DerivesFrom(state, -1, classTable);
            lua_pop(state, 1);
            if (!keep)
            {
                lua_pushvalue(state, classTable);
                lua_setmetatable(state, -2);
            }
        }
    }
    else
    {
        lua_pop(state, 1);
        void** slot = static_cast<void**>(lua_newuserdata(state, sizeof(void*)));
        *slot = object;
        lua_pushvalue(state, classTable);
        lua_setmetatable(state, -2);
        lua_newtable(state);
        lua_setfenv(state, -2);
        lua_pushlightuserdata(state, object);
        lua_pushvalue(state, -2);
        lua_rawset(state, cache);
    }
    lua_replace(state, classTable);
    lua_settop(state, classTable);
    return true;
}

void ForgetScriptObject(lua_State* state, void* object)
{
    if (!object)
        return;
    PushObjectCache(state);
    lua_pushlightuserdata(state, object);
    lua_pushnil(state);
    lua_rawset(state, -3);
    lua_pop(state, 1);
}

const char* ScriptClassNameOf(lua_State* state, int index, bool* isClassTable)
{
    index = AbsoluteIndex(state, index);
    const int type = lua_type(state, index);
    *isClassTable = type == LUA_TTABLE;
    if (type == LUA_TTABLE)
        lua_pushvalue(state, index);
    else if (type != LUA_TUSERDATA || !lua_getmetatable(state, index))
        return nullptr;
    lua_rawget(state, LUA_REGISTRYINDEX);
    // The registry keeps the name alive while the class exists.
    const char* name = lua_type(state, -1) == LUA_TSTRING ? lua_tostring(state, -1) : nullptr;
    lua_pop(state, 1);
    return name;
}
