#include "game/config/DravonMainParams.h"
#include "game/script/GameScriptVariables.h"
#include "game/script/flow/FlowScriptClasses.h"
#include "script/binding/LuaBinder.h"

void RegisterMainParamsClass(LuaModuleScope& module)
{
    LuaClassBinding<DravonMainParams> params(module, DravonMainParams::kRTTIClassName, "LuaBaseClass",
                                             nullptr);
    RegisterMainParamsVariables(params);
}
