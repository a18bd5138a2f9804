/*
 * Lets scripts ask which prefab a UI element came from: the registered callback checks its
 * argument, goes from the element to its recipe, and copies two names through stack buffers onto
 * the Lua stack.
 */
#include "bindings/ui/UIElementPrefabFunction.h"

#include "script/binding/LuaConversions.h"
#include "script/binding/LuaObjectRuntime.h"
#include "ui/UIElement.h"
#include "ui/recipes/UIElementRecipe.h"

#include <lua.hpp>

namespace
{
// Shared by the registration and the argument error, so the two always agree.
constexpr const char* kPrefabFunctionName = "uielement_getprefab";

int GetElementPrefab(lua_State* state)
{
    const LuaObjectRef element = ToLuaObject(state, 1, "UIElement", true);
    if (element.status != LuaObjectStatus::Live)
        RaiseLuaObjectError(state, kPrefabFunctionName, 1, element.status, "UIElement");
    const UIElement* self = luabind::FromAddress<const UIElement>(element.address);
    // The prefab's two parts come from the element's recipe; an element
    // made without one, or a recipe without a prefab, answers nothing.
    const UIElementRecipe* recipe = self->GetRecipe();
    if (recipe == nullptr)
        return 0;
    // One extra char leaves room for the terminating null.
    char templatePath[UIElementRecipe::kMaxPrefabPathCharacters + 1];
    char recipeName[UIElementRecipe::kMaxPrefabPathCharacters + 1];
    // Both parts are fetched before either is pushed, so a script gets two values or none.
    if (!recipe->GetPrefabTemplatePath(templatePath, sizeof(templatePath)) ||
        !recipe->GetPrefabRecipeName(recipeName, sizeof(recipeName)))
        return 0;
    // Lua copies the text, so the local buffers may end with this call.
    lua_pushstring(state, templatePath);
    lua_pushstring(state, recipeName);
    return 2;
}
} // namespace

void RegisterUIElementPrefabFunction(lua_State* state)
{
    lua_register(state, kPrefabFunctionName, &GetElementPrefab);
}
