#pragma once
#include "script/ScriptIntegers.h"
#include "script/ScriptObject.h"
#include "script/binding/LuaBoundType.h"
#include "script/binding/LuaObjectRuntime.h"

#include <lua.hpp>
#include <new>
#include <type_traits>

// How bound functions convert their arguments and push their results. Every
// conversion here allocates nothing that needs a destructor: a script error
// unwinds through these frames with longjmp.
//
// Arguments (a wrong type converts to 0, null or false, as scripts expect):
//  - numbers: floats through ScriptNumberToFloat, integers through the one
//    integer rule (ScriptIntegers.h); non-numbers read 0;
//  - bool: the Lua truth of the value; text: the Lua string, null for
//    anything that is not a string or number;
//  - T*: the object's address, null for nil or a value of another type;
//    pointer parameters are where the rows allow nil;
//  - T& and const T&: a live object the operation needs; anything else raises
//    a script error, as does a released object or a dead view anywhere;
//  - T& of a number or bool: an in-out value, pushed again after the results.
//  - Only `const` parameters (and const methods) accept read-only views.
// Results: numbers, booleans, text copied (nil for null), objects pushed under
// their GetLuaClassName (engine objects) or their bound class name, a
// reference as a view into self (const view for const references), a class
// returned by value as a script-owned copy, nil for null.
namespace luabind
{
template <typename T> using Bare = std::remove_cv_t<std::remove_reference_t<T>>;

// Types scripts hold as objects: classes, and the UTF-16 code unit (a text
// pointer is a "unichar" object).
template <typename T>
concept BoundObject = std::is_class_v<std::remove_cv_t<T>> || std::is_same_v < std::remove_cv_t<T>,
char16_t > ;

template <typename T>
concept ScriptNumber = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

// Engine objects are pushed by the address of their ScriptObject part, so
// that every push of one object finds the same userdata.
template <typename T> void* ToAddress(T* object)
{
    using B = std::remove_cv_t<T>;
    if constexpr (std::is_base_of_v<ScriptObject, B>)
        return static_cast<ScriptObject*>(const_cast<B*>(object));
    else
        return const_cast<B*>(object);
}

template <typename T> T* FromAddress(void* address)
{
    using B = std::remove_cv_t<T>;
    if constexpr (std::is_base_of_v<ScriptObject, B>)
        return static_cast<B*>(static_cast<ScriptObject*>(address));
    else
        return static_cast<B*>(address);
}

// Whether an engine object is a T, by its dynamic type.
template <typename T> bool IsObjectOf(const ScriptObject& object)
{
    return dynamic_cast<const T*>(&object) != nullptr;
}
template <typename T> inline constexpr LuaObjectClassTest kObjectClassTest{&IsObjectOf<T>};

// The script name of the row being run, for messages (upvalue 3 of every
// closure the binder registers). Read only when a message is made.
inline const char* FunctionName(lua_State* state)
{
    const char* name = lua_tostring(state, lua_upvalueindex(3));
    return name ? name : "?";
}

template <typename T> LuaObjectRef ToObject(lua_State* state, int index, bool allowConst)
{
    const char* name = LuaBoundType<std::remove_cv_t<T>>::name;
    if (!name)
    {
        LuaObjectRef ref;
        ref.status = lua_isnoneornil(state, index) ? LuaObjectStatus::Nil : LuaObjectStatus::WrongType;
        return ref;
    }
    return ToLuaObject(state, index, name, allowConst);
}

// A live object or a script error.
template <typename T> T* RequireObject(lua_State* state, int index, bool allowConst)
{
    const LuaObjectRef ref = ToObject<T>(state, index, allowConst);
    if (ref.status != LuaObjectStatus::Live)
    {
        const char* expected = LuaBoundType<std::remove_cv_t<T>>::name;
        RaiseLuaObjectError(state, FunctionName(state), index, ref.status, expected ? expected : "object");
    }
    return FromAddress<T>(ref.address);
}

template <typename P> struct Param;

template <ScriptNumber P> struct Param<P>
{
    using Stored = P;
    static constexpr bool kInOut = false;
    static Stored Get(lua_State* state, int index)
    {
        const double value = static_cast<double>(lua_tonumber(state, index));
        if constexpr (std::is_floating_point_v<P>)
        {
            if constexpr (sizeof(P) < sizeof(double))
                return ScriptNumberToFloat(value);
            else
                return static_cast<P>(value);
        }
        else
        {
            return ScriptNumberToInteger<P>(value);
        }
    }
    static bool Check(lua_State* state, int index) { return lua_isnumber(state, index) != 0; }
    static P Pass(Stored& stored) { return stored; }
};

template <> struct Param<bool>
{
    using Stored = bool;
    static constexpr bool kInOut = false;
    static Stored Get(lua_State* state, int index) { return lua_toboolean(state, index) != 0; }
    static bool Check(lua_State* state, int index)
    {
        return lua_isnil(state, index) || lua_isboolean(state, index);
    }
    static bool Pass(Stored& stored) { return stored; }
};

template <typename P>
requires(ScriptNumber<P> || std::is_same_v<P, bool>) struct Param<const P&> : Param<P>
{
};

// A number or bool the function may change: passed in and pushed back out.
template <typename P>
requires((ScriptNumber<P> || std::is_same_v<P, bool>)&&!std::is_const_v<P>) struct Param<P&> : Param<P>
{
    using Stored = P;
    static constexpr bool kInOut = true;
    static P& Pass(Stored& stored) { return stored; }
    static void PushBack(lua_State* state, const Stored& stored)
    {
        if constexpr (std::is_same_v<P, bool>)
            lua_pushboolean(state, stored ? 1 : 0);
        else
            lua_pushnumber(state, static_cast<lua_Number>(stored));
    }
};

template <> struct Param<const char*>
{
    using Stored = const char*;
    static constexpr bool kInOut = false;
    static Stored Get(lua_State* state, int index)
    {
        return lua_isstring(state, index) ? lua_tostring(state, index) : nullptr;
    }
    static bool Check(lua_State* state, int index)
    {
        return lua_isnil(state, index) || lua_isstring(state, index);
    }
    static const char* Pass(Stored& stored) { return stored; }
};

template <BoundObject T> struct Param<T*>
{
    using Stored = T*;
    static constexpr bool kInOut = false;
    static constexpr bool kConst = std::is_const_v<T>;
    static Stored Get(lua_State* state, int index)
    {
        const LuaObjectRef ref = ToObject<T>(state, index, kConst);
        switch (ref.status)
        {
        case LuaObjectStatus::Live:
            return FromAddress<T>(ref.address);
        case LuaObjectStatus::Nil:
        case LuaObjectStatus::WrongType:
            return nullptr;
        default:
            RaiseLuaObjectError(state, FunctionName(state), index, ref.status,
                                LuaBoundType<std::remove_cv_t<T>>::name);
        }
        return nullptr;
    }
    static bool Check(lua_State* state, int index)
    {
        const LuaObjectStatus status = ToObject<T>(state, index, kConst).status;
        return status != LuaObjectStatus::WrongType && status != LuaObjectStatus::ReadOnly;
    }
    static T* Pass(Stored& stored) { return stored; }
};

template <BoundObject T> struct Param<T&>
{
    using Stored = T*;
    static constexpr bool kInOut = false;
    static constexpr bool kConst = std::is_const_v<T>;
    static Stored Get(lua_State* state, int index) { return RequireObject<T>(state, index, kConst); }
    static bool Check(lua_State* state, int index)
    {
        const LuaObjectStatus status = ToObject<T>(state, index, kConst).status;
        return status != LuaObjectStatus::Nil && status != LuaObjectStatus::WrongType &&
               status != LuaObjectStatus::ReadOnly;
    }
    static T& Pass(Stored& stored) { return *stored; }
};

// A class by value: read from a live object of the class and copied.
template <typename T>
requires std::is_class_v<T>
struct Param<T> : Param<const T&>
{
    static T Pass(typename Param<const T&>::Stored& stored) { return *stored; }
};

// A pointer handed to scripts as a light userdata (nil for null); scripts
// can only pass it back, never read through it.
struct LuaLightPointer
{
    const void* pointer = nullptr;
};

inline int PushObjectPointer(lua_State* state, const void* address, const char* className)
{
    PushLuaObject(state, const_cast<void*>(address), className);
    return 1;
}

template <typename R> struct Result;

template <ScriptNumber R> struct Result<R>
{
    static int Push(lua_State* state, R value, int)
    {
        lua_pushnumber(state, static_cast<lua_Number>(value));
        return 1;
    }
};

template <> struct Result<bool>
{
    static int Push(lua_State* state, bool value, int)
    {
        lua_pushboolean(state, value ? 1 : 0);
        return 1;
    }
};

template <> struct Result<const char*>
{
    static int Push(lua_State* state, const char* value, int)
    {
        if (value)
            lua_pushstring(state, value);
        else
            lua_pushnil(state);
        return 1;
    }
};

template <> struct Result<char*> : Result<const char*>
{
};

template <> struct Result<LuaLightPointer>
{
    static int Push(lua_State* state, LuaLightPointer value, int)
    {
        if (value.pointer)
            lua_pushlightuserdata(state, const_cast<void*>(value.pointer));
        else
            lua_pushnil(state);
        return 1;
    }
};

// Objects by pointer: engine objects under the class they report, others
// under their bound class (its const view for a pointer to const).
template <BoundObject T> struct Result<T*>
{
    static int Push(lua_State* state, T* value, int)
    {
        using B = std::remove_cv_t<T>;
        if (!value)
        {
            lua_pushnil(state);
            return 1;
        }
        if constexpr (std::is_base_of_v<ScriptObject, B>)
            return PushObjectPointer(state, ToAddress(value), value->GetLuaClassName());
        else
            return PushObjectPointer(state, value, LuaBoundType<B>::Name(std::is_const_v<T>));
    }
};

// A reference into the object at `owner` (0: none), as a view.
template <BoundObject T> struct Result<T&>
{
    static int Push(lua_State* state, T& value, int owner)
    {
        using B = std::remove_cv_t<T>;
        if constexpr (std::is_base_of_v<ScriptObject, B>)
        {
            return PushObjectPointer(state, ToAddress(&value), value.GetLuaClassName());
        }
        else
        {
            PushLuaView(state, const_cast<B*>(&value), LuaBoundType<B>::Name(std::is_const_v<T>), owner);
            return 1;
        }
    }
};

// A class by value: a copy owned by scripts, freed by its collector.
template <typename T>
requires std::is_class_v<T>
struct Result<T>
{
    static int Push(lua_State* state, T&& value, int)
    {
        T* copy = new (std::nothrow) T(static_cast<T&&>(value));
        if (!copy)
            return luaL_error(state, "not enough memory for a '%s' value", LuaBoundType<T>::name);
        if (!PushOwnedLuaObject(state, ToAddress(copy), LuaBoundType<T>::name))
            delete copy;
        return 1;
    }
    static int Push(lua_State* state, const T& value, int owner) { return Push(state, T(value), owner); }
};

} // namespace luabind

// A new object handed to scripts as script-owned (for classes that cannot
// be returned by value): its collector frees it once scripts drop it. A
// null object (an allocation that failed) is a script error.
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

// Collectors: the engine's allocator backs both `new` and MemFree.
template <typename T> int CollectByDelete(lua_State* state)
{
    void* block = lua_touserdata(state, 1);
    if (block && *static_cast<void**>(block))
        delete FromAddress<T>(*static_cast<void**>(block));
    return 0;
}

template <typename T> int CollectByFree(lua_State* state)
{
    static_assert(std::is_trivially_destructible_v<T>, "a class with destructor work needs CollectByDelete");
    void* block = lua_touserdata(state, 1);
    if (block)
        ::operator delete(*static_cast<void**>(block));
    return 0;
}
} // namespace luabind
