#pragma once
#include "script/binding/LuaBoundType.h"
#include "script/binding/LuaObjectRuntime.h"

#include <lua.hpp>
#include <new>

// A static creation row ("Instance", "new_local") of a plain class: a new
// default-constructed T pushed owned by the script, so the class's collector
// ends it when scripts drop it.
template <typename T> int NewScriptOwned(lua_State* state)
{
    T* object = new (std::nothrow) T();
    if (!object)
        return luaL_error(state, "not enough memory for a '%s' object", LuaBoundType<T>::name);
    if (!PushOwnedLuaObject(state, object, LuaBoundType<T>::name))
        delete object;
    return 1;
}
