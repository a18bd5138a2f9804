#pragma once
#include "core/math/Matrix.h"
#include "script/ScriptIntegers.h"
#include "script/binding/LuaConversions.h"

#include <lua.hpp>

// Arguments of the hand-written Vector rows. Scripts run these rows in their
// inner loops, so a plain Vector (the usual argument: a script-owned value)
// is recognised by its metatable alone, which the row holds as upvalue
// kVectorClassUpvalue and, for the identity test, as the light userdata of
// its address in kVectorClassAddressUpvalue (the metatable lives as long as
// the interpreter, so the address never names another table); anything else
// (views, constants, other classes, nil) takes the host's full conversion,
// with its checks and its script errors.
//
// Overloads follow the host's rule: the forms are tried from the last
// registered to the first, a form is taken when every argument has its type
// and nothing follows them (Fits), and the first form runs unchecked.
namespace vectorrows
{
// After the row convention's upvalues 1 to 3 (see LuaCallThunks.h).
constexpr int kVectorClassUpvalue = 4;
constexpr int kVectorClassAddressUpvalue = 5;

// The Vector at `index` when it is a plain, live object of the class, else
// null (then the full conversion decides).
inline Vector* PlainVector(lua_State* state, int index)
{
    if (!lua_getmetatable(state, index))
        return nullptr;
    const void* classAddress = lua_touserdata(state, lua_upvalueindex(kVectorClassAddressUpvalue));
    const bool exact = lua_topointer(state, -1) == classAddress;
    lua_pop(state, 1);
    // A view (a longer block) needs the full conversion's test of its owner.
    void* block = exact ? lua_touserdata(state, index) : nullptr;
    if (!block || lua_objlen(state, index) != sizeof(void*))
        return nullptr;
    return *static_cast<Vector**>(block);
}

// Self of a row that changes it: read-only views are refused.
inline Vector& Self(lua_State* state)
{
    if (Vector* vector = PlainVector(state, 1))
        return *vector;
    return *luabind::RequireObject<Vector>(state, 1, false);
}

// Self of a row that only reads it.
inline const Vector& ReadSelf(lua_State* state)
{
    if (const Vector* vector = PlainVector(state, 1))
        return *vector;
    return *luabind::RequireObject<const Vector>(state, 1, true);
}

struct Num
{
    static bool Fits(lua_State* state, int index) { return lua_isnumber(state, index) != 0; }
};

struct Vec
{
    // As the host's overload test: nil and other classes do not fit; a
    // released object does, and its reading raises the error.
    static bool Fits(lua_State* state, int index)
    {
        if (PlainVector(state, index))
            return true;
        const LuaObjectStatus status = luabind::ToObject<Vector>(state, index, true).status;
        return status != LuaObjectStatus::Nil && status != LuaObjectStatus::WrongType;
    }
};

struct Mat
{
    static bool Fits(lua_State* state, int index)
    {
        const LuaObjectStatus status = luabind::ToObject<Matrix>(state, index, true).status;
        return status != LuaObjectStatus::Nil && status != LuaObjectStatus::WrongType;
    }
};

// Whether the arguments after self are exactly of the kinds K.
template <typename... K> bool Fits(lua_State* state)
{
    if (lua_gettop(state) != 1 + static_cast<int>(sizeof...(K)))
        return false;
    int index = 1;
    return (K::Fits(state, ++index) && ...);
}

// The only argument after self when it fits as a Vector, else null; a
// released object or a dead view raises at once.
inline const Vector* SoleVectorArg(lua_State* state)
{
    if (lua_gettop(state) != 2)
        return nullptr;
    if (const Vector* vector = PlainVector(state, 2))
        return vector;
    if (!Vec::Fits(state, 2))
        return nullptr;
    return luabind::RequireObject<const Vector>(state, 2, true);
}

inline const Vector& VectorArg(lua_State* state, int index)
{
    if (const Vector* vector = PlainVector(state, index))
        return *vector;
    return *luabind::RequireObject<const Vector>(state, index, true);
}

inline const Matrix& MatrixArg(lua_State* state, int index)
{
    return *luabind::RequireObject<const Matrix>(state, index, true);
}

// A missing or non-number argument reads 0.
inline float NumberArg(lua_State* state, int index)
{
    return ScriptNumberToFloat(static_cast<double>(lua_tonumber(state, index)));
}
} // namespace vectorrows
