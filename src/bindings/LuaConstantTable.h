#pragma once
#include "script/binding/LuaBinder.h"

#include <span>

// One global constant of a package: its script name and its value, which
// scripts read as a number.
struct LuaConstant
{
    const char* name;
    double value;
};

// Sets every constant of `constants` in the module, in table order.
inline void RegisterConstants(LuaModuleScope& module, std::span<const LuaConstant> constants)
{
    for (const LuaConstant& constant : constants)
        module.Constant(constant.name, constant.value);
}
