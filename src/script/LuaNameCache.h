#pragma once
#include "platform/Types.h"

struct lua_State;

// Script strings for the names compiled code calls by (class and method
// names of calls by name). Pushing a kept string spares hashing and
// interning the name again on every call; engine hooks call the same few
// names every frame.
//
// Entries are found by the text's address and then checked by content, so a
// buffer reused for another name never pushes a stale string. The cache holds
// registry references of the state it was filled for: Reset it whenever that
// state closes.
class LuaNameCache
{
public:
    // Pushes `name` (not null) as a string.
    void Push(lua_State* state, const char* name);
    void Reset();

private:
    // Longer names are pushed uncached.
    static constexpr size_t kMaxNameBytes = 47;
    static constexpr u32 kSlotCount = 128;

    struct Slot
    {
        const char* address = nullptr;
        // Registry reference of the kept string; 0 for an unused slot.
        int reference = 0;
        char text[kMaxNameBytes + 1] = {};
    };

    Slot m_slots[kSlotCount];
};
