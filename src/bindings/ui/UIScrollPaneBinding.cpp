// The UIScrollPane rows.
#include "bindings/ui/UIBindings.h"
#include "script/binding/LuaBinder.h"

void BindUIScrollPaneClass(LuaModuleScope& module)
{
    (void)module;
}
