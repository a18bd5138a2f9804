#include "game/movement/VCDravonWalkingLinkEvaluator.h"
#include "game/script/scene/SceneScriptClasses.h"
#include "script/binding/LuaBinder.h"

void RegisterWalkingLinkEvaluatorClass(LuaModuleScope& module)
{
    LuaClassBinding<VCDravonWalkingLinkEvaluator> evaluator(
        module, VCDravonWalkingLinkEvaluator::kRTTIClassName, "LuaBaseClass", nullptr);
}
