#pragma once
#include "core/weak/SafePointer.h"
#include "script/ScriptObject.h"
#include "script/binding/LuaBinder.h"

#include <type_traits>

// Getters and setters of game variables that the binder's member rows do not
// cover: fields that hold engine objects (always weak references, so that a
// script dropping an object it stored never leaves the field dangling) and a
// class's second base seen as an object of its own.
//
// The accessors are closures made by RegisterLuaMemberAccess (upvalue 3 is
// the variable's name, for messages). A getter is called with (object), a
// setter with (object, value), as the run-time's events call them.
namespace GameScriptVariableAccess
{
// Gives the C++ type T the script class `name` when no package has, and makes
// sure the class's metatables exist, so that a variable of that type pushes
// an object rather than nil whichever package declared it first.
template <typename T> void EnsureScriptType(lua_State* state, const char* name)
{
    if (!LuaBoundType<T>::name)
        LuaBoundType<T>::Set(name);
    DeclareLuaType(state, name);
}

template <typename F> struct FieldTarget;
template <typename T> struct FieldTarget<SafePointer<T>>
{
    using Type = T;
};

template <auto Member> using FieldOwner = typename luabind::MemberOf<decltype(Member)>::Owner;
template <auto Member>
using FieldObject = typename FieldTarget<typename luabind::MemberOf<decltype(Member)>::Type>::Type;

// The value at `index` as an engine object of class T for a field: null for
// nil; a live object whose script class is T's (or derives from it) and
// whose compiled type is a T; a script error for anything else (a number, a
// string, an object of another class, a released object, a read-only view),
// so that a script's mistake never clears or redirects the field silently.
template <typename T> T* ToFieldObject(lua_State* state, int index)
{
    static_assert(std::is_base_of_v<ScriptObject, T>, "object fields hold engine objects");
    const LuaObjectRef ref = ToLuaObject(state, index, T::kRTTIClassName, false);
    if (ref.status == LuaObjectStatus::Nil)
        return nullptr;
    if (ref.status != LuaObjectStatus::Live)
        RaiseLuaObjectError(state, luabind::FunctionName(state), index, ref.status, T::kRTTIClassName);
    // The script class says T; the compiled object must agree before the
    // field keeps it.
    T* object = dynamic_cast<T*>(static_cast<ScriptObject*>(ref.address));
    if (!object)
        RaiseLuaObjectError(state, luabind::FunctionName(state), index, LuaObjectStatus::WrongType,
                            T::kRTTIClassName);
    return object;
}

// Reads an object field: the object under the script class it reports, nil
// when the field is empty or its object is gone.
template <auto Member> int ObjectFieldGet(lua_State* state)
{
    using Owner = FieldOwner<Member>;
    const Owner* self = luabind::RequireObject<const Owner>(state, 1, true);
    return luabind::Result<FieldObject<Member>*>::Push(state, (self->*Member).Get(), 1);
}

// Stores an object or nil (null) into an object field: the field drops its
// old link and takes the new object's.
template <auto Member> int ObjectFieldSet(lua_State* state)
{
    using Owner = FieldOwner<Member>;
    Owner* self = luabind::RequireObject<Owner>(state, 1, false);
    self->*Member = ToFieldObject<FieldObject<Member>>(state, 2);
    return 0;
}

// Reads the second base `Base` of a `Owner` as a view into the object: the
// same compiled object seen as its `Base` part, alive as long as the owner's
// script value and failing once the owner is released. A read-only owner
// gives a read-only view.
template <typename Owner, typename Base> int SecondBaseGet(lua_State* state)
{
    static_assert(std::is_base_of_v<Base, Owner>);
    const Owner* self = luabind::RequireObject<const Owner>(state, 1, true);
    Base* part = const_cast<Base*>(static_cast<const Base*>(self));
    PushLuaView(state, part, LuaBoundType<Base>::Name(luabind::IsReadOnlyView(state, 1)), 1);
    return 1;
}

template <auto Member> void ObjectVariable(LuaRowTable& table, const char* name)
{
    RegisterLuaMemberAccess(table.GetState(), name, &ObjectFieldGet<Member>, &ObjectFieldSet<Member>);
}
} // namespace GameScriptVariableAccess
