#include "script/binding/LuaBinder.h"

#include <tolua++.h>

namespace
{
// Pushes the table `key` of the table on top, creating it when missing.
void PushSubtable(lua_State* state, const char* key)
{
    lua_pushstring(state, key);
    lua_rawget(state, -2);
    if (lua_istable(state, -1))
        return;
    lua_pop(state, 1);
    lua_newtable(state);
    lua_pushstring(state, key);
    lua_pushvalue(state, -2);
    lua_rawset(state, -4);
}

// A row closure without overloads, defaults or self class.
void PushNamedClosure(lua_State* state, const char* name, lua_CFunction function)
{
    lua_pushnil(state);
    lua_pushnil(state);
    lua_pushstring(state, name);
    lua_pushnil(state);
    lua_pushcclosure(state, function, 4);
}
} // namespace

void LuaRowTable::RawFunction(const char* name, lua_CFunction function)
{
    lua_pushstring(m_state, name);
    lua_pushcfunction(m_state, function);
    lua_rawset(m_state, -3);
}

void LuaRowTable::NamedRawFunction(const char* name, lua_CFunction function)
{
    lua_pushnil(m_state);
    lua_pushnil(m_state);
    PushClosure(name, function, nullptr);
}

void LuaRowTable::Constant(const char* name, double value)
{
    tolua_constant(m_state, name, value);
}

void LuaRowTable::PushPrevious(const char* name)
{
    for (const char* registered : m_names)
    {
        if (std::strcmp(registered, name) == 0)
        {
            lua_pushstring(m_state, name);
            lua_rawget(m_state, -2);
            return;
        }
    }
    m_names.push_back(name);
    lua_pushnil(m_state);
}

void LuaRowTable::PushClosure(const char* name, lua_CFunction function, const char* selfClass)
{
    lua_pushstring(m_state, name);
    if (selfClass)
        luaL_getmetatable(m_state, selfClass);
    else
        lua_pushnil(m_state);
    lua_pushcclosure(m_state, function, 4);
    lua_pushstring(m_state, name);
    lua_insert(m_state, -2);
    lua_rawset(m_state, -3);
}

LuaModuleScope::LuaModuleScope(lua_State* state) : LuaRowTable(state)
{
    OpenLuaObjectRuntime(state);
    lua_pushvalue(state, LUA_GLOBALSINDEX);
}

LuaModuleScope::~LuaModuleScope()
{
    lua_pop(m_state, 1);
}

void RegisterLuaMemberAccess(lua_State* state, const char* name, lua_CFunction get, lua_CFunction set)
{
    PushSubtable(state, ".get");
    lua_pushstring(state, name);
    PushNamedClosure(state, name, get);
    lua_rawset(state, -3);
    lua_pop(state, 1);
    if (!set)
        return;
    PushSubtable(state, ".set");
    lua_pushstring(state, name);
    PushNamedClosure(state, name, set);
    lua_rawset(state, -3);
    lua_pop(state, 1);
}

namespace
{
// The ".get" row of an array member: a proxy table whose ".self" is the
// object's own userdata (so that the element rows see a released object or
// a dead view) and whose metatable (upvalue 1) routes indexing to the
// element getter and setter.
int PushArrayProxy(lua_State* state)
{
    lua_settop(state, 1);
    lua_createtable(state, 0, 1);
    lua_pushstring(state, ".self");
    lua_pushvalue(state, 1);
    lua_rawset(state, -3);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_setmetatable(state, -2);
    return 1;
}
} // namespace

void RegisterLuaArrayAccess(lua_State* state, const char* name, lua_CFunction get, lua_CFunction set)
{
    PushSubtable(state, ".get");
    lua_pushstring(state, name);
    lua_createtable(state, 0, 2);
    lua_pushstring(state, "__index");
    PushNamedClosure(state, name, get);
    lua_rawset(state, -3);
    lua_pushstring(state, "__newindex");
    PushNamedClosure(state, name, set);
    lua_rawset(state, -3);
    lua_pushcclosure(state, PushArrayProxy, 1);
    lua_rawset(state, -3);
    lua_pop(state, 1);
}
