/*
 * Opens the binding packages before the globals, since each global is pushed under a class name
 * that a package declares.
 */
#include "bindings/EngineScriptBindings.h"

#include "bindings/LuaEngineGlobals.h"
#include "bindings/LuaPackages.h"

void EngineScriptBindings::OpenEngineBindings(LuaWrapper& host)
{
    registerLuaPackages(host);
    registerLuaGlobals(host, m_game);
}
