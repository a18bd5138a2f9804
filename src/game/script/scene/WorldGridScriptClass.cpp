#include "game/movement/Dravon.h"
#include "game/movement/DravonCellDescriptor.h"
#include "game/script/GameScriptVariables.h"
#include "game/script/scene/SceneScriptClasses.h"
#include "script/binding/LuaBinder.h"

void RegisterCellDescriptorClass(LuaModuleScope& module)
{
    LuaClassBinding<DravonCellDescriptor> cell(module, DravonCellDescriptor::kRTTIClassName, "LuaBaseClass",
                                               nullptr);
    RegisterCellDescriptorVariables(cell);
}

void RegisterWalkingGraphClass(LuaModuleScope& module)
{
    LuaClassBinding<Dravon> graph(module, Dravon::kRTTIClassName, "LuaBaseClass", nullptr);
}
