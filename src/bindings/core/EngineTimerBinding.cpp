#include "app/engine/EngineTimer.h"
#include "bindings/core/CoreBindings.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaObjectRuntime.h"

// Engine-owned (gEngineTimer): scripts neither create nor collect it. The
// system time is a read-only view that follows the engine clock.
void BindEngineTimerClass(LuaModuleScope& module)
{
    LuaClassBinding<EngineTimer> timer(module, "EngineTimer", nullptr, nullptr);
    timer.Method<&EngineTimer::GetSystemTime>("GetSystemTime");
    timer.Method<&EngineTimer::GetElapsedSystemTime>("GetElapsedSystemTime");
    timer.Method<&EngineTimer::GetSystemFrame>("GetSystemFrame");
}
