#include "bindings/LuaConstantTable.h"
#include "bindings/network/NetworkBindings.h"
#include "net/NetConstants.h"
#include "script/binding/LuaBinder.h"

#include <lua.hpp>

// The values come from the network layer's own definitions, so that scripts
// and the engine cannot disagree.
namespace
{
constexpr LuaConstant kNetworkErrors[] = {
    {"NETERROR_OK", NETERROR_OK},
    {"NETERROR_INVALID_ADDRESS", NETERROR_INVALID_ADDRESS},
    {"NETERROR_PORT_IN_USE", NETERROR_PORT_IN_USE},
    {"NETERROR_TIMEOUT", NETERROR_TIMEOUT},
    {"NETERROR_TIMEOUT_STEAM_ON", NETERROR_TIMEOUT_STEAM_ON},
    {"NETERROR_TIMEOUT_STEAM_OFF", NETERROR_TIMEOUT_STEAM_OFF},
    {"NETERROR_REJECTED", NETERROR_REJECTED},
    {"NETERROR_NOT_AUTHORIZED", NETERROR_NOT_AUTHORIZED},
    {"NETERROR_INPROGRESS", NETERROR_INPROGRESS},
    {"NETERROR_INVALIDSTATE", NETERROR_INVALIDSTATE},
    {"NETERROR_NOT_SUPPORTED", NETERROR_NOT_SUPPORTED},
    {"NETERROR_UNRECOVERABLE", NETERROR_UNRECOVERABLE},
};

// Lobby members, lobby errors and teams; the entry types the game delegate's
// chat hook receives; the flag of replicated calls that are not logged.
constexpr LuaConstant kNetworkGlobals[] = {
    {"ELOBBYMEMBERID_SELF", ELOBBYMEMBERID_SELF},
    {"ELOBBYMEMBERID_PEER", ELOBBYMEMBERID_PEER},
    {"ELOBBYMEMBERID_MAX", ELOBBYMEMBERID_MAX},
    {"ELOBBYERROR_CREATEFAILED", ELOBBYERROR_CREATEFAILED},
    {"ELOBBYERROR_JOINFAILED", ELOBBYERROR_JOINFAILED},
    {"ELOBBYTEAM_SQUAD", ELOBBYTEAM_SQUAD},
    {"ELOBBYTEAM_TOWERS", ELOBBYTEAM_TOWERS},
    {"ELOBBYTEAM_ANY", ELOBBYTEAM_ANY},
    {"ECHATENTRYTYPE_HOST_MSG", ECHATENTRYTYPE_HOST_MSG},
    {"ECHATENTRYTYPE_PEER_MSG", ECHATENTRYTYPE_PEER_MSG},
    {"ECHATENTRYTYPE_PEER_JOINS", ECHATENTRYTYPE_PEER_JOINS},
    {"ECHATENTRYTYPE_PEER_LEAVES", ECHATENTRYTYPE_PEER_LEAVES},
    {"ECHATENTRYTYPE_SWITCHED_SIDES", ECHATENTRYTYPE_SWITCHED_SIDES},
    {"ECHATENTRYTYPE_CHANGED_MAP", ECHATENTRYTYPE_CHANGED_MAP},
    {"ECHATENTRYTYPE_MAX", ECHATENTRYTYPE_MAX},
    {"REPLICATEMETHOD_NOLOG", REPLICATEMETHOD_NOLOG},
};

// The lead of the network clock over the hardware clock, in seconds.
int GetStateUpdateLag(lua_State* state)
{
    lua_pushnumber(state, static_cast<lua_Number>(STATE_UPDATE_LAG_S));
    return 1;
}
} // namespace

void BindNetworkErrorConstants(LuaModuleScope& module)
{
    LuaNamedModuleScope network(module, "Network");
    RegisterConstants(network, kNetworkErrors);
}

void BindNetworkGlobalConstants(LuaModuleScope& module)
{
    RegisterConstants(module, kNetworkGlobals);
    module.ReadOnlyVariable("STATE_UPDATE_LAG_S", &GetStateUpdateLag);
}
