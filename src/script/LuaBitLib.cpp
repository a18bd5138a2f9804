/*
 * Turns script numbers into 32-bit operands, applies one C++ operator and pushes the result back
 * as a double. Operands pass through CheckOperand, which raises a script error for a non-number,
 * so the arithmetic runs on converted integers only. Work is done on u32 where a signed operation
 * could overflow, and the choice of PushSigned or PushUnsigned decides how the top bit reads in
 * the script.
 */
#include "script/LuaBitLib.h"

#include "script/ScriptIntegers.h"

#include <limits>
#include <lua.hpp>

namespace
{
constexpr i32 kLowest = std::numeric_limits<i32>::min();
constexpr u32 kShiftMask = 31;

i32 CheckOperand(lua_State* state, int index)
{
    return ScriptNumberToBitOperand(static_cast<double>(luaL_checknumber(state, index)));
}

u32 CheckShift(lua_State* state, int index)
{
    // The mask keeps the count in 0 to 31, since C++ leaves shifts by 32 or more undefined: 33
    // shifts by 1, and -1 by 31.
    return static_cast<u32>(CheckOperand(state, index)) & kShiftMask;
}

int PushSigned(lua_State* state, i32 value)
{
    lua_pushnumber(state, static_cast<lua_Number>(value));
    return 1;
}

int PushUnsigned(lua_State* state, u32 value)
{
    lua_pushnumber(state, static_cast<lua_Number>(value));
    return 1;
}

// Operates on the unsigned pattern, so that no signed overflow can occur.
template <typename Fold> int FoldOperands(lua_State* state, Fold fold)
{
    // Operand 1 seeds the fold, so a call with one operand returns it converted, and a call with
    // none raises the argument error here.
    u32 result = static_cast<u32>(CheckOperand(state, 1));
    const int count = lua_gettop(state);
    for (int index = 2; index <= count; ++index)
        result = fold(result, static_cast<u32>(CheckOperand(state, index)));
    return PushSigned(state, static_cast<i32>(result));
}

int l_bnot(lua_State* state)
{
    return PushSigned(state, static_cast<i32>(~static_cast<u32>(CheckOperand(state, 1))));
}

int l_imod(lua_State* state)
{
    const i32 a = CheckOperand(state, 1);
    const i32 b = CheckOperand(state, 2);
    // Both have no result in 32-bit arithmetic; the second traps on x86.
    if (b == 0)
        return luaL_error(state, "bitlib.imod: division by zero");
    if (b == -1 && a == kLowest)
        return luaL_error(state, "bitlib.imod: -2147483648 divided by -1 overflows");
    // C++ division truncates toward zero, so -7 and 3 give -1, where Lua's own % operator gives 2.
    return PushSigned(state, a % b);
}

int l_band(lua_State* state)
{
    return FoldOperands(state, [](u32 a, u32 b) { return a & b; });
}

int l_bor(lua_State* state)
{
    return FoldOperands(state, [](u32 a, u32 b) { return a | b; });
}

int l_bxor(lua_State* state)
{
    return FoldOperands(state, [](u32 a, u32 b) { return a ^ b; });
}

int l_lshift(lua_State* state)
{
    const u32 a = static_cast<u32>(CheckOperand(state, 1));
    return PushSigned(state, static_cast<i32>(a << CheckShift(state, 2)));
}

int l_rshift(lua_State* state)
{
    const u32 a = static_cast<u32>(CheckOperand(state, 1));
    // The unsigned shift brings in zeros: -8 shifted by 1 gives 2147483644, while l_arshift gives
    // -4.
    return PushUnsigned(state, a >> CheckShift(state, 2));
}

int l_arshift(lua_State* state)
{
    const i32 a = CheckOperand(state, 1);
    // Arithmetic for signed values since C++20.
    return PushSigned(state, a >> CheckShift(state, 2));
}

int l_bchg(lua_State* state)
{
    const u32 value = static_cast<u32>(CheckOperand(state, 1));
    const u32 set = static_cast<u32>(CheckOperand(state, 2));
    const u32 clear = static_cast<u32>(CheckOperand(state, 3));
    // Clearing comes before setting, so a bit in both masks ends up set: value 12, set 3, clear 4
    // goes 12, 8, 11.
    return PushUnsigned(state, (value & ~clear) | set);
}

const luaL_Reg kFunctions[] = {
    {"bnot", l_bnot},     {"imod", l_imod},     {"band", l_band},       {"bor", l_bor},   {"bxor", l_bxor},
    {"lshift", l_lshift}, {"rshift", l_rshift}, {"arshift", l_arshift}, {"bchg", l_bchg}, {nullptr, nullptr},
};
} // namespace

int openBitLib(lua_State* state)
{
    luaL_register(state, "bitlib", kFunctions);
    return 1;
}
