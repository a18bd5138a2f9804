#pragma once
#include "reflection/SimpleGUID.h"
#include "script/binding/LuaConversions.h"
#include "script/binding/LuaNilOr.h"

class Entity;

// Argument types of entity rows that the plain conversions cannot express.
//
// A template identifier as a creation row reads it: the "const" identifier
// that Entity "GetTemplateGUID" pushes, or any SimpleGUID (a live object or
// a view). Anything else reads as the zero identifier, which names no
// template, so the lookup fails and is logged.
struct TemplateIdentifierArgument
{
    SimpleGUID guid;
};

namespace luabind
{
template <> struct Param<TemplateIdentifierArgument>
{
    using Stored = TemplateIdentifierArgument;
    static constexpr bool kInOut = false;
    static Stored Get(lua_State* state, int index);
    static bool Check(lua_State*, int) { return true; }
    static Stored Pass(Stored& stored) { return stored; }
};
} // namespace luabind
