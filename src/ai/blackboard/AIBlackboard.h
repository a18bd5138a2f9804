#pragma once
#include "ai/blackboard/AIBlackboardVariable.h"
#include "platform/Types.h"

#include <new>

// An agent's table of named, typed variables, through which its behaviour
// nodes, components and scripts exchange facts. Variables are kept sorted by
// name, compared byte by byte and case-sensitively (a null name first), so a
// lookup is a bisection; the array grows by exactly one variable when full,
// which suits the small, stable sets an agent accumulates.
//
// Every typed accessor follows one convention: find the variable, creating it
// on first use with its kind's initial value; use it only when its kind (and,
// for objects, its release function) is the accessor's own; otherwise log
// "AI blackboard type inconsistency for variable %s" on channel 4 and leave
// the variable alone. The accessors here cover booleans, integers and objects
// of any type; the game's own accessors follow the same steps through
// FindOrAddVariable and ReportTypeInconsistency.
//
// Game-update thread only; no lock.
class AIBlackboard
{
public:
    AIBlackboard() = default;
    // Destroys every variable, releasing each object once.
    ~AIBlackboard();
    AIBlackboard(const AIBlackboard&) = delete;
    AIBlackboard& operator=(const AIBlackboard&) = delete;

    // Destroys every variable, releasing each object once; the table is
    // empty afterwards (its storage is kept for the next variables).
    void Clear();

    // The variable of that name. `created` is in/out: on input it asks for
    // creation when the name is absent; on output it tells whether the
    // variable was just made (untyped, value 0). Null when the name is absent
    // and creation was not asked for, or when memory runs out. The pointer is
    // valid until the next variable is added.
    AIBlackboardVariable* FindOrAddVariable(const char* name, bool& created);
    // Lookup without creation; null when absent.
    AIBlackboardVariable* FindVariable(const char* name);

    // Booleans: a new variable starts false. Reading or writing a variable of
    // another kind logs the type line; reading then gives false.
    bool GetBool(const char* name);
    void SetBool(const char* name, bool value);
    // Integers: a new variable starts at 0 (or the value written); an untyped
    // variable reads as 0 without a message.
    i32 GetInt(const char* name);
    void SetInt(const char* name, i32 value);

    // The object of type T held under `name`, made empty (value-initialised)
    // on first use. Null, with the type line logged, when the variable holds
    // another kind or an object of another type.
    template <class T> T* GetObject(const char* name)
    {
        return static_cast<T*>(GetObjectVariable(name, &MakeObject<T>, &ReleaseObject<T>));
    }
    // The general form: `make` builds the empty object of a new variable
    // (null allowed), `release` destroys one and identifies the type.
    void* GetObjectVariable(const char* name, void* (*make)(), AIBlackboardVariable::ReleaseFunction release);

    // Logs the type line for `name`.
    static void ReportTypeInconsistency(const char* name);

    i32 GetCount() const { return m_count; }
    i32 GetCapacity() const { return m_capacity; }
    // Variables in name order.
    AIBlackboardVariable& GetVariable(i32 index) { return m_variables[index]; }
    const AIBlackboardVariable& GetVariable(i32 index) const { return m_variables[index]; }

    template <class T> static void* MakeObject() { return new (std::nothrow) T(); }
    template <class T> static void ReleaseObject(void* object) { delete static_cast<T*>(object); }

private:
    // Insertion position: the index after every variable whose name is not
    // above `name`; `found` tells whether the variable before it has the name.
    i32 Bisect(const char* name, bool& found) const;
    // A new variable at `index`, later ones moved up by one; null when memory
    // runs out.
    AIBlackboardVariable* InsertAt(i32 index, const char* name);

    i32 m_count = 0;
    i32 m_capacity = 0;
    AIBlackboardVariable* m_variables = nullptr;
};
