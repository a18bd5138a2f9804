#include "bindings/core/CoreBindings.h"
#include "script/LuaWrapper.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaObjectRuntime.h"

// The script host's rows (gLua). The error-counter rows need no object: the
// counter is process-wide, so "LuaWrapper.GetErrorCount()" works as well as
// "gLua:GetErrorCount()".
namespace
{
constexpr const char* kDefaultScriptFolder = "common/scripts";

// A missing file is reported; whether the file ran without error is not.
void ExecuteFile(LuaWrapper& self, const char* name, const char* folder)
{
    self.ExecuteFile(name, folder, true);
}

// Kept for scripts that ask; the engine allocator keeps its own statistics.
void ReportMemoryStats(LuaWrapper&) {}
} // namespace

void BindLuaWrapperClass(LuaModuleScope& module)
{
    LuaClassBinding<LuaWrapper> host(module, "LuaWrapper", nullptr, nullptr);
    host.Method<&LuaWrapper::RegisterClass>("RegisterClass");
    host.Method<&ExecuteFile>("ExecuteFile", luabind::Defaults<const char*>{{kDefaultScriptFolder}});
    host.Method<&ReportMemoryStats>("ReportMemoryStats");
    host.Method<&LuaWrapper::ResetReplication>("ResetReplication");
    host.Method<&LuaWrapper::ProfilerCommand>("ProfilerCommand");
    host.Method<&LuaWrapper::DumpLuaStackToConsole>("DumpLuaStackToConsole");
    host.Static<&LuaWrapper::ResetErrorCounter>("ResetErrorCounter");
    host.Static<&LuaWrapper::GetErrorCount>("GetErrorCount");
    host.Static<&LuaWrapper::IncErrorCounter>("IncErrorCounter");
}
