#include "bindings/ui/UIElementPrefabFunction.h"

#include "script/binding/LuaConversions.h"
#include "script/binding/LuaObjectRuntime.h"
#include "ui/UIElement.h"

#include <lua.hpp>

namespace
{
constexpr const char* kPrefabFunctionName = "uielement_getprefab";

int GetElementPrefab(lua_State* state)
{
    const LuaObjectRef element = ToLuaObject(state, 1, "UIElement", true);
    if (element.status != LuaObjectStatus::Live)
        RaiseLuaObjectError(state, kPrefabFunctionName, 1, element.status, "UIElement");
    const UIElement* self = luabind::FromAddress<const UIElement>(element.address);
    // The prefab's two parts come from the element's recipe; an element
    // made without one has none.
    if (self->GetRecipe() == nullptr)
        return 0;
    // Recipes answer their prefab's parts once elements are built from
    // them; until then no element holds one.
    return 0;
}
} // namespace

void RegisterUIElementPrefabFunction(lua_State* state)
{
    lua_register(state, kPrefabFunctionName, &GetElementPrefab);
}
