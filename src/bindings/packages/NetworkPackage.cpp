#include "bindings/network/NetworkBindings.h"
#include "bindings/packages/LuaPackageOpeners.h"
#include "script/LuaUnicodeString.h"
#include "script/LuaWrapper.h"
#include "script/binding/LuaBinder.h"

class Entity;

// The players and network package: the players of a multiplayer session,
// the multiplayer engine, the module "Network" with the network layer's
// result codes, and the lobby, chat and replication constants. Entity and
// LuaUnicodeString are bound by other packages; they are declared here so
// that the rows can take and push them.
void OpenNetworkPackage(LuaWrapper& host)
{
    LuaModuleScope module(host.GetState());
    module.DeclareType<Entity>("Entity");
    module.DeclareType<LuaUnicodeString>("LuaUnicodeString");

    BindNetworkErrorConstants(module);
    BindPlayerClass(module);
    BindMultiplayerEngineClass(module);
    BindNetworkGlobalConstants(module);
}
