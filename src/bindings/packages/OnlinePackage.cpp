#include "bindings/LuaPackages.h"
#include "bindings/packages/LuaPackageOpeners.h"

// The online-services package, least form: the game delegate's classes (the
// script-backed delegate is a script class of its own, not derived from the
// engine's), the leaderboard viewer and the gamer-profile type. The rows come
// with the online-services bindings.

namespace
{
const LuaClassDeclaration kClasses[] = {
    {"GamerProfile", nullptr},
    {"GameDelegate", nullptr},
    {"LuaGameDelegate", nullptr},
    {"LeaderboardViewer", nullptr},
};
} // namespace

void OpenOnlinePackage(LuaWrapper& host)
{
    DeclareLuaClasses(host, kClasses);
}
