#pragma once
#include "core/weak/SafePointer.h"

class Entity;
class ProceduralTargetingAnimation;

// A weak reference that scripts hold as an object of its own, so that they
// can keep an engine object across frames without keeping it alive: once the
// target is destroyed the pointer reads null. Script-owned ("Instance");
// dropping it releases the reference.
template <typename T> class LuaWeakPointer
{
public:
    LuaWeakPointer() = default;
    explicit LuaWeakPointer(T* target) : m_target(target) {}

    // The target, null when empty or destroyed.
    T* Get() const { return m_target.Get(); }
    void Set(T* target) { m_target = target; }
    bool IsNull() const { return m_target.IsNull(); }
    void SetNull() { m_target.SetNull(); }

private:
    SafePointer<T> m_target;
};

// Script class "LuaEntityPointer".
class LuaEntityPointer final : public LuaWeakPointer<Entity>
{
public:
    using LuaWeakPointer::LuaWeakPointer;
};

// Script class "LuaProcTgtAnimPointer": a targeting animation belongs to the
// mesh that runs it and may end at any frame.
class LuaProcTgtAnimPointer final : public LuaWeakPointer<ProceduralTargetingAnimation>
{
public:
    using LuaWeakPointer::LuaWeakPointer;
};
