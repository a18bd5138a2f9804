#pragma once
#include "script/binding/LuaConversions.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

// Getters and setters of bound variables and array members. Each is a C
// closure whose upvalue 3 is the member's script name (for messages), as
// for every row (LuaCallThunks.h).
//
// A structure member reads as a view into the object (a read-only view when
// the variable has no setter or the object itself was reached through a
// read-only view); assigning copies from an object of the member's type.
// Array members take 0-based indices; an index that is not a number or lies
// outside the array raises a script error.
namespace luabind
{
template <typename M> struct MemberOf;
template <typename T, typename M> struct MemberOf<M T::*>
{
    using Owner = T;
    using Type = M;
};

template <typename A> struct ArrayOf;
template <typename E, std::size_t N> struct ArrayOf<E[N]>
{
    using Element = E;
    static constexpr std::size_t kSize = N;
};

inline bool IsReadOnlyView(lua_State* state, int index)
{
    bool isClassTable = false;
    const char* name = LuaClassNameOf(state, index, &isClassTable);
    return name && !isClassTable && std::strncmp(name, "const ", 6) == 0;
}

// Pushes one value of storage that lives in the object at `owner`.
template <typename V> void PushMemberValue(lua_State* state, V& value, bool readOnly, int owner)
{
    using B = std::remove_cv_t<V>;
    if constexpr (std::is_class_v<B>)
        PushLuaView(state, const_cast<B*>(&value), LuaBoundType<B>::Name(readOnly || std::is_const_v<V>),
                    owner);
    else
        Result<B>::Push(state, value, owner);
}

// Stores the value at `index` into `target`.
template <typename V> void StoreMemberValue(lua_State* state, V& target, int index)
{
    if constexpr (std::is_class_v<V>)
        target = *RequireObject<const V>(state, index, true);
    else
        target = Param<V>::Get(state, index);
}

template <auto Member, bool ReadOnly> int VariableGet(lua_State* state)
{
    using T = typename MemberOf<decltype(Member)>::Owner;
    // Read through a read-only view of the object, the member is read-only too.
    T* self = const_cast<T*>(RequireObject<const T>(state, 1, true));
    PushMemberValue(state, self->*Member, ReadOnly || IsReadOnlyView(state, 1), 1);
    return 1;
}

// Called by the run-time with (object, value).
template <auto Member> int VariableSet(lua_State* state)
{
    using T = typename MemberOf<decltype(Member)>::Owner;
    T* self = RequireObject<T>(state, 1, false);
    StoreMemberValue(state, self->*Member, 2);
    return 0;
}

// The element index at 2, checked against the array's size.
template <std::size_t N> std::size_t ArrayIndex(lua_State* state)
{
    if (lua_type(state, 2) != LUA_TNUMBER)
        luaL_error(state, "error in function '%s'.\n     array index is '%s'; 'number' expected.\n",
                   FunctionName(state), luaL_typename(state, 2));
    const i64 index = ScriptNumberToInt64(static_cast<double>(lua_tonumber(state, 2)));
    if (index < 0 || index >= static_cast<i64>(N))
        luaL_error(state, "error in function '%s'.\n     array index %f is out of range (0 to %d).\n",
                   FunctionName(state), static_cast<double>(lua_tonumber(state, 2)), static_cast<int>(N) - 1);
    return static_cast<std::size_t>(index);
}

// Called by the run-time with (proxy, index); the proxy's ".self" is the object.
template <auto Member, bool ReadOnly> int ArrayGet(lua_State* state)
{
    using T = typename MemberOf<decltype(Member)>::Owner;
    using A = ArrayOf<std::remove_cv_t<typename MemberOf<decltype(Member)>::Type>>;
    lua_settop(state, 2);
    lua_pushstring(state, ".self");
    lua_rawget(state, 1);
    T* self = const_cast<T*>(RequireObject<const T>(state, 3, true));
    const std::size_t index = ArrayIndex<A::kSize>(state);
    PushMemberValue(state, (self->*Member)[index], ReadOnly || IsReadOnlyView(state, 3), 3);
    return 1;
}

// Called by the run-time with (proxy, index, value).
template <auto Member> int ArraySet(lua_State* state)
{
    using T = typename MemberOf<decltype(Member)>::Owner;
    using A = ArrayOf<std::remove_cv_t<typename MemberOf<decltype(Member)>::Type>>;
    lua_settop(state, 3);
    lua_pushstring(state, ".self");
    lua_rawget(state, 1);
    T* self = RequireObject<T>(state, 4, false);
    const std::size_t index = ArrayIndex<A::kSize>(state);
    StoreMemberValue(state, (self->*Member)[index], 3);
    return 0;
}

inline int RefuseReadOnlyArray(lua_State* state)
{
    return luaL_error(state, "error in function '%s'.\n     the array is read-only.\n", FunctionName(state));
}
} // namespace luabind
