#include "game/entities/DravonGameEntity.h"
#include "game/movement/VCDravonWalkingLinkEvaluator.h"
#include "game/script/scene/SceneScriptClasses.h"
#include "script/binding/LuaBinder.h"

namespace WalkingLinkEvaluatorScriptClass
{
// The script's own answer for `walker` (none for anything but a game
// entity), as while walking: direction flag false.
bool EvaluateRow(VCDravonWalkingLinkEvaluator& self, Entity* walker)
{
    return self.Evaluate(DravonGameEntity::From(walker), false);
}

// The evaluator leaves the script host's cache and is deleted; the links
// and the grid hold it weakly, so they lose it. The script object reads as
// released afterwards.
void ReleaseRow(VCDravonWalkingLinkEvaluator& self)
{
    self.DestroyFromScript();
}
} // namespace WalkingLinkEvaluatorScriptClass

void RegisterWalkingLinkEvaluatorClass(LuaModuleScope& module)
{
    using namespace WalkingLinkEvaluatorScriptClass;
    module.DeclareType<Entity>("Entity");
    LuaClassBinding<VCDravonWalkingLinkEvaluator> evaluator(
        module, VCDravonWalkingLinkEvaluator::kRTTIClassName, "LuaBaseClass", nullptr);
    evaluator.Method<&EvaluateRow>("Evaluate");
    evaluator.Method<&ReleaseRow>("Release");
}
