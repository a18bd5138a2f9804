#pragma once
#include "bindings/LuaConstantTable.h"

#include <span>

// Registers the UI constants of `constants` in the global module as
// read-only variables: scripts read the numbers, and an assignment raises a
// script error and leaves the value as it was.
void RegisterReadOnlyUIConstants(LuaModuleScope& module, std::span<const LuaConstant> constants);
