#pragma once
#include "core/names/NameString.h"
#include "script/binding/LuaConversions.h"

// A name a row answers, pushed as its text: the empty name gives nil, never
// "". The row returns it by value, so the name (and the pool entry its text
// lives in) stays referenced until the text is pushed; returning the
// `c_str()` of a temporary name would hand the binder a text the pool may
// already have freed.
struct ScriptNameText
{
    NameString name;
};

namespace luabind
{
template <> struct Result<ScriptNameText>
{
    static int Push(lua_State* state, const ScriptNameText& value, int)
    {
        if (value.name.IsEmpty())
            lua_pushnil(state);
        else
            lua_pushstring(state, value.name.GetText());
        return 1;
    }
};
} // namespace luabind
