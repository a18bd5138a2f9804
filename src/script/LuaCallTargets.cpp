/*
 * A direct-mapped cache in front of the lookup by class name. Remember stores a userdata in the
 * slot its addresses select, replacing what was there, and Push returns it only after checking the
 * slot's keys and then the live userdata. A miss leaves the stack as it was, so the caller can do
 * the full lookup and call Remember with the result on top.
 */
#include "script/LuaCallTargets.h"

#include "script/binding/LuaObjectRuntime.h"

#include <cstdint>
#include <cstring>
#include <lua.hpp>

u32 LuaCallTargets::SlotOf(const void* object, const char* className)
{
    const auto a = reinterpret_cast<std::uintptr_t>(object);
    const auto b = reinterpret_cast<std::uintptr_t>(className);
    return static_cast<u32>((a >> 4 ^ a >> 12 ^ b >> 3) % kSlotCount);
}

bool LuaCallTargets::Push(lua_State* state, void* object, const char* className)
{
    const Slot& slot = m_slots[SlotOf(object, className)];
    if (!slot.filled || slot.object != object || slot.classAddress != className ||
        std::strcmp(slot.className, className) != 0)
        return false;
    lua_rawgeti(state, LUA_REGISTRYINDEX, slot.reference);
    void* const* block = static_cast<void* const*>(lua_touserdata(state, -1));
    // The stored address is compared before the metatable is pushed, so a failure here leaves just
    // the userdata to pop.
    bool valid = block && *block == object && lua_getmetatable(state, -1);
    if (valid)
    {
        valid = lua_topointer(state, -1) == slot.metatable;
        lua_pop(state, 1);
    }
    if (!valid)
        lua_pop(state, 1);
    return valid;
}

void LuaCallTargets::Remember(lua_State* state, void* object, const char* className)
{
    const size_t length = std::strlen(className);
    // The metatable is fetched last, so each early return leaves the stack unchanged.
    if (length > kMaxNameBytes || !IsLuaObjectHeldStrongly(state, -1) || !lua_getmetatable(state, -1))
        return;
    const void* metatable = lua_topointer(state, -1);
    lua_pop(state, 1);
    Slot& slot = m_slots[SlotOf(object, className)];
    // A slot keeps its registry reference and takes the new value.
    lua_pushvalue(state, -1);
    if (slot.reference != 0)
        lua_rawseti(state, LUA_REGISTRYINDEX, slot.reference);
    else
        slot.reference = luaL_ref(state, LUA_REGISTRYINDEX);
    slot.filled = slot.reference != LUA_REFNIL && slot.reference != LUA_NOREF;
    slot.object = object;
    slot.classAddress = className;
    slot.metatable = metatable;
    std::memcpy(slot.className, className, length + 1);
}

void LuaCallTargets::Reset()
{
    // References are dropped without luaL_unref, so this needs no live state.
    for (Slot& slot : m_slots)
        slot = Slot{};
}
