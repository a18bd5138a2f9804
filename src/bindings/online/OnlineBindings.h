#pragma once

class LuaModuleScope;

// The online-services package, one function per class, each in its own
// file. OnlinePackage.cpp calls them in registration order. Scripts create
// and delete none of these classes: the game owns its delegate, the delegate
// its leaderboard viewer, and the profile module its profiles.

// Declared so that profiles can be pushed and passed; no rows.
void BindGamerProfileClass(LuaModuleScope& module);
void BindGameDelegateClass(LuaModuleScope& module);
void BindLuaGameDelegateClass(LuaModuleScope& module);
void BindLeaderboardViewerClass(LuaModuleScope& module);
