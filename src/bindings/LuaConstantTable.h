#pragma once
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaObjectRuntime.h"

#include <span>

// One global constant of a package: its script name and its value, which
// scripts read as a number.
struct LuaConstant
{
    const char* name;
    double value;
};

// Sets every constant of `constants` in the module (the global one or a
// named one), in table order.
inline void RegisterConstants(LuaRowTable& module, std::span<const LuaConstant> constants)
{
    for (const LuaConstant& constant : constants)
        module.Constant(constant.name, constant.value);
}

// Stores under `name`, in the class table on top of the stack, a read-only
// view of the engine value `value`, which lives for the whole run (a class's
// shared constants: rows that change a value refuse the view).
template <typename T> void RegisterConstantView(lua_State* state, const char* name, const T* value)
{
    lua_pushstring(state, name);
    PushLuaView(state, const_cast<T*>(value), LuaBoundType<T>::Name(true), 0);
    lua_rawset(state, -3);
}
