/*
 * Exposes the UTF-16 string class to scripts, using small adapter functions where a member cannot
 * be bound as it stands.
 */
#include "script/LuaUnicodeStringBinding.h"

#include "script/LuaUnicodeString.h"
#include "script/binding/LuaBinder.h"

namespace
{
LuaUnicodeString Instance()
{
    return LuaUnicodeString();
}

LuaUnicodeString InstanceOfText(const unichar* text)
{
    return LuaUnicodeString(text);
}

void AppendChar(LuaUnicodeString& string, unichar code)
{
    // The result is dropped: a script sees a failed growth only as an unchanged length, while the
    // string logs it.
    string.AppendChar(code);
}

luabind::LuaLightPointer GetUnicharPtr(const LuaUnicodeString& string)
{
    // Hands out the string's own buffer, not a copy, so the pointer goes stale once the string
    // grows or is destroyed.
    return {string.GetUnicharPtr()};
}
} // namespace

void BindLuaUnicodeString(LuaModuleScope& module)
{
    module.DeclareType<unichar>("unichar");
    LuaClassBinding<LuaUnicodeString> strings(module, "LuaUnicodeString", nullptr,
                                              &luabind::CollectByDelete<LuaUnicodeString>);
    strings.Constructor<>();
    strings.Destructor();
    // Registered in reverse of the order they are tried in.
    strings.Static<&Instance>("Instance");
    strings.Static<&InstanceOfText>("Instance");
    strings.Method<&AppendChar>("AppendChar");
    strings.Method<&LuaUnicodeString::RemoveLastChar>("RemoveLastChar");
    strings.Method<&LuaUnicodeString::Clear>("Clear");
    strings.Method<&LuaUnicodeString::GetLength>("GetLength");
    strings.Method<&GetUnicharPtr>("GetUnicharPtr");
}
