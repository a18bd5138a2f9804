/*
 * Keeps one sorted array of variables in raw storage and builds the typed reads and writes on top
 * of it. Bisect finds the place, InsertAt opens a slot there, and FindOrAddVariable joins the two
 * and tells its caller through `created` whether the slot is new. The accessor then gives a new
 * variable its kind before testing the kind, so one test serves new and old variables alike. The
 * getters create too: reading an absent name adds it, which can move the array and shift later
 * entries.
 */
#include "ai/blackboard/AIBlackboard.h"

#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"

#include <cstring>

namespace
{
// Byte order, case-sensitive; a null name is the empty name and sorts first.
int CompareVariableNames(const char* a, const char* b)
{
    // Null and "" compare equal, so both reach the same variable.
    return std::strcmp(a != nullptr ? a : "", b != nullptr ? b : "");
}
} // namespace

AIBlackboard::~AIBlackboard()
{
    Clear();
    // Clear has to come first: it ends the objects but keeps the array, and this call gives back
    // the storage alone.
    MemFree(m_variables);
    m_variables = nullptr;
    m_count = 0;
    m_capacity = 0;
}

void AIBlackboard::Clear()
{
    // The table reads as empty while the values are released.
    const i32 count = m_count;
    m_count = 0;
    for (i32 i = 0; i < count; ++i)
        m_variables[i].~AIBlackboardVariable();
}

// Narrows to the first entry above `name`, so a match sits just before the returned index. With a,
// c, e and "c": mid 1 gives lo 2, mid 2 gives hi 2, and 2 is returned with entry 1 found. "b" ends
// at 1, not found, which is where it belongs.
i32 AIBlackboard::Bisect(const char* name, bool& found) const
{
    i32 lo = 0;
    i32 hi = m_count;
    while (lo < hi)
    {
        const i32 mid = (lo + hi) / 2;
        if (CompareVariableNames(name, m_variables[mid].name) < 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    found = lo > 0 && CompareVariableNames(name, m_variables[lo - 1].name) == 0;
    return lo;
}

AIBlackboardVariable* AIBlackboard::InsertAt(i32 index, const char* name)
{
    // Copied before the array is touched, so a failure here leaves the table as it was. A null
    // copy is accepted for a null or empty name, since it compares as "" anyway.
    char* nameCopy = MemCopyText(name);
    if (name != nullptr && name[0] != 0 && nameCopy == nullptr)
        return nullptr;
    // True for the very first variable as well (0 == 0), with a null array and 0 old bytes.
    if (m_count == m_capacity)
    {
        // Exactly one more slot: agents hold few variables, and they settle.
        const size_t oldBytes = sizeof(AIBlackboardVariable) * static_cast<size_t>(m_capacity);
        void* grown = MemRealloc(m_variables, oldBytes + sizeof(AIBlackboardVariable), oldBytes);
        if (grown == nullptr)
        {
            MemFree(nameCopy);
            return nullptr;
        }
        m_variables = static_cast<AIBlackboardVariable*>(grown);
        ++m_capacity;
    }
    // Variables are moved as bytes, so no object is released on the way.
    if (index < m_count)
    {
        std::memmove(static_cast<void*>(m_variables + index + 1),
                     static_cast<const void*>(m_variables + index),
                     sizeof(AIBlackboardVariable) * static_cast<size_t>(m_count - index));
    }
    // After a move this slot still holds the bytes of the variable now at index + 1. It is
    // constructed over, never destroyed or assigned, because that would release what the moved
    // variable still owns.
    AIBlackboardVariable* variable = new (m_variables + index) AIBlackboardVariable();
    variable->name = nameCopy;
    ++m_count;
    return variable;
}

AIBlackboardVariable* AIBlackboard::FindOrAddVariable(const char* name, bool& created)
{
    bool found = false;
    const i32 position = Bisect(name, found);
    if (found)
    {
        created = false;
        return &m_variables[position - 1];
    }
    // Up to here `created` is still the caller's request; after a successful insert it stays true
    // as the answer.
    if (!created)
        return nullptr;
    AIBlackboardVariable* variable = InsertAt(position, name);
    if (variable == nullptr)
        created = false;
    return variable;
}

AIBlackboardVariable* AIBlackboard::FindVariable(const char* name)
{
    bool created = false;
    return FindOrAddVariable(name, created);
}

void AIBlackboard::ReportTypeInconsistency(const char* name)
{
    // A null pointer must not reach %s, where it is undefined behaviour.
    GameConsole::PrintErrorMessage(kChannelScriptConsole, "AI blackboard type inconsistency for variable %s",
                                   name != nullptr ? name : "");
}

bool AIBlackboard::GetBool(const char* name)
{
    bool created = true;
    AIBlackboardVariable* variable = FindOrAddVariable(name, created);
    if (variable == nullptr)
        return false;
    if (created)
    {
        variable->type = kAIBlackboardBool;
        variable->value.raw = 0;
        variable->value.boolValue = false;
    }
    if (variable->type != kAIBlackboardBool)
    {
        ReportTypeInconsistency(name);
        return false;
    }
    return variable->value.boolValue;
}

void AIBlackboard::SetBool(const char* name, bool value)
{
    bool created = true;
    AIBlackboardVariable* variable = FindOrAddVariable(name, created);
    if (variable == nullptr)
        return;
    if (created)
    {
        variable->type = kAIBlackboardBool;
        variable->value.raw = 0;
    }
    if (variable->type != kAIBlackboardBool)
    {
        ReportTypeInconsistency(name);
        return;
    }
    variable->value.boolValue = value;
}

i32 AIBlackboard::GetInt(const char* name)
{
    bool created = true;
    AIBlackboardVariable* variable = FindOrAddVariable(name, created);
    if (variable == nullptr)
        return 0;
    if (created)
    {
        variable->type = kAIBlackboardInt;
        variable->value.raw = 0;
    }
    // Tested ahead of the mismatch check, which would otherwise log an untyped variable.
    if (variable->type == kAIBlackboardUntyped)
        return 0;
    if (variable->type != kAIBlackboardInt)
    {
        ReportTypeInconsistency(name);
        return 0;
    }
    return variable->value.intValue;
}

void AIBlackboard::SetInt(const char* name, i32 value)
{
    bool created = true;
    AIBlackboardVariable* variable = FindOrAddVariable(name, created);
    if (variable == nullptr)
        return;
    if (created)
    {
        variable->type = kAIBlackboardInt;
        variable->value.raw = 0;
    }
    if (variable->type != kAIBlackboardInt)
    {
        ReportTypeInconsistency(name);
        return;
    }
    variable->value.intValue = value;
}

// `make` runs only for a new variable; if it gives null, that null is kept and returned by later
// calls without another try. It must not add variables to this table, since `variable` points into
// an array that could move.
void* AIBlackboard::GetObjectVariable(const char* name, void* (*make)(),
                                      AIBlackboardVariable::ReleaseFunction release)
{
    bool created = true;
    AIBlackboardVariable* variable = FindOrAddVariable(name, created);
    if (variable == nullptr)
        return nullptr;
    if (created)
    {
        variable->type = kAIBlackboardObject;
        variable->value.object = make != nullptr ? make() : nullptr;
        variable->release = release;
    }
    // Objects share one kind, so the release function's address tells their types apart.
    if (variable->type != kAIBlackboardObject || variable->release != release)
    {
        ReportTypeInconsistency(name);
        return nullptr;
    }
    return variable->value.object;
}
