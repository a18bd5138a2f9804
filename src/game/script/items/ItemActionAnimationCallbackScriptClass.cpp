#include "game/items/DravonItemActionAnimationCallbackObject.h"
#include "game/items/VCDravonItemAction.h"
#include "game/script/items/ItemScriptClasses.h"
#include "script/binding/LuaBinder.h"

namespace ItemActionAnimationCallbackScriptClass
{
// A callback of `action` for the script to hand to an animation; the
// action owns it (scripts never delete it). Nil, or anything that is no
// action, gives nil.
DravonItemActionAnimationCallbackObject* InstanceRow(VCDravonItemAction* action)
{
    return DravonItemActionAnimationCallbackObject::Create(action);
}
} // namespace ItemActionAnimationCallbackScriptClass

void RegisterItemActionAnimationCallbackClass(LuaModuleScope& module)
{
    using namespace ItemActionAnimationCallbackScriptClass;
    LuaClassBinding<DravonItemActionAnimationCallbackObject> callback(
        module, DravonItemActionAnimationCallbackObject::kScriptClassName, "AnimationCallbackObject",
        nullptr);
    callback.Static<&InstanceRow>("Instance");
}
