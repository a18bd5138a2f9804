#pragma once

class LuaModuleScope;

// The players and network package, one function per class or constant
// block, each in its own file. NetworkPackage.cpp calls them in
// registration order. Scripts never create or delete the two classes: the
// multiplayer engine owns its players, and no global hands scripts an
// engine (a script is given one).

// The module "Network" with the network layer's result codes.
void BindNetworkErrorConstants(LuaModuleScope& module);
void BindPlayerClass(LuaModuleScope& module);
void BindMultiplayerEngineClass(LuaModuleScope& module);
// The lobby, chat-entry and replicated-call constants, and the read-only
// variable STATE_UPDATE_LAG_S.
void BindNetworkGlobalConstants(LuaModuleScope& module);
