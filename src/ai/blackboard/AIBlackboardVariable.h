#pragma once
#include "core/math/Vector.h"
#include "platform/Types.h"

// The kinds a blackboard variable can hold. A variable found for the first
// time has no kind until its accessor gives it one.
enum AIBlackboardVariableType : i32
{
    kAIBlackboardUntyped = 0,
    kAIBlackboardBool = 3,
    kAIBlackboardObject = 4,
    kAIBlackboardInt = 5,
};

// One named variable of an AIBlackboard. An object variable owns its object
// and destroys it through its release function, which also stands for the
// object's type: two accessors agree on a variable's type exactly when they
// pass the same release function.
//
// Variables live in the blackboard's array and are moved there as bytes
// (never copied), so the record holds nothing that minds being relocated.
struct AIBlackboardVariable
{
    using ReleaseFunction = void (*)(void* object);

    AIBlackboardVariable() = default;
    // Releases the object of an object variable, then frees the name.
    ~AIBlackboardVariable();
    AIBlackboardVariable(const AIBlackboardVariable&) = delete;
    AIBlackboardVariable& operator=(const AIBlackboardVariable&) = delete;

    // Owned copy; null for a null or empty name.
    char* name = nullptr;
    i32 type = kAIBlackboardUntyped;
    union
    {
        bool boolValue;
        i32 intValue;
        void* object;
        u64 raw = 0;
    } value;
    ReleaseFunction release = nullptr;
    // Carried for the variable's users; no accessor reads or writes it.
    Vector extra = Vector(0.0f, 0.0f, 0.0f, 0.0f);
};
