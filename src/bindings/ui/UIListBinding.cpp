// The UIList rows.
#include "bindings/ui/UIBindings.h"
#include "script/binding/LuaBinder.h"

void BindUIListClass(LuaModuleScope& module)
{
    (void)module;
}
