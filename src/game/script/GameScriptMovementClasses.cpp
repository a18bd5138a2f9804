/*
 * Puts four movement classes into the script package, each through a binding that lives only as
 * long as its register function. The cell's binding is handed on, so that its variables land in
 * the class table it has open. The graph and the link evaluator get a class and a script base
 * here, but no rows. The field of vision has no script base and gets two methods, bound to free
 * functions that take the object first.
 */
#include "game/script/GameScriptMovementClasses.h"

#include "game/movement/Dravon.h"
#include "game/movement/DravonCellDescriptor.h"
#include "game/movement/DravonFieldOfVision.h"
#include "game/movement/VCDravonWalkingLinkEvaluator.h"
#include "game/script/GameScriptVariables.h"
#include "script/binding/LuaBinder.h"

namespace GameScriptMovementClasses
{
// The field of vision's rows; the second flag is optional and false.
void EnableVisionRow(DravonFieldOfVision& self, bool enable, bool secondFlag)
{
    self.Enable(enable, secondFlag);
}

bool IsVisionEnabledRow(DravonFieldOfVision& self)
{
    return self.IsEnabled();
}
} // namespace GameScriptMovementClasses

void RegisterCellDescriptorClass(LuaModuleScope& module)
{
    LuaClassBinding<DravonCellDescriptor> cell(module, DravonCellDescriptor::kRTTIClassName, "LuaBaseClass",
                                               nullptr);
    // Needs `cell` still alive: Room and StubRoom go into its open class table.
    RegisterCellDescriptorVariables(cell);
}

void RegisterWalkingGraphClass(LuaModuleScope& module)
{
    LuaClassBinding<Dravon> graph(module, Dravon::kRTTIClassName, "LuaBaseClass", nullptr);
}

void RegisterWalkingLinkEvaluatorClass(LuaModuleScope& module)
{
    LuaClassBinding<VCDravonWalkingLinkEvaluator> evaluator(
        module, VCDravonWalkingLinkEvaluator::kRTTIClassName, "LuaBaseClass", nullptr);
}

void RegisterFieldOfVisionClass(LuaModuleScope& module)
{
    using namespace GameScriptMovementClasses;
    // The frame's work and the line tests stay with the game.
    LuaClassBinding<DravonFieldOfVision> vision(module, DravonFieldOfVision::kScriptClassName, nullptr,
                                                nullptr);
    // A script's Enable(true) reaches the row as (true, false); Enable(true, true) passes both
    // flags on.
    vision.Method<&EnableVisionRow>("Enable", luabind::Defaults<bool>{{false}});
    vision.Method<&IsVisionEnabledRow>("IsEnabled");
}
