// StringReplacementContainer, UIProperties and the variable gUIProperties.
#include "bindings/ui/UIBindings.h"
#include "script/binding/LuaBinder.h"

void BindUIPropertyClasses(LuaModuleScope& module)
{
    (void)module;
}
