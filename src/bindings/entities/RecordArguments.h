#pragma once
#include "script/binding/LuaConversions.h"
#include "script/binding/LuaNilOr.h"

#include <new>

// Argument and result forms shared by the record classes of the entity
// package (weak pointers, blenders, animation records).

// A weak-pointer member of `Owner` as a script variable: reading pushes the
// target (nil when none or destroyed); writing re-points it at a live T, nil
// clears it, anything else is a script error. Registered with
// RegisterLuaMemberAccess.
template <typename Owner, typename T, auto Member> int WeakMemberGet(lua_State* state)
{
    const Owner* self = luabind::RequireObject<const Owner>(state, 1, true);
    return luabind::Result<T*>::Push(state, (self->*Member).Get(), 0);
}

template <typename Owner, typename T, auto Member> int WeakMemberSet(lua_State* state)
{
    Owner* self = luabind::RequireObject<Owner>(state, 1, false);
    (self->*Member) = luabind::Param<LuaNilOr<T>>::Get(state, 2).object;
    return 0;
}
