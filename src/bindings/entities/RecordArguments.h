#pragma once
#include "script/binding/LuaConversions.h"
#include "script/binding/LuaNilOr.h"

#include <new>

// Argument and result forms shared by the record classes of the entity
// package (weak pointers, blenders, animation records).

// A new object handed to scripts as script-owned (for classes that cannot
// be returned by value): its collector frees it once scripts drop it.
template <typename T> struct LuaOwned
{
    T* object = nullptr;
};

namespace luabind
{
template <typename T> struct Result<LuaOwned<T>>
{
    static int Push(lua_State* state, LuaOwned<T> value, int)
    {
        if (!value.object)
            return luaL_error(state, "not enough memory for a '%s' object", LuaBoundType<T>::name);
        if (!PushOwnedLuaObject(state, ToAddress(value.object), LuaBoundType<T>::name))
            delete value.object;
        return 1;
    }
};
} // namespace luabind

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
