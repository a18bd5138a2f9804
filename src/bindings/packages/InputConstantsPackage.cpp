#include "bindings/input/InputBindings.h"
#include "bindings/packages/LuaPackageOpeners.h"
#include "script/LuaWrapper.h"
#include "script/binding/LuaBinder.h"

// The input-constants package: the key and pad-button codes scripts compare
// input against, all in the global table; no classes or functions.
void OpenInputConstantsPackage(LuaWrapper& host)
{
    LuaModuleScope module(host.GetState());
    BindKeyboardConstants(module);
    BindGamepadConstants(module);
}
