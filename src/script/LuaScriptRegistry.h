#pragma once
#include "platform/Types.h"
#include "script/LuaWrapperFileExecutionCallbackObject.h"

// Collects the logical paths ("folder/name", no extension) of the script
// files the host runs while it is installed as the host's file listener.
// Each path is cut to kPathSize - 1 characters. Main thread.
class LuaScriptRegistry final : public LuaWrapperFileExecutionCallbackObject
{
public:
    static constexpr u32 kPathSize = 260;

    LuaScriptRegistry() = default;
    ~LuaScriptRegistry() override;
    LuaScriptRegistry(const LuaScriptRegistry&) = delete;
    LuaScriptRegistry& operator=(const LuaScriptRegistry&) = delete;

    void OnFileExecuted(const char* name, const char* folder) override;

    u32 GetCount() const { return m_count; }
    const char* GetPath(u32 index) const { return m_paths[index]; }

private:
    using PathEntry = char[kPathSize];

    u32 m_count = 0;
    u32 m_capacity = 0;
    PathEntry* m_paths = nullptr;
};
