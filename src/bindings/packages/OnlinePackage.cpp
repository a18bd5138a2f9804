#include "bindings/online/OnlineBindings.h"
#include "bindings/packages/LuaPackageOpeners.h"
#include "script/LuaWrapper.h"
#include "script/binding/LuaBinder.h"

// The online-services package: the gamer-profile type, the game delegate's
// platform queries, the script-backed delegate's own row and the leaderboard
// viewer. The viewer's rows take text elements of the UI package's class
// "UITextBase", which that package (opened before this one) binds.
void OpenOnlinePackage(LuaWrapper& host)
{
    LuaModuleScope module(host.GetState());
    BindGamerProfileClass(module);
    BindGameDelegateClass(module);
    BindLuaGameDelegateClass(module);
    BindLeaderboardViewerClass(module);
}
