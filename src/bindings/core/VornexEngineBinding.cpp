#include "app/game/Game.h"
#include "bindings/core/CoreBindings.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaObjectRuntime.h"

// gVornexEngine is the script host's address pushed under this class: a
// receiver for the engine-level functions, never read through. The rows
// take it as an empty token so that nothing can reach the host's memory by
// way of this class.
namespace
{
struct EngineReceiver
{
};

// Only http and https addresses open; the answer is whether the browser
// was started.
bool ActivateBrowser(const EngineReceiver&, const char* address)
{
    return ActivateExternalBrowser(address);
}
} // namespace

void BindVornexEngineClass(LuaModuleScope& module)
{
    LuaClassBinding<EngineReceiver> engine(module, "VornexEngine", nullptr, nullptr);
    engine.Method<&ActivateBrowser>("ActivateExternalBrowser");
}
