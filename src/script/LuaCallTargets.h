#pragma once
#include "platform/Types.h"

struct lua_State;

// The script values of the engine objects that compiled code calls methods on
// by class name. A call by name would otherwise find the class's metatable by
// name, the hierarchy's userdata cache in it, and the object's userdata there,
// and check its class, on every call; hooks call the same objects every frame.
//
// An entry keeps a registry reference to the object's userdata, and is used
// only while that push would give the same value with the same class:
//  - the userdata still holds the object's address (releasing or deleting an
//    object clears it, and a new object at the address gets a new userdata);
//  - its metatable is still the one it had when remembered (a re-typed value
//    is looked up afresh);
//  - only hierarchies whose cache holds their values strongly are remembered,
//    so the reference never keeps alive a value scripts could drop.
// What the value's class answers for a method name is not remembered: the
// caller reads it on every call, so redefined methods are seen at once.
//
// Entries are found by the object's and the class name's addresses and then
// checked by the name's content, so a buffer reused for another class name
// never finds a stale entry. The registry references belong to the state the
// cache was filled for: Reset whenever that state closes.
class LuaCallTargets
{
public:
    // Pushes the remembered userdata of `object` as a value of `className`
    // and answers true; pushes nothing and answers false when there is none
    // or it no longer holds.
    bool Push(lua_State* state, void* object, const char* className);
    // Remembers the userdata on top, just pushed for `object` as a value of
    // `className`, when its hierarchy holds it strongly. Leaves the stack.
    void Remember(lua_State* state, void* object, const char* className);
    void Reset();

private:
    // Longer class names are not remembered.
    static constexpr size_t kMaxNameBytes = 47;
    static constexpr u32 kSlotCount = 256;

    struct Slot
    {
        void* object = nullptr;
        const char* classAddress = nullptr;
        // The userdata's metatable when remembered (identity only).
        const void* metatable = nullptr;
        // Registry reference of the userdata; 0 for a slot never filled.
        int reference = 0;
        bool filled = false;
        char className[kMaxNameBytes + 1] = {};
    };

    static u32 SlotOf(const void* object, const char* className);

    Slot m_slots[kSlotCount];
};
