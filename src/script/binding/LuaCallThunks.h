#pragma once
#include "script/binding/LuaConversions.h"

#include <cstddef>
#include <functional>
#include <tuple>
#include <utility>

// The lua_CFunctions the binder registers for each row. Every thunk is a C
// closure with four upvalues:
//  1. the variant registered before it under the same name, or nil: a thunk
//     with a predecessor checks its arguments first and, on any mismatch,
//     hands the call to that predecessor (the first variant runs unchecked);
//  2. a userdata holding the row's default values, or nil;
//  3. the script name of the row, for messages;
//  4. for methods, the metatable of the class the row is bound for, or nil.
namespace luabind
{
enum class CallKind
{
    Method, // argument 1 is self
    Static, // argument 1 is the class table
    Module, // arguments start at 1
};

// Trailing default values of a row: an argument beyond the last one given
// takes its default; an explicit nil does not.
template <typename... D> struct Defaults
{
    std::tuple<D...> values;
};

template <typename F> struct Signature;

template <typename R, typename... A> struct Signature<R (*)(A...)>
{
    using Result = R;
    using Params = std::tuple<A...>;
    static constexpr bool kMember = false;
};

template <typename R, typename... A> struct Signature<R (*)(A...) noexcept> : Signature<R (*)(A...)>
{
};

template <typename R, typename C, typename... A> struct Signature<R (C::*)(A...)>
{
    using Result = R;
    using Self = C;
    using Params = std::tuple<A...>;
    static constexpr bool kMember = true;
    static constexpr bool kConstSelf = false;
};

template <typename R, typename C, typename... A> struct Signature<R (C::*)(A...) const>
{
    using Result = R;
    using Self = C;
    using Params = std::tuple<A...>;
    static constexpr bool kMember = true;
    static constexpr bool kConstSelf = true;
};

template <typename R, typename C, typename... A>
struct Signature<R (C::*)(A...) noexcept> : Signature<R (C::*)(A...)>
{
};

template <typename R, typename C, typename... A>
struct Signature<R (C::*)(A...) const noexcept> : Signature<R (C::*)(A...) const>
{
};

template <typename Tuple> struct TupleTail;
template <typename H, typename... T> struct TupleTail<std::tuple<H, T...>>
{
    using Head = H;
    using Type = std::tuple<T...>;
};

// What a row calls: its self type (methods), its parameters and how the
// function is applied. A method is a member function or a free function
// whose first parameter is self (T&, const T&, T* or const T*).
template <auto F, CallKind Kind> struct Row
{
    using Sig = Signature<decltype(F)>;
    using Result = typename Sig::Result;
    static constexpr bool kOutsideMethod = Kind == CallKind::Method && !Sig::kMember;

    static auto SelfTypeOf()
    {
        if constexpr (Kind != CallKind::Method)
            return std::type_identity<void>{};
        else if constexpr (Sig::kMember)
            return std::type_identity<
                std::conditional_t<Sig::kConstSelf, const typename Sig::Self, typename Sig::Self>>{};
        else
            return std::type_identity<std::remove_pointer_t<
                std::remove_reference_t<typename TupleTail<typename Sig::Params>::Head>>>{};
    }
    // Self as the function sees it, const when it reads only.
    using Self = typename decltype(SelfTypeOf())::type;

    static auto ParamsOf()
    {
        if constexpr (kOutsideMethod)
            return std::type_identity<typename TupleTail<typename Sig::Params>::Type>{};
        else
            return std::type_identity<typename Sig::Params>{};
    }
    using Params = typename decltype(ParamsOf())::type;
    static constexpr std::size_t kCount = std::tuple_size_v<Params>;
    static constexpr int kFirst = Kind == CallKind::Module ? 1 : 2;

    template <typename... A> static decltype(auto) Apply(Self* self, A&&... args)
    {
        if constexpr (Kind != CallKind::Method)
            return F(std::forward<A>(args)...);
        else if constexpr (Sig::kMember)
            return (self->*F)(std::forward<A>(args)...);
        else if constexpr (std::is_pointer_v<typename TupleTail<typename Sig::Params>::Head>)
            return F(self, std::forward<A>(args)...);
        else
            return F(*self, std::forward<A>(args)...);
    }
};

inline int CallPreviousVariant(lua_State* state)
{
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, LUA_MULTRET);
    return lua_gettop(state);
}

inline bool HasPreviousVariant(lua_State* state)
{
    return !lua_isnil(state, lua_upvalueindex(1));
}

// Self of a method: the exact class the row was bound for (its metatable is
// upvalue 4) is recognised without looking at names; anything else takes
// the full conversion.
template <typename T> T* RequireSelf(lua_State* state)
{
    if (lua_type(state, 1) == LUA_TUSERDATA && lua_getmetatable(state, 1))
    {
        const bool exact = lua_rawequal(state, -1, lua_upvalueindex(4)) != 0;
        lua_pop(state, 1);
        void* address = *static_cast<void**>(lua_touserdata(state, 1));
        if (exact && address && lua_objlen(state, 1) == sizeof(void*))
            return FromAddress<T>(address);
    }
    return RequireObject<T>(state, 1, std::is_const_v<T>);
}

template <typename T> bool CheckSelf(lua_State* state)
{
    const LuaObjectStatus status = ToObject<T>(state, 1, std::is_const_v<T>).status;
    return status != LuaObjectStatus::Nil && status != LuaObjectStatus::WrongType &&
           status != LuaObjectStatus::ReadOnly;
}

// The overload test: every given argument fits, a missing one has a default,
// and nothing follows the last parameter.
template <typename Params, std::size_t DefaultCount, std::size_t... I>
bool CheckArguments(lua_State* state, int first, std::index_sequence<I...>)
{
    constexpr std::size_t count = sizeof...(I);
    const int top = lua_gettop(state);
    if (top > first + static_cast<int>(count) - 1)
        return false;
    [[maybe_unused]] const auto fits = [&](auto index, bool hasDefault, auto check)
    { return index > top ? hasDefault : check(state, static_cast<int>(index)); };
    return (fits(first + static_cast<int>(I), I >= count - DefaultCount,
                 &Param<std::tuple_element_t<I, Params>>::Check) &&
            ...);
}

template <typename Params, std::size_t I, typename DefaultTuple>
typename Param<std::tuple_element_t<I, Params>>::Stored FetchArgument(lua_State* state, int index,
                                                                      const DefaultTuple* defaults)
{
    using P = Param<std::tuple_element_t<I, Params>>;
    constexpr std::size_t count = std::tuple_size_v<Params>;
    constexpr std::size_t defaultCount = std::tuple_size_v<DefaultTuple>;
    if constexpr (I >= count - defaultCount)
    {
        if (index > lua_gettop(state))
            return typename P::Stored(std::get<I - (count - defaultCount)>(*defaults));
    }
    return P::Get(state, index);
}

template <typename Params, std::size_t... I>
int PushInOutValues(lua_State* state,
                    std::tuple<typename Param<std::tuple_element_t<I, Params>>::Stored...>& stored,
                    std::index_sequence<I...>)
{
    int pushed = 0;
    [[maybe_unused]] const auto pushBack = [&]<std::size_t J>(std::integral_constant<std::size_t, J>)
    {
        using P = Param<std::tuple_element_t<J, Params>>;
        if constexpr (P::kInOut)
        {
            P::PushBack(state, std::get<J>(stored));
            ++pushed;
        }
    };
    (pushBack(std::integral_constant<std::size_t, I>{}), ...);
    return pushed;
}

template <auto F, CallKind Kind, typename... D, std::size_t... I>
int RunRow(lua_State* state, std::index_sequence<I...> seq)
{
    using R = Row<F, Kind>;
    using Params = typename R::Params;
    static_assert(sizeof...(D) <= R::kCount, "more defaults than parameters");
    using DefaultTuple = std::tuple<D...>;

    if (HasPreviousVariant(state))
    {
        bool fits = CheckArguments<Params, sizeof...(D)>(state, R::kFirst, seq);
        if constexpr (Kind == CallKind::Method)
            fits = fits && CheckSelf<typename R::Self>(state);
        else if constexpr (Kind == CallKind::Static)
            fits = fits && lua_istable(state, 1);
        if (!fits)
            return CallPreviousVariant(state);
    }

    typename R::Self* self = nullptr;
    if constexpr (Kind == CallKind::Method)
        self = RequireSelf<typename R::Self>(state);
    const DefaultTuple* defaults = nullptr;
    if constexpr (sizeof...(D) > 0)
        defaults = static_cast<const DefaultTuple*>(lua_touserdata(state, lua_upvalueindex(2)));

    std::tuple<typename Param<std::tuple_element_t<I, Params>>::Stored...> stored{
        FetchArgument<Params, I, DefaultTuple>(state, R::kFirst + static_cast<int>(I), defaults)...};
    const int owner = Kind == CallKind::Method ? 1 : 0;

    using Result = typename R::Result;
    int pushed = 0;
    if constexpr (std::is_void_v<Result>)
    {
        R::Apply(self, Param<std::tuple_element_t<I, Params>>::Pass(std::get<I>(stored))...);
    }
    else
    {
        decltype(auto) result =
            R::Apply(self, Param<std::tuple_element_t<I, Params>>::Pass(std::get<I>(stored))...);
        using Pushed = std::conditional_t<std::is_reference_v<Result>, Result, std::remove_cv_t<Result>>;
        if constexpr (std::is_class_v<std::remove_cv_t<Result>>)
            pushed = luabind::Result<Pushed>::Push(state, std::move(result), owner);
        else
            pushed = luabind::Result<Pushed>::Push(state, result, owner);
    }
    return pushed + PushInOutValues<Params>(state, stored, seq);
}

template <auto F, CallKind Kind, typename... D> int Thunk(lua_State* state)
{
    return RunRow<F, Kind, D...>(state, std::make_index_sequence<Row<F, Kind>::kCount>{});
}

// Constructors: "new" (engine-owned) and "new_local" / a call of the class
// table (script-owned). Arguments start after the class table.
template <typename T, bool Owned, typename... A, std::size_t... I>
int RunConstructor(lua_State* state, std::index_sequence<I...> seq)
{
    using Params = std::tuple<A...>;
    if (HasPreviousVariant(state) && !(CheckArguments<Params, 0>(state, 2, seq) && lua_istable(state, 1)))
        return CallPreviousVariant(state);
    std::tuple<typename Param<A>::Stored...> stored{
        FetchArgument<Params, I, std::tuple<>>(state, 2 + static_cast<int>(I), nullptr)...};
    T* object = new (std::nothrow) T(Param<A>::Pass(std::get<I>(stored))...);
    if (!object)
        return luaL_error(state, "not enough memory for a '%s' object", LuaBoundType<T>::name);
    const bool pushed = Owned ? PushOwnedLuaObject(state, ToAddress(object), LuaBoundType<T>::name)
                              : PushLuaObject(state, ToAddress(object), LuaBoundType<T>::name);
    if (!pushed)
        delete object;
    return 1;
}

template <typename T, bool Owned, typename... A> int ConstructorThunk(lua_State* state)
{
    return RunConstructor<T, Owned, A...>(state, std::index_sequence_for<A...>{});
}

template <typename T> int DeleteThunk(lua_State* state)
{
    return DeleteLuaObject(state, "delete", LuaBoundType<T>::name);
}
} // namespace luabind
