/*
 * A direct-mapped cache of interned strings: a hit pushes the string from the registry, a miss
 * creates it and takes over the slot.
 */
#include "script/LuaNameCache.h"

#include <cstdint>
#include <cstring>
#include <lua.hpp>

void LuaNameCache::Push(lua_State* state, const char* name)
{
    const auto address = reinterpret_cast<std::uintptr_t>(name);
    // Address 0x1000 gives 512 ^ 2 = 514, hence slot 2.
    Slot& slot = m_slots[(address >> 3 ^ address >> 11) % kSlotCount];
    if (slot.address == name && slot.reference != 0 && std::strcmp(slot.text, name) == 0)
    {
        lua_rawgeti(state, LUA_REGISTRYINDEX, slot.reference);
        return;
    }
    const size_t length = std::strlen(name);
    lua_pushlstring(state, name, length);
    if (length > kMaxNameBytes)
        return;
    // A taken slot keeps its registry reference and takes the new string.
    lua_pushvalue(state, -1);
    if (slot.reference != 0)
        lua_rawseti(state, LUA_REGISTRYINDEX, slot.reference);
    else
        slot.reference = luaL_ref(state, LUA_REGISTRYINDEX);
    slot.address = name;
    // The length limit above leaves room for the terminator.
    std::memcpy(slot.text, name, length + 1);
}

void LuaNameCache::Reset()
{
    // Forgets the reference numbers without touching the registry.
    for (Slot& slot : m_slots)
        slot = Slot{};
}
