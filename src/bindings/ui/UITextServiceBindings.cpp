// The text services: GameStringPartitioner and UICreditsHelper.
#include "bindings/ui/UIBindings.h"
#include "script/binding/LuaBinder.h"

void BindUITextServiceClasses(LuaModuleScope& module)
{
    (void)module;
}
