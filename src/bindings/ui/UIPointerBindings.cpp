// The element pointer (LuaUIPointer) and the event agent (UIEventLuaAgent).
#include "bindings/ui/UIBindings.h"
#include "script/binding/LuaBinder.h"

void BindUIPointerAndEventAgent(LuaModuleScope& module)
{
    (void)module;
}
