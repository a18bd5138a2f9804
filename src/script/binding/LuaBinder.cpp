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

namespace
{
// A module with variables has a metatable of its own: its ".get" table holds
// the getters by name, and its events serve them. Every other name goes to
// the metatable the module had before (kept as the metatable's own
// metatable), else to the module table itself.
constexpr const char* kModuleGetters = ".get";
// The setters of the variables scripts may assign, by name.
constexpr const char* kModuleSetters = ".set";

// Pushes the event `event` (a function or a table) of the metatable that the
// module metatable at `metatable` took over; answers whether one was pushed.
bool PushPreviousModuleEvent(lua_State* state, int metatable, const char* event)
{
    if (!lua_getmetatable(state, metatable))
        return false;
    lua_pushstring(state, event);
    lua_rawget(state, -2);
    lua_remove(state, -2);
    if (lua_isfunction(state, -1) || lua_istable(state, -1))
        return true;
    lua_pop(state, 1);
    return false;
}

// Pushes the function stored under the name at 2 in the table `table` of
// the module metatable at `metatable`, or nothing; answers whether one was
// pushed.
bool PushModuleAccessor(lua_State* state, int metatable, const char* table)
{
    lua_pushstring(state, table);
    lua_rawget(state, metatable);
    if (lua_istable(state, -1))
    {
        lua_pushvalue(state, 2);
        lua_rawget(state, -2);
        lua_remove(state, -2);
        if (lua_isfunction(state, -1))
            return true;
    }
    lua_pop(state, 1);
    return false;
}

bool PushModuleGetter(lua_State* state, int metatable)
{
    return PushModuleAccessor(state, metatable, kModuleGetters);
}

// (module, name): the variable's value, else the previous metatable's answer,
// else nil. Scripts can reach the event through getmetatable and call it on
// any value: only a table is a module (another value's metatable could hand
// out a class's getter, which needs its object).
int ModuleIndexEvent(lua_State* state)
{
    luaL_checktype(state, 1, LUA_TTABLE);
    lua_settop(state, 2);
    if (!lua_getmetatable(state, 1))
    {
        lua_pushnil(state);
        return 1;
    }
    if (PushModuleGetter(state, 3))
    {
        lua_call(state, 0, 1);
        return 1;
    }
    if (!PushPreviousModuleEvent(state, 3, "__index"))
    {
        lua_pushnil(state);
        return 1;
    }
    if (lua_isfunction(state, -1))
    {
        lua_pushvalue(state, 1);
        lua_pushvalue(state, 2);
        lua_call(state, 2, 1);
        return 1;
    }
    lua_pushvalue(state, 2);
    lua_gettable(state, -2);
    return 1;
}

// (module, name, value): a variable's setter, refusing a read-only variable;
// otherwise the previous metatable's event, else a plain store. The plain
// store needs a table (see ModuleIndexEvent).
int ModuleNewIndexEvent(lua_State* state)
{
    luaL_checktype(state, 1, LUA_TTABLE);
    lua_settop(state, 3);
    if (lua_getmetatable(state, 1))
    {
        if (PushModuleGetter(state, 4))
        {
            if (!PushModuleAccessor(state, 4, kModuleSetters))
                return luaL_error(state, "attempt to set the read-only variable '%s'",
                                  lua_tostring(state, 2));
            lua_pushvalue(state, 1);
            lua_pushvalue(state, 3);
            lua_call(state, 2, 0);
            return 0;
        }
        if (PushPreviousModuleEvent(state, 4, "__newindex"))
        {
            if (lua_isfunction(state, -1))
            {
                lua_pushvalue(state, 1);
                lua_pushvalue(state, 2);
                lua_pushvalue(state, 3);
                lua_call(state, 3, 0);
                return 0;
            }
            lua_pushvalue(state, 2);
            lua_pushvalue(state, 3);
            lua_settable(state, -3);
            return 0;
        }
        lua_pop(state, 1);
    }
    lua_rawset(state, 1);
    return 0;
}

// Pushes the module metatable of the table at `module`, giving the table
// one (over its previous metatable) when it has none yet.
void PushModuleMetatable(lua_State* state, int module)
{
    if (lua_getmetatable(state, module))
    {
        lua_pushstring(state, "__index");
        lua_rawget(state, -2);
        const bool ours = lua_tocfunction(state, -1) == &ModuleIndexEvent;
        lua_pop(state, 1);
        if (ours)
            return;
    }
    else
    {
        lua_pushnil(state);
    }
    lua_newtable(state);
    lua_pushstring(state, "__index");
    lua_pushcfunction(state, &ModuleIndexEvent);
    lua_rawset(state, -3);
    lua_pushstring(state, "__newindex");
    lua_pushcfunction(state, &ModuleNewIndexEvent);
    lua_rawset(state, -3);
    if (lua_istable(state, -2))
    {
        lua_pushvalue(state, -2);
        lua_setmetatable(state, -2);
    }
    lua_remove(state, -2);
    lua_pushvalue(state, -1);
    lua_setmetatable(state, module);
}
} // namespace

void LuaRowTable::ReadOnlyVariable(const char* name, lua_CFunction get)
{
    Variable(name, get, nullptr);
}

void LuaRowTable::Variable(const char* name, lua_CFunction get, lua_CFunction set)
{
    const int module = lua_gettop(m_state);
    // A plain field of that name would hide the variable.
    lua_pushstring(m_state, name);
    lua_pushnil(m_state);
    lua_rawset(m_state, module);
    PushModuleMetatable(m_state, module);
    const struct
    {
        const char* table;
        lua_CFunction function;
    } accessors[] = {{kModuleGetters, get}, {kModuleSetters, set}};
    for (const auto& accessor : accessors)
    {
        PushSubtable(m_state, accessor.table);
        lua_pushstring(m_state, name);
        if (accessor.function)
            PushNamedClosure(m_state, name, accessor.function);
        else
            lua_pushnil(m_state);
        lua_rawset(m_state, -3);
        lua_pop(m_state, 1);
    }
    lua_pop(m_state, 1);
}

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

LuaNamedModuleScope::LuaNamedModuleScope(LuaModuleScope& module, const char* name)
    : LuaRowTable(module.GetState())
{
    PushSubtable(m_state, name);
}

LuaNamedModuleScope::~LuaNamedModuleScope()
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
