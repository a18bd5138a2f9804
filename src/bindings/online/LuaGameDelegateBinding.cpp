#include "bindings/LuaGameDelegate.h"
#include "bindings/online/OnlineBindings.h"
#include "script/binding/LuaBinder.h"

// The script-backed delegate as its own script methods see it (self of the
// delegate target). The class has no script base: the engine's hooks reach
// scripts as its methods, not the GameDelegate rows.
void BindLuaGameDelegateClass(LuaModuleScope& module)
{
    LuaClassBinding<LuaGameDelegate> rows(module, "LuaGameDelegate", nullptr, nullptr);
    rows.Method<&LuaGameDelegate::RunSceneLocalLuaFiles>("RunSceneLocalLuaFiles");
}
