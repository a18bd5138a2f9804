#include "bindings/packages/LuaPackageOpeners.h"
#include "bindings/ui/UIBindings.h"
#include "bindings/ui/UIElementPrefabFunction.h"
#include "script/LuaWrapper.h"

// The UI script functions: two globals on top of the UI package's classes,
// uitext_printtable (a script table printed into a text box) and
// uielement_getprefab (the prefab an element's recipe names).
void OpenUIScriptFunctionsPackage(LuaWrapper& host)
{
    lua_State* state = host.GetState();
    RegisterUITextPrintTable(state);
    RegisterUIElementPrefabFunction(state);
}
