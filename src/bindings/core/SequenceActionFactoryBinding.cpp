// The sequence-action factory's rows (gSequenceActionFactory): scripts
// define action classes with typed parameters, and bracket a reload of their
// definitions with BeginLuaActionsSync and EndLuaActionsSync.
#include "bindings/core/CoreBindings.h"
#include "script/binding/LuaBinder.h"
#include "sequences/SequenceActionFactory.h"

void BindSequenceActionFactoryClass(LuaModuleScope& module)
{
    LuaClassBinding<SequenceActionFactory> factory(module, "SequenceActionFactory", nullptr, nullptr);
    factory.Method<&SequenceActionFactory::RegisterLuaSequenceActionClass>("RegisterLuaSequenceActionClass");
    factory.Method<&SequenceActionFactory::AddLuaSequenceActionParam>("AddLuaSequenceActionParam");
    factory.Method<&SequenceActionFactory::BeginLuaActionsSync>("BeginLuaActionsSync");
    factory.Method<&SequenceActionFactory::EndLuaActionsSync>("EndLuaActionsSync");
    factory.Method<&SequenceActionFactory::IsOutdated>("IsOutdated");
    factory.Method<&SequenceActionFactory::SetOutdated>("SetOutdated");
    factory.Method<&SequenceActionFactory::AddSequenceActionLookupParamName>(
        "AddSequenceActionLookupParamName");
}
