#pragma once

struct lua_State;

// The globals `acreate(n)` (a new table with room for n array elements) and
// `tcreate(n)` (room for n named fields). Argument 1 must be a number;
// anything else raises "error in function 'acreate'.\n     argument #1 is
// '<type>'; 'number' expected.\n" (respectively 'tcreate') after the usual
// position prefix. Sizes are clamped to 0 .. 2^24: they are only room.
void RegisterTableCreation(lua_State* state);
