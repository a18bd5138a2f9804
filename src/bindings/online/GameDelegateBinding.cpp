#include "app/delegate/GameDelegate.h"
#include "bindings/online/OnlineBindings.h"
#include "script/binding/LuaBinder.h"
#include "ui/LeaderboardViewer.h"

// The game delegate's platform queries. Each row asks the delegate, so a
// game delegate that knows a service answers for it; the engine's own answers
// false (this platform has none of these services) and does nothing.
void BindGameDelegateClass(LuaModuleScope& module)
{
    using Delegate = GameDelegate;
    LuaClassBinding<Delegate> rows(module, "GameDelegate", nullptr, nullptr);
    rows.Method<&Delegate::IsSteamEnabled>("IsSteamEnabled");
    rows.Method<&Delegate::IsXBoxLiveEnabled>("IsXBoxLiveEnabled");
    rows.Method<&Delegate::IsXBoxLiveSignedIn>("IsXBoxLiveSignedIn");
    rows.Method<&Delegate::IsXBoxLiveAgeRestricted>("IsXBoxLiveAgeRestricted");
    rows.Method<&Delegate::IsGameCenterEnabled>("IsGameCenterEnabled");
    rows.Method<&Delegate::IsScoreloopEnabled>("IsScoreloopEnabled");
    rows.Method<&Delegate::XBoxLiveLogin>("XBoxLiveLogin");
    rows.Method<&Delegate::AppendScoreloopScreens>("AppendScoreloopScreens");
    rows.Method<&Delegate::OpenGameCenterMatchmakingUI>("OpenGameCenterMatchmakingUI",
                                                        luabind::Defaults<bool>{{true}});
    // Nil when the delegate holds no viewer.
    rows.Method<&Delegate::GetLeaderboardViewer>("GetLeaderboardViewer");
}
