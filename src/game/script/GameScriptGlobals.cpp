#include "game/script/GameScriptGlobals.h"

#include "script/binding/LuaBinder.h"

void RegisterSceneGlobal(LuaModuleScope&) {}
void RegisterDiaryGlobal(LuaModuleScope&) {}
void RegisterHeritageManagerGlobal(LuaModuleScope&) {}
void RegisterGlobalStateGlobal(LuaModuleScope&) {}
void RegisterFieldOfVisionGlobal(LuaModuleScope&) {}
