#include "bindings/packages/LuaPackageOpeners.h"
#include "bindings/ui/UIBindings.h"
#include "script/LuaWrapper.h"
#include "script/binding/LuaBinder.h"

// The UI package: the element model's constants, the element, the element
// classes scripts construct and the screen.
void OpenUIPackage(LuaWrapper& host)
{
    LuaModuleScope module(host.GetState());
    BindUIElementConstants(module);
    BindUIElementClass(module);
    BindUIElementKindClasses(module);
    BindUIScreenClass(module);
}
