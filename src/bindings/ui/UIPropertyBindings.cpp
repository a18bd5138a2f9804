// StringReplacementContainer, UIProperties and the variable gUIProperties.
#include "bindings/ui/UIBindings.h"
#include "core/names/NameString.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaObjectRuntime.h"
#include "text/StringReplacementContainer.h"
#include "ui/UIProperties.h"

#include <lua.hpp>

namespace
{
void AddText(StringReplacementContainer& self, const char* name, const char* text)
{
    self.Add(name, text);
}
// Taken for a number, or a text Lua reads as one ("07" stores "7").
void AddNumber(StringReplacementContainer& self, const char* name, i32 value)
{
    self.Add(name, value);
}
// Values go; the body stays, so text elements sharing it see it empty.
void ClearValues(StringReplacementContainer& self)
{
    self.Clear(false);
}

void SetText(UIProperties& self, const char* name, const char* text)
{
    self.SetText(NameString(name), text);
}
void SetTextLocalized(UIProperties& self, const char* name, const char* key)
{
    self.SetTextLocalized(NameString(name), key);
}

// gUIProperties reads as the engine's one bag.
int GetGlobalProperties(lua_State* state)
{
    PushLuaObject(state, &GetUIProperties(), "UIProperties");
    return 1;
}
// Assigning (module, bag) gives the engine's bag copies of that bag's
// records; anything but a live bag is refused with a script error.
int SetGlobalProperties(lua_State* state)
{
    const UIProperties* source = luabind::RequireObject<const UIProperties>(state, 2, true);
    GetUIProperties().CopyRecordsFrom(*source);
    return 0;
}
} // namespace

void BindUIPropertyClasses(LuaModuleScope& module)
{
    {
        LuaClassBinding<StringReplacementContainer> container(
            module, "StringReplacementContainer", nullptr,
            &luabind::CollectByDelete<StringReplacementContainer>);
        container.NamedRawFunction("Instance", &luabind::ConstructorThunk<StringReplacementContainer, true>);
        container.Method<&ClearValues>("Clear");
        container.Method<&AddText>("Add");
        container.Method<&AddNumber>("Add");
        container.Method<&StringReplacementContainer::AddLocalized>("AddLocalized");
    }
    {
        LuaClassBinding<UIProperties> properties(module, "UIProperties", nullptr, nullptr);
        properties.Method<&SetText>("SetText");
        properties.Method<&SetTextLocalized>("SetTextLocalized");
    }
    module.Variable("gUIProperties", &GetGlobalProperties, &SetGlobalProperties);
}
