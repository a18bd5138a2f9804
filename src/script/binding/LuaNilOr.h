#pragma once
#include "script/binding/LuaConversions.h"

// An object argument that may be nil: nil (or an absent trailing argument)
// gives the row null, a live object of class T gives the object, and
// anything else (a number, an object of an unrelated class, a released
// object, a dead view) raises the host's script error. A plain T* parameter
// reads a foreign value as null instead, which would turn a script's mistake
// into "none" and let a row that keeps a reference clear it without a word.
// As an overload test it fits nil and live T objects only. A read-only view
// fits only where T is const.
// A default value for it is given as a T* (null for none).
template <typename T> struct LuaNilOr
{
    LuaNilOr() = default;
    LuaNilOr(T* value) : object(value) {}

    T* object = nullptr;
};

namespace luabind
{
template <typename T> struct Param<LuaNilOr<T>>
{
    using Stored = LuaNilOr<T>;
    static constexpr bool kInOut = false;
    static constexpr bool kConst = std::is_const_v<T>;
    static Stored Get(lua_State* state, int index)
    {
        const LuaObjectRef ref = ToObject<T>(state, index, kConst);
        if (ref.status == LuaObjectStatus::Nil)
            return {};
        if (ref.status != LuaObjectStatus::Live)
        {
            const char* expected = LuaBoundType<std::remove_cv_t<T>>::name;
            RaiseLuaObjectError(state, FunctionName(state), index, ref.status,
                                expected ? expected : "object");
        }
        return {FromAddress<T>(ref.address)};
    }
    static bool Check(lua_State* state, int index)
    {
        const LuaObjectStatus status = ToObject<T>(state, index, kConst).status;
        return status == LuaObjectStatus::Nil || status == LuaObjectStatus::Live;
    }
    static Stored Pass(Stored& stored) { return stored; }
};
} // namespace luabind
