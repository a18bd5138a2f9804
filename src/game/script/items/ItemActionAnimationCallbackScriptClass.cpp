#include "game/items/DravonItemActionAnimationCallbackObject.h"
#include "game/script/items/ItemScriptClasses.h"
#include "script/binding/LuaBinder.h"

void RegisterItemActionAnimationCallbackClass(LuaModuleScope& module)
{
    LuaClassBinding<DravonItemActionAnimationCallbackObject> callback(
        module, "DravonItemActionAnimationCallbackObject", "AnimationCallbackObject", nullptr);
}
