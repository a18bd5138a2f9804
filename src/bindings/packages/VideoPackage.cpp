#include "bindings/packages/LuaPackageOpeners.h"
#include "bindings/video/VideoBindings.h"
#include "script/LuaWrapper.h"
#include "script/binding/LuaBinder.h"

// The video package: the full-screen video player scripts reach as
// gVideoEngine.
void OpenVideoPackage(LuaWrapper& host)
{
    LuaModuleScope module(host.GetState());
    BindVideoEngineClass(module);
}
