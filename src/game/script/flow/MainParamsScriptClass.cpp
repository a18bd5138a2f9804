#include "game/config/DravonMainParams.h"
#include "game/script/GameScriptVariables.h"
#include "game/script/flow/FlowScriptClasses.h"
#include "script/binding/LuaBinder.h"

// The four getters read the same fields as the configuration keys "Chance
// To Hurt <0,1>", "Add Wounds" and "Dont Hurt When Wounds Level Above"
// (group "Hurt during remove blockade") and "DebugSkipIntro".
namespace MainParamsScriptClass
{
float GetChanceToHurtRow(DravonMainParams& self)
{
    return self.m_chanceToHurt01;
}

float GetAddWoundsRow(DravonMainParams& self)
{
    return self.m_addWounds;
}

float GetDontHurtWhenWoundsAboveRow(DravonMainParams& self)
{
    return self.m_dontHurtWhenWoundsLevelAbove;
}

bool GetDebugSkipIntroRow(DravonMainParams& self)
{
    return self.m_debugSkipIntro;
}
} // namespace MainParamsScriptClass

void RegisterMainParamsClass(LuaModuleScope& module)
{
    using namespace MainParamsScriptClass;
    LuaClassBinding<DravonMainParams> params(module, DravonMainParams::kRTTIClassName, "LuaBaseClass",
                                             nullptr);
    RegisterMainParamsVariables(params);
    params.Method<&GetChanceToHurtRow>("GetChanceToHurt");
    params.Method<&GetAddWoundsRow>("GetAddWounds");
    params.Method<&GetDontHurtWhenWoundsAboveRow>("GetDontHurtWhenWoundsAbove");
    params.Method<&GetDebugSkipIntroRow>("GetDebugSkipIntro");
}
