#pragma once

struct lua_State;

// The bit library "bitlib" (the global table `bitlib`, also recorded as a
// loaded package): integer bit operations on script numbers.
//
// Every operand must be a number (else the interpreter's bad-argument error,
// naming the number type as expected, is raised into the script) and is
// taken as a signed 32-bit integer by ScriptNumberToBitOperand (truncated
// toward zero; NaN, the infinities and values outside the signed 32-bit range
// become -2147483648). Shift counts use only
// their low five bits. Results are signed 32-bit values, except `rshift` and
// `bchg`, whose results are unsigned (0 to 4294967295); script numbers are
// doubles here, so every result is exact.
//
//   bnot(a)               NOT a
//   imod(a, b)            remainder of a / b, with the sign of a; b = 0, and
//                         -2147483648 / -1, raise a script error
//   band/bor/bxor(a, ...) a AND / OR / XOR every further operand (one or more)
//   lshift(a, n)          a << n
//   rshift(a, n)          a >> n, filling with zeros
//   arshift(a, n)         a >> n, copying the sign bit
//   bchg(value, set, clear)  (value AND NOT clear) OR set
//
// Registered by the host's Init; returns 1 (the table stays on the stack).
int openBitLib(lua_State* state);
