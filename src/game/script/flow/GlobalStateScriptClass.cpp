#include "game/script/flow/FlowScriptClasses.h"
#include "game/shelter/DravonGlobalState.h"
#include "script/binding/LuaBinder.h"

void RegisterGlobalStateClass(LuaModuleScope& module)
{
    LuaClassBinding<DravonGlobalState> state(module, DravonGlobalState::kRTTIClassName, "RTTIPropertiesBase",
                                             nullptr);
}
