/*
 * Registers the script class with no constructor and a null collector, so scripts work on a
 * profiler they neither make nor free.
 */
#include "bindings/core/CoreBindings.h"
#include "core/profiler/Profiler.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaObjectRuntime.h"

// Engine-owned (gProfiler): scripts switch the overlay's panels by label.
void BindProfilerClass(LuaModuleScope& module)
{
    LuaClassBinding<Profiler> profiler(module, "Profiler", nullptr, nullptr);
    // Leaving out the last argument passes true.
    profiler.Method<&Profiler::EnableProfiler>("EnableProfiler", luabind::Defaults<bool>{{true}});
    profiler.Method<&Profiler::DisableProfiler>("DisableProfiler");
}
