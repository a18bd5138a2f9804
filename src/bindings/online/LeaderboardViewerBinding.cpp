#include "bindings/online/OnlineBindings.h"
#include "online/GamerProfile.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaNilOr.h"
#include "ui/LeaderboardViewer.h"
#include "ui/elements/UITextBase.h"

// LeaderboardViewer rows. The player arguments are read as a profile or
// none (the viewer does not look at them). GetData's texts may be nil; any
// other value than a text element is a script error, so a mistyped argument
// is not silently skipped.
namespace
{
using Viewer = LeaderboardViewer;
using TextArgument = LuaNilOr<UITextBase>;

i32 GetOpenPlayerPosition(const Viewer& self)
{
    return self.GetPlayerPosition();
}

i32 GetNamedPlayerPosition(const Viewer& self, const char* name)
{
    return self.GetPlayerPosition(name);
}

i64 GetOpenPlayerScore(const Viewer& self)
{
    return self.GetPlayerScore();
}

i64 GetNamedPlayerScore(const Viewer& self, const char* name)
{
    return self.GetPlayerScore(name);
}

void GetData(const Viewer& self, i32 position, TextArgument positionText, TextArgument nameText,
             TextArgument scoreText)
{
    self.GetData(position, positionText.object, nameText.object, scoreText.object);
}
} // namespace

void BindLeaderboardViewerClass(LuaModuleScope& module)
{
    LuaClassBinding<Viewer> rows(module, "LeaderboardViewer", nullptr, nullptr);
    rows.Method<&Viewer::OpenLeaderboard>("OpenLeaderboard");
    rows.Method<&Viewer::LoadPlayerStats>("LoadPlayerStats");
    rows.Method<&Viewer::GetEntryCount>("GetEntryCount");
    rows.Method<&Viewer::GetLeaderboardEntryCount>("GetLeaderboardEntryCount");
    // Overloads are registered in the order of their forms; the newest (a
    // leaderboard name) is tried first, and a call without one reads the
    // open leaderboard.
    rows.Method<&GetOpenPlayerPosition>("GetPlayerPosition");
    rows.Method<&GetNamedPlayerPosition>("GetPlayerPosition");
    rows.Method<&GetOpenPlayerScore>("GetPlayerScore");
    rows.Method<&GetNamedPlayerScore>("GetPlayerScore");
    rows.Method<&Viewer::IsPlayerStatValid>("IsPlayerStatValid");
    rows.Method<&Viewer::RequestInterval>("RequestInterval");
    rows.Method<&GetData>("GetData");
    rows.Method<&Viewer::ShowGamerCardForEntry>("ShowGamerCardForEntry");
    rows.Method<&Viewer::DoWork>("DoWork");
}
