#include "bindings/ui/UIElementCreation.h"

#include "script/binding/LuaConversions.h"
#include "ui/UIElement.h"

#include <lua.hpp>

namespace
{
// Forgets the script values of `element` and its whole subtree (their
// ownership too), so that no script-owned descendant is collected again
// after the subtree's release, even when no script host is installed to
// hear of it (while the interpreter closes).
void ForgetScriptValues(lua_State* state, UIElement* element)
{
    ReleaseLuaObject(state, luabind::ToAddress(element), element->GetLuaClassName());
    for (UIElement* child = element->GetFirstChild(); child; child = child->GetNextSibling())
        ForgetScriptValues(state, child);
}
} // namespace

int uicreation::CollectUIElement(lua_State* state)
{
    void* block = lua_touserdata(state, 1);
    void* address = block ? *static_cast<void**>(block) : nullptr;
    if (!address)
        return 0;
    UIElement* element = luabind::FromAddress<UIElement>(address);
    ForgetScriptValues(state, element);
    element->Release();
    return 0;
}

int uicreation::PushNewElement(lua_State* state, UIElement* element, const char* className, bool owned)
{
    if (!element)
        return luaL_error(state, "not enough memory for a '%s' object", className ? className : "UIElement");
    void* address = luabind::ToAddress(element);
    const bool pushed =
        owned ? PushOwnedLuaObject(state, address, className) : PushLuaObject(state, address, className);
    if (!pushed)
        element->Release();
    return 1;
}
