#pragma once
#include "bindings/LuaGameDelegate.h"

// The script delegate under the class name the project's main script defines
// its delegate methods in: the game's delegate is "DravonGameDelegate". The
// game's own start-up and tick lie above the bindings; these tests exercise
// only the script side of each hook.
class MainScriptDelegate : public LuaGameDelegate
{
public:
    const char* GetLuaClassName() const override { return "DravonGameDelegate"; }
};
