#include "bindings/online/OnlineBindings.h"
#include "bindings/packages/LuaPackageOpeners.h"
#include "script/LuaWrapper.h"
#include "script/binding/LuaBinder.h"
#include "ui/elements/UITextBase.h"

// The online-services package: the gamer-profile type, the game delegate's
// platform queries, the script-backed delegate's own row and the leaderboard
// viewer. UITextBase is bound by the UI package; it is declared here so that
// the viewer's rows can take text elements.
void OpenOnlinePackage(LuaWrapper& host)
{
    LuaModuleScope module(host.GetState());
    module.DeclareType<UITextBase>("UITextBase");

    BindGamerProfileClass(module);
    BindGameDelegateClass(module);
    BindLuaGameDelegateClass(module);
    BindLeaderboardViewerClass(module);
}
